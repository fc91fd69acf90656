// Windows of the session model: procedures and subclassing, titles, foreground, show state and z-band,
// with and without a desktop backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionWindows.h"
#include "platform/Window.h"

using namespace platform;
using session_test::ScriptedWindow;

namespace
{

class Windows : public ::testing::Test
{
protected:
    void SetUp() override { StartNewLogon(); }
};

// What the program's subclassing does: take some messages itself, hand the rest to the old procedure.
WNDPROC gReplaced = nullptr;
std::vector<UINT> gTakenBySubclass;

LRESULT Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1) {
        gTakenBySubclass.push_back(message);
        return 11;
    }
    return CallWindowProc(gReplaced, window, message, wParam, lParam);
}

class RecordingBackend : public WindowBackend
{
public:
    bool isIconic() const override { return iconic; }
    bool showWindow(int command) override
    {
        shown.push_back(command);
        if (command == SW_MINIMIZE) iconic = true;
        if (command == SW_RESTORE || command == SW_SHOWNORMAL) iconic = false;
        return answer;
    }
    bool setTopMost(bool onTop) override
    {
        topMost.push_back(onTop);
        return answer;
    }
    bool activate() override
    {
        ++activations;
        return answer;
    }
    void titleChanged(const std::string& title) override { titles.push_back(title); }

    bool iconic = false;
    bool answer = true;
    std::vector<int> shown;
    std::vector<bool> topMost;
    int activations = 0;
    std::vector<std::string> titles;
};

} // namespace

TEST_F(Windows, SubclassedProcedureTakesItsMessagesAndPassesOnTheRest)
{
    ScriptedWindow window("Haupt", [](UINT message, WPARAM, LPARAM) -> LRESULT { return message == WM_USER ? 7 : 0; });
    gTakenBySubclass.clear();

    const LONG_PTR shown = GetWindowLongPtr(window.hwnd, GWL_WNDPROC);
    ASSERT_NE(shown, 0) << "the procedure can be shown as an address";
    gReplaced =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(window.hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(gReplaced), shown);
    EXPECT_EQ(GetWindowLongPtr(window.hwnd, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(Subclass));

    EXPECT_EQ(SendMessage(window.hwnd, WM_USER + 1, 0, 0), 11);
    EXPECT_EQ(SendMessage(window.hwnd, WM_USER, 3, 4), 7);
    EXPECT_EQ(gTakenBySubclass.size(), 1u);
    ASSERT_EQ(window.received.size(), 1u) << "only the passed-on message reaches the old procedure";
    EXPECT_EQ(window.received[0].wParam, 3u);
    EXPECT_EQ(window.received[0].lParam, 4);

    // Unhooking puts the old procedure back.
    SetWindowLongPtr(window.hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(gReplaced));
    EXPECT_EQ(SendMessage(window.hwnd, WM_USER + 1, 0, 0), 0);
    EXPECT_EQ(gTakenBySubclass.size(), 1u);
}

TEST_F(Windows, NullProcedureIsRefused)
{
    const HWND window = CreateWindow("Fenster");
    const LONG_PTR before = GetWindowLongPtr(window, GWL_WNDPROC);
    EXPECT_EQ(SetWindowLongPtr(window, GWL_WNDPROC, 0), 0);
    EXPECT_EQ(GetWindowLongPtr(window, GWL_WNDPROC), before);
    EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 0);
}

TEST_F(Windows, UserDataIsKeptPerWindow)
{
    const HWND a = CreateWindow("a");
    const HWND b = CreateWindow("b");
    EXPECT_EQ(SetWindowLongPtr(a, GWLP_USERDATA, 42), 0);
    EXPECT_EQ(SetWindowLongPtr(a, GWLP_USERDATA, 43), 42);
    EXPECT_EQ(GetWindowLongPtr(a, GWLP_USERDATA), 43);
    EXPECT_EQ(GetWindowLongPtr(b, GWLP_USERDATA), 0);
    EXPECT_EQ(GetWindowLongPtr(a, 12345), 0) << "unknown index";
}

TEST_F(Windows, DestroyedWindowIsGoneAfterItsDestroyMessage)
{
    bool validDuringDestroy = false;
    HWND self = 0;
    ScriptedWindow window("Weg", [&](UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_DESTROY) {
            validDuringDestroy = IsWindow(self);
            EXPECT_FALSE(DestroyWindow(self)) << "destroying twice from within";
        }
        return 0;
    });
    self = window.hwnd;
    NoteForegroundWindow(self);

    ASSERT_TRUE(DestroyWindow(self));
    EXPECT_EQ(window.count(WM_DESTROY), 1);
    EXPECT_TRUE(validDuringDestroy);
    EXPECT_FALSE(IsWindow(self));
    EXPECT_FALSE(DestroyWindow(self));
    EXPECT_EQ(GetForegroundWindow(), 0u);
    EXPECT_EQ(SendMessage(self, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetWindowText(self), "");
    EXPECT_EQ(FindWindow("Weg"), 0u);
    EXPECT_EQ(window.count(WM_USER), 0);
}

TEST_F(Windows, TitlesAreFoundExactlyAndTheBackendHearsOfChanges)
{
    const HWND main = CreateWindow("Korbalo");
    CreateWindow("Korbalo - Profil");
    EXPECT_EQ(FindWindow("Korbalo"), main);
    EXPECT_EQ(FindWindow("korbalo"), 0u);
    EXPECT_EQ(FindWindow("Korb"), 0u);

    RecordingBackend backend;
    AttachWindowBackend(main, &backend);
    EXPECT_TRUE(SetWindowText(main, "Zorvex"));
    EXPECT_EQ(GetWindowText(main), "Zorvex");
    EXPECT_EQ(backend.titles, std::vector<std::string>{"Zorvex"});
    EXPECT_EQ(FindWindow("Korbalo"), 0u);
    EXPECT_EQ(FindWindow("Zorvex"), main);
    EXPECT_FALSE(SetWindowText(0x7777, "x"));
}

TEST_F(Windows, ForegroundIsSetRecordedAndActivatedThroughTheBackend)
{
    const HWND a = CreateWindow("a");
    const HWND b = CreateWindow("b");
    EXPECT_TRUE(SetForegroundWindow(a));
    EXPECT_EQ(GetForegroundWindow(), a);
    NoteForegroundWindow(b);
    EXPECT_EQ(GetForegroundWindow(), b);
    EXPECT_FALSE(SetForegroundWindow(0x7777));
    EXPECT_EQ(GetForegroundWindow(), b);

    RecordingBackend backend;
    AttachWindowBackend(a, &backend);
    EXPECT_TRUE(SetForegroundWindow(a));
    EXPECT_EQ(backend.activations, 1);
    EXPECT_EQ(GetForegroundWindow(), a);

    NoteForegroundWindow(b);
    backend.answer = false;
    EXPECT_FALSE(SetForegroundWindow(a)) << "the desktop refused";
    EXPECT_EQ(GetForegroundWindow(), b);
}

struct ShowCase {
    int command;
    bool iconic;
    bool visible;
};

class ShowState : public Windows, public ::testing::WithParamInterface<ShowCase>
{
};

TEST_P(ShowState, ModelKeepsTheStateWithoutABackend)
{
    const HWND window = CreateWindow("Fenster");
    ShowWindow(window, SW_MINIMIZE); // start from a minimised window
    ASSERT_TRUE(ShowWindow(window, GetParam().command));
    EXPECT_EQ(IsIconic(window), GetParam().iconic);
    EXPECT_EQ(IsWindowVisible(window), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Commands, ShowState,
                         ::testing::Values(ShowCase{SW_MINIMIZE, true, true}, ShowCase{SW_SHOWMINIMIZED, true, true},
                                           ShowCase{SW_SHOWNORMAL, false, true}, ShowCase{SW_RESTORE, false, true},
                                           ShowCase{SW_SHOW, false, true}, ShowCase{SW_HIDE, true, false}));

TEST_F(Windows, ShowAndIconicActOnTheBackendWhenOneIsAttached)
{
    const HWND window = CreateWindow("Fenster");
    RecordingBackend backend;
    AttachWindowBackend(window, &backend);
    EXPECT_TRUE(ShowWindow(window, SW_MINIMIZE));
    EXPECT_TRUE(IsIconic(window));
    backend.iconic = false; // the user restored it on the desktop
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(backend.shown, std::vector<int>{SW_MINIMIZE});

    AttachWindowBackend(window, nullptr);
    EXPECT_TRUE(ShowWindow(window, SW_RESTORE));
    EXPECT_EQ(backend.shown.size(), 1u);
    EXPECT_FALSE(ShowWindow(0x7777, SW_SHOW));
    EXPECT_FALSE(IsIconic(0x7777));
}

TEST_F(Windows, TopMostBandFollowsSetWindowPos)
{
    const HWND window = CreateWindow("Fenster");
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE;
    EXPECT_TRUE(SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, flags));
    EXPECT_TRUE(IsTopMost(window));
    EXPECT_TRUE(SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, flags));
    EXPECT_TRUE(IsTopMost(window)) << "raising stays in the band";
    EXPECT_TRUE(SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, flags));
    EXPECT_FALSE(IsTopMost(window));
    EXPECT_FALSE(SetWindowPos(0x7777, HWND_TOPMOST, 0, 0, 0, 0, flags));

    RecordingBackend backend;
    AttachWindowBackend(window, &backend);
    EXPECT_TRUE(SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, flags));
    EXPECT_EQ(backend.topMost, std::vector<bool>{true});
    EXPECT_TRUE(IsTopMost(window));
    backend.answer = false;
    EXPECT_FALSE(SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, flags));
    EXPECT_TRUE(IsTopMost(window)) << "a refused change changes nothing";
}
