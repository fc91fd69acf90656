// What tells one version of a file from another without reading it: the inode (a rename over it
// brings a new one), size and change time.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t changedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp FileStampOf(const std::string& path);

} // namespace platform
