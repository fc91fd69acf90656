// The files of deleted clips, kept beside the clip file under another name until the delete is
// undone or the program ends, so that Ctrl+Z can bring them back. A crash leaves them behind: the
// next start brings back a file whose clip is still in the tree (the tree file was not written
// after the delete) and removes the others (the delete was saved).
#pragma once

#include <cstdint>
#include <set>
#include <string>

// The name of a clip file while it lies in the trash.
std::string TrashedClipFile(const std::string& clipFile);

// Moves the clip file into the trash (one rename in its directory); false when it could not.
bool PutClipFileAside(const std::string& clipFile);
// Moves it back; false when the trash holds no such file or a file of that name exists again.
bool BringClipFileBack(const std::string& clipFile);
// Removes the trashed file for good.
void RemoveTrashedClipFile(const std::string& clipFile);

// At the start, for a profile directory: the trashed files of the clip numbers in keep go back to
// their clip file name, every other trashed file is removed.
void SettleClipTrash(const std::string& directory, const std::set<std::int32_t>& keep);
