// PNG files of one colour, compressed row by row: pictures of many megapixels in a file of a few
// hundred kilobytes, made without ever holding the picture.
#pragma once

#include <QByteArray>
#include <QRgb>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace testing_support {

inline void PutBigEndian32(QByteArray& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((v >> shift) & 0xFF));
}

inline void PutPngChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    PutBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    QByteArray typed(type, 4);
    typed.append(data);
    png.append(typed);
    PutBigEndian32(png, static_cast<std::uint32_t>(
                            crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), static_cast<uInt>(typed.size()))));
}

// The signature and the IHDR chunk of an 8-bit RGB picture of width × height pixels.
inline QByteArray RgbPngStart(std::uint32_t width, std::uint32_t height)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    PutBigEndian32(header, width);
    PutBigEndian32(header, height);
    header.append(QByteArray("\x08\x02\x00\x00\x00", 5)); // 8 bits, RGB, deflate, no filter set, no interlace
    PutPngChunk(png, "IHDR", header);
    return png;
}

// An 8-bit RGB picture of width × height pixels, every one of them `colour`.
inline QByteArray SolidPng(std::uint32_t width, std::uint32_t height, QRgb colour)
{
    QByteArray png = RgbPngStart(width, height);

    // The first row as it is, every later one as "the same as above": all zero after its filter byte.
    std::vector<Bytef> first(1 + std::size_t{width} * 3);
    for (std::size_t x = 0; x < width; ++x) {
        first[1 + 3 * x] = static_cast<Bytef>(qRed(colour));
        first[2 + 3 * x] = static_cast<Bytef>(qGreen(colour));
        first[3 + 3 * x] = static_cast<Bytef>(qBlue(colour));
    }
    std::vector<Bytef> up(first.size(), 0);
    up[0] = 2;

    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    QByteArray compressed;
    std::vector<Bytef> out(1 << 16);
    for (std::uint32_t y = 0; y <= height; ++y) {
        std::vector<Bytef>& row = y == 0 ? first : up;
        z.next_in = y < height ? row.data() : nullptr;
        z.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
        const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            compressed.append(reinterpret_cast<const char*>(out.data()),
                              static_cast<qsizetype>(out.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    PutPngChunk(png, "IDAT", compressed);
    PutPngChunk(png, "IEND", {});
    return png;
}

} // namespace testing_support
