// The main window's tray icon and activation hotkey, against the session's tray table and
// hotkey registrations (the desktop's own are the desktop tests' business).
#include <QCoreApplication>
#include <QAction>
#include <QSystemTrayIcon>
#include <QLabel>
#include <optional>

#include "ui/MainWindowFixture.h"
#include "ui/ProfilesFixture.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"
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

// ---- the context menu ----

namespace {

class TrayMenuTest : public ProfilesFixture {
protected:
    void SetUp() override
    {
        ProfilesFixture::SetUp();
        gOptions.ShowInTray = true;
        reader = CreateWindow("Einfügendes Programm");
    }
    void TearDown() override
    {
        ProfilesFixture::TearDown();
        DestroyWindow(reader);
    }
    // Twelve clips, not in number order, and a folder with later clips of its own among folders
    // of its own.
    frmMain& WithClips()
    {
        std::vector<NodeOutline> children{Folder("Ordner", {Folder("Unterordner", {Clip("Tiefer", 15)}),
                                                            Clip("Im Ordner", 13), Folder("Leerer Ordner"),
                                                            Clip("Später im Ordner", 14)})};
        const std::vector<int> numbers{3, 1, 12, 2, 4, 5, 6, 7, 8, 9, 10, 11};
        for (int number : numbers)
            children.push_back(Clip("Clip " + std::to_string(number), number));
        MakeProfile("Alpha", children, 15);
        for (int number : numbers)
            temp.write("Alpha/C" + std::to_string(number) + ".zvc", ClipBytes("Text " + std::to_string(number)));
        temp.write("Alpha/C13.zvc", ClipBytes("Text 13"));
        frmMain& w = ShownWindow();
        w.SetActiveContainer(NodeByText("Alpha"));
        return w;
    }
    HWND Icon() const { return TrayIcons().empty() ? 0 : TrayIcons().front().window; }
    std::vector<TrayMenuEntry> Menu() const { return TrayMenuEntries(Icon(), 0); }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const TrayMenuEntry& entry : Menu())
            texts.push_back(entry.text);
        return texts;
    }
    // Chooses the entry with that text in the menu as it opens now.
    void Choose(const std::string& text)
    {
        for (const TrayMenuEntry& entry : Menu())
            if (entry.text == text && entry.command != 0)
                return ChooseTrayMenuEntry(Icon(), 0, entry.command);
        ADD_FAILURE() << "no entry " << text;
    }
    std::optional<TrayMenuEntry> Entry(const std::string& text) const
    {
        for (const TrayMenuEntry& entry : Menu())
            if (entry.text == text)
                return entry;
        return std::nullopt;
    }
    // What a paste of "Text" reads now.
    std::string PastedText() { return PastedTextFor(reader); }

    HWND reader = 0;
};

TEST_F(TrayMenuTest, ShowsTheTenLastClipsOfTheActiveContainerBetweenItsCommands)
{
    frmMain& w = WithClips();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Korbalo anzeigen", "Automatisches Erfassen", "", "Clip 12", "Clip 11",
                                                 "Clip 10", "Clip 9", "Clip 8", "Clip 7", "Clip 6", "Clip 5", "Clip 4",
                                                 "Clip 3", "", "Beenden"}));
    EXPECT_TRUE(Entry("Automatisches Erfassen")->checkable);

    w.SetActiveContainer(NodeByText("Ordner"));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Korbalo anzeigen", "Automatisches Erfassen", "", "Später im Ordner",
                                                 "Im Ordner", "", "Beenden"}))
        << "the container's own clips, newest first: neither its folders nor their clips";
    w.SetActiveContainer(nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Korbalo anzeigen", "Automatisches Erfassen", "", "Beenden"}));
}

TEST_F(TrayMenuTest, ChoosingAClipPutsItOnTheClipboardLikeItsDoubleClick)
{
    frmMain& w = WithClips();
    gOptions.IconAfterSetClip = true;
    Choose("Clip 7");
    EXPECT_EQ(PastedText(), "Text 7");
    EXPECT_EQ(GetClipboardOwner(), w.Hwnd());
    EXPECT_EQ(w.Nodes().SelectedItem(), NodeByText("Clip 7")) << "the window shows the clip it put";
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Clipboard erfolgreich gesetzt ..."));
    EXPECT_TRUE(w.isMinimized()) << "the option of the double click applies";
}

TEST_F(TrayMenuTest, AClipThatWentWhileTheMenuWasOpenPutsNothing)
{
    frmMain& w = WithClips();
    Choose("Clip 3");
    const std::vector<TrayMenuEntry> opened = Menu();
    const TreeNodePtr clip = NodeByText("Clip 5");
    UINT command = 0;
    for (const TrayMenuEntry& entry : opened)
        if (entry.text == "Clip 5")
            command = entry.command;
    ASSERT_NE(command, 0u);
    ASSERT_TRUE(w.Nodes().Remove(clip));
    ChooseTrayMenuEntry(Icon(), 0, command);
    EXPECT_EQ(PastedText(), "Text 3");
}

TEST_F(TrayMenuTest, TheCheckItemAndTheToolbarButtonGoTogether)
{
    frmMain& w = WithClips();
    QAction* button = w.ToolButton("AutoDetect");
    EXPECT_FALSE(Entry("Automatisches Erfassen")->checked);
    button->trigger();
    ASSERT_TRUE(AutoDetectOn);
    EXPECT_TRUE(Entry("Automatisches Erfassen")->checked);

    Choose("Automatisches Erfassen");
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(AutoDetectOn);
    Choose("Automatisches Erfassen");
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(AutoDetectOn);
}

TEST_F(TrayMenuTest, ShowBringsTheHiddenWindowBackAndExitEndsAsTheMenuDoes)
{
    frmMain& w = WithClips();
    w.showMinimized();
    w.hide();
    QCoreApplication::processEvents();
    Choose("Korbalo anzeigen");
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    EXPECT_EQ(GetForegroundWindow(), w.Hwnd());

    w.hide();
    Choose("Beenden");
    EXPECT_TRUE(w.Unloaded());
    EXPECT_NE(Setting("ActiveContainer"), "<none>") << "the unload saved as at the menu's Beenden";
}

} // namespace

namespace {

class AutoDetectAtStartTest : public TrayMenuTest, public ::testing::WithParamInterface<bool> {};

// The real start (the clipboard connected, what is there left alone) is the desktop test's.
TEST_P(AutoDetectAtStartTest, SwitchesOnOnlyWithTheOptionAndOnlyOnceTheWindowIsThere)
{
    gOptions.AutoDetectAtStart = GetParam();
    frmMain& w = WithClips();
    EXPECT_FALSE(AutoDetectOn) << "the load itself leaves it off";
    w.StartAutoDetectIfWished();
    EXPECT_EQ(AutoDetectOn, GetParam());
    EXPECT_EQ(w.ToolButton("AutoDetect")->isChecked(), GetParam());
    EXPECT_EQ(Entry("Automatisches Erfassen")->checked, GetParam());
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, AutoDetectAtStartTest, ::testing::Bool());

} // namespace

namespace {

// How the window is closed: by the window's close button, or by "Beenden".
enum class Closing { Button, Exit };

struct CloseCase {
    const char* name;
    bool showInTray;
    bool trayArea; // the desktop has a notification area
    Closing closing;
    bool hides;    // else: the program ends
};

class CloseToTrayTest : public MainTrayTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    void TearDown() override
    {
        FrmMainTestAccess::SetTrayArea(&QSystemTrayIcon::isSystemTrayAvailable);
        MainTrayTest::TearDown();
    }
};

TEST_P(CloseToTrayTest, TheCloseButtonHidesWhileTheIconIsShownAndBeendenEnds)
{
    const CloseCase& c = GetParam();
    FrmMainTestAccess::SetTrayArea(c.trayArea ? +[] { return true; } : +[] { return false; });
    gOptions.ShowInTray = c.showInTray;
    frmMain& w = ShownWindow();
    if (c.closing == Closing::Button)
        w.close(); // what the window manager's close runs
    else
        w.MenuItem("mnuFileClose")->trigger();
    QCoreApplication::processEvents();

    EXPECT_EQ(w.Unloaded(), !c.hides);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(TrayIcons().size(), c.showInTray ? 1u : 0u);
    if (c.hides) {
        ClickTray(WM_LBUTTONDOWN);
        EXPECT_TRUE(w.isVisible()) << "the icon brings the window back";
        w.close();
        EXPECT_FALSE(w.Unloaded()) << "and it hides again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloseToTrayTest,
    ::testing::Values(CloseCase{"ButtonWithIcon", true, true, Closing::Button, true},
                      CloseCase{"ExitWithIcon", true, true, Closing::Exit, false},
                      CloseCase{"ButtonWithoutTrayArea", true, false, Closing::Button, false},
                      CloseCase{"ButtonWithoutIcon", false, true, Closing::Button, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
