// Content a password manager marks as secret, through the real main window: the automatic capture
// leaves it alone, the capture by hand asks first. The program that copied (A) renders on request
// and notes what it was asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/MainWindowFixture.h"
#include "clipboard/SecretHint.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/Memory.h"
#include "platform/Window.h"
#include "tree/modProfile.h"

using namespace platform;
using testing_support::MainWindowFixture;

namespace {

class CaptureSecretTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gOptions.ActionUnknownSet = 1;
        gOptions.UnknownFormats = 255;
        gOptions.IconAfterSnap = false;
        gOptions.EditPropAfterSnap = false;
        directory = MakeProfile("Ablage");
        hint = RegisterClipboardFormat(kPasswordManagerHintName);
        instance = this;
        programA = CreateWindow("Passwortverwaltung", &CaptureSecretTest::OwnerProc);
    }

    void TearDown() override
    {
        instance = nullptr;
        MainWindowFixture::TearDown();
    }

    frmMain& Start()
    {
        frmMain& w = LoadedWindow();
        profile = NodeByText("Ablage");
        EXPECT_TRUE(profile);
        w.SetActiveContainer(profile);
        return w;
    }

    static LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_RENDERFORMAT || !instance)
            return DefWindowProc(window, message, wParam, lParam);
        const auto format = static_cast<UINT>(wParam);
        instance->asked.push_back(format);
        const std::string bytes = format == instance->hint ? instance->mark : std::string("Geheim1", 8);
        const HGLOBAL block = GlobalAlloc(GHND, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        SetClipboardData(format, block);
        return 0;
    }

    // A copies text, marked with `withMark` as the password managers do; all of it rendered on request.
    void Copy(bool withMark, const std::string& markBytes = "secret")
    {
        mark = markBytes;
        ASSERT_TRUE(OpenClipboard(programA));
        EmptyClipboard();
        SetClipboardData(CF_TEXT, 0);
        if (withMark)
            SetClipboardData(hint, 0);
        CloseClipboard();
    }

    std::int32_t Counter() const
    {
        std::int32_t counter = 0;
        std::string dir, info;
        bool globalFree = false;
        ParseProfileTag(profile->Tag, counter, dir, globalFree, info);
        return counter;
    }

    int ClipCount() const
    {
        int clips = 0;
        for (TreeNodePtr node = profile->Child(); node; node = node->Next())
            clips += IsClipNode(node) ? 1 : 0;
        return clips;
    }

    int ClipFileCount() const
    {
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            files += entry.path().extension() == ".zvc" ? 1 : 0;
        return files;
    }

    bool TextAsked() const { return std::find(asked.begin(), asked.end(), CF_TEXT) != asked.end(); }

    void AutoCapture(frmMain& w)
    {
        w.ToolButton("AutoDetect")->setChecked(true);
        w.UpdateAutoDetect();
        ASSERT_TRUE(AutoDetectOn);
    }

    static inline CaptureSecretTest* instance = nullptr;
    std::string directory, mark;
    TreeNodePtr profile;
    UINT hint = 0;
    HWND programA = 0;
    std::vector<UINT> asked;
};

const char* const kQuestion = "Die Zwischenablage enthält geschützten Inhalt (ein Passwort).\r\nTrotzdem erfassen?";

TEST_F(CaptureSecretTest, AutomaticCaptureLeavesMarkedContentWithoutATrace)
{
    frmMain& w = Start();
    AutoCapture(w);
    const std::int32_t counter = Counter();

    Copy(true);

    EXPECT_EQ(ClipCount(), 0);
    EXPECT_EQ(ClipFileCount(), 0);
    EXPECT_EQ(Counter(), counter) << "no clip number is used up";
    EXPECT_FALSE(TextAsked()) << "the secret itself is never read";
    EXPECT_EQ(asked, std::vector<UINT>{hint});
    EXPECT_TRUE(desktop.shown.empty()) << "no question from the automatic capture";
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Geschützter Inhalt (Passwort) wurde nicht erfasst"));
    EXPECT_EQ(GetOpenClipboardWindow(), 0u);
}

TEST_F(CaptureSecretTest, ContentWithoutTheMarkSecretIsCapturedAsBefore)
{
    frmMain& w = Start();
    AutoCapture(w);
    const struct {
        bool withMark;
        const char* mark;
    } cases[] = {{false, ""}, {true, "other"}};
    int clips = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withMark ? c.mark : "no mark");
        asked.clear();
        Copy(c.withMark, c.mark);
        EXPECT_EQ(ClipCount(), ++clips);
        EXPECT_EQ(ClipFileCount(), clips);
        EXPECT_TRUE(TextAsked());
    }
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(CaptureSecretTest, CaptureByHandAsksWithNoPreselectedAndStoresOnlyOnYes)
{
    frmMain& w = Start();
    Copy(true);
    const std::int32_t counter = Counter();

    desktop.answerNext(IDNO);
    w.CaptureClip();
    ASSERT_EQ(desktop.shown.size(), 1u);
    const MessageBoxRequest& question = desktop.shown.front();
    EXPECT_EQ(question.text, kQuestion);
    EXPECT_EQ(question.style & MB_BUTTONMASK, MB_YESNO);
    EXPECT_EQ(question.style & MB_ICONMASK, MB_ICONQUESTION);
    EXPECT_EQ(question.defaultAnswer(), IDNO) << "\"Nein\" is preselected";
    EXPECT_EQ(ClipCount(), 0);
    EXPECT_EQ(ClipFileCount(), 0);
    EXPECT_EQ(Counter(), counter);
    EXPECT_FALSE(TextAsked());
    EXPECT_FALSE(gDialogOpen);

    desktop.answerNext(IDYES);
    w.CaptureClip();
    EXPECT_EQ(desktop.shown.size(), 2u);
    EXPECT_EQ(ClipCount(), 1);
    EXPECT_EQ(ClipFileCount(), 1);
    EXPECT_EQ(Counter(), counter + 1);
    EXPECT_TRUE(TextAsked());
    EXPECT_FALSE(gDialogOpen);
}

TEST_F(CaptureSecretTest, NoAutomaticCaptureRunsWhileTheQuestionIsOpen)
{
    frmMain& w = Start();
    AutoCapture(w);
    Copy(true);
    // While the question waits, A copies plain text: it is not captured inside the question.
    desktop.whileMessageBoxOpen = [&] { Copy(false); };
    desktop.answerNext(IDNO);
    w.CaptureClip();
    EXPECT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(ClipCount(), 0);
    EXPECT_EQ(ClipFileCount(), 0);
}

// KeePassXC clears the clipboard after a while: a "Ja" given after that stores nothing, and says so.
TEST_F(CaptureSecretTest, AYesAfterTheClipboardWasClearedStoresNothing)
{
    frmMain& w = Start();
    Copy(true);
    const std::int32_t counter = Counter();
    desktop.whileMessageBoxOpen = [&] {
        ASSERT_TRUE(OpenClipboard(programA));
        EmptyClipboard();
        CloseClipboard();
    };
    desktop.answerNext(IDYES);
    w.CaptureClip();
    EXPECT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(ClipCount(), 0);
    EXPECT_EQ(ClipFileCount(), 0);
    EXPECT_EQ(Counter(), counter);
    EXPECT_FALSE(TextAsked());
    EXPECT_EQ(w.StatusText(1),
              QStringLiteral("Geschützter Inhalt (Passwort) ist nicht mehr in der Zwischenablage, nichts erfasst"));
    EXPECT_FALSE(gDialogOpen);
}

// With clips named after their text, a password captured by hand still gets the set's name: the
// tree file would keep it in plain text.
TEST_F(CaptureSecretTest, MarkedContentNeverNamesTheClip)
{
    gOptions.NewTextMode = 1;
    gOptions.NewMaxLen = 20;
    gOptions.UnknownSet = "Clip";
    frmMain& w = Start();
    const struct {
        bool withMark;
        const char* name;
    } cases[] = {{true, "Clip"}, {false, "Geheim1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withMark ? "marked" : "not marked");
        Copy(c.withMark);
        desktop.answerNext(IDYES);
        w.CaptureClip();
        TreeNodePtr last;
        for (TreeNodePtr node = profile->Child(); node; node = node->Next())
            last = node;
        ASSERT_TRUE(last);
        EXPECT_EQ(last->Text(), c.name);
    }
}

} // namespace
