#include "platform/qt/pictures/PictureLimits.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QImageReader>
#include <unistd.h>

#include <algorithm>

namespace platform {

namespace {

constexpr int kFloorMegabytes = 1024;
constexpr int kCeilingMegabytes = 4096;
constexpr std::int64_t kBytesPerPixel = 4;

std::optional<QSize> oversized;

QString SizeText(QSize size) { return QCoreApplication::translate("PictureLimits", "%1 × %2 Pixel").arg(size.width()).arg(size.height()); }

} // namespace

int PictureLimitMegabytes(std::uint64_t physicalBytes)
{
    const std::uint64_t quarter = physicalBytes / 4 / (1024 * 1024);
    return static_cast<int>(std::clamp<std::uint64_t>(quarter, kFloorMegabytes, kCeilingMegabytes));
}

void RaisePictureLimit()
{
    // A limit the user gave Qt in its own variable stands.
    if (qEnvironmentVariableIsSet("QT_IMAGEIO_MAXALLOC"))
        return;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const std::uint64_t physical =
        pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) : 0;
    QImageReader::setAllocationLimit(PictureLimitMegabytes(physical));
}

bool PictureFits(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        return false;
    const int limit = QImageReader::allocationLimit();
    if (limit <= 0)
        return true; // no limit set
    const std::int64_t bytes = std::int64_t{limit} * 1024 * 1024;
    return width <= bytes / kBytesPerPixel / height;
}

QString PictureTooLargeForPreview(QSize size)
{
    return QCoreApplication::translate("PictureLimits", "Bild zu groß für die Vorschau (") + SizeText(size) + QStringLiteral(")");
}

QString PictureTooLargeForDib(QSize size)
{
    return QCoreApplication::translate("PictureLimits", "Bild zu groß für DIB und Bitmap (") + SizeText(size) + QStringLiteral(")");
}

QImage DecodePicture(const QByteArray& bytes, const QByteArray& format)
{
    for (const QByteArray& guess : {format, QByteArray()}) {
        QByteArray view = bytes; // shares the bytes; reading does not copy them
        QBuffer buffer(&view);
        if (!buffer.open(QIODevice::ReadOnly))
            return {};
        QImageReader reader(&buffer, guess);
        // The header tells the size before anything is allocated.
        const QSize size = reader.size();
        if (size.isValid() && !PictureFits(size.width(), size.height())) {
            NoteOversizedPicture(size);
            return {};
        }
        QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return {};
}

void NoteOversizedPicture(QSize size) { oversized = size; }

std::optional<QSize> TakeOversizedPicture()
{
    std::optional<QSize> taken;
    taken.swap(oversized);
    return taken;
}

} // namespace platform
