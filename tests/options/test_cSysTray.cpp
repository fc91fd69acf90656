#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/cSysTray.h"
#include "platform/Tray.h"
#include "platform/Window.h"

using namespace platform;

namespace {

struct Event {
    std::string kind;
    int button;
    int id;
    bool operator==(const Event&) const = default;
};

class Recorder : public cSysTrayEvents {
public:
    void MouseMove(std::int32_t id) override { events.push_back({"Move", 0, id}); }
    void MouseDown(std::int16_t button, std::int32_t id) override { events.push_back({"Down", button, id}); }
    void MouseUp(std::int16_t button, std::int32_t id) override { events.push_back({"Up", button, id}); }
    void MouseDblClick(std::int16_t button, std::int32_t id) override { events.push_back({"Dbl", button, id}); }
    std::vector<Event> events;
};

// Sees what the shell is asked to do.
class ShellLog : public TrayBackend {
public:
    ShellLog() { SetTrayBackend(this); }
    ~ShellLog() override { SetTrayBackend(nullptr); }
    void add(const TrayIconState& icon) override { calls.push_back("add " + icon.tip); }
    void modify(const TrayIconState& icon) override { calls.push_back("modify " + icon.tip + " " + icon.icon.Source); }
    void remove(HWND, UINT) override { calls.push_back("delete"); }
    std::vector<std::string> calls;
};

// The procedure the component's window had before: counts what TrayWindowProc passes on.
int gPassedOn = 0;
LRESULT CountingProc(HWND, UINT, WPARAM, LPARAM)
{
    ++gPassedOn;
    return 42;
}

TEST(cSysTrayTest, InTrayAddsAndRemovesTheIconWithItsPictureAndTip)
{
    ShellLog shell;
    {
        cSysTray tray;
        tray.SetTrayTip("Korbalo - Der Clipboardmanager");
        EXPECT_TRUE(TrayIcons().empty()); // not in the tray yet: only stored
        tray.SetInTray(true);
        ASSERT_EQ(TrayIcons().size(), 1u);
        const TrayIconState icon = TrayIcons()[0];
        EXPECT_EQ(icon.window, tray.Hwnd());
        EXPECT_EQ(icon.id, 0u);
        EXPECT_EQ(icon.callbackMessage, 1125u);
        EXPECT_EQ(icon.tip, "Korbalo - Der Clipboardmanager");
        EXPECT_EQ(icon.icon, cSysTray::DefaultIcon());
        EXPECT_EQ(GetWindowLongPtr(tray.Hwnd(), GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&TrayWindowProc));

        tray.SetInTray(true); // the same value again changes nothing
        EXPECT_EQ(shell.calls.size(), 1u);

        tray.SetTrayIcon(Picture{PICTYPE_ICON, ":/icons/Clip.svg"});
        tray.SetTrayIcon(Picture{PICTYPE_BITMAP, ":/icons/Paint.svg"}); // not an icon: ignored
        EXPECT_EQ(tray.TrayIcon().Source, ":/icons/Clip.svg");
        EXPECT_EQ(TrayIcons()[0].icon.Source, ":/icons/Clip.svg");

        tray.SetInTray(false);
        EXPECT_TRUE(TrayIcons().empty());
        EXPECT_NE(GetWindowLongPtr(tray.Hwnd(), GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&TrayWindowProc));
        tray.SetInTray(true);
    }
    // Destroyed while in the tray: the icon goes with it.
    EXPECT_TRUE(TrayIcons().empty());
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"add Korbalo - Der Clipboardmanager",
                                                     "modify Korbalo - Der Clipboardmanager :/icons/Clip.svg",
                                                     "delete", "add Korbalo - Der Clipboardmanager", "delete"}));
}

TEST(cSysTrayTest, TipIsCutTo63CharactersWithoutSplittingOne)
{
    cSysTray tray;
    tray.SetInTray(true);
    std::string tip;
    for (int i = 0; i < 70; ++i) tip += "ä";
    tray.SetTrayTip(tip);
    ASSERT_EQ(TrayIcons().size(), 1u);
    std::string expected;
    for (int i = 0; i < 63; ++i) expected += "ä";
    EXPECT_EQ(TrayIcons()[0].tip, expected);
    EXPECT_EQ(tray.TrayTip(), tip); // the property keeps the whole text

    tray.SetTrayTip(std::string(63, 'x'));
    EXPECT_EQ(TrayIcons()[0].tip, std::string(63, 'x'));
}

struct DispatchCase {
    LPARAM mouseMessage;
    std::vector<Event> expected;
};

class TrayDispatchTest : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(TrayDispatchTest, CallbackMessageRaisesTheEventAndIsPassedOn)
{
    cSysTray tray;
    SetWindowLongPtr(tray.Hwnd(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc));
    Recorder recorder;
    tray.SetEvents(&recorder);
    tray.SetInTray(true);
    gPassedOn = 0;

    EXPECT_EQ(SendMessage(tray.Hwnd(), kTrayCallbackMessage, 0, GetParam().mouseMessage), 42);
    EXPECT_EQ(recorder.events, GetParam().expected);
    // Other messages raise nothing but reach the previous procedure too.
    SendMessage(tray.Hwnd(), WM_USER + 7, 0, WM_LBUTTONDOWN);
    EXPECT_EQ(recorder.events, GetParam().expected);
    EXPECT_EQ(gPassedOn, 2);
    tray.SetInTray(false);
}

INSTANTIATE_TEST_SUITE_P(
    MouseMessages, TrayDispatchTest,
    ::testing::Values(DispatchCase{512, {{"Move", 0, 0}}}, DispatchCase{513, {{"Down", 1, 0}}},
                      DispatchCase{514, {{"Up", 1, 0}}}, DispatchCase{515, {{"Dbl", 1, 0}}},
                      DispatchCase{516, {{"Down", 2, 0}}}, DispatchCase{517, {{"Up", 2, 0}}},
                      DispatchCase{518, {{"Dbl", 2, 0}}}, DispatchCase{519, {}}, DispatchCase{520, {}},
                      DispatchCase{0, {}}));

TEST(cSysTrayTest, AnEventThatTakesTheIconAwayStillPassesTheMessageOn)
{
    struct Remover : cSysTrayEvents {
        cSysTray* tray = nullptr;
        void MouseDown(std::int16_t, std::int32_t) override { tray->SetInTray(false); }
    } remover;
    cSysTray tray;
    SetWindowLongPtr(tray.Hwnd(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc));
    remover.tray = &tray;
    tray.SetEvents(&remover);
    tray.SetInTray(true);
    gPassedOn = 0;
    EXPECT_EQ(SendMessage(tray.Hwnd(), kTrayCallbackMessage, 0, WM_LBUTTONDOWN), 42);
    EXPECT_EQ(gPassedOn, 1);
    EXPECT_FALSE(tray.IconAdded());
}

} // namespace
