// Drawing of packed device-independent bitmaps from memory blocks onto off-screen images.
#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/Memory.h"
#include "support/TestDesktop.h"
#include "ui/preview/modGDI.h"

namespace
{

using platform::HGLOBAL;

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBackground = 0xFF808080;

void Put16(std::vector<std::uint8_t>& b, std::uint16_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

struct DibLayout {
    int width = 9; // odd, so rows need padding and indexed pixels straddle bytes
    int height = 2;
    bool topDown = false;
    int bpp = 24;
    std::uint32_t compression = BI_RGB;
    std::uint32_t clrUsed = 0;
    std::vector<QRgb> palette;        // written as blue, green, red, 0
    std::vector<std::uint32_t> masks; // written right after the header when given
};

// The colour the test puts at (x, y), counted from the top left corner of the picture.
QRgb ColourAt(const DibLayout& layout, int x, int y)
{
    static const QRgb four[] = {kRed, kGreen, kBlue, kWhite};
    if (layout.bpp == 1) return (x + y) % 2 ? kBlue : kRed;
    return four[(x + 2 * y) % 4];
}

// Encodes one pixel of the colour: a palette index for indexed pictures, else the bits.
std::uint32_t Encode(const DibLayout& layout, QRgb c)
{
    if (layout.bpp <= 8) {
        for (std::size_t i = 0; i < layout.palette.size(); ++i)
            if (layout.palette[i] == c) return std::uint32_t(i);
        ADD_FAILURE() << "colour not in palette";
        return 0;
    }
    const std::uint32_t r = qRed(c), g = qGreen(c), b = qBlue(c);
    auto place = [](std::uint32_t value, std::uint32_t mask) {
        const int shift = std::countr_zero(mask);
        const std::uint32_t max = mask >> shift;
        return ((value * max / 255) << shift) & mask;
    };
    if (layout.bpp == 16 || (layout.bpp == 32 && !layout.masks.empty())) {
        std::vector<std::uint32_t> m = layout.masks;
        if (m.empty()) m = {0x7C00, 0x03E0, 0x001F};
        return place(r, m[0]) | place(g, m[1]) | place(b, m[2]);
    }
    return (r << 16) | (g << 8) | b;
}

std::vector<std::uint8_t> BuildDib(const DibLayout& layout)
{
    std::vector<std::uint8_t> b;
    Put32(b, 40);
    Put32(b, std::uint32_t(layout.width));
    Put32(b, std::uint32_t(layout.topDown ? -layout.height : layout.height));
    Put16(b, 1);
    Put16(b, std::uint16_t(layout.bpp));
    Put32(b, layout.compression);
    Put32(b, 0);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, layout.clrUsed);
    Put32(b, 0);
    for (std::uint32_t m : layout.masks)
        Put32(b, m);
    for (QRgb c : layout.palette) {
        b.push_back(std::uint8_t(qBlue(c)));
        b.push_back(std::uint8_t(qGreen(c)));
        b.push_back(std::uint8_t(qRed(c)));
        b.push_back(0);
    }
    const std::size_t stride = ((layout.width * layout.bpp + 31) / 32) * 4;
    for (int row = 0; row < layout.height; ++row) {
        const int y = layout.topDown ? row : layout.height - 1 - row;
        std::vector<std::uint8_t> line(stride, 0);
        for (int x = 0; x < layout.width; ++x) {
            const std::uint32_t v = Encode(layout, ColourAt(layout, x, y));
            switch (layout.bpp) {
            case 1:
                line[x / 8] |= std::uint8_t(v << (7 - x % 8));
                break;
            case 4:
                line[x / 2] |= std::uint8_t(x % 2 ? v : v << 4);
                break;
            case 8:
                line[x] = std::uint8_t(v);
                break;
            case 16:
                std::memcpy(&line[2 * x], &v, 2);
                break;
            case 24:
                std::memcpy(&line[3 * x], &v, 3);
                break;
            default:
                std::memcpy(&line[4 * x], &v, 4);
                break;
            }
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

class GdiTest : public ::testing::Test
{
protected:
    ~GdiTest() override
    {
        for (HGLOBAL h : blocks_)
            platform::GlobalFree(h);
    }

    HGLOBAL Block(const std::vector<std::uint8_t>& bytes)
    {
        const HGLOBAL h = platform::GlobalAlloc(platform::GHND, bytes.size());
        if (!bytes.empty()) std::memcpy(platform::GlobalLock(h), bytes.data(), bytes.size());
        platform::GlobalUnlock(h);
        blocks_.push_back(h);
        return h;
    }

    static QImage Surface(int w = 20, int h = 10)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(kBackground);
        return image;
    }

    testing_support::TestDesktop desktop_;
    std::vector<HGLOBAL> blocks_;
};

// --- colour table sizes -------------------------------------------------------------------------

struct PaletteCase {
    std::uint16_t bpp;
    std::uint32_t clrUsed;
    std::int64_t bytes;
};

class DibPaletteSizeTest : public ::testing::TestWithParam<PaletteCase>
{
};

TEST_P(DibPaletteSizeTest, BytesOfColourTable)
{
    BITMAPINFOHEADER h;
    h.biBitCount = GetParam().bpp;
    h.biClrUsed = GetParam().clrUsed;
    EXPECT_EQ(DibPaletteSize(h), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, DibPaletteSizeTest,
                         ::testing::Values(PaletteCase{1, 0, 8}, PaletteCase{4, 0, 64}, PaletteCase{8, 0, 1024},
                                           PaletteCase{8, 20, 80}, PaletteCase{16, 0, 0}, PaletteCase{24, 0, 0},
                                           PaletteCase{32, 0, 0}, PaletteCase{2, 0, 0}, PaletteCase{24, 3, 12},
                                           PaletteCase{8, 0xFFFFFFFF, std::int64_t(0xFFFFFFFF) * 4}));

// --- drawing every supported layout -------------------------------------------------------------

struct DrawCase {
    const char* name;
    DibLayout layout;
};

class DrawDibTest : public GdiTest, public ::testing::WithParamInterface<DrawCase>
{
};

TEST_P(DrawDibTest, PixelsLandWithTheirColours)
{
    const DibLayout& layout = GetParam().layout;
    const HGLOBAL dib = Block(BuildDib(layout));
    QImage target = Surface();

    ASSERT_TRUE(DrawDib(target, dib, 3, 2));

    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            ASSERT_EQ(target.pixel(3 + x, 2 + y), ColourAt(layout, x, y)) << "at " << x << ", " << y;
    EXPECT_EQ(target.pixel(2, 2), kBackground);
    EXPECT_EQ(target.pixel(3, 1), kBackground);
    EXPECT_EQ(target.pixel(3 + layout.width, 2), kBackground);
    EXPECT_EQ(target.pixel(3, 2 + layout.height), kBackground);
    EXPECT_EQ(platform::GlobalLockCount(dib), 0u);
    EXPECT_TRUE(desktop_.shown.empty());
}

DibLayout Indexed(int bpp, std::vector<QRgb> palette, std::uint32_t clrUsed = 0, bool topDown = false)
{
    DibLayout s;
    s.bpp = bpp;
    s.palette = std::move(palette);
    s.clrUsed = clrUsed;
    s.topDown = topDown;
    return s;
}

DibLayout Direct(int bpp, bool topDown = false, std::vector<std::uint32_t> masks = {})
{
    DibLayout s;
    s.bpp = bpp;
    s.topDown = topDown;
    s.masks = std::move(masks);
    s.compression = s.masks.empty() ? BI_RGB : BI_BITFIELDS;
    return s;
}

std::vector<QRgb> Padded(std::vector<QRgb> colours, std::size_t entries)
{
    colours.resize(entries, 0xFF123456);
    return colours;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DrawDibTest,
    ::testing::Values(
        DrawCase{"bpp1", Indexed(1, {kRed, kBlue})}, DrawCase{"bpp1TopDown", Indexed(1, {kRed, kBlue}, 0, true)},
        DrawCase{"bpp4", Indexed(4, Padded({kWhite, kBlue, kGreen, kRed}, 16))},
        DrawCase{"bpp8ShortTable", Indexed(8, {kBlue, kRed, kWhite, kGreen}, 4)},
        DrawCase{"bpp8FullTableTopDown", Indexed(8, Padded({kGreen, kRed, kBlue, kWhite}, 256), 0, true)},
        DrawCase{"bpp16Rgb555", Direct(16)}, DrawCase{"bpp16Bitfields565", Direct(16, false, {0xF800, 0x07E0, 0x001F})},
        DrawCase{"bpp16Bitfields565TopDown", Direct(16, true, {0xF800, 0x07E0, 0x001F})}, DrawCase{"bpp24", Direct(24)},
        DrawCase{"bpp24TopDown", Direct(24, true)}, DrawCase{"bpp32", Direct(32)},
        DrawCase{"bpp32BitfieldsSwapped", Direct(32, false, {0x000000FF, 0x0000FF00, 0x00FF0000})}),
    [](const auto& info) { return std::string(info.param.name); });

// --- damaged and unsupported bitmaps ------------------------------------------------------------

struct BrokenCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
};

class BrokenDibTest : public GdiTest, public ::testing::WithParamInterface<BrokenCase>
{
};

// The block is sized exactly to its bytes, so a read past it shows up under the address sanitizer.
TEST_P(BrokenDibTest, DrawsNothing)
{
    const HGLOBAL dib = Block(GetParam().bytes());
    QImage target = Surface();
    const QImage before = target;

    EXPECT_FALSE(DrawDib(target, dib, 0, 0));
    EXPECT_EQ(target, before);
    EXPECT_TRUE(desktop_.shown.empty());
    EXPECT_EQ(platform::GlobalLockCount(dib), 0u);
}

std::vector<std::uint8_t> Patched(DibLayout layout, std::size_t offset, std::uint32_t value)
{
    std::vector<std::uint8_t> b = BuildDib(layout);
    std::memcpy(&b[offset], &value, 4);
    return b;
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> b, std::size_t drop)
{
    b.resize(b.size() - drop);
    return b;
}

std::vector<std::uint8_t> Keep(std::vector<std::uint8_t> b, std::size_t bytes)
{
    b.resize(bytes);
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDibTest,
    ::testing::Values(
        BrokenCase{"empty", [] { return std::vector<std::uint8_t>{}; }},
        BrokenCase{"shorterThanHeader", [] { return Keep(BuildDib(Direct(24)), 39); }},
        BrokenCase{"rowPaddingMissing", [] { return Cut(BuildDib(Direct(24)), 1); }},
        BrokenCase{"lastRowHalfMissing", [] { return Cut(BuildDib(Direct(24)), 14); }},
        BrokenCase{"lastRowHalfMissing1Bit",
                   [] {
                       return Cut(BuildDib(Indexed(1, {kRed, kBlue})), 3);
                   }},
        BrokenCase{"colourTableCut",
                   [] {
                       return Keep(BuildDib(Indexed(8, Padded({kRed, kGreen, kBlue, kWhite}, 256))), 40 + 512);
                   }},
        BrokenCase{"masksMissing",
                   [] {
                       return Cut(BuildDib(Direct(16, false, {0xF800, 0x07E0, 0x001F})), 36 + 12);
                   }},
        BrokenCase{"headerSizeBeyondBlock", [] { return Patched(Direct(24), 0, 100000); }},
        BrokenCase{"headerSizeTooSmall", [] { return Patched(Direct(24), 0, 12); }},
        BrokenCase{"hugeClrUsed", [] { return Patched(Direct(24), 32, 0x40000000); }},
        BrokenCase{"hugeWidth", [] { return Patched(Direct(24), 4, 0x7FFFFFFF); }},
        BrokenCase{"hugeHeight", [] { return Patched(Direct(24), 8, 0x7FFFFFFF); }},
        BrokenCase{"mostNegativeHeight", [] { return Patched(Direct(24), 8, 0x80000000); }},
        BrokenCase{"zeroWidth", [] { return Patched(Direct(24), 4, 0); }},
        BrokenCase{"rle8",
                   [] {
                       return Patched(Indexed(8, Padded({kRed, kGreen, kBlue, kWhite}, 256)), 16, BI_RLE8);
                   }},
        BrokenCase{"jpeg", [] { return Patched(Direct(24), 16, 4); }},
        BrokenCase{"bitfieldsOn24", [] { return Patched(Direct(24), 16, BI_BITFIELDS); }},
        BrokenCase{"twoBitsPerPixel",
                   [] {
                       std::vector<std::uint8_t> b = BuildDib(Direct(24));
                       b[14] = 2;
                       return b;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- locking failures and the header ------------------------------------------------------------

TEST_F(GdiTest, UnlockableBlockShowsTheLockMessage)
{
    QImage target = Surface();
    EXPECT_FALSE(DrawDib(target, 0, 0, 0));
    HGLOBAL freed = platform::GlobalAlloc(platform::GHND, 100);
    platform::GlobalFree(freed);
    BITMAPINFOHEADER header;
    header.biWidth = 7;
    EXPECT_FALSE(GetDibInfo(freed, header));

    ASSERT_EQ(desktop_.shown.size(), 2u);
    EXPECT_EQ(desktop_.shown[0].text, "Error GlobalLock");
    EXPECT_EQ(desktop_.shown[1].text, "Error GlobalLock (GetDibInfo)");
    for (const auto& box : desktop_.shown) {
        EXPECT_EQ(box.title, "Zorvex");
        EXPECT_EQ(box.style, platform::MB_OK);
    }
    EXPECT_EQ(header.biWidth, 0); // a zero-sized picTemp follows
    EXPECT_EQ(header.biHeight, 0);
}

TEST_F(GdiTest, GetDibInfoGivesTheSizeOfPicTemp)
{
    DibLayout layout = Direct(24);
    layout.width = 100;
    layout.height = 50;
    const HGLOBAL dib = Block(BuildDib(layout));

    BITMAPINFOHEADER header;
    ASSERT_TRUE(GetDibInfo(dib, header));

    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biXPelsPerMeter, 2835);
    EXPECT_EQ(header.biWidth * 15, 1500); // twips
    EXPECT_EQ(header.biHeight * 15, 750);
    EXPECT_EQ(platform::GlobalLockCount(dib), 0u);
}

TEST_F(GdiTest, GetDibInfoOfAShortBlockCopiesOnlyWhatIsThere)
{
    std::vector<std::uint8_t> bytes = BuildDib(Direct(24));
    bytes.resize(10); // size, width and the low half of the height
    BITMAPINFOHEADER header;
    ASSERT_TRUE(GetDibInfo(Block(bytes), header));
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 9);
    EXPECT_EQ(header.biHeight, 2);
    EXPECT_EQ(header.biPlanes, 0);
}

// --- the "Bitmap" format ------------------------------------------------------------------------

TEST_F(GdiTest, DrawBitmapDrawsTheBlockAtTheOrigin)
{
    const DibLayout layout = Direct(32);
    QImage target = Surface();
    ASSERT_TRUE(DrawBitmap(target, Block(BuildDib(layout)), 5, 5));
    EXPECT_EQ(target.pixel(0, 0), ColourAt(layout, 0, 0));
    EXPECT_EQ(target.pixel(8, 1), ColourAt(layout, 8, 1));
    EXPECT_EQ(target.pixel(9, 0), kBackground);
}

TEST_F(GdiTest, DrawBitmapOfANonBlockHandleDrawsNothingQuietly)
{
    QImage target = Surface();
    const QImage before = target;
    EXPECT_FALSE(DrawBitmap(target, 0, 0, 0));
    EXPECT_FALSE(DrawBitmap(target, 0x7777, 0, 0));
    EXPECT_EQ(target, before);
    EXPECT_TRUE(desktop_.shown.empty());
}

TEST_F(GdiTest, DrawsThroughAPainterTheCallerHolds)
{
    const DibLayout layout = Indexed(1, {kRed, kBlue});
    QImage target = Surface();
    {
        QPainter painter(&target);
        ASSERT_TRUE(DrawDib(painter, Block(BuildDib(layout)), 1, 1));
    }
    EXPECT_EQ(target.pixel(1, 1), kRed);
    EXPECT_EQ(target.pixel(2, 1), kBlue);
    EXPECT_EQ(target.pixel(0, 0), kBackground);
}

} // namespace
