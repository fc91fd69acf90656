// The main window's quick pick and the paste after choosing: the hotkey opens the popup, the
// choice lands on the clipboard and is pasted into the window that was in front; the other ways
// of choosing paste with "PasteAfterChoice". The paste itself is recorded (the desktop tests
// press the real keys).
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstring>

#include "options/ModHotKey.h"
#include "platform/Clipboard.h"
#include "platform/Hotkey.h"
#include "platform/Memory.h"
#include "platform/Paste.h"
#include "platform/Tray.h"
#include "platform/Window.h"
#include "ui/MainWindowFixture.h"
#include "ui/ProfilesFixture.h"
#include "ui/widgets/ListViewWidget.h"

using namespace testing_support;
using namespace platform;

namespace {

constexpr UINT kAltCtrl = MOD_ALT | MOD_CONTROL;

struct PasteRecorder final : PasteBackend {
    std::vector<PasteRequest> requests;
    bool paste(const PasteRequest& request) override
    {
        requests.push_back(request);
        return true;
    }
};

class QuickPickWindowTest : public ProfilesFixture {
protected:
    void SetUp() override
    {
        ProfilesFixture::SetUp();
        gOptions.KeyActivate = "L";
        gOptions.KeyQuickPick = "V";
        gOptions.ShowInTray = true;
        other = CreateWindow("Texteditor");
        reader = CreateWindow("Einfügendes Programm");
        SetPasteBackend(&pasted);
    }
    void TearDown() override
    {
        SetPasteBackend(nullptr);
        ProfilesFixture::TearDown();
        DestroyWindow(other);
        DestroyWindow(reader);
    }
    // Clip 1 … Clip 5 in "Alpha", each file holding "Text n"; Clip 5 is the newest.
    frmMain& WithClips()
    {
        std::vector<NodeOutline> children;
        for (int number = 1; number <= 5; ++number) {
            children.push_back({"Clip " + std::to_string(number),
                                BuildClipTag(number, 1, "01.02.2024 10:20:3" + std::to_string(number), ""),
                                kImageClip,
                                {}});
        }
        MakeProfile("Alpha", children, 6);
        for (int number = 1; number <= 5; ++number)
            temp.write("Alpha/C" + std::to_string(number) + ".zvc", ClipBytes("Text " + std::to_string(number)));
        frmMain& w = ShownWindow();
        w.SetActiveContainer(NodeByText("Alpha"));
        IndexRead(w);
        return w;
    }
    static void IndexRead(frmMain& w)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.ClipIndexTexts().Busy(); }));
    }
    // The user works in the editor and presses the quick pick's hotkey.
    frmQuickPick* OpenFromEditor()
    {
        NoteForegroundWindow(other);
        EXPECT_TRUE(PressHotKey(kAltCtrl, 'V'));
        frmQuickPick* popup = window->QuickPick();
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    static void Type(frmQuickPick* popup, const QString& text)
    {
        auto* search = popup->findChild<QLineEdit*>(QStringLiteral("tbQuickSearch"));
        ASSERT_NE(search, nullptr);
        QTest::keyClicks(search, text);
    }
    static void Key(frmQuickPick* popup, Qt::Key key)
    {
        QTest::keyClick(popup->findChild<QLineEdit*>(QStringLiteral("tbQuickSearch")), key);
    }
    std::string PastedText() { return PastedTextFor(reader); }
    std::vector<HWND> PasteTargets() const
    {
        std::vector<HWND> targets;
        for (const PasteRequest& request : pasted.requests)
            targets.push_back(request.target);
        return targets;
    }

    HWND other = 0;
    HWND reader = 0;
    PasteRecorder pasted;
};

TEST_F(QuickPickWindowTest, HotkeyTypingAndEnterPutTheClipAndPasteItIntoTheEditor)
{
    frmMain& w = WithClips();
    gOptions.PasteKey = 1;
    gOptions.PasteTerminals = "xterm, kitty";
    frmQuickPick* popup = OpenFromEditor();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->RowCount(), 5);
    EXPECT_EQ(popup->ClipAt(0), NodeByText("Clip 5"));
    EXPECT_NE(GetForegroundWindow(), w.Hwnd()) << "the main window stays where it was";

    Type(popup, QStringLiteral("text 3"));
    EXPECT_EQ(popup->RowCount(), 1);
    Key(popup, Qt::Key_Return);
    EXPECT_EQ(PastedText(), "Text 3");
    EXPECT_EQ(GetClipboardOwner(), w.Hwnd());
    ASSERT_EQ(PasteTargets(), std::vector<HWND>{other});
    EXPECT_EQ(pasted.requests[0].key, PasteKey::ShiftInsert);
    EXPECT_EQ(pasted.requests[0].terminalClasses, (std::vector<std::string>{"xterm", "kitty"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.QuickPick(), nullptr) << "the popup has gone";
}

TEST_F(QuickPickWindowTest, EscapeGivesTheFocusBackAndPutsNothing)
{
    frmMain& w = WithClips();
    frmQuickPick* popup = OpenFromEditor();
    ASSERT_NE(popup, nullptr);
    NoteForegroundWindow(w.Hwnd()); // as if the desktop had given the popup's program the focus
    Key(popup, Qt::Key_Escape);
    EXPECT_EQ(GetForegroundWindow(), other);
    EXPECT_TRUE(pasted.requests.empty());
    EXPECT_NE(GetClipboardOwner(), w.Hwnd());
    QCoreApplication::processEvents();
    EXPECT_EQ(w.QuickPick(), nullptr);
    EXPECT_NE(OpenFromEditor(), nullptr) << "the hotkey opens it again";
}

TEST_F(QuickPickWindowTest, TheTrayIconsLeftClickOpensItWithTheOption)
{
    frmMain& w = WithClips();
    const auto leftClick = [] { SendMessage(TrayIcons().front().window, 1125, 0, WM_LBUTTONDOWN); };
    ASSERT_FALSE(TrayIcons().empty());
    NoteForegroundWindow(other);
    leftClick();
    EXPECT_EQ(w.QuickPick(), nullptr) << "without the option the click shows the window";
    EXPECT_EQ(GetForegroundWindow(), w.Hwnd());

    gOptions.TrayQuickPick = true;
    NoteForegroundWindow(other);
    leftClick();
    ASSERT_NE(w.QuickPick(), nullptr);
    Key(w.QuickPick(), Qt::Key_1);
    EXPECT_EQ(PastedText(), "Text 5");
    EXPECT_EQ(PasteTargets(), std::vector<HWND>{other});
}

TEST_F(QuickPickWindowTest, TheIndexFollowsCaptureDeleteAndMove)
{
    frmMain& w = WithClips();
    MakeProfile("Beta", {}, 1);
    w.LoadAllProfiles(); // both profiles, as a start with them finds them
    w.load();
    IndexRead(w);
    const auto found = [&](const std::string& query) {
        std::vector<std::string> names;
        for (const ClipIndexEntry* entry : w.ClipIndex().Find(query))
            names.push_back(entry->name);
        return names;
    };
    ASSERT_EQ(found("text").size(), 5u);

    // A capture into Beta, from the editor's copy.
    w.SetActiveContainer(NodeByText("Beta"));
    ASSERT_TRUE(OpenClipboard(other));
    EmptyClipboard();
    const std::string bytes = "Frisch kopiert";
    HGLOBAL block = GlobalAlloc(GHND, bytes.size() + 1);
    std::memcpy(GlobalLock(block), bytes.c_str(), bytes.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(1, block);
    CloseClipboard();
    gOptions.EditPropAfterSnap = false;
    w.CaptureClip();
    IndexRead(w);
    ASSERT_EQ(found("frisch").size(), 1u);
    EXPECT_EQ(w.ClipIndex().Find("")[0]->text.firstLine, "Frisch kopiert") << "the newest first";

    // A move of Clip 2 to Beta: found once, with the file it has there.
    const TreeNodePtr moved = w.CopyOrMoveNode(NodeByText("Beta"), NodeByText("Clip 2"), true, true);
    ASSERT_TRUE(moved);
    IndexRead(w);
    ASSERT_EQ(w.ClipIndex().Find("text 2").size(), 1u);
    EXPECT_EQ(w.ClipIndex().Find("text 2")[0]->file, w.GetClipFileName(moved));

    // A delete of Clip 4.
    w.DeleteNode(NodeByText("Clip 4"));
    EXPECT_TRUE(found("text 4").empty());
    EXPECT_EQ(found("text").size(), 4u);

    // Clip 3 deleted undoably and brought back with Ctrl+Z: found again.
    w.DeleteUndoably({NodeByText("Clip 3")});
    EXPECT_TRUE(found("text 3").empty());
    w.UndoDelete();
    IndexRead(w);
    EXPECT_EQ(found("text 3").size(), 1u);
}

TEST_F(QuickPickWindowTest, AHeldQuickPickCombinationIsToldAsTheActivationOneIs)
{
    struct HeldElsewhere final : HotkeyBackend {
        bool grab(UINT, UINT virtualKey) override { return virtualKey != 'V'; }
        void release(UINT, UINT) override {}
    } desktopKeys;
    SetHotkeyBackend(&desktopKeys);
    frmMain& w = ShownWindow();
    QCoreApplication::processEvents();
    auto* label = w.findChild<QLabel*>(QStringLiteral("lblHotkeyTaken"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text().toStdString(), "ALT+STRG+V belegt");
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{
                                   "Die Tastenkombination ALT+STRG+V wird bereits von einem anderen Programm verwendet."});
    gOptions.KeyQuickPick = ""; // no quick pick key: nothing held
    w.SetOptions();
    EXPECT_FALSE(label->isVisible());
    w.Unload();
    SetHotkeyBackend(nullptr);
}

// ---- paste after choosing ----

enum class Way { TreeDoubleClick, TreeEnter, ListDoubleClick, TrayMenu };

struct ChoiceCase {
    Way way;
    bool option;
};

class PasteAfterChoiceTest : public QuickPickWindowTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PasteAfterChoiceTest, TheChosenClipIsPastedIntoTheWindowInFrontOnlyWithTheOption)
{
    frmMain& w = WithClips();
    gOptions.PasteAfterChoice = GetParam().option;
    const TreeNodePtr clip = NodeByText("Clip 3");
    if (GetParam().way == Way::TrayMenu) {
        NoteForegroundWindow(other);
        for (const TrayMenuEntry& entry : TrayMenuEntries(TrayIcons().front().window, 0))
            if (entry.text == "Clip 3") ChooseTrayMenuEntry(TrayIcons().front().window, 0, entry.command);
    } else {
        // Called from the editor by the activation hotkey.
        NoteForegroundWindow(other);
        ASSERT_TRUE(PressHotKey(kAltCtrl, 'L'));
        if (GetParam().way == Way::ListDoubleClick) {
            w.Nodes().SetSelectedItem(NodeByText("Alpha"));
            w.UpdateListview(true);
            for (int row = 0; row < w.lvListView->Count(); ++row)
                if (w.lvListView->ItemText(row, 0) == QStringLiteral("Clip 3")) w.lvListView->SetSelectedIndex(row);
            FrmMainTestAccess::ListDoubleClick(w);
            EXPECT_EQ(w.Nodes().SelectedItem(), NodeByText("Alpha")) << "the list stays as it is";
        } else {
            w.Nodes().SetSelectedItem(clip);
            if (GetParam().way == Way::TreeDoubleClick)
                FrmMainTestAccess::TreeDoubleClick(w);
            else
                w.findChild<QAction*>(QStringLiteral("actTreeEnter"))->trigger();
        }
    }
    EXPECT_EQ(PastedText(), "Text 3");
    EXPECT_EQ(PasteTargets(), GetParam().option ? std::vector<HWND>{other} : std::vector<HWND>{});
}

INSTANTIATE_TEST_SUITE_P(Ways, PasteAfterChoiceTest,
                         ::testing::Values(ChoiceCase{Way::TreeDoubleClick, true}, ChoiceCase{Way::TreeDoubleClick, false},
                                           ChoiceCase{Way::TreeEnter, true}, ChoiceCase{Way::ListDoubleClick, true},
                                           ChoiceCase{Way::ListDoubleClick, false}, ChoiceCase{Way::TrayMenu, true},
                                           ChoiceCase{Way::TrayMenu, false}));

} // namespace
