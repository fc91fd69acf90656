// Text through a capture with the first-run choice of formats ("Text" and "DIB"): what the clip
// file holds, byte for byte, what the new clip is named and what the preview shows, for text that
// Windows-1252 holds and text it cannot hold.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTabWidget>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ui/MainWindowFixture.h"
#include "clipboard/ClipTestUtil.h"
#include "formatsets/modFormatSet.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/TextCodec.h"
#include "platform/Window.h"
#include "tree/modProfile.h"

using namespace platform;
using cliptest::Record;
using testing_support::MainWindowFixture;

namespace {

std::string Utf16Le(const std::string& utf8) { return testing_support::Utf16(Utf8ToUtf16(utf8)); }

// The text formats a desktop text arrives in: Unicode, Text, OemText.
std::string Ansi(const std::string& utf8) { return Utf8ToWindows1252(utf8) + '\0'; }
std::string Oem(const std::string& utf8) { return Utf8ToCp850(utf8) + '\0'; }

struct TextCase {
    const char* label;
    std::string text;        // UTF-8, as copied
    const char* setKeeps;    // a format set of these formats marks only this one for saving; none: no set
    bool unicodeKept;        // the file holds the Unicode record beside the kept one
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.label; }

class TextCaptureTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The first-run values.
        gOptions.ActionUnknownSet = 1;
        gOptions.UnknownFormats = 5;
        gOptions.UnknownSet = "Clip";
        gOptions.NewTextMode = 1;
        gOptions.NewMaxLen = 20;
        gOptions.EditPropAfterSnap = false;
        gOptions.IconAfterSnap = false;
        directory = MakeProfile("Ablage");
        programA = CreateWindow("Editor");
    }

    frmMain& Start()
    {
        frmMain& w = LoadedWindow();
        profile = NodeByText("Ablage");
        EXPECT_TRUE(profile);
        w.SetActiveContainer(profile);
        return w;
    }

    void Copy(const std::string& utf8, bool textFirst = false)
    {
        ASSERT_TRUE(OpenClipboard(programA));
        EmptyClipboard();
        if (textFirst)
            SetClipboardData(CF_TEXT, cliptest::MakeBlock(Ansi(utf8)));
        SetClipboardData(CF_UNICODETEXT, cliptest::MakeBlock(Utf16Le(utf8)));
        if (!textFirst)
            SetClipboardData(CF_TEXT, cliptest::MakeBlock(Ansi(utf8)));
        SetClipboardData(CF_OEMTEXT, cliptest::MakeBlock(Oem(utf8)));
        CloseClipboard();
    }

    // A set of exactly these three formats, with only the one named marked for saving.
    static void AddSetKeeping(const std::string& kept)
    {
        FormatSet set;
        set.Name = "Nur " + kept;
        set.Formats = {FormatSetEntry{}, {"Unicode", kept == "Unicode"}, {"Text", kept == "Text"},
                       {"OemText", kept == "OemText"}};
        gFormatSetTable.Sets.resize(static_cast<std::size_t>(gFormatSetTable.Count) + 1);
        gFormatSetTable.Sets.push_back(std::move(set));
        ++gFormatSetTable.Count;
        gFormatSetTable.Sets.back().Key = BuildFormatSetKey(gFormatSetTable, gFormatSetTable.Count);
    }

    std::string FileBytes(const TreeNodePtr& clip) const
    {
        std::int32_t number = 0;
        std::int16_t formats = 0;
        std::string time, info;
        ParseClipTag(clip->Tag, number, formats, time, info);
        std::ifstream in(AddBackslash(directory) + "C" + std::to_string(number) + ".zvc", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string directory;
    TreeNodePtr profile;
    HWND programA = 0;
};

class CaptureTextForms : public TextCaptureTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(CaptureTextForms, UnicodeRecordIsKeptBesideTextOnlyWhenWindows1252LosesCharacters)
{
    const TextCase c = GetParam();
    frmMain& w = Start();
    const std::string kept = c.setKeeps ? c.setKeeps : "Text";
    if (c.setKeeps)
        AddSetKeeping(kept);
    Copy(c.text);
    w.CaptureClip();

    ASSERT_EQ(profile->Children(), 1);
    const TreeNodePtr clip = profile->Child();
    // In snapshot order; the kept record is the one written before, unchanged.
    std::string expected = kept == "OemText" ? Record(CF_OEMTEXT, "OemText", Oem(c.text))
                                             : Record(CF_TEXT, "Text", Ansi(c.text));
    if (c.unicodeKept)
        expected = Record(CF_UNICODETEXT, "Unicode", Utf16Le(c.text)) + expected;
    EXPECT_EQ(FileBytes(clip), expected);

    std::int32_t number = 0;
    std::int16_t formats = 0;
    std::string time, info;
    ParseClipTag(clip->Tag, number, formats, time, info);
    EXPECT_EQ(formats, c.unicodeKept ? 2 : 1);
    // Only "Text" and "Unicode" name a clip.
    EXPECT_EQ(clip->Text(), kept == "OemText" ? "Nur OemText" : c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CaptureTextForms,
    ::testing::Values(TextCase{"EmojiAndCheckMark", "Öl ✓ 😀", nullptr, true},
                      TextCase{"Chinese", "中文文本", nullptr, true},
                      TextCase{"GermanStaysAsBefore", "Grüße", nullptr, false},
                      TextCase{"EuroAndQuotesStayAsBefore", "„5 €“ – ok?", nullptr, false},
                      TextCase{"SetKeepingOnlyText", "Öl ✓ 😀", "Text", true},
                      TextCase{"SetKeepingOnlyTextWithGerman", "Grüße", "Text", false},
                      // Without "Text" there is no lossy text for "Unicode" to stand beside.
                      TextCase{"SetKeepingOnlyOemText", "Öl ✓ 😀", "OemText", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TextCaptureTest, NameFromUnicodeCountsCharactersNotUnits)
{
    frmMain& w = Start();
    gOptions.NewMaxLen = 4;
    Copy("😀😀😀😀😀 Rest");
    w.CaptureClip();
    ASSERT_EQ(profile->Children(), 1);
    EXPECT_EQ(profile->Child()->Text(), "😀😀😀😀");
}

TEST_F(TextCaptureTest, TreeFileHoldsTheNameInWindows1252)
{
    frmMain& w = Start();
    Copy("Öl ✓ 😀");
    w.CaptureClip();
    ASSERT_EQ(profile->Children(), 1);
    w.SaveWaitingProfiles();
    std::ifstream tree(directory + kTreeFileName, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("\xd6l ? ?"), std::string::npos) << "what Windows-1252 lacks is \"?\" there";
    EXPECT_EQ(bytes.find("\xe2\x9c\x93"), std::string::npos) << "no UTF-8 in the file";
}

// The Unicode record is shown whether it comes before or after "Text" in the file.
class PreviewTextForms : public TextCaptureTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PreviewTextForms, PreviewShowsTheExactText)
{
    frmMain& w = Start();
    gOptions.UnknownFormats = 255;
    Copy("Öl ✓ 😀", GetParam());
    w.CaptureClip();
    ASSERT_EQ(profile->Children(), 1);
    w.resize(800, 600);
    w.SetPreviewMode(true);
    w.Nodes().SetSelectedItem(profile->Child());
    w.UpdateListview(true);
    ASSERT_EQ(w.tabFormat->currentIndex(), 0);
    EXPECT_EQ(w.tbPreviewText->toPlainText(), QStringLiteral("Öl ✓ 😀"));
}

INSTANTIATE_TEST_SUITE_P(Orders, PreviewTextForms,
                         ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "TextFirst" : "UnicodeFirst"); });

} // namespace
