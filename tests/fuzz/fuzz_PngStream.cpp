// The streamed PNG decoder against Qt's reader, on arbitrary bytes fed in pieces of random sizes
// (drawn from the bytes themselves, so that a found input repeats): whatever the stream decoder
// decodes, Qt's reader decodes to the same DIB, and a picture it finds too large Qt's reader does
// too. What it leaves to Qt's reader may decode there or not.
#include <QByteArray>
#include <QImageReader>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <zlib.h>

#include "platform/Memory.h"
#include "platform/qt/pictures/PackedDibPicture.h"
#include "platform/qt/pictures/PictureLimits.h"
#include "platform/qt/pictures/PngStreamDecoder.h"

using namespace platform;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Pictures the size of the inputs, not of the machine.
    QImageReader::setAllocationLimit(16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::minstd_rand pieces(static_cast<std::uint32_t>(crc32(0, data, static_cast<uInt>(size))));
    PngStreamDecoder::Result streamed;
    {
        PngStreamDecoder decoder;
        for (std::size_t at = 0; at < size;) {
            const std::size_t piece = std::min<std::size_t>(size - at, 1 + pieces() % 97);
            decoder.Feed(reinterpret_cast<const char*>(data) + at, piece);
            at += piece;
        }
        streamed = decoder.Finish();
    }
    if (streamed.outcome == PngStreamDecoder::Outcome::Elsewhere) return 0;

    TakeOversizedPicture();
    const HGLOBAL block =
        DecodePackedDib(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), "PNG");
    if (streamed.outcome == PngStreamDecoder::Outcome::Oversized) {
        if (block || TakeOversizedPicture() != streamed.size) std::abort(); // too large for one, not for the other
        return 0;
    }
    if (!block) std::abort(); // decoded here, refused by Qt's reader
    const bool same = GlobalSize(block) == streamed.dibSize &&
                      std::memcmp(GlobalLock(block), streamed.dib.get(), streamed.dibSize) == 0;
    GlobalUnlock(block);
    GlobalFree(block);
    if (!same) std::abort(); // other pixels than Qt's reader makes
    return 0;
}
