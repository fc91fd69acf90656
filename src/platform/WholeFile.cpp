#include "platform/WholeFile.h"

#include "platform/WriteAll.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {


// A save killed while writing leaves its temporary file ("<name>.XXXXXX"). The next save that
// succeeds removes those of its target that nobody has written to for a while: a save in
// progress (of another program on the same directory) keeps writing to its file, and a save
// takes moments, not a minute.
constexpr std::time_t kLeftoverAge = 60;

bool IsTemporaryOf(const std::string& name, const std::string& target)
{
    if (name.size() != target.size() + 7 || name.compare(0, target.size(), target) != 0 || name[target.size()] != '.')
        return false;
    for (std::size_t i = target.size() + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

void RemoveLeftovers(const std::string& directory, const std::string& target)
{
    DIR* listing = ::opendir(directory.c_str());
    if (!listing)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryOf(entry->d_name, target))
            continue;
        const std::string path = directory + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
            now - info.st_mtime >= kLeftoverAge)
            ::unlink(path.c_str());
    }
    ::closedir(listing);
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, int& error, std::uint64_t maxBytes)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = EINVAL;
        ::close(fd);
        return false;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        error = EFBIG;
        ::close(fd);
        return false;
    }
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (n == 0)
            break;
        // A file that grew meanwhile is still held to the limit.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            error = EFBIG;
            ::close(fd);
            bytes.clear();
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

namespace {

// The bytes in a new file beside path ("<name>.XXXXXX", 0600), flushed to disk and closed.
bool WriteTemporaryBeside(const std::string& path, const std::string& bytes, std::string& temporary, int& error)
{
    temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data()); // 0600
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        error = saved;
    }
    return ok;
}

// A rename lasts only once its directory is on disk; a failure here loses nothing.
void SyncDirectory(const std::string& directory)
{
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// Puts temporary in path's place unless path exists; false with EEXIST when it does.
bool RenameKeepingTarget(const std::string& temporary, const std::string& path)
{
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link also refuses an existing name.
    if (::link(temporary.c_str(), path.c_str()) != 0)
        return false;
    ::unlink(temporary.c_str());
    return true;
}

} // namespace

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, int& error)
{
    const std::string directory = DirectoryOf(path);
    std::string temporary;
    if (!WriteTemporaryBeside(path, bytes, temporary, error))
        return false;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(directory);
    const std::size_t slash = path.rfind('/');
    RemoveLeftovers(directory, slash == std::string::npos ? path : path.substr(slash + 1));
    return true;
}

bool CreateFileAtomically(const std::string& path, const std::string& bytes, int& error)
{
    std::string temporary;
    if (!WriteTemporaryBeside(path, bytes, temporary, error))
        return false;
    if (!RenameKeepingTarget(temporary, path)) {
        error = errno;
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(DirectoryOf(path));
    return true;
}

MoveOutcome MoveFileKeepingTarget(const std::string& from, const std::string& to, int& error)
{
    struct stat info {};
    // Another user's file (root's, beside a system install) is not the user's to take over.
    if (::lstat(from.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid())
        return MoveOutcome::NothingToMove;
    if (::lstat(to.c_str(), &info) == 0)
        return MoveOutcome::TargetKept;
    std::string bytes;
    if (!ReadWholeFile(from, bytes, error) || !CreateFileAtomically(to, bytes, error))
        return error == EEXIST ? MoveOutcome::TargetKept : MoveOutcome::Failed;
    // The copy is on disk under its final name: only now may the original go.
    if (::unlink(from.c_str()) != 0) {
        error = errno;
        return MoveOutcome::CopiedOriginalKept;
    }
    SyncDirectory(DirectoryOf(from));
    return MoveOutcome::Moved;
}

std::string DescribeFileError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "Pfad nicht gefunden";
    case EACCES:
    case EPERM:
        return "Zugriff verweigert";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "Datenträger voll";
    case EROFS:
        return "Datenträger ist schreibgeschützt";
    case EIO:
        return "Geräte-E/A-Fehler";
    case ENOMEM:
        return "Nicht genügend Speicher";
    default:
        return std::string("Fehler beim Zugriff auf Pfad/Datei (") + std::strerror(error) + ")";
    }
}

} // namespace platform
