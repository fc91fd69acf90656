#include "platform/qt/pictures/SpooledPicture.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/WriteAll.h"

namespace platform
{

namespace
{

// What one session block can hold.
constexpr std::size_t kMaxBytes = 0x7FFFFFFF;

// An unnamed file for the program alone: nobody else can open it, and it goes when it is closed.
// In memory where the system allows (its pages are the file's, not the program's, and cost no
// disk writes), else in the temporary directory.
int UnnamedFile()
{
    const int inMemory = ::memfd_create("korbalo-picture", MFD_CLOEXEC);
    if (inMemory >= 0) return inMemory;
    const QByteArray directory = QFile::encodeName(QDir::tempPath());
#ifdef O_TMPFILE
    const int fd = ::open(directory.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
#endif
    // A file system without unnamed files: a private name, removed at once.
    QByteArray pattern = directory + "/korbalo-picture-XXXXXX";
    const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (named >= 0) ::unlink(pattern.constData());
    return named;
}

} // namespace

std::shared_ptr<const FileSpan> SpoolPicture(const SpoolRead& read)
{
    const int fd = UnnamedFile();
    if (fd < 0) return nullptr;
    std::size_t total = 0;
    const auto sink = [&](const char* bytes, std::size_t size) {
        if (size > kMaxBytes - total || !WriteAll(fd, bytes, size)) return false;
        total += size;
        return true;
    };
    if (!read(sink) || total == 0) {
        ::close(fd);
        return nullptr;
    }
    return FileSpan::Adopt(fd, 0, total);
}

qint64 FileSpanDevice::readData(char* data, qint64 maxSize)
{
    const auto at = static_cast<std::size_t>(pos());
    if (at >= span->Size()) return 0;
    const std::size_t length = std::min(static_cast<std::size_t>(maxSize), span->Size() - at);
    return span->ReadAt(at, length, data) ? static_cast<qint64>(length) : -1;
}

} // namespace platform
