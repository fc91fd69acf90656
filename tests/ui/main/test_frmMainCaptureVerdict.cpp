// The owner's verdict on what a capture read: formats of two copies (the content changed while
// the capture read it) are no clip, nor is the same content handed over again when the change
// brought the capture; asked by hand, that content is a clip as ever.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/MainWindowFixture.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardReadsVerdict.h"
#include "platform/Memory.h"
#include "platform/Window.h"
#include "tree/modProfile.h"

using namespace platform;
using testing_support::MainWindowFixture;

namespace {

class CaptureVerdictTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gOptions.ActionUnknownSet = 1;
        gOptions.UnknownFormats = 255;
        directory = MakeProfile("Ablage");
        instance = this;
        owner = CreateWindow("Andere Anwendung", &CaptureVerdictTest::OwnerProc);
        SetClipboardReadsJudge(owner, [this] {
            judgedAfter = rendered;
            judgedOpen = GetOpenClipboardWindow() != 0;
            return verdict;
        });
    }

    void TearDown() override
    {
        SetClipboardReadsJudge(0, nullptr);
        instance = nullptr;
        MainWindowFixture::TearDown();
    }

    void Copy()
    {
        ASSERT_TRUE(OpenClipboard(owner));
        EmptyClipboard();
        SetClipboardData(RegisterClipboardFormat("application/x-inhalt"), 0);
        CloseClipboard();
    }

    static LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_RENDERFORMAT || !instance)
            return DefWindowProc(window, message, wParam, lParam);
        ++instance->rendered;
        const HGLOBAL block = GlobalAlloc(GHND, 6);
        std::memcpy(GlobalLock(block), "Inhalt", 6);
        GlobalUnlock(block);
        SetClipboardData(static_cast<UINT>(wParam), block);
        return 0;
    }

    int ClipCount(const TreeNodePtr& profile) const
    {
        int clips = 0;
        for (TreeNodePtr node = profile->Child(); node; node = node->Next())
            clips += IsClipNode(node) ? 1 : 0;
        return clips;
    }

    static inline CaptureVerdictTest* instance = nullptr;
    std::string directory;
    HWND owner = 0;
    ReadsVerdict verdict = ReadsVerdict::Whole;
    int rendered = 0;
    int judgedAfter = -1;
    bool judgedOpen = false;
};

TEST_F(CaptureVerdictTest, TornContentIsNoClipAndARepeatOnlyWhenAChangeBroughtTheCapture)
{
    struct Case {
        const char* name;
        ReadsVerdict verdict;
        bool automatic;
        bool kept;
    };
    const Case cases[] = {
        {"whole, by a change", ReadsVerdict::Whole, true, true},
        {"whole, by hand", ReadsVerdict::Whole, false, true},
        {"torn, by a change", ReadsVerdict::Torn, true, false},
        {"torn, by hand", ReadsVerdict::Torn, false, false},
        {"repeat, by a change", ReadsVerdict::Repeat, true, false},
        {"repeat, by hand", ReadsVerdict::Repeat, false, true},
    };
    frmMain& w = ShownWindow();
    const TreeNodePtr profile = NodeByText("Ablage");
    ASSERT_TRUE(profile);
    w.SetActiveContainer(profile);
    std::int32_t number = 1;
    int clips = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        verdict = c.verdict;
        rendered = 0;
        judgedAfter = -1;
        Copy();

        w.CaptureClip(c.automatic);
        ++number; // used up either way

        EXPECT_EQ(judgedAfter, 1) << "judged once the format was read";
        EXPECT_TRUE(judgedOpen) << "judged while the capture holds the clipboard";
        clips += c.kept ? 1 : 0;
        EXPECT_EQ(ClipCount(profile), clips);
        EXPECT_EQ(std::filesystem::exists(AddBackslash(directory) + "C" + std::to_string(number) + ".zvc"), c.kept);
        EXPECT_EQ(GetOpenClipboardWindow(), 0u);
    }
}

} // namespace
