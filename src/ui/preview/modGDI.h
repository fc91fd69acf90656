// Drawing of clipboard pictures for the preview. "Bitmap" and "DIB" are both memory blocks holding
// a packed device-independent bitmap (header, colour table or masks, pixel rows); the "device
// context" is any paint device of ours, usually the off-screen image picTemp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Win32Types.h"

class QImage;
class QPaintDevice;
class QPainter;

// The 40-byte header at the start of a packed device-independent bitmap, little-endian.
struct BITMAPINFOHEADER {
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0; // positive: rows bottom-up; negative: top-down
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;

// Bytes of the colour table that follows the header.
std::int64_t DibPaletteSize(const BITMAPINFOHEADER& header);

// Copies the first 40 bytes of the block into header; false (with a message, header all zero)
// when the block cannot be locked. A block shorter than 40 bytes leaves the rest zero.
bool GetDibInfo(platform::HGLOBAL dib, BITMAPINFOHEADER& header);

// The picture of a packed device-independent bitmap in plain bytes, as DrawDib draws it; null when
// malformed, truncated, compressed or too large to decode. Touches no memory block, so it may
// run on any thread.
QImage DibImage(const std::uint8_t* data, std::size_t size);

// Draws the whole bitmap with its top left corner at (x, y). True when something was drawn;
// a block that cannot be locked shows "Error GlobalLock"; a malformed, truncated or compressed
// bitmap draws nothing.
bool DrawDib(QPainter& dc, platform::HGLOBAL dib, int x, int y);
bool DrawDib(QPaintDevice& dc, platform::HGLOBAL dib, int x, int y);

// The "Bitmap" format: drawn at 0, 0 whatever x and y say; a handle that is not a memory block
// draws nothing.
bool DrawBitmap(QPainter& dc, platform::HANDLE bitmap, int x, int y);
bool DrawBitmap(QPaintDevice& dc, platform::HANDLE bitmap, int x, int y);
