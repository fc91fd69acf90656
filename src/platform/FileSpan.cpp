#include "platform/FileSpan.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/types.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

std::shared_ptr<const FileSpan> FileSpan::Open(const std::string& path, std::int64_t offset, std::size_t size)
{
    if (offset < 0) return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return nullptr;
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) < static_cast<std::uint64_t>(offset) + size) {
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<const FileSpan>(new FileSpan(fd, true, offset, size));
}

std::shared_ptr<const FileSpan> FileSpan::Over(int descriptor, std::int64_t offset, std::size_t size)
{
    struct stat status = {};
    if (descriptor < 0 || offset < 0 || ::fstat(descriptor, &status) != 0 ||
        static_cast<std::uint64_t>(status.st_size) < static_cast<std::uint64_t>(offset) + size)
        return nullptr;
    return std::shared_ptr<const FileSpan>(new FileSpan(descriptor, false, offset, size));
}

std::shared_ptr<const FileSpan> FileSpan::Adopt(int descriptor, std::int64_t offset, std::size_t size)
{
    std::shared_ptr<const FileSpan> span = Over(descriptor, offset, size);
    if (!span) {
        if (descriptor >= 0) ::close(descriptor);
        return nullptr;
    }
    return std::shared_ptr<const FileSpan>(new FileSpan(descriptor, true, offset, size));
}

FileSpan::~FileSpan()
{
    if (owned) ::close(descriptor);
}

bool FileSpan::ReadAt(std::size_t at, std::size_t length, void* buffer) const
{
    if (at > size || length > size - at) return false;
    auto* into = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        // pread: transfers running side by side share the descriptor, none moves another's place.
        const ssize_t got = ::pread(descriptor, into + done, length - done, static_cast<off_t>(offset + at + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

long FileSpan::SpliceInto(int pipe, std::size_t at, std::size_t length) const
{
    if (at > size || length > size - at) {
        errno = EINVAL;
        return -1;
    }
    if (length == 0) return 0;
    for (;;) {
        loff_t from = offset + static_cast<loff_t>(at);
        const ssize_t moved = ::splice(descriptor, &from, pipe, nullptr, length, SPLICE_F_NONBLOCK | SPLICE_F_MOVE);
        if (moved < 0 && errno == EINTR) continue;
        if (moved == 0) errno = EIO; // the file ends before the span
        return moved > 0 ? static_cast<long>(moved) : -1;
    }
}

long FileSpan::SendInto(int socket, std::size_t at, std::size_t length) const
{
    if (at > size || length > size - at) {
        errno = EINVAL;
        return -1;
    }
    if (length == 0) return 0;
    for (;;) {
        off_t from = offset + static_cast<off_t>(at);
        const ssize_t moved = ::sendfile(socket, descriptor, &from, length);
        if (moved < 0 && errno == EINTR) continue;
        if (moved == 0) errno = EIO; // the file ends before the span
        return moved > 0 ? static_cast<long>(moved) : -1;
    }
}

void FileSpan::WillNeed(std::size_t at, std::size_t length) const
{
    if (at > size || length > size - at || length == 0) return;
    ::posix_fadvise(descriptor, offset + static_cast<off_t>(at), static_cast<off_t>(length), POSIX_FADV_WILLNEED);
}

} // namespace platform
