// A desktop picture decoded once, straight into the packed DIB that "DIB" and "Bitmap" share: the
// decoder writes its pixels into the block itself, which then only has its rows turned bottom-up,
// so the pixels are in memory once, not once as an image and again as its DIB.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QIODevice>
#include <cstddef>

#include "platform/Win32Types.h"

namespace platform
{

// BITMAPINFOHEADER (40 bytes: 32 bits, BI_RGB, bottom-up, 72 dpi) of a picture of that size.
void WritePackedDibHeader(unsigned char* memory, std::size_t width, std::size_t height);
// A new session block: BITMAPINFOHEADER (32 bits, BI_RGB, bottom-up, 72 dpi) and room for the
// pixels behind it; 0 when no block could be had.
HGLOBAL NewPackedDib(std::size_t width, std::size_t height);
// The packed DIB of an image, written into a new session block; 0 for a null image.
HGLOBAL PackedDibBlock(const QImage& image);
// The packed DIB of a picture's bytes (format: "PNG", "JPEG" …; guessed from the content when
// that fails); 0 when it is no picture or does not fit (noted as the decoder notes it).
HGLOBAL DecodePackedDib(const QByteArray& bytes, const QByteArray& format);
// The same from a device that can seek (a picture spooled to a file).
HGLOBAL DecodePackedDib(QIODevice& device, const QByteArray& format);

} // namespace platform
