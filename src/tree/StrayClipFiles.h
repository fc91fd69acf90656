// Clip files in a profile directory that no node of its tree names: captures of the last moments
// before the program was killed, whose tree was not saved after them. Only the program's own
// clip file names count: not its trash or temporary files, nor the files a sync engine keeps
// beside them.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// n of a clip file name "C<n>.zvc" as the program makes it (no sign, no leading zero, n ≥ 1);
// 0 for every other name.
std::int32_t ClipFileNumber(const std::string& name);
// The numbers of the regular clip files of the directory that are not in named, in ascending
// order (the order of their captures).
std::vector<std::int32_t> StrayClipNumbers(const std::string& directory, const std::set<std::int32_t>& named);
