#include "platform/WholeFile.h"

#include "platform/WriteAll.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Translate.h"

namespace platform {

namespace {

// A save killed while writing leaves its temporary file. Temporaries have names of their own
// beside the target ("<name>.tmp0" … "<name>.tmp3"), so that the next save finds those leftovers
// by name, without listing a directory of thousands of clip files. Of these it removes the ones
// nobody has written to for a while: a save in progress (of another program on the same
// directory) keeps writing to its file, and a save takes moments, not a minute.
constexpr std::time_t kLeftoverAge = 60;
constexpr int kTemporaryNames = 4;

std::string TemporaryName(const std::string& path, int slot) { return path + ".tmp" + std::to_string(slot); }

// The temporary of a killed save: a file of this user's that has not been written to for long.
bool IsLeftover(const std::string& temporary)
{
    struct stat info {};
    return ::lstat(temporary.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
           std::time(nullptr) - info.st_mtime >= kLeftoverAge;
}

void RemoveLeftovers(const std::string& path, const std::string& inUse)
{
    for (int slot = 0; slot < kTemporaryNames; ++slot) {
        const std::string temporary = TemporaryName(path, slot);
        if (temporary != inUse && IsLeftover(temporary))
            ::unlink(temporary.c_str());
    }
}

// A new temporary file beside path, 0600, open for writing: the first of its names that is free
// or a leftover. Should all be in use by saves in progress, one of a name of chance.
int OpenTemporaryBeside(const std::string& path, std::string& temporary)
{
    for (int slot = 0; slot < kTemporaryNames; ++slot) {
        temporary = TemporaryName(path, slot);
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0 || errno != EEXIST)
                return fd;
            if (!IsLeftover(temporary) || ::unlink(temporary.c_str()) != 0)
                break;
        }
    }
    temporary = path + ".XXXXXX";
    return ::mkstemp(temporary.data()); // 0600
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
    const int fd = OpenTemporaryBeside(path, temporary);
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
    RemoveLeftovers(path, temporary);
    return true;
}

bool ReplaceFileIfUnchanged(const std::string& path, const std::string& bytes, const FileIdentity& seen,
                            FileIdentity& written, int& error)
{
    std::string temporary;
    if (!WriteTemporaryBeside(path, bytes, temporary, error))
        return false;
    // The rename keeps the inode and the time: the new file's identity is the temporary's.
    struct stat info {};
    const bool known = ::stat(temporary.c_str(), &info) == 0;
    bool placed = false;
    if (!seen.exists) {
        placed = RenameKeepingTarget(temporary, path);
        error = placed ? 0 : (errno == EEXIST ? ESTALE : errno);
    } else if (!SameContent(seen, IdentityOfFile(path))) {
        error = ESTALE;
    } else {
        placed = ::rename(temporary.c_str(), path.c_str()) == 0;
        error = placed ? 0 : errno;
    }
    if (!placed) {
        ::unlink(temporary.c_str());
        return false;
    }
    written = known ? IdentityOf(info, bytes) : IdentityAfterWrite(path, bytes);
    SyncDirectory(DirectoryOf(path));
    RemoveLeftovers(path, temporary);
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

bool CopyFileAtomically(const std::string& from, const std::string& to, bool replace, int& error)
{
    error = 0;
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = errno;
        return false;
    }
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = errno ? errno : EINVAL;
        ::close(in);
        return false;
    }
    std::string temporary;
    const int out = OpenTemporaryBeside(to, temporary);
    if (out < 0) {
        error = errno;
        ::close(in);
        return false;
    }
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || !WriteAll(out, buffer, static_cast<std::size_t>(got))) {
            error = errno;
            ok = false;
            break;
        }
    }
    ::close(in);
    if (ok && ::fsync(out) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(out) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok) {
        ok = replace ? ::rename(temporary.c_str(), to.c_str()) == 0 : RenameKeepingTarget(temporary, to);
        if (!ok)
            error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(DirectoryOf(to));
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
        return TrText("WholeFile", "Pfad nicht gefunden");
    case EACCES:
    case EPERM:
        return "Zugriff verweigert";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return TrText("WholeFile", "Datenträger voll");
    case EROFS:
        return TrText("WholeFile", "Datenträger ist schreibgeschützt");
    case EIO:
        return TrText("WholeFile", "Geräte-E/A-Fehler");
    case ENOMEM:
        return TrText("WholeFile", "Nicht genügend Speicher");
    default:
        return TrText("WholeFile", "Fehler beim Zugriff auf Pfad/Datei (") + std::strerror(error) + ")";
    }
}

} // namespace platform
