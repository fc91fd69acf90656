#include "platform/FileIdentity.h"

#include <cerrno>
#include <sys/stat.h>

#include "platform/WholeFile.h"

namespace platform {

std::uint64_t HashFileBytes(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

FileIdentity IdentityOf(const struct stat& info, std::string_view bytes)
{
    FileIdentity identity;
    identity.exists = true;
    identity.size = bytes.size();
    identity.mtimeNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
    identity.hash = HashFileBytes(bytes);
    return identity;
}

namespace {

// What a stat alone tells: no content, no hash.
FileIdentity StatOnly(const struct stat& info)
{
    FileIdentity identity = IdentityOf(info, {});
    identity.size = static_cast<std::uint64_t>(info.st_size);
    identity.hash = 0;
    return identity;
}

} // namespace

FileIdentity IdentityOfFile(const std::string& path)
{
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return {};
    std::string bytes;
    int error = 0;
    if (!ReadWholeFile(path, bytes, error))
        return StatOnly(before); // present but unreadable: its time still tells a change

    // Replaced between the stat and the read: the hash is the newer content's, the times the
    // older file's, so a watcher's next look sees a change and looks again.
    return IdentityOf(before, bytes);
}

FileIdentity StatIdentity(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? StatOnly(info) : FileIdentity{};
}

FileIdentity IdentityAfterWrite(const std::string& path, std::string_view bytes)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return IdentityOf(info, bytes);
}

bool SameContent(const FileIdentity& seen, const FileIdentity& now)
{
    if (!seen.exists || !now.exists)
        return seen.exists == now.exists;
    return seen.size == now.size && seen.hash == now.hash;
}

bool SameStat(const FileIdentity& seen, const FileIdentity& now)
{
    if (!seen.exists || !now.exists)
        return seen.exists == now.exists;
    return seen.size == now.size && seen.mtimeNs == now.mtimeNs && seen.inode == now.inode &&
           seen.device == now.device;
}

} // namespace platform
