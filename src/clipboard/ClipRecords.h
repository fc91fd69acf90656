// The records of a clip file as they lie in it: each format's name, where its data starts and
// how long it is, read from the record headers alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ClipRecord {
    std::uint32_t id = 0; // the format's id at capture
    std::string name;
    std::int64_t offset = 0;
    std::int64_t size = 0;
};

// Every sound record from the start of the file; reading stops at the first damaged header. No
// messages: callers read for the exit or for another program.
std::vector<ClipRecord> ReadClipRecords(const std::string& file);
// The records of a clip file that is complete: at least one record, every header sound and the
// last record ending where the file ends (a capture cut off in the middle leaves less). None for
// any other file.
std::vector<ClipRecord> ReadCompleteClipRecords(const std::string& file);
