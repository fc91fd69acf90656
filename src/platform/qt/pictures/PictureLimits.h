// How large a picture the program decodes. Qt refuses by default any picture whose pixels take
// more than 128 MB, which an 8K screenshot already does; the program allows what the machine
// can hold instead, and says so where a picture is larger still.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

// Megabytes one decoded picture may take on a machine with that much memory: a quarter of it,
// at least 1024 (16 000 × 16 000 pixels of 4 bytes) and at most 4096.
int PictureLimitMegabytes(std::uint64_t physicalBytes);
// Sets Qt's decoding limit from this machine's memory, unless QT_IMAGEIO_MAXALLOC sets one; once
// at start.
void RaisePictureLimit();
// A picture of this size, at 4 bytes a pixel, stays within the limit.
bool PictureFits(std::int64_t width, std::int64_t height);
// "Bild zu groß für die Vorschau (W × H Pixel)".
QString PictureTooLargeForPreview(QSize size);
// "Bild zu groß für DIB und Bitmap (W × H Pixel)".
QString PictureTooLargeForDib(QSize size);

// Decodes a picture by its format's name ("PNG") and, failing that, by its content. A picture
// that does not fit is not decoded: it is noted below and the result is null.
QImage DecodePicture(const QByteArray& bytes, const QByteArray& format);

// The picture that was not decoded because of its size, until it is taken.
void NoteOversizedPicture(QSize size);
std::optional<QSize> TakeOversizedPicture();

} // namespace platform
