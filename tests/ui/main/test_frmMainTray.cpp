// The main window's tray icon and activation hotkey, against the session's tray table and
// hotkey registrations (the desktop's own are the desktop tests' business).
#include <QCoreApplication>
#include <QLabel>

#include "ui/MainWindowFixture.h"
#include "options/ModHotKey.h"
#include "platform/Hotkey.h"
#include "platform/Tray.h"
#include "platform/Window.h"

using namespace testing_support;
using namespace platform;

namespace {

constexpr UINT kAltCtrl = MOD_ALT | MOD_CONTROL;

class MainTrayTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gOptions.KeyActivate = "L";
        other = CreateWindow("Andere Anwendung");
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        DestroyWindow(other);
    }
    HWND TrayWindow() const { return TrayIcons().empty() ? 0 : TrayIcons().front().window; }
    void ClickTray(LPARAM mouseMessage) { SendMessage(TrayWindow(), 1125, 0, mouseMessage); }

    HWND other = 0;
};

TEST_F(MainTrayTest, IconFollowsShowInTrayWithTheWindowIconAndTip)
{
    gOptions.ShowInTray = true;
    frmMain& w = LoadedWindow();
    ASSERT_EQ(TrayIcons().size(), 1u);
    EXPECT_EQ(TrayIcons()[0].tip, "Korbalo - Der Clipboardmanager");
    EXPECT_EQ(TrayIcons()[0].icon, (Picture{PICTYPE_ICON, ":/icons/korbalo.svg"}));
    EXPECT_EQ(TrayIcons()[0].callbackMessage, 1125u);

    gOptions.ShowInTray = false;
    w.SetOptions();
    EXPECT_TRUE(TrayIcons().empty());
    gOptions.ShowInTray = true;
    w.SetOptions();
    EXPECT_EQ(TrayIcons().size(), 1u);

    window.reset();
    EXPECT_TRUE(TrayIcons().empty()) << "the icon outlived the window";
}

TEST_F(MainTrayTest, NoIconWithoutShowInTray)
{
    gOptions.ShowInTray = false;
    LoadedWindow();
    EXPECT_TRUE(TrayIcons().empty());
}

TEST_F(MainTrayTest, LeftPressBringsAHiddenMinimisedWindowToTheFrontAndRemembersTheOneBefore)
{
    gOptions.ShowInTray = true;
    frmMain& w = ShownWindow();
    w.showMinimized();
    w.hide();
    QCoreApplication::processEvents();
    NoteForegroundWindow(other);

    ClickTray(WM_RBUTTONDOWN); // the right button does nothing
    ClickTray(WM_RBUTTONUP);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(gPrevForeground, 0u);

    ClickTray(WM_LBUTTONDOWN);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    EXPECT_EQ(gPrevForeground, other);
    EXPECT_EQ(GetForegroundWindow(), w.Hwnd());

    // Again while in front: it stays there, and the window in front at the click is remembered.
    ClickTray(WM_LBUTTONDOWN);
    EXPECT_EQ(gPrevForeground, w.Hwnd());
    EXPECT_EQ(GetForegroundWindow(), w.Hwnd());
}

TEST_F(MainTrayTest, HotkeyFollowsKeyActivateThroughSetOptionsAndGoesAtUnload)
{
    frmMain& w = ShownWindow();
    ASSERT_NE(gHotkeyAtom, 0);
    w.showMinimized();
    QCoreApplication::processEvents();
    NoteForegroundWindow(other);

    EXPECT_TRUE(PressHotKey(kAltCtrl, 'L'));
    EXPECT_FALSE(w.isMinimized());
    EXPECT_EQ(gPrevForeground, other);
    EXPECT_EQ(GetForegroundWindow(), w.Hwnd());

    gOptions.KeyActivate = "K";
    EXPECT_TRUE(PressHotKey(kAltCtrl, 'L')) << "the letter changes only when the options are applied";
    w.SetOptions();
    EXPECT_FALSE(PressHotKey(kAltCtrl, 'L'));
    EXPECT_TRUE(PressHotKey(kAltCtrl, 'K'));

    w.Unload();
    EXPECT_EQ(gHotkeyAtom, 0);
    EXPECT_FALSE(PressHotKey(kAltCtrl, 'K'));
    const HWND another = CreateWindow("Fremdes Programm");
    EXPECT_TRUE(RegisterHotKey(another, 1, kAltCtrl, 'K')) << "the key was not freed for other programs";
    UnregisterHotKey(another, 1);
    DestroyWindow(another);
}

// The desktop, where another program holds the given letters.
struct HeldElsewhere final : HotkeyBackend {
    std::string held;
    bool grab(UINT, UINT virtualKey) override { return held.find(static_cast<char>(virtualKey)) == std::string::npos; }
    void release(UINT, UINT) override {}
};

TEST_F(MainTrayTest, AHeldCombinationIsToldOnceAndShownUntilAnotherLetterIsTaken)
{
    HeldElsewhere desktopKeys;
    desktopKeys.held = "LM";
    SetHotkeyBackend(&desktopKeys);
    const std::string told = "Die Tastenkombination ALT+STRG+L wird bereits von einem anderen Programm verwendet.";
    frmMain& w = ShownWindow();
    QCoreApplication::processEvents();
    auto* label = w.findChild<QLabel*>(QStringLiteral("lblHotkeyTaken"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text().toStdString(), "ALT+STRG+L belegt");
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{told}) << "the load and its SetOptions register twice";

    w.SetOptions(); // the options dialog's OK with the letter unchanged
    QCoreApplication::processEvents();
    EXPECT_EQ(desktop.texts().size(), 1u);

    gOptions.KeyActivate = "M"; // held as well: that one is told
    w.SetOptions();
    QCoreApplication::processEvents();
    ASSERT_EQ(desktop.texts().size(), 2u);
    EXPECT_EQ(desktop.texts()[1], "Die Tastenkombination ALT+STRG+M wird bereits von einem anderen Programm verwendet.");
    EXPECT_EQ(label->text().toStdString(), "ALT+STRG+M belegt");

    gOptions.KeyActivate = "K";
    w.SetOptions();
    QCoreApplication::processEvents();
    EXPECT_EQ(desktop.texts().size(), 2u);
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(gHotkeyTaken.empty());
    EXPECT_TRUE(PressHotKey(kAltCtrl, 'K'));
    w.Unload();
    SetHotkeyBackend(nullptr);
}

} // namespace
