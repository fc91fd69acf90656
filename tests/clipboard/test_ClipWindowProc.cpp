// The main window's subclassed procedure on the session model: a recording window stands in for
// the main window (its own procedure is the replaced one), other windows play viewers and
// programs that change the clipboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/modMain.h"
#include "clipboard/ClipWindowProc.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/SessionWindows.h"
#include "platform/Window.h"

using namespace platform;
using session_test::ScriptedWindow;
using session_test::TextBlock;

namespace {

class FakeHost final : public ClipWindowHost {
public:
    void UpdateClipBoard() override
    {
        ++updates;
        if (onUpdate)
            onUpdate();
    }
    void HotkeyPressed() override { ++hotkeys; }
    HWND MainWindowHandle() const override { return window; }

    HWND window = 0;
    int updates = 0;
    int hotkeys = 0;
    std::function<void()> onUpdate;
};

// A viewer of another program that passes everything on as a well-behaved viewer does.
struct OtherViewer {
    explicit OtherViewer(const std::string& name)
        : window(name, [this](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
              if (message == WM_DRAWCLIPBOARD)
                  return next ? SendMessage(next, message, wParam, lParam) : 0;
              if (message == WM_CHANGECBCHAIN) {
                  if (static_cast<HWND>(wParam) == next)
                      next = static_cast<HWND>(lParam);
                  else if (next)
                      return SendMessage(next, message, wParam, lParam);
              }
              return 0;
          })
    {
    }
    void join() { next = SetClipboardViewer(window.hwnd); }
    void leave() { ChangeClipboardChain(window.hwnd, next); }

    HWND next = 0;
    ScriptedWindow window;
};

class ClipWindowProcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartNewLogon();
        ClearHookState();
        ClearViewerState();
        AutoDetectOn = false;
        gPrevForeground = 0;
        main = std::make_unique<ScriptedWindow>("Zorvex", [](UINT, WPARAM, LPARAM) -> LRESULT { return 77; });
        host.window = main->hwnd;
        SetClipWindowHost(&host);
    }
    void TearDown() override
    {
        DisconnectViewer();
        UnhookWindow();
        SetClipWindowHost(nullptr);
        AutoDetectOn = false;
        gPrevForeground = 0;
    }

    // Another program (or the main window itself) replaces the clipboard content.
    static void ChangeClipboardAs(HWND owner)
    {
        ASSERT_TRUE(OpenClipboard(owner));
        EmptyClipboard();
        SetClipboardData(CF_TEXT, TextBlock("Hallo"));
        CloseClipboard();
    }

    int MainReceived(UINT message) const { return main->count(message); }

    std::unique_ptr<ScriptedWindow> main;
    FakeHost host;
};

TEST_F(ClipWindowProcTest, HookReplacesTheProcedureAndPassesForeignMessagesToTheOldOne)
{
    const LONG_PTR original = GetWindowLongPtr(main->hwnd, GWL_WNDPROC);
    HookWindow(main->hwnd);
    EXPECT_EQ(GetWindowLongPtr(main->hwnd, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&ClipWindowProc));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(gOldWndProc), original);
    EXPECT_EQ(gHookedWnd, main->hwnd);

    EXPECT_EQ(SendMessage(main->hwnd, WM_USER + 5, 3, 4), 77) << "the old procedure's answer";
    EXPECT_EQ(SendMessage(main->hwnd, WM_DESTROYCLIPBOARD, 0, 0), 77);
    EXPECT_EQ(MainReceived(WM_USER + 5), 1);
    EXPECT_EQ(MainReceived(WM_DESTROYCLIPBOARD), 1);
    ASSERT_FALSE(main->received.empty());
    EXPECT_EQ(main->received.front().wParam, 3u);
    EXPECT_EQ(main->received.front().lParam, 4);

    // The five messages of our own never reach the replaced procedure.
    for (UINT message : {WM_RENDERFORMAT, WM_RENDERALLFORMATS, WM_DRAWCLIPBOARD, WM_CHANGECBCHAIN, WM_HOTKEY})
        EXPECT_EQ(SendMessage(main->hwnd, message, 0, 0), 0) << message;
    EXPECT_EQ(main->received.size(), 2u);
    EXPECT_EQ(host.hotkeys, 1);

    UnhookWindow();
    EXPECT_EQ(GetWindowLongPtr(main->hwnd, GWL_WNDPROC), original);
    EXPECT_EQ(gOldWndProc, nullptr);
    EXPECT_EQ(gHookedWnd, 0u);
    SendMessage(main->hwnd, WM_HOTKEY, 0, 0);
    EXPECT_EQ(MainReceived(WM_HOTKEY), 1) << "unhooked: the window's own procedure again";
    EXPECT_EQ(host.hotkeys, 1);
}

TEST_F(ClipWindowProcTest, HookingTwiceNeverMakesTheProcedureItsOwnPredecessor)
{
    const LONG_PTR original = GetWindowLongPtr(main->hwnd, GWL_WNDPROC);
    HookWindow(main->hwnd);
    HookWindow(main->hwnd);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(gOldWndProc), original);
    EXPECT_EQ(SendMessage(main->hwnd, WM_USER, 0, 0), 77);
    EXPECT_EQ(MainReceived(WM_USER), 1);

    // Even when our record of the hook was lost, a new hook does not loop.
    ClearHookState();
    HookWindow(main->hwnd);
    EXPECT_NE(gOldWndProc, &ClipWindowProc);
    EXPECT_EQ(SendMessage(main->hwnd, WM_USER, 0, 0), 0) << "the session's default procedure answers";
}

TEST_F(ClipWindowProcTest, UnhookWithoutHookAndHookOfNoWindowDoNothing)
{
    UnhookWindow();
    EXPECT_EQ(gOldWndProc, nullptr);
    HookWindow(0);
    EXPECT_EQ(gOldWndProc, nullptr);
    EXPECT_EQ(gHookedWnd, 0u);
}

TEST_F(ClipWindowProcTest, ConnectJoinsTheChainAndDisconnectLeavesIt)
{
    OtherViewer other("Betrachter");
    other.join();
    ConnectViewer(main->hwnd);
    EXPECT_EQ(gViewerWnd, main->hwnd);
    EXPECT_EQ(gNextViewer, other.window.hwnd);
    EXPECT_EQ(GetClipboardViewer(), main->hwnd);
    EXPECT_EQ(gHookedWnd, main->hwnd);

    // Connecting again leaves and rejoins: the chain holds the window once.
    ConnectViewer(main->hwnd);
    EXPECT_EQ(gNextViewer, other.window.hwnd);
    const int before = other.window.count(WM_DRAWCLIPBOARD);
    ScriptedWindow program("Editor");
    ChangeClipboardAs(program.hwnd);
    EXPECT_EQ(other.window.count(WM_DRAWCLIPBOARD), before + 1);

    DisconnectViewer();
    EXPECT_EQ(gViewerWnd, 0u);
    EXPECT_EQ(gNextViewer, 0u);
    EXPECT_EQ(GetClipboardViewer(), other.window.hwnd);
    AutoDetectOn = true;
    ChangeClipboardAs(program.hwnd);
    EXPECT_EQ(host.updates, 0) << "no longer in the chain";
    EXPECT_EQ(other.window.count(WM_DRAWCLIPBOARD), before + 2);
}

struct ChangeCase {
    const char* name;
    bool autoDetect;
    bool ownChange; // the main window itself filled the clipboard
    int captures;
};

class ClipboardChange : public ClipWindowProcTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ClipboardChange, CapturesOnlyForeignChangesWhileAutoDetectIsOnAndAlwaysPassesOn)
{
    const ChangeCase c = GetParam();
    OtherViewer other("Betrachter");
    other.join();
    ConnectViewer(main->hwnd);
    ScriptedWindow program("Editor");
    SetForegroundWindow(program.hwnd);
    int nextViewerHeardBeforeCapture = -1;
    host.onUpdate = [&] { nextViewerHeardBeforeCapture = other.window.count(WM_DRAWCLIPBOARD); };
    const int before = other.window.count(WM_DRAWCLIPBOARD);

    AutoDetectOn = c.autoDetect;
    ChangeClipboardAs(c.ownChange ? main->hwnd : program.hwnd);

    EXPECT_EQ(host.updates, c.captures);
    EXPECT_EQ(other.window.count(WM_DRAWCLIPBOARD), before + 1) << "the notification goes on in every case";
    if (c.captures > 0) {
        EXPECT_EQ(gPrevForeground, program.hwnd);
        EXPECT_EQ(nextViewerHeardBeforeCapture, before) << "the next viewer hears of it after the capture";
    } else {
        EXPECT_EQ(gPrevForeground, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipboardChange,
                         ::testing::Values(ChangeCase{"AutoOffForeign", false, false, 0},
                                           ChangeCase{"AutoOnForeign", true, false, 1},
                                           ChangeCase{"AutoOnOwn", true, true, 0},
                                           ChangeCase{"AutoOffOwn", false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipWindowProcTest, JoiningCapturesNothingBecauseAutoDetectStartsOff)
{
    ScriptedWindow program("Editor");
    ChangeClipboardAs(program.hwnd);
    ConnectViewer(main->hwnd);
    EXPECT_EQ(host.updates, 0);
}

TEST_F(ClipWindowProcTest, ChainRepairWhenTheSuccessorLeavesAndPassOnWhenAnotherLeaves)
{
    // Chain: main → b → d → f.
    OtherViewer f("F");
    f.join();
    OtherViewer d("D");
    d.join();
    OtherViewer b("B");
    b.join();
    ConnectViewer(main->hwnd);
    ASSERT_EQ(gNextViewer, b.window.hwnd);

    d.leave(); // not our successor: the message goes on to b, which repairs its own link
    EXPECT_EQ(gNextViewer, b.window.hwnd);
    EXPECT_EQ(b.window.count(WM_CHANGECBCHAIN), 1);
    EXPECT_EQ(b.next, f.window.hwnd);

    b.leave(); // our successor: we take over its successor and the message goes no further
    EXPECT_EQ(gNextViewer, f.window.hwnd);
    EXPECT_EQ(f.window.count(WM_CHANGECBCHAIN), 0);

    ScriptedWindow program("Editor");
    const int before = f.window.count(WM_DRAWCLIPBOARD);
    const int beforeB = b.window.count(WM_DRAWCLIPBOARD);
    ChangeClipboardAs(program.hwnd);
    EXPECT_EQ(f.window.count(WM_DRAWCLIPBOARD), before + 1);
    EXPECT_EQ(b.window.count(WM_DRAWCLIPBOARD), beforeB) << "b has left";
}

TEST_F(ClipWindowProcTest, HotkeyRemembersTheForegroundWindowAndCallsTheHost)
{
    HookWindow(main->hwnd);
    ScriptedWindow program("Editor");
    SetForegroundWindow(program.hwnd);
    EXPECT_EQ(SendMessage(main->hwnd, WM_HOTKEY, 42, 0), 0);
    EXPECT_EQ(host.hotkeys, 1);
    EXPECT_EQ(gPrevForeground, program.hwnd);
    EXPECT_EQ(MainReceived(WM_HOTKEY), 0);
}

TEST_F(ClipWindowProcTest, RestorePrevForegroundBringsTheWindowBackOnce)
{
    ScriptedWindow program("Editor");
    SetForegroundWindow(program.hwnd);
    gPrevForeground = program.hwnd;
    SetForegroundWindow(main->hwnd);
    RestorePrevForeground();
    EXPECT_EQ(GetForegroundWindow(), program.hwnd);
    EXPECT_EQ(gPrevForeground, 0u);

    SetForegroundWindow(main->hwnd);
    RestorePrevForeground();
    EXPECT_EQ(GetForegroundWindow(), main->hwnd) << "nothing remembered: nothing changes";
}

} // namespace
