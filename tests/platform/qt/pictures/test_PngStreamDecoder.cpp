#include <QByteArray>
#include <QImage>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>
#include <string>
#include <vector>

#include "platform/Memory.h"
#include "platform/qt/pictures/PackedDibPicture.h"
#include "platform/qt/pictures/PictureLimits.h"
#include "platform/qt/pictures/PngChunkCheck.h"
#include "platform/qt/pictures/PngStreamDecoder.h"
#include "support/PictureLimitGuard.h"
#include "support/SolidPng.h"

using namespace platform;

namespace
{

struct Kind {
    const char* name;
    int colour;
    int depth;
    int interlace;
    bool transparentColour;
};

void Append(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

// A PNG of the kind with varied pixels (alpha too); small compression buffers give it several
// IDAT chunks. Noise hardly compresses: a file about as large as its pixels, in chunks of 8 KB.
std::string EncodePng(const Kind& kind, std::uint32_t width, std::uint32_t height, bool noise = false)
{
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &file, Append, nullptr);
    png_set_compression_buffer_size(png, noise ? 8192 : 64);
    png_set_IHDR(png, info, width, height, kind.depth, kind.colour, kind.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(16);
    if (kind.colour == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < 16; ++i) palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i), 7};
        png_set_PLTE(png, info, palette.data(), 16);
    }
    png_color_16 transparent = {0, 10, 20, 30, 0};
    if (kind.transparentColour) png_set_tRNS(png, info, nullptr, 0, &transparent);
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const std::size_t rowBytes = (std::size_t{width} * channels * kind.depth + 7) / 8;
    std::vector<png_byte> pixels(rowBytes * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<png_byte>((i * 37 + i / 5) % 256);
    std::uint32_t state = 2463534242u; // xorshift32
    if (noise)
        for (png_byte& value : pixels) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            value = static_cast<png_byte>(state >> 24);
        }
    if (kind.colour == PNG_COLOR_TYPE_PALETTE)
        for (png_byte& value : pixels) value &= 0x0F;
    std::vector<png_bytep> rows(height);
    for (std::uint32_t y = 0; y < height; ++y) rows[y] = pixels.data() + y * rowBytes;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// What the program's other decoder makes of the same file.
std::string DibByQt(const std::string& file)
{
    const HGLOBAL block = DecodePackedDib(QByteArray(file.data(), static_cast<qsizetype>(file.size())), "PNG");
    if (!block) return {};
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return bytes;
}

PngStreamDecoder::Result Decode(const std::string& file, std::size_t pieceSize)
{
    PngStreamDecoder decoder;
    for (std::size_t at = 0; at < file.size(); at += pieceSize)
        decoder.Feed(file.data() + at, std::min(pieceSize, file.size() - at));
    return decoder.Finish();
}

std::string DibOf(const PngStreamDecoder::Result& result)
{
    return result.dib ? std::string(reinterpret_cast<const char*>(result.dib.get()), result.dibSize) : std::string();
}

std::uint32_t BigEndian(const std::string& file, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(file[at + i]);
    return value;
}

// Where the chunk of that type starts (its length field); the last one of them.
std::size_t LastChunk(const std::string& file, const char* type)
{
    std::size_t found = std::string::npos;
    for (std::size_t at = 8; at + 12 <= file.size(); at += 12 + BigEndian(file, at))
        if (file.compare(at + 4, 4, type) == 0) found = at;
    return found;
}

// The file with one byte of a chunk's data changed, counted from the end of that data; the
// chunk's CRC is made to hold again when asked (a fault of the writer, not of the transfer).
std::string WithChunkByteChanged(std::string file, const char* type, std::size_t fromEnd, bool fixCrc)
{
    const std::size_t chunk = LastChunk(file, type);
    const std::uint32_t length = BigEndian(file, chunk);
    const std::size_t data = chunk + 8;
    file[data + length - fromEnd] = static_cast<char>(file[data + length - fromEnd] ^ 0x01);
    if (fixCrc) {
        const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(file.data() + chunk + 4), 4 + length);
        for (int i = 0; i < 4; ++i) file[data + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    }
    return file;
}

// An RGB picture whose zlib stream stops after the last row: the end of its final block and its
// Adler-32 are cut off, and four bytes that end nothing follow. Every chunk's CRC holds.
std::string PngWithStreamCutAfterLastRow(std::uint32_t width, std::uint32_t height)
{
    std::vector<Bytef> rows;
    for (std::uint32_t y = 0; y < height; ++y) {
        rows.push_back(0); // no filter
        for (std::uint32_t x = 0; x < width * 3; ++x) rows.push_back(static_cast<Bytef>(x * 7 + y));
    }
    z_stream z{};
    deflateInit(&z, Z_DEFAULT_COMPRESSION);
    std::vector<Bytef> out(deflateBound(&z, static_cast<uLong>(rows.size())));
    z.next_in = rows.data();
    z.avail_in = static_cast<uInt>(rows.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    QByteArray idat(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size() - z.avail_out - 6));
    deflateEnd(&z);
    idat.append("\xFF\xFF\xFF\xFF", 4);
    QByteArray png = testing_support::RgbPngStart(width, height);
    testing_support::PutPngChunk(png, "IDAT", idat);
    testing_support::PutPngChunk(png, "IEND", {});
    return png.toStdString();
}

// The first 335 bytes of a PNG that claims 32 768 × 32 768 pixels (4 GB as a DIB): its header
// and the start of its black rows, the IDAT chunk's CRC right; the rest never comes.
std::string LyingPngHead()
{
    constexpr std::uint32_t kSide = 32768;
    constexpr std::size_t kIdatBytes = 335 - 8 - 25 - 12;
    const std::vector<Bytef> row(1 + std::size_t{kSide} * 3, 0);
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    std::vector<Bytef> out(1 << 16);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    while (out.size() - z.avail_out < kIdatBytes) {
        z.next_in = const_cast<Bytef*>(row.data());
        z.avail_in = static_cast<uInt>(row.size());
        deflate(&z, Z_SYNC_FLUSH);
    }
    deflateEnd(&z);
    QByteArray png = testing_support::RgbPngStart(kSide, kSide);
    testing_support::PutPngChunk(png, "IDAT", QByteArray(reinterpret_cast<const char*>(out.data()), kIdatBytes));
    return png.toStdString();
}

std::size_t ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    return 0;
}

PngChunkCheck::State Check(const std::string& file, std::size_t pieceSize)
{
    PngChunkCheck check;
    for (std::size_t at = 0; at < file.size(); at += pieceSize)
        check.Feed(reinterpret_cast<const unsigned char*>(file.data() + at), std::min(pieceSize, file.size() - at));
    return check.Current();
}

constexpr Kind kRgb{"RGB", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, false};
constexpr Kind kRgba{"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, false};

} // namespace

TEST(PngStreamDecoderTest, GivesTheDibTheOtherDecoderGivesWhateverPiecesTheBytesComeIn)
{
    for (const Kind& kind : {kRgb, kRgba}) {
        for (const auto& [width, height] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 1}, {3, 5}, {37, 23}}) {
            const std::string file = EncodePng(kind, width, height);
            const std::string expected = DibByQt(file);
            ASSERT_EQ(expected.size(), 40 + std::size_t{width} * height * 4) << kind.name;
            for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
                const PngStreamDecoder::Result result = Decode(file, piece);
                ASSERT_EQ(result.outcome, PngStreamDecoder::Outcome::Decoded) << kind.name << " " << width << "x" << height;
                EXPECT_EQ(DibOf(result), expected) << kind.name << " " << width << "x" << height << " in pieces of " << piece;
                EXPECT_EQ(result.size, QSize(static_cast<int>(width), static_cast<int>(height)));
            }
        }
    }
}

TEST(PngStreamDecoderTest, ALargePictureComesOutAsTheOtherDecoderMakesIt)
{
    // Rows over many pages, faulted in beside the decoding: every one lands where it belongs.
    for (const Kind& kind : {kRgb, kRgba}) {
        const std::string file = EncodePng(kind, 1001, 700);
        const PngStreamDecoder::Result result = Decode(file, 65536);
        ASSERT_EQ(result.outcome, PngStreamDecoder::Outcome::Decoded) << kind.name;
        EXPECT_TRUE(DibOf(result) == DibByQt(file)) << kind.name;
    }
}

TEST(PngStreamDecoderTest, AFileLargerThanTheRingComesOutWholeWhereTheDecodersStepsCrossItsEnd)
{
    // One byte first, decoded alone: every later step of the decoder starts a byte past the
    // ring's boundaries, and the one that reaches its end (8 MB) must stop there.
    const std::string file = EncodePng(kRgb, 1800, 1800, true);
    ASSERT_GT(file.size(), std::size_t{8} << 20) << "no larger than the ring";
    PngStreamDecoder decoder;
    decoder.Feed(file.data(), 1);
    decoder.Settle();
    decoder.Feed(file.data() + 1, file.size() - 1);
    const PngStreamDecoder::Result result = decoder.Finish();
    ASSERT_EQ(result.outcome, PngStreamDecoder::Outcome::Decoded);
    EXPECT_TRUE(DibOf(result) == DibByQt(file));
}

TEST(PngStreamDecoderTest, LeavesOtherKindsAndDamagedFilesToTheOtherDecoder)
{
    const Kind others[] = {
        {"grey", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, false},
        {"16 bits", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE, false},
        {"interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7, false},
        {"transparent colour", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, true},
    };
    for (const Kind& kind : others) {
        const std::string file = EncodePng(kind, 9, 4);
        ASSERT_FALSE(DibByQt(file).empty()) << kind.name; // decodable, only not here
        const PngStreamDecoder::Result result = Decode(file, 100);
        EXPECT_EQ(result.outcome, PngStreamDecoder::Outcome::Elsewhere) << kind.name;
        EXPECT_FALSE(result.dib) << kind.name;
    }
    const std::string whole = EncodePng(kRgb, 37, 23);
    std::string flipped = whole;
    flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 0x55); // a CRC that fails
    const std::string transparent = EncodePng({"transparent colour", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, true}, 9, 4);
    const struct {
        const char* name;
        std::string file;
    } damaged[] = {
        {"first half", whole.substr(0, whole.size() / 2)},
        {"no IEND", whole.substr(0, whole.size() - 12)},
        {"a CRC that fails", flipped},
        // The pixels are all there before the last checksum is: it decides all the same.
        {"IEND's CRC", whole.substr(0, whole.size() - 1) + static_cast<char>(whole.back() ^ 0x01)},
        // The stream's Adler-32 is wrong where the CRC holds: the other decoder refuses it.
        {"zlib checksum", WithChunkByteChanged(whole, "IDAT", 1, true)},
        // Every row is there, the stream's end is not: the other decoder refuses it.
        {"zlib stream cut after the last row", PngWithStreamCutAfterLastRow(37, 23)},
        // libpng alone would drop the chunk and decode the picture as opaque.
        {"damaged tRNS", WithChunkByteChanged(transparent, "tRNS", 1, false)},
        {"no picture at all", "no picture at all"},
    };
    EXPECT_TRUE(DibByQt(damaged[4].file).empty());
    EXPECT_TRUE(DibByQt(damaged[5].file).empty());
    for (const auto& [name, file] : damaged) {
        for (const std::size_t piece : {std::size_t{64}, file.size()}) {
            const PngStreamDecoder::Result result = Decode(file, piece);
            EXPECT_EQ(result.outcome, PngStreamDecoder::Outcome::Elsewhere) << name << " in pieces of " << piece;
            EXPECT_FALSE(result.dib) << name;
        }
    }
}

TEST(PngChunkCheckTest, TellsASoundFileFromADamagedOneWhateverPiecesItComesIn)
{
    const std::string whole = EncodePng(kRgba, 37, 23);
    std::string overlong = whole;
    overlong[8] = static_cast<char>(0x80); // IHDR's length beyond what PNG allows
    const struct {
        const char* name;
        std::string file;
        PngChunkCheck::State expected;
    } cases[] = {
        {"sound", whole, PngChunkCheck::State::Sound},
        {"bytes after IEND", whole + "trailing", PngChunkCheck::State::Sound},
        {"cut before IEND's CRC", whole.substr(0, whole.size() - 1), PngChunkCheck::State::Open},
        {"pixel data", WithChunkByteChanged(whole, "IDAT", 10, false), PngChunkCheck::State::Damaged},
        {"a CRC", WithChunkByteChanged(whole, "IDAT", 0, false), PngChunkCheck::State::Damaged},
        {"the header", WithChunkByteChanged(whole, "IHDR", 13, false), PngChunkCheck::State::Damaged},
        {"the signature", "\x89PNG\r\n\x1b\n" + whole.substr(8), PngChunkCheck::State::Damaged},
        {"a length", overlong, PngChunkCheck::State::Damaged},
    };
    for (const auto& [name, file, expected] : cases)
        for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, file.size()})
            EXPECT_EQ(Check(file, piece), expected) << name << " in pieces of " << piece;
}

TEST(PngStreamDecoderTest, APictureBeyondTheLimitIsNotDecodedAndTellsItsSize)
{
    const testing_support::PictureLimitGuard limit(1); // 1 MB: 512 x 512 pixels
    const std::string file = EncodePng(kRgb, 600, 600);
    const PngStreamDecoder::Result result = Decode(file, 1000);
    EXPECT_EQ(result.outcome, PngStreamDecoder::Outcome::Oversized);
    EXPECT_EQ(result.size, QSize(600, 600));
    EXPECT_FALSE(result.dib);
}

TEST(PngStreamDecoderTest, MemoryFollowsTheRowsThatCameNotTheSizeTheHeaderClaims)
{
    const testing_support::PictureLimitGuard limit(4096); // the claimed size fits: only its rows are missing
    const std::string head = LyingPngHead();
    ASSERT_EQ(head.size(), 335u);
    const std::size_t before = ResidentBytes();
    ASSERT_GT(before, 0u);
    PngStreamDecoder decoder;
    for (const char& byte : head) decoder.Feed(&byte, 1); // slowly
    decoder.Settle();
    const std::size_t grown = ResidentBytes() - before;
    // The ring between owner and decoder, a bounded stretch of pixels ahead of the first rows, and
    // room to spare: a picture's worth (4 GB) is far beyond it.
    EXPECT_LT(grown, std::size_t{96} << 20) << grown / (1 << 20) << " MB more resident";
    EXPECT_EQ(decoder.Finish().size, QSize(32768, 32768)) << "the header was taken and the DIB reserved";
}

