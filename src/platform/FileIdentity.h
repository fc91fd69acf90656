// What a file was when this program last read or wrote it, so that a later look can tell whether
// someone else has replaced or changed it since (another program on the same profile, a sync
// engine bringing another machine's version).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct stat;

namespace platform {

struct FileIdentity {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0; // modification time, nanoseconds since the epoch
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t hash = 0; // of the content

    bool operator==(const FileIdentity&) const = default;
};

// FNV-1a over the bytes: a change of content, not an attacker, is what it has to notice.
std::uint64_t HashFileBytes(std::string_view bytes);

// The file at path as it is now (read whole for its hash); exists false when there is none.
FileIdentity IdentityOfFile(const std::string& path);
// The file described by info, holding bytes: those just read from it or just written to it.
FileIdentity IdentityOf(const struct stat& info, std::string_view bytes);
// The file at path from one stat, without reading it (hash 0): for SameStat only.
FileIdentity StatIdentity(const std::string& path);
// The file at path after bytes were written to it (one stat, no read).
FileIdentity IdentityAfterWrite(const std::string& path, std::string_view bytes);

// Whether the file is still the one seen: the same content (size and hash). A file rewritten with
// the same bytes, by whoever, is the same; a missing file matches only a missing one.
bool SameContent(const FileIdentity& seen, const FileIdentity& now);
// The cheap look for a watcher: the same size, time, inode and device, without reading the file.
// Saves that rename a new file into place (this program's, a sync engine's) always change the
// inode; a rewrite in place of the same size within one tick of the file system's clock does not
// show here, only in SameContent.
bool SameStat(const FileIdentity& seen, const FileIdentity& now);

} // namespace platform
