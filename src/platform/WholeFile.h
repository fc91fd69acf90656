// Files read and written whole: the tree files and the format-set file. A save never
// half-happens: the bytes go to a file beside the target, are flushed and renamed over it, so a
// crash, a full disk or a write error leaves the previous file intact. New files are 0600.
#pragma once

#include <cstdint>
#include <string>

#include "platform/FileIdentity.h"

namespace platform {

// Reads a regular file of at most maxBytes; error holds the errno on failure (EFBIG when it is
// larger, EINVAL when it is no regular file).
bool ReadWholeFile(const std::string& path, std::string& bytes, int& error,
                   std::uint64_t maxBytes = UINT64_MAX);
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, int& error);
// As ReplaceFileAtomically, but only over the file seen: its content is compared once the new
// bytes lie synced beside it, just before the rename, and a file seen missing is only created,
// never replaced. A file changed since is left as it is (false, ESTALE). written: the new file.
bool ReplaceFileIfUnchanged(const std::string& path, const std::string& bytes, const FileIdentity& seen,
                            FileIdentity& written, int& error);
// As ReplaceFileAtomically, but an existing file at path is left as it is (false, EEXIST).
bool CreateFileAtomically(const std::string& path, const std::string& bytes, int& error);

// Copies a regular file, streamed, into a temporary beside to, synced, then renamed into place:
// over an existing file with replace, otherwise only where none is (false, EEXIST). A copy never
// stands half-written under its final name. New files are 0600.
bool CopyFileAtomically(const std::string& from, const std::string& to, bool replace, int& error);

// Moves a regular file to a path that may lie on another file system without ever being without
// it: the copy is written and synced under its final name before the original is removed. An
// existing target wins; both files are then left alone. Only a regular file of the user's own
// (no link) is moved.
enum class MoveOutcome { Moved, NothingToMove, TargetKept, CopiedOriginalKept, Failed };
MoveOutcome MoveFileKeepingTarget(const std::string& from, const std::string& to, int& error);
// A German description of a file error, worded as users know them from the runtime's messages.
std::string DescribeFileError(int error);

} // namespace platform
