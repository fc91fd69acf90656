// The whole road: another program fills the clipboard, the clip is captured into a file, put
// back by delayed rendering, and a third program pastes.
#include "ClipTestUtil.h"

using namespace cliptest;

namespace {

platform::HWND gTestMainWindow = 0;

// The main window's part in delayed rendering.
platform::LRESULT MainWindowProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam)
{
    if (message == platform::WM_RENDERFORMAT) {
        RenderFormat(static_cast<platform::UINT>(wParam));
        return 0;
    }
    if (message == platform::WM_RENDERALLFORMATS) {
        RenderAllFormats(window);
        return 0;
    }
    return platform::DefWindowProc(window, message, wParam, lParam);
}

class RestoreTest : public ClipTest {
protected:
    void SetUp() override
    {
        ClipTest::SetUp();
        gTestMainWindow = platform::CreateWindow("Korbalo", MainWindowProc);
        clipFile = dir.file("C1.zvc");
    }

    // What the main window does to put a clip on the clipboard.
    void Announce(std::int16_t count)
    {
        FILEHANDLE f = OpenClipFile(clipFile, false, true);
        ASSERT_NE(f, 0);
        ASSERT_TRUE(platform::OpenClipboard(gTestMainWindow));
        platform::EmptyClipboard();
        gRenderFormats.reset();
        gRenderFile = clipFile;
        gRenderFormats = gClipBoard->LoadFormatsByHandle(f, count);
        ASSERT_NE(gRenderFormats, nullptr);
        for (auto& record : *gRenderFormats) {
            record.PrepareClipboard();
            record.ReleaseGlobalData();
        }
        platform::CloseClipboard();
        CloseClipFile(f);
    }

    // A third program pastes one format.
    std::string Paste(platform::UINT id)
    {
        platform::HWND editor = platform::CreateWindow("Editor");
        EXPECT_TRUE(platform::OpenClipboard(editor));
        const std::string bytes = BlockBytes(platform::GetClipboardData(id));
        platform::CloseClipboard();
        return bytes;
    }

    std::string clipFile;
    const std::string text = std::string("Hallo Welt\0", 11);
    const std::string rtf = "{\\rtf1\\ansi Hallo Welt}";
    const std::string unicode = std::string("H\0a\0l\0l\0o\0\0\0", 12);
};

TEST_F(RestoreTest, PasteReadsExactlyTheRequestedRecord)
{
    const auto rtfId = platform::RegisterClipboardFormat("Rich Text Format");
    FillClipboard({{platform::CF_UNICODETEXT, MakeBlock(unicode)},
                   {rtfId, MakeBlock(rtf)},
                   {platform::CF_TEXT, MakeBlock(text, 64)}});
    ASSERT_EQ(CaptureTo(clipFile, gTestMainWindow), 3);

    const auto loadsBefore = ClipDataLoadCount();
    Announce(3);
    EXPECT_EQ(ClipDataLoadCount(), loadsBefore) << "announcing reads no data";
    EXPECT_EQ(platform::GetClipboardOwner(), gTestMainWindow);
    EXPECT_EQ(platform::CountClipboardFormats(), 3);

    EXPECT_EQ(Paste(platform::CF_TEXT), text);
    EXPECT_EQ(ClipDataLoadCount(), loadsBefore + 1);
    EXPECT_EQ(Paste(platform::CF_TEXT), text) << "rendered once, then the clipboard has it";
    EXPECT_EQ(ClipDataLoadCount(), loadsBefore + 1);

    // Leaving renders the rest, so the clipboard stays complete.
    RenderAllFormats(gTestMainWindow);
    EXPECT_EQ(ClipDataLoadCount(), loadsBefore + 3);
    EXPECT_EQ(Paste(rtfId), rtf);
    EXPECT_EQ(Paste(platform::CF_UNICODETEXT), unicode);
    EXPECT_EQ(ClipDataLoadCount(), loadsBefore + 3);
}

TEST_F(RestoreTest, RegisteredFormatIsServedUnderItsIdOfTheNewLogOn)
{
    const auto oldRtf = platform::RegisterClipboardFormat("Rich Text Format");
    FillClipboard({{oldRtf, MakeBlock(rtf)}, {platform::CF_TEXT, MakeBlock(text)}});
    ASSERT_EQ(CaptureTo(clipFile, gTestMainWindow), 2);

    platform::StartNewLogon();
    platform::RegisterClipboardFormat("HTML Format");
    const auto newRtf = platform::RegisterClipboardFormat("Rich Text Format");
    ASSERT_NE(newRtf, oldRtf);
    gTestMainWindow = platform::CreateWindow("Korbalo", MainWindowProc);

    Announce(2);
    EXPECT_TRUE(platform::IsClipboardFormatAvailable(newRtf));
    EXPECT_FALSE(platform::IsClipboardFormatAvailable(oldRtf));
    const auto loadsBefore = ClipDataLoadCount();
    EXPECT_EQ(Paste(newRtf), rtf);
    EXPECT_EQ(ClipDataLoadCount(), loadsBefore + 1);
}

TEST_F(RestoreTest, DesktopTargetNamesComeBackWholeAndInTheirOwnCase)
{
    // An office object descriptor names its metadata; the longest name a clip file holds.
    const std::string descriptor = "application/x-openoffice-objectdescriptor-xml;windows_formatname=\"Star Object "
                                   "Descriptor (XML)\";classname=\"47BBB4CB-CE4C-4E80-A591-42D9AE74950F\";typename=\"calc8\";"
                                   "viewaspect=\"1\";width=\"16999\";height=\"2995\";posx=\"0\";posy=\"0\"" +
                                   std::string(40, 'x');
    ASSERT_EQ(descriptor.size(), 262u);
    const std::string longest(platform::CLIPBOARD_NAME_MAX, 'n');
    struct Target {
        std::string name;
        std::string bytes;
    };
    const std::vector<Target> targets = {{descriptor, "descriptor"},
                                         {longest, "longest"},
                                         {"text/plain;charset=utf-8", "lower"},
                                         {"text/plain;charset=UTF-8", "UPPER"}};
    std::vector<Placement> placements;
    for (const Target& t : targets)
        placements.push_back({platform::RegisterExactClipboardFormat(t.name), MakeBlock(t.bytes)});
    FillClipboard(placements);
    ASSERT_EQ(CaptureTo(clipFile, gTestMainWindow), 4);

    platform::StartNewLogon();
    gTestMainWindow = platform::CreateWindow("Korbalo", MainWindowProc);
    Announce(4);
    ASSERT_EQ(platform::CountClipboardFormats(), 4);
    std::vector<platform::UINT> announced;
    ASSERT_TRUE(platform::OpenClipboard(gTestMainWindow));
    for (platform::UINT f = platform::EnumClipboardFormats(0); f != 0; f = platform::EnumClipboardFormats(f))
        announced.push_back(f);
    platform::CloseClipboard();
    ASSERT_EQ(announced.size(), targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_EQ(platform::ClipboardFormatName(announced[i]), targets[i].name) << i;
        EXPECT_EQ(Paste(announced[i]), targets[i].bytes) << i;
    }
}

TEST_F(RestoreTest, NothingIsRenderedWithoutAClipOrAfterTheFileWentAway)
{
    FillClipboard({{platform::CF_TEXT, MakeBlock(text)}});
    ASSERT_EQ(CaptureTo(clipFile, gTestMainWindow), 1);
    Announce(1);
    std::filesystem::remove(clipFile);
    const auto loadsBefore = ClipDataLoadCount();
    EXPECT_EQ(Paste(platform::CF_TEXT), "");
    EXPECT_EQ(ClipDataLoadCount(), loadsBefore);
    EXPECT_TRUE(desktop.shown.empty()) << "a missing file is no error to show";

    // Another program took the clipboard over: the main window renders nothing more.
    FillClipboard({{platform::CF_TEXT, MakeBlock(std::string("neu\0", 4))}});
    RenderAllFormats(gTestMainWindow);
    EXPECT_EQ(Paste(platform::CF_TEXT), std::string("neu\0", 4));
}

} // namespace
