#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/Window.h"
#include "platform/qt/bridge/ClipboardBridge.h"
#include "platform/qt/pictures/PictureLimits.h"
#include "support/PictureLimitGuard.h"
#include "support/SolidPng.h"
#include "ui/preview/modGDI.h"

using namespace platform;

namespace
{

std::string Bytes(HANDLE block)
{
    const std::size_t size = GlobalSize(block);
    if (!size) return {};
    std::string bytes(static_cast<const char*>(GlobalLock(block)), size);
    GlobalUnlock(block);
    return bytes;
}

std::vector<UINT> SessionFormats()
{
    std::vector<UINT> formats;
    for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f))
        formats.push_back(f);
    return formats;
}

std::string NameOf(UINT format)
{
    switch (format) {
    case CF_TEXT:
        return "Text";
    case CF_BITMAP:
        return "Bitmap";
    case CF_OEMTEXT:
        return "OemText";
    case CF_DIB:
        return "DIB";
    case CF_UNICODETEXT:
        return "Unicode";
    case CF_LOCALE:
        return "LOCALE";
    default: {
        char buffer[CLIPBOARD_NAME_BUFFER];
        const int n = GetClipboardFormatName(format, buffer, CLIPBOARD_NAME_BUFFER);
        return std::string(buffer, static_cast<std::size_t>(n));
    }
    }
}

QImage TestImage()
{
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(x * 50, y * 100, (x + y) * 20));
    return image;
}

// Plays the program's main window: fills the session clipboard and renders on request.
class ProgramWindow
{
public:
    ProgramWindow()
    {
        hwnd = CreateWindow("Korbalo", &ProgramWindow::Procedure);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ProgramWindow() { DestroyWindow(hwnd); }

    void Fill(std::map<UINT, std::string> content)
    {
        data = std::move(content);
        ASSERT_TRUE(OpenClipboard(hwnd));
        EmptyClipboard();
        for (const auto& [format, bytes] : data)
            SetClipboardData(format, 0);
        CloseClipboard();
    }

    HWND hwnd = 0;
    std::map<UINT, std::string> data;
    std::vector<UINT> renders;

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM)
    {
        auto* self = reinterpret_cast<ProgramWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
        if (self && message == WM_RENDERFORMAT) {
            const auto format = static_cast<UINT>(wParam);
            self->renders.push_back(format);
            const std::string& bytes = self->data[format];
            const HGLOBAL block = GlobalAlloc(GHND, bytes.size());
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
            GlobalUnlock(block);
            SetClipboardData(format, block);
        }
        return 0;
    }
};

LRESULT CountingViewer(HWND, UINT message, WPARAM, LPARAM);
int gDrawClipboard = 0;
LRESULT CountingViewer(HWND, UINT message, WPARAM, LPARAM)
{
    if (message == WM_DRAWCLIPBOARD) ++gDrawClipboard;
    return 0;
}

class ClipboardBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QGuiApplication::clipboard()->clear();
        bridge = std::make_unique<ClipboardBridge>();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        bridge.reset();
        QGuiApplication::clipboard()->clear();
    }
    // Another application copies.
    void Copy(QMimeData* data)
    {
        QGuiApplication::clipboard()->setMimeData(data);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<ClipboardBridge> bridge;
};

struct IncomingCase {
    QStringList mimeTypes;
    bool image;
    std::vector<std::string> expected;
};

class IncomingMappingTest : public ::testing::TestWithParam<IncomingCase>
{
};

TEST_P(IncomingMappingTest, MimeTypesBecomeSessionFormats)
{
    EXPECT_EQ(ClipboardBridge::IncomingFormatNames(GetParam().mimeTypes, GetParam().image), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IncomingMappingTest,
    ::testing::Values(
        IncomingCase{{"TARGETS", "text/plain", "TIMESTAMP", "MULTIPLE", "SAVE_TARGETS"},
                     false,
                     {"text/plain", "Unicode", "LOCALE", "Text", "OemText"}},
        IncomingCase{{"text/html", "text/plain;charset=utf-8", "DELETE", "INSERT_PROPERTY", "INSERT_SELECTION"},
                     false,
                     {"text/html", "text/plain;charset=utf-8", "Unicode", "LOCALE", "Text", "OemText"}},
        IncomingCase{{"TARGETS", "image/png", "application/x-qt-image"}, true, {"image/png", "DIB", "Bitmap"}},
        IncomingCase{{"text/rtf", "application/x-bench"}, false, {"text/rtf", "application/x-bench", "Rich Text Format"}},
        IncomingCase{{"application/x-zorvex", "text/plain"},
                     false,
                     {"application/x-zorvex", "text/plain", "Unicode", "LOCALE", "Text", "OemText", "Zorvex"}},
        IncomingCase{{"TARGETS"}, false, {}},
        // Resource ids of the X server are no data of their own; the picture comes as an image.
        IncomingCase{{"PIXMAP", "image/png", "BITMAP", "DRAWABLE", "WINDOW", "COLORMAP"}, true, {"image/png", "DIB", "Bitmap"}},
        // An office suite's mark that the clipboard is its own process's.
        IncomingCase{{"text/html", "application/x-libreoffice-internal-id-5387"}, false, {"text/html"}},
        // X targets are exact names: letter case alone makes two.
        IncomingCase{{"text/plain;charset=utf-8", "text/plain;charset=UTF-8"},
                     false,
                     {"text/plain;charset=utf-8", "text/plain;charset=UTF-8", "Unicode", "LOCALE", "Text", "OemText"}}));

TEST(OutgoingMappingTest, SessionFormatsGoOutUnderTheirDesktopNames)
{
    const UINT rtf = RegisterClipboardFormat("Rich Text Format");
    const UINT marker = RegisterClipboardFormat("Zorvex");
    const UINT html = RegisterClipboardFormat("text/html");
    std::vector<std::pair<std::string, Conversion>> out;
    for (const OutgoingFormat& f : ClipboardBridge::OutgoingFormats({CF_TEXT, CF_UNICODETEXT, rtf, CF_DIB, html, marker}))
        out.emplace_back(f.mimeType.toStdString() + "<" + NameOf(f.format) + ">", f.conversion);
    const std::vector<std::pair<std::string, Conversion>> expected = {
        {"Rich Text Format<Rich Text Format>", Conversion::Bytes},
        {"text/rtf<Rich Text Format>", Conversion::Bytes},
        {"text/html<text/html>", Conversion::Bytes},
        {"application/x-zorvex<Zorvex>", Conversion::Bytes},
        {"text/plain;charset=utf-8<Unicode>", Conversion::TextUtf16},
        {"text/plain<Unicode>", Conversion::TextUtf16},
        {"UTF8_STRING<Unicode>", Conversion::TextUtf16},
        {"STRING<Unicode>", Conversion::TextUtf16},
        {"TEXT<Unicode>", Conversion::TextUtf16},
        {"image/png<DIB>", Conversion::Png},
        {"image/bmp<DIB>", Conversion::Bmp}};
    EXPECT_EQ(out, expected);

    // A desktop text or image kept goes out as it is, without a second image; the text targets
    // the owner's bytes were not kept for come from the Windows text.
    const UINT plain = RegisterClipboardFormat("text/plain");
    const UINT png = RegisterClipboardFormat("image/png");
    std::vector<std::string> types;
    for (const OutgoingFormat& f : ClipboardBridge::OutgoingFormats({CF_OEMTEXT, plain, CF_BITMAP, png}))
        types.push_back(f.mimeType.toStdString() + "<" + NameOf(f.format) + ">");
    EXPECT_EQ(types, (std::vector<std::string>{"text/plain<text/plain>", "image/png<image/png>",
                                               "text/plain;charset=utf-8<OemText>", "UTF8_STRING<OemText>",
                                               "STRING<OemText>", "TEXT<OemText>"}));
    // A resource or process id kept in an older clip names nothing any more: it does not go out.
    const UINT pixmap = RegisterExactClipboardFormat("PIXMAP");
    const UINT process = RegisterExactClipboardFormat("application/x-libreoffice-internal-id-36");
    const UINT lower = RegisterExactClipboardFormat("text/plain;charset=utf-8");
    const UINT upper = RegisterExactClipboardFormat("text/plain;charset=UTF-8");
    types.clear();
    for (const OutgoingFormat& f : ClipboardBridge::OutgoingFormats({pixmap, lower, process, upper, CF_DIB}))
        types.push_back(f.mimeType.toStdString() + "<" + NameOf(f.format) + ">");
    EXPECT_EQ(types, (std::vector<std::string>{"text/plain;charset=utf-8<text/plain;charset=utf-8>",
                                               "text/plain;charset=UTF-8<text/plain;charset=UTF-8>", "image/png<DIB>",
                                               "image/bmp<DIB>"}));
    // Only the old text formats: the best of them is the text.
    ASSERT_EQ(ClipboardBridge::OutgoingFormats({CF_OEMTEXT, CF_TEXT}).size(), 5u);
    EXPECT_EQ(ClipboardBridge::OutgoingFormats({CF_OEMTEXT, CF_TEXT})[0].format, CF_TEXT);
}

// A picture goes out under every name of its format, and as image/png, which browsers take, made
// from the DIB or else from the bitmap file where the clip holds no PNG of its own.
TEST(OutgoingMappingTest, APictureGoesOutUnderItsFormatsNamesAndAsPng)
{
    const UINT bmp = RegisterExactClipboardFormat("image/bmp");
    const UINT msBmp = RegisterExactClipboardFormat("image/x-MS-bmp");
    const UINT png = RegisterExactClipboardFormat("image/png");
    const UINT jpeg = RegisterExactClipboardFormat("image/jpeg");
    const UINT icon = RegisterExactClipboardFormat("image/vnd.microsoft.icon");
    const std::string bitmapNames = "image/x-bmp<image/bmp>,image/x-MS-bmp<image/bmp>,image/x-ms-bmp<image/bmp>,";
    struct Case {
        std::vector<UINT> formats;
        std::string out; // "type<session format>" in order, the conversion where not Bytes
    };
    const Case cases[] = {
        {{bmp, CF_DIB, CF_BITMAP}, "image/bmp<image/bmp>," + bitmapNames + "image/png<DIB>:png"},
        {{bmp}, "image/bmp<image/bmp>," + bitmapNames + "image/png<image/bmp>:bmppng"},
        // The name kept is served as it is; the others come from it.
        {{msBmp}, "image/x-MS-bmp<image/x-MS-bmp>,image/bmp<image/x-MS-bmp>,image/x-bmp<image/x-MS-bmp>,"
                  "image/x-ms-bmp<image/x-MS-bmp>,image/png<image/x-MS-bmp>:bmppng"},
        {{png, bmp, CF_DIB}, "image/png<image/png>,image/bmp<image/bmp>," + bitmapNames.substr(0, bitmapNames.size() - 1)},
        {{jpeg, CF_DIB}, "image/jpeg<image/jpeg>,image/png<DIB>:png"},
        {{icon}, "image/vnd.microsoft.icon<image/vnd.microsoft.icon>,image/x-icon<image/vnd.microsoft.icon>,"
                 "image/x-ico<image/vnd.microsoft.icon>,image/x-win-bitmap<image/vnd.microsoft.icon>,"
                 "application/ico<image/vnd.microsoft.icon>,image/ico<image/vnd.microsoft.icon>,"
                 "image/icon<image/vnd.microsoft.icon>,text/ico<image/vnd.microsoft.icon>"},
    };
    for (const Case& c : cases) {
        std::string out;
        for (const OutgoingFormat& f : ClipboardBridge::OutgoingFormats(c.formats)) {
            out += (out.empty() ? "" : ",") + f.mimeType.toStdString() + "<" + NameOf(f.format) + ">";
            if (f.conversion == Conversion::Png) out += ":png";
            if (f.conversion == Conversion::PngOfBitmapFile) out += ":bmppng";
        }
        EXPECT_EQ(out, c.out);
    }

    const QImage image = TestImage();
    const QByteArray file = ClipboardBridge::BitmapFileOf(ClipboardBridge::PackedDib(image));
    const QImage decoded = QImage::fromData(ClipboardBridge::Convert(file, Conversion::PngOfBitmapFile), "PNG");
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
    EXPECT_TRUE(ClipboardBridge::Convert(QByteArray("BM kein Bild"), Conversion::PngOfBitmapFile).isEmpty());
}

struct ProcessIdCase {
    const char* target;
    bool processId;
};

class ProcessIdTargetTest : public ::testing::TestWithParam<ProcessIdCase>
{
};

TEST_P(ProcessIdTargetTest, OnlyAProcessNumberAfterTheMarkCounts)
{
    EXPECT_EQ(ClipboardBridge::IsProcessIdTarget(QString::fromUtf8(GetParam().target)), GetParam().processId)
        << GetParam().target;
    EXPECT_EQ(ClipboardBridge::IsOwnerBound(QString::fromUtf8(GetParam().target)), GetParam().processId)
        << GetParam().target;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProcessIdTargetTest,
    ::testing::Values(ProcessIdCase{"application/x-libreoffice-internal-id-5387", true},
                      ProcessIdCase{"application/x-libreoffice-internal-id-1", true},
                      ProcessIdCase{"application/x-libreoffice-internal-id-4194304", true},
                      // No number, or more than a number: not the mark.
                      ProcessIdCase{"application/x-libreoffice-internal-id-", false},
                      ProcessIdCase{"application/x-libreoffice-internal-id-N", false},
                      ProcessIdCase{"application/x-libreoffice-internal-id-12a", false},
                      ProcessIdCase{"application/x-libreoffice-internal-id-12;charset=utf-8", false},
                      ProcessIdCase{"application/x-libreoffice-internal-id-\u0661", false},
                      // X targets are exact names; the suite compares its own exactly.
                      ProcessIdCase{"APPLICATION/X-LIBREOFFICE-INTERNAL-ID-5387", false},
                      ProcessIdCase{" application/x-libreoffice-internal-id-5387", false},
                      // The suite's other targets carry its content.
                      ProcessIdCase{"application/x-openoffice-embed-source-xml;windows_formatname=\"Star Embed Source (XML)\"", false},
                      ProcessIdCase{"application/x-openoffice-link;windows_formatname=\"Link\"", false},
                      ProcessIdCase{"text/plain;charset=utf-16", false},
                      ProcessIdCase{"chromium/x-internal-source-rfh-token", false}));

TEST(ProcessIdTargetTest, ResourceIdsStayOwnerBound)
{
    for (const char* target : {"PIXMAP", "BITMAP", "DRAWABLE", "WINDOW", "COLORMAP"}) {
        EXPECT_TRUE(ClipboardBridge::IsOwnerBound(QString::fromLatin1(target))) << target;
        EXPECT_FALSE(ClipboardBridge::IsProcessIdTarget(QString::fromLatin1(target))) << target;
    }
}

TEST(ConversionTest, TextFormatsGoOutAsUtf8UpToTheirZero)
{
    const std::u16string unicode = u"Grüße €\0Rest";
    const QByteArray utf16(reinterpret_cast<const char*>(unicode.data()), static_cast<qsizetype>(unicode.size() * 2));
    EXPECT_EQ(ClipboardBridge::Convert(utf16, Conversion::TextUtf16), QByteArray("Grüße €"));
    EXPECT_EQ(ClipboardBridge::Convert(QByteArray("Gr\xfc\xdf" "e \x80\0x", 9), Conversion::TextWindows1252),
              QByteArray("Grüße €"));
    EXPECT_EQ(ClipboardBridge::Convert(QByteArray("Gr\x81\xe1" "e\0", 6), Conversion::TextCp850), QByteArray("Grüße"));
    EXPECT_EQ(ClipboardBridge::Convert(QByteArray("a\0b", 3), Conversion::Bytes), QByteArray("a\0b", 3));
}

TEST(PackedDibTest, ImageRoundTripsThroughThePackedDibAndTheBitmapFile)
{
    const QImage image = TestImage();
    const QByteArray dib = ClipboardBridge::PackedDib(image);
    ASSERT_EQ(dib.size(), 40 + 5 * 3 * 4);
    std::int32_t height = 0;
    std::memcpy(&height, dib.constData() + 8, 4);
    EXPECT_EQ(height, 3); // bottom-up
    // The first stored row is the bottom one: pixel (0, 2) in B, G, R, reserved order.
    EXPECT_EQ(static_cast<unsigned char>(dib[40 + 1]), 200);
    EXPECT_EQ(ClipboardBridge::ImageOfDib(dib), image);
    EXPECT_EQ(QImage::fromData(ClipboardBridge::BitmapFileOf(dib), "BMP").convertToFormat(QImage::Format_RGB32), image);
    const QImage decoded = QImage::fromData(ClipboardBridge::Convert(dib, Conversion::Png), "PNG");
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);

    // Damaged DIBs give no image and no crash.
    EXPECT_TRUE(ClipboardBridge::ImageOfDib(dib.left(40 + 10)).isNull());
    EXPECT_TRUE(ClipboardBridge::ImageOfDib(dib.left(20)).isNull());
    QByteArray huge = dib;
    const std::int32_t width = 0x7fffffff;
    std::memcpy(huge.data() + 4, &width, 4);
    EXPECT_TRUE(ClipboardBridge::ImageOfDib(huge).isNull());
    QByteArray badHeader = dib;
    const std::uint32_t headerSize = 0x10000;
    std::memcpy(badHeader.data(), &headerSize, 4);
    EXPECT_TRUE(ClipboardBridge::BitmapFileOf(badHeader).isEmpty());
}

TEST_F(ClipboardBridgeTest, ForeignTextIsAnnouncedWithoutDataAndFetchedOnRequest)
{
    const HWND viewer = CreateWindow("Betrachter", &CountingViewer);
    const HWND former = SetClipboardViewer(viewer);
    gDrawClipboard = 0;

    auto* data = new QMimeData;
    data->setText(QStringLiteral("Grüße €"));
    data->setData(QStringLiteral("text/html"), QByteArray("<b>Grüße</b>"));
    Copy(data);

    EXPECT_EQ(gDrawClipboard, 1);
    EXPECT_EQ(GetClipboardOwner(), bridge->Hwnd());
    EXPECT_EQ(GetWindowText(bridge->Hwnd()), "Zwischenablage des Desktops");
    ASSERT_TRUE(OpenClipboard(viewer));
    std::vector<std::string> names;
    for (const UINT f : SessionFormats())
        names.push_back(NameOf(f));
    EXPECT_EQ(names, (std::vector<std::string>{"text/plain", "text/html", "Unicode", "LOCALE", "Text", "OemText"}));
    EXPECT_EQ(Bytes(GetClipboardData(CF_TEXT)), std::string("Gr\xfc\xdf" "e \x80\0", 8));
    EXPECT_EQ(Bytes(GetClipboardData(CF_OEMTEXT)), std::string("Gr\x81\xe1" "e ?\0", 8));
    EXPECT_EQ(Bytes(GetClipboardData(CF_UNICODETEXT)), std::string("G\0r\0\xfc\0\xdf\0e\0 \0\xac\x20\0\0", 16));
    EXPECT_EQ(Bytes(GetClipboardData(RegisterClipboardFormat("text/html"))), "<b>Grüße</b>");
    EXPECT_EQ(Bytes(GetClipboardData(RegisterClipboardFormat("text/plain"))), "Grüße €");
    EXPECT_EQ(GlobalSize(GetClipboardData(CF_LOCALE)), 4u);
    CloseClipboard();
    EXPECT_EQ(gDrawClipboard, 1) << "rendering is no change";

    ChangeClipboardChain(viewer, former);
    DestroyWindow(viewer);
}

// An owner that lists a text and sends none: no text record, and no locale of a text.
TEST_F(ClipboardBridgeTest, ForeignTextThatNeverCameGivesNoTextFormats)
{
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), QByteArray());
    Copy(data);
    const HWND reader = CreateWindow("Leser");
    ASSERT_TRUE(OpenClipboard(reader));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << "announced";
    for (const UINT format : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT, CF_LOCALE, RegisterClipboardFormat("text/plain")})
        EXPECT_EQ(GetClipboardData(format), 0u) << NameOf(format);
    CloseClipboard();
    DestroyWindow(reader);
}

// Every type taken would be a format of the session for good: an owner of a thousand types is
// taken by its first ones, in its order.
TEST_F(ClipboardBridgeTest, AnOwnerOfAThousandTypesIsTakenByItsFirstTypesOnly)
{
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), QByteArray("viele"));
    for (int i = 0; i < 1000; ++i)
        data->setData(QStringLiteral("x/viele-%1").arg(i), QByteArray("x"));
    Copy(data);
    const HWND reader = CreateWindow("Leser");
    ASSERT_TRUE(OpenClipboard(reader));
    std::vector<std::string> names;
    for (const UINT f : SessionFormats())
        names.push_back(NameOf(f));
    CloseClipboard();
    DestroyWindow(reader);
    ASSERT_EQ(names.size(), static_cast<std::size_t>(platform::kMaxForeignTypes) + 4)
        << "the types and the text's four";
    EXPECT_EQ(names.front(), "text/plain");
    EXPECT_EQ(names[1], "x/viele-0");
    EXPECT_EQ(names[platform::kMaxForeignTypes - 1], "x/viele-" + std::to_string(platform::kMaxForeignTypes - 2));
    EXPECT_EQ(names[platform::kMaxForeignTypes], "Unicode");
}

TEST_F(ClipboardBridgeTest, ForeignImageGivesOneDibForDibAndBitmap)
{
    auto* data = new QMimeData;
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        TestImage().save(&buffer, "PNG");
    }
    data->setData(QStringLiteral("image/png"), png);
    Copy(data);
    const HWND reader = CreateWindow("Leser");
    ASSERT_TRUE(OpenClipboard(reader));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    const HANDLE dib = GetClipboardData(CF_DIB);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), dib);
    EXPECT_EQ(ClipboardBridge::ImageOfDib(QByteArray::fromStdString(Bytes(dib))), TestImage());
    EXPECT_EQ(Bytes(GetClipboardData(RegisterClipboardFormat("image/png"))), png.toStdString());
    CloseClipboard();
    DestroyWindow(reader);
}

// A compositor that bridges only text hands out the same bytes under every type: text under
// image/png is no picture, a picture's bytes under a text type are no text.
TEST_F(ClipboardBridgeTest, BytesThatAreNotWhatTheirTypeSaysStayWithoutData)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        TestImage().save(&buffer, "PNG");
    }
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), QByteArray("Grüße aus Köln"));
    data->setData(QStringLiteral("text/plain;charset=utf-8"), png);
    data->setData(QStringLiteral("text/html"), QByteArray("<b>Grüße</b>"));
    Copy(data);
    const HWND reader = CreateWindow("Leser");
    ASSERT_TRUE(OpenClipboard(reader));
    EXPECT_EQ(GetClipboardData(RegisterClipboardFormat("image/png")), 0u);
    EXPECT_EQ(GetClipboardData(CF_DIB), 0u);
    EXPECT_EQ(GetClipboardData(RegisterClipboardFormat("text/plain;charset=utf-8")), 0u);
    // No text came: no text formats are made from it.
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), 0u);
    EXPECT_EQ(Bytes(GetClipboardData(RegisterClipboardFormat("text/html"))), "<b>Grüße</b>");
    CloseClipboard();
    DestroyWindow(reader);
}

// About 1 GB of pixels, which Qt by default refuses to decode (128 MB).
TEST_F(ClipboardBridgeTest, PictureOf16000By16000PixelsGivesItsDibWhichDecodesForThePreview)
{
    constexpr std::uint32_t kSide = 16000;
    const QRgb colour = qRgb(10, 200, 30);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), testing_support::SolidPng(kSide, kSide, colour));
    Copy(data);
    TakeOversizedPicture();
    const HWND reader = CreateWindow("Leser");
    ASSERT_TRUE(OpenClipboard(reader));
    const HANDLE dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, 0u);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), dib);
    EXPECT_EQ(GlobalSize(dib), 40 + std::size_t{kSide} * kSide * 4);
    BITMAPINFOHEADER header;
    ASSERT_TRUE(GetDibInfo(dib, header));
    EXPECT_EQ(header.biWidth, static_cast<std::int32_t>(kSide));
    EXPECT_EQ(header.biHeight, static_cast<std::int32_t>(kSide));
    EXPECT_EQ(header.biBitCount, 32);
    EXPECT_FALSE(TakeOversizedPicture());

    // The preview decodes it too: its bottom right corner drawn onto a small surface.
    QImage surface(4, 4, QImage::Format_RGB32);
    surface.fill(Qt::black);
    EXPECT_TRUE(DrawDib(surface, dib, 4 - static_cast<int>(kSide), 4 - static_cast<int>(kSide)));
    EXPECT_EQ(surface.pixel(3, 3), colour);
    CloseClipboard();
    DestroyWindow(reader);
}

TEST_F(ClipboardBridgeTest, PictureBeyondTheLimitKeepsItsOwnFormatAndItsSizeIsNoted)
{
    testing_support::PictureLimitGuard limit(1); // a megabyte: 1000 × 1000 pixels take four
    TakeOversizedPicture();
    auto* data = new QMimeData;
    const QByteArray png = testing_support::SolidPng(1000, 1000, qRgb(1, 2, 3));
    data->setData(QStringLiteral("image/png"), png);
    Copy(data);
    const HWND reader = CreateWindow("Leser");
    ASSERT_TRUE(OpenClipboard(reader));
    EXPECT_EQ(GetClipboardData(CF_DIB), 0u);
    EXPECT_EQ(TakeOversizedPicture(), QSize(1000, 1000));
    EXPECT_EQ(Bytes(GetClipboardData(RegisterClipboardFormat("image/png"))), png.toStdString());
    CloseClipboard();
    DestroyWindow(reader);
}

TEST_F(ClipboardBridgeTest, AForeignChangeWhileTheClipboardIsOpenIsAppliedWhenItCloses)
{
    ProgramWindow program;
    program.Fill({{CF_UNICODETEXT, std::string("a\0\0\0", 4)}});
    QCoreApplication::processEvents();
    ASSERT_TRUE(OpenClipboard(program.hwnd));
    auto* data = new QMimeData;
    data->setText(QStringLiteral("neu"));
    Copy(data);
    EXPECT_EQ(GetClipboardOwner(), program.hwnd);
    CloseClipboard();
    QCoreApplication::processEvents();
    EXPECT_EQ(GetClipboardOwner(), bridge->Hwnd());
    ASSERT_TRUE(OpenClipboard(program.hwnd));
    EXPECT_EQ(Bytes(GetClipboardData(CF_TEXT)), std::string("neu\0", 4));
    CloseClipboard();
}

TEST_F(ClipboardBridgeTest, OwnContentGoesOutLazilyOneRenderPerRequestAndIsNotTakenBack)
{
    ProgramWindow program;
    const UINT marker = RegisterClipboardFormat("Zorvex");
    const std::u16string text = u"Hallo Welt";
    std::string unicode(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    unicode.append(2, '\0');
    program.Fill({{CF_UNICODETEXT, unicode},
                  {CF_DIB, ClipboardBridge::PackedDib(TestImage()).toStdString()},
                  {marker, std::string("\1\0\0\0", 4)}});
    QCoreApplication::processEvents();
    EXPECT_TRUE(program.renders.empty());
    EXPECT_EQ(GetClipboardOwner(), program.hwnd) << "the bridge's own change came back as a foreign one";

    const QMimeData* desktop = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(desktop, nullptr);
    EXPECT_TRUE(desktop->hasFormat("text/plain"));
    EXPECT_TRUE(desktop->hasFormat("image/png"));
    EXPECT_TRUE(desktop->hasFormat("application/x-zorvex"));
    EXPECT_EQ(desktop->text(), QStringLiteral("Hallo Welt"));
    EXPECT_EQ(program.renders, std::vector<UINT>{CF_UNICODETEXT});
    EXPECT_EQ(desktop->data("application/x-zorvex"), QByteArray("\1\0\0\0", 4));
    EXPECT_EQ(QImage::fromData(desktop->data("image/png"), "PNG").convertToFormat(QImage::Format_RGB32), TestImage());
    EXPECT_EQ(program.renders, (std::vector<UINT>{CF_UNICODETEXT, marker, CF_DIB}));

    // At exit everything goes into a complete copy, which no longer asks the program.
    bridge->HandOver();
    const QMimeData* complete = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(complete, desktop);
    EXPECT_EQ(complete->text(), QStringLiteral("Hallo Welt"));
    EXPECT_EQ(complete->data("application/x-zorvex"), QByteArray("\1\0\0\0", 4));
    EXPECT_FALSE(complete->data("image/bmp").isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(GetClipboardOwner(), program.hwnd);
}

} // namespace
