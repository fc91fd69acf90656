#include "ui/preview/modGDI.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/Desktop.h"
#include "platform/Memory.h"
#include "platform/Translate.h"
#include "platform/qt/pictures/PictureLimits.h"

namespace
{

using platform::HGLOBAL;

std::uint32_t ReadU32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t ReadU16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

BITMAPINFOHEADER ReadHeader(const std::uint8_t* p)
{
    BITMAPINFOHEADER h;
    h.biSize = ReadU32(p);
    h.biWidth = std::int32_t(ReadU32(p + 4));
    h.biHeight = std::int32_t(ReadU32(p + 8));
    h.biPlanes = ReadU16(p + 12);
    h.biBitCount = ReadU16(p + 14);
    h.biCompression = ReadU32(p + 16);
    h.biSizeImage = ReadU32(p + 20);
    h.biXPelsPerMeter = std::int32_t(ReadU32(p + 24));
    h.biYPelsPerMeter = std::int32_t(ReadU32(p + 28));
    h.biClrUsed = ReadU32(p + 32);
    h.biClrImportant = ReadU32(p + 36);
    return h;
}

// One colour channel of a bit-field pixel, scaled to 0…255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t max = 0;

    explicit Channel(std::uint32_t m) : mask(m)
    {
        if (m == 0) return;
        shift = std::countr_zero(m);
        max = m >> shift;
    }
    int value(std::uint32_t pixel) const
    {
        if (max == 0) return 0;
        return int((std::uint64_t((pixel & mask) >> shift) * 255 + max / 2) / max);
    }
};

// The picture of a packed device-independent bitmap of `size` bytes; a null image when the
// bitmap is malformed, compressed or does not fit in the bytes given.
QImage DecodePackedDib(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(BITMAPINFOHEADER)) return {};
    const BITMAPINFOHEADER h = ReadHeader(data);
    // Older 12-byte core headers have another layout; anything below 40 is not ours to guess.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > size) return {};
    const int bpp = h.biBitCount;
    const bool bitfields = h.biCompression == BI_BITFIELDS;
    if (h.biCompression != BI_RGB && !(bitfields && (bpp == 16 || bpp == 32))) return {};
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return {};
    const std::int64_t width = h.biWidth;
    const bool topDown = h.biHeight < 0;
    const std::int64_t height = topDown ? -std::int64_t(h.biHeight) : std::int64_t(h.biHeight);
    if (!platform::PictureFits(width, height)) return {};

    // Masks follow a plain 40-byte header; the larger headers carry them inside.
    std::uint32_t masks[3] = {0, 0, 0};
    std::int64_t masksSize = 0;
    if (bitfields) {
        if (h.biSize == sizeof(BITMAPINFOHEADER)) {
            masksSize = 12;
            if (std::int64_t(size) - h.biSize < masksSize) return {};
        } else if (h.biSize < 52) {
            return {};
        }
        for (int i = 0; i < 3; ++i)
            masks[i] = ReadU32(data + sizeof(BITMAPINFOHEADER) + 4 * i);
    } else if (bpp == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bpp == 32) {
        masks[0] = 0x00FF0000;
        masks[1] = 0x0000FF00;
        masks[2] = 0x000000FF;
    }

    const std::int64_t paletteOffset = std::int64_t(h.biSize) + masksSize;
    const std::int64_t paletteSize = DibPaletteSize(h);
    const std::int64_t bitsOffset = paletteOffset + paletteSize;
    if (bitsOffset > std::int64_t(size)) return {};
    const std::int64_t stride = ((width * bpp + 31) / 32) * 4;
    const std::int64_t available = std::int64_t(size) - bitsOffset;
    if (stride > available || height > available / stride) return {};

    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) return {};

    QRgb palette[256];
    const std::int64_t paletteEntries = paletteSize / 4;
    for (int i = 0; i < 256; ++i) {
        if (i < paletteEntries) {
            const std::uint8_t* q = data + paletteOffset + 4 * i;
            palette[i] = qRgb(q[2], q[1], q[0]);
        } else {
            palette[i] = qRgb(0, 0, 0);
        }
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    const std::uint8_t* bits = data + bitsOffset;

    for (std::int64_t y = 0; y < height; ++y) {
        const std::uint8_t* row = bits + (topDown ? y : height - 1 - y) * stride;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (std::int64_t x = 0; x < width; ++x) {
            switch (bpp) {
            case 1:
                out[x] = palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                out[x] = palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F];
                break;
            case 8:
                out[x] = palette[row[x]];
                break;
            case 16: {
                const std::uint32_t v = ReadU16(row + 2 * x);
                out[x] = qRgb(red.value(v), green.value(v), blue.value(v));
                break;
            }
            case 24:
                out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                break;
            default: {
                const std::uint32_t v = ReadU32(row + 4 * x);
                out[x] = qRgb(red.value(v), green.value(v), blue.value(v));
                break;
            }
            }
        }
    }
    return image;
}

void Paint(QPainter& dc, const QImage& image, int x, int y)
{
    dc.save();
    dc.setCompositionMode(QPainter::CompositionMode_Source);
    dc.drawImage(x, y, image);
    dc.restore();
}

// Locks the block, decodes it and unlocks it again, then paints on `painter` or, without one,
// on a painter of its own on `device`.
bool DrawBlock(QPainter* painter, QPaintDevice* device, HGLOBAL dib, int x, int y)
{
    const auto* data = static_cast<const std::uint8_t*>(platform::GlobalLock(dib));
    if (!data) {
        platform::MessageBox(TrText("modGDI", "Error GlobalLock"), platform::MB_OK);
        return false;
    }
    const QImage image = DibImage(data, platform::GlobalSize(dib));
    platform::GlobalUnlock(dib);
    if (image.isNull()) return false;
    if (painter) {
        Paint(*painter, image, x, y);
        return true;
    }
    QPainter own(device);
    if (!own.isActive()) return false;
    Paint(own, image, x, y);
    return true;
}

} // namespace

QImage DibImage(const std::uint8_t* data, std::size_t size)
{
    try {
        return DecodePackedDib(data, size);
    } catch (...) {
        return {};
    }
}

std::int64_t DibPaletteSize(const BITMAPINFOHEADER& header)
{
    if (header.biClrUsed != 0) return std::int64_t(header.biClrUsed) * 4;
    switch (header.biBitCount) {
    case 1:
        return 8;
    case 4:
        return 64;
    case 8:
        return 1024;
    default:
        return 0;
    }
}

bool GetDibInfo(HGLOBAL dib, BITMAPINFOHEADER& header)
{
    header = BITMAPINFOHEADER{};
    const auto* data = static_cast<const std::uint8_t*>(platform::GlobalLock(dib));
    if (!data) {
        platform::MessageBox(TrText("modGDI", "Error GlobalLock (GetDibInfo)"), platform::MB_OK);
        return false;
    }
    std::uint8_t bytes[sizeof(BITMAPINFOHEADER)] = {};
    std::memcpy(bytes, data, std::min(sizeof bytes, platform::GlobalSize(dib)));
    platform::GlobalUnlock(dib);
    header = ReadHeader(bytes);
    return true;
}

bool DrawDib(QPainter& dc, HGLOBAL dib, int x, int y)
{
    return DrawBlock(&dc, nullptr, dib, x, y);
}

bool DrawDib(QPaintDevice& dc, HGLOBAL dib, int x, int y)
{
    return DrawBlock(nullptr, &dc, dib, x, y);
}

bool DrawBitmap(QPainter& dc, platform::HANDLE bitmap, int, int)
{
    return platform::IsGlobalBlock(bitmap) && DrawBlock(&dc, nullptr, bitmap, 0, 0);
}

bool DrawBitmap(QPaintDevice& dc, platform::HANDLE bitmap, int, int)
{
    return platform::IsGlobalBlock(bitmap) && DrawBlock(nullptr, &dc, bitmap, 0, 0);
}
