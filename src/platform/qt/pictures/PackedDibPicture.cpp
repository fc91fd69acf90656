#include "platform/qt/pictures/PackedDibPicture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstring>
#include <memory>

#include "platform/Memory.h"
#include "platform/qt/pictures/PictureLimits.h"

namespace platform
{

namespace
{

constexpr std::size_t kInfoHeaderSize = 40;

void Write32(unsigned char* p, std::uint32_t value)
{
    std::memcpy(p, &value, 4);
}
void Write16(unsigned char* p, std::uint16_t value)
{
    std::memcpy(p, &value, 2);
}

// Qt's (A)RGB32 holds B, G, R, A in memory on little-endian machines: the DIB's own order.
bool IsDibOrder(QImage::Format format)
{
    return format == QImage::Format_ARGB32 || format == QImage::Format_RGB32;
}

// Top-down rows as the decoder wrote them become the DIB's bottom-up rows, one row moved aside.
void TurnRows(unsigned char* rows, std::size_t rowBytes, std::size_t height)
{
    const std::unique_ptr<unsigned char[]> spare(new unsigned char[rowBytes]);
    for (std::size_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(spare.get(), rows + top * rowBytes, rowBytes);
        std::memcpy(rows + top * rowBytes, rows + bottom * rowBytes, rowBytes);
        std::memcpy(rows + bottom * rowBytes, spare.get(), rowBytes);
    }
}

// The decoder's pixels go straight into the block; 0 when this decoder cannot do that (then
// `image` may hold what it decoded instead).
HGLOBAL DecodeInPlace(QImageReader& reader, QSize size, QImage& image)
{
    const auto width = static_cast<std::size_t>(size.width());
    const auto height = static_cast<std::size_t>(size.height());
    const HGLOBAL block = NewPackedDib(width, height);
    if (!block) return 0;
    auto* rows = static_cast<unsigned char*>(GlobalLock(block)) + kInfoHeaderSize;
    // An image over the block's pixels: a decoder given an image of its size and format
    // decodes into it.
    image = QImage(rows, size.width(), size.height(), static_cast<qsizetype>(width * 4), reader.imageFormat());
    const bool read = reader.read(&image);
    const bool inPlace = read && image.constBits() == rows;
    if (inPlace) TurnRows(rows, width * 4, height);
    if (!read) image = QImage();
    GlobalUnlock(block);
    if (inPlace) {
        image = QImage();
        return block;
    }
    GlobalFree(block);
    return 0;
}

} // namespace

void WritePackedDibHeader(unsigned char* memory, std::size_t width, std::size_t height)
{
    const std::size_t pixels = width * 4 * height;
    std::memset(memory, 0, kInfoHeaderSize);
    Write32(memory, kInfoHeaderSize);
    Write32(memory + 4, static_cast<std::uint32_t>(width));
    Write32(memory + 8, static_cast<std::uint32_t>(height)); // positive: bottom-up
    Write16(memory + 12, 1);
    Write16(memory + 14, 32);
    Write32(memory + 16, 0); // BI_RGB
    Write32(memory + 20, static_cast<std::uint32_t>(pixels));
    Write32(memory + 24, 2835); // 72 dpi
    Write32(memory + 28, 2835);
}

HGLOBAL NewPackedDib(std::size_t width, std::size_t height)
{
    const HGLOBAL block = GlobalAlloc(GHND, kInfoHeaderSize + width * 4 * height);
    auto* memory = block ? static_cast<unsigned char*>(GlobalLock(block)) : nullptr;
    if (!memory) {
        if (block) GlobalFree(block);
        return 0;
    }
    WritePackedDibHeader(memory, width, height);
    GlobalUnlock(block);
    return block;
}

HGLOBAL PackedDibBlock(const QImage& source)
{
    if (source.isNull()) return 0;
    const QImage image =
        IsDibOrder(source.format())
            ? source
            : source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const auto width = static_cast<std::size_t>(image.width());
    const auto height = static_cast<std::size_t>(image.height());
    const std::size_t rowBytes = width * 4;
    const HGLOBAL block = NewPackedDib(width, height);
    auto* memory = block ? static_cast<unsigned char*>(GlobalLock(block)) : nullptr;
    if (!memory) {
        if (block) GlobalFree(block);
        return 0;
    }
    // 32-bit pixels in memory order B, G, R, A: what Qt's (A)RGB32 holds on little-endian machines.
    unsigned char* rows = memory + kInfoHeaderSize;
    for (std::size_t y = 0; y < height; ++y)
        std::memcpy(rows + (height - 1 - y) * rowBytes, image.constScanLine(static_cast<int>(y)), rowBytes);
    GlobalUnlock(block);
    return block;
}

HGLOBAL DecodePackedDib(QIODevice& device, const QByteArray& format)
{
    // By the format's name and, failing that, by the content.
    for (const QByteArray& guess : {format, QByteArray()}) {
        if (!device.seek(0)) return 0;
        QImageReader reader(&device, guess);
        // The header tells the size before anything is allocated.
        const QSize size = reader.size();
        if (size.isValid() && !PictureFits(size.width(), size.height())) {
            NoteOversizedPicture(size);
            return 0;
        }
        QImage image;
        if (size.isValid() && IsDibOrder(reader.imageFormat())) {
            if (const HGLOBAL block = DecodeInPlace(reader, size, image)) return block;
        } else {
            image = reader.read();
        }
        // A decoder that made an image of its own: that one is converted.
        if (!image.isNull()) return PackedDibBlock(image);
    }
    return 0;
}

HGLOBAL DecodePackedDib(const QByteArray& bytes, const QByteArray& format)
{
    QByteArray view = bytes; // shares the bytes; reading does not copy them
    QBuffer buffer(&view);
    if (!buffer.open(QIODevice::ReadOnly)) return 0;
    return DecodePackedDib(buffer, format);
}

} // namespace platform
