// Command routing and enablement of the main window, the tree's pop-ups and keys, and the order
// of the load and unload sequences as the settings store sees it.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ui/MainWindowFixture.h"
#include "ui/main/FindNode.h"
#include "platform/Window.h"
#include "ui/widgets/ListViewWidget.h"
#include "ui/widgets/TreeViewWidget.h"

namespace {

using testing_support::MainWindowFixture;
using A = FrmMainTestAccess;

class CommandsTest : public MainWindowFixture {
protected:
    frmMain& WithProfile()
    {
        directory = MakeProfile("Alpha", {Folder("Ordner", {Clip("Notiz", 1)}), Clip("Bild", 2)}, 2);
        temp.write("Alpha/C1.zvc", "");
        temp.write("Alpha/C2.zvc", "");
        return ShownWindow();
    }
    QPoint RowCenter(const TreeNodePtr& node)
    {
        window->tvTreeView->expandAll();
        return window->tvTreeView->visualRect(window->tvTreeView->indexOf(node.get())).center();
    }
    std::string directory;
};

// ---- enablement ----

enum class Kind { None, Profile, Folder, Clip };

class EnablementTest : public CommandsTest, public ::testing::WithParamInterface<std::tuple<bool, Kind, bool>> {};

TEST_P(EnablementTest, FollowsLockKindAndActiveContainer)
{
    const auto [locked, kind, active] = GetParam();
    frmMain& w = WithProfile();
    const TreeNodePtr node = kind == Kind::Profile  ? NodeByText("Alpha")
                             : kind == Kind::Folder ? NodeByText("Ordner")
                             : kind == Kind::Clip   ? NodeByText("Notiz")
                                                    : nullptr;
    w.SetActiveContainer(active ? NodeByText("Alpha") : nullptr);
    w.Nodes().SetSelectedItem(node);
    w.ToolButton("Lock")->setChecked(locked);
    w.UpdateMenuState();

    const bool unlocked = !locked;
    for (const char* name : {"m_edit_insert", "m_edit_delete", "m_edit_newstruct", "m_delnode", "m_pop_newstruct",
                             "m_PPNewProfil", "m_PP_ImportProfil", "m_PP_UnlinkProfil", "m_del_profile",
                             "m_pp_substruct_insert", "m_structDelete", "m_substruct_insert", "m_pNN_NewProfil",
                             "m_pNN_insert_profile"})
        EXPECT_EQ(w.MenuItem(name)->isEnabled(), unlocked) << name;
    EXPECT_EQ(w.MenuItem("m_to_clipboard")->isEnabled(), kind == Kind::Clip);
    EXPECT_EQ(w.MenuItem("m_activate")->isEnabled(), kind == Kind::Profile || kind == Kind::Folder);
    EXPECT_EQ(w.ToolButton("Delete")->isEnabled(), unlocked);
    EXPECT_EQ(w.ToolButton("Copy")->isEnabled(), unlocked && kind == Kind::Clip);
    EXPECT_EQ(w.ToolButton("Snap")->isEnabled(), unlocked && active);
    EXPECT_EQ(w.IsLocked(), locked);
    // Never touched by the rules.
    for (const char* name : {"mnuFileNew", "m_importProfil", "m_pp_prop", "m_profile_active", "m_ps_prop",
                             "m_struct_active", "m_clip_prop", "m_copyToClipboard"})
        EXPECT_TRUE(w.MenuItem(name)->isEnabled()) << name;
    EXPECT_TRUE(w.ToolButton("Profil")->isEnabled());
    EXPECT_TRUE(w.ToolButton("Import")->isEnabled());
    for (const char* name : {"m_replace_clip", "mnuViewArrangeIcons", "mnuVAIByType", "mnuViewLineUpIcons",
                             "mnuViewRefresh", "m_pNN_update"})
        EXPECT_FALSE(w.MenuItem(name)->isEnabled()) << name;
}

INSTANTIATE_TEST_SUITE_P(Table, EnablementTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(Kind::None, Kind::Profile, Kind::Folder, Kind::Clip),
                                            ::testing::Bool()));

TEST_F(CommandsTest, LockButtonClickAppliesTheRules)
{
    frmMain& w = WithProfile();
    w.ToolButton("Lock")->trigger();
    EXPECT_TRUE(w.IsLocked());
    EXPECT_FALSE(w.MenuItem("m_edit_insert")->isEnabled());
    EXPECT_FALSE(w.ToolButton("Snap")->isEnabled());
    w.ToolButton("Lock")->trigger();
    EXPECT_TRUE(w.MenuItem("m_edit_insert")->isEnabled());
}

// The options and a stored LockEdit lock the structure commands at once, not at the next click.
TEST_F(CommandsTest, SetOptionsAppliesTheEnablement)
{
    gOptions.LockEdit = true; // stored on
    frmMain& w = WithProfile();
    ASSERT_NE(w.ActiveContainer(), nullptr);
    const auto structureCommands = [&] {
        return std::vector<bool>{w.MenuItem("m_edit_insert")->isEnabled(), w.MenuItem("m_edit_delete")->isEnabled(),
                                 w.ToolButton("Delete")->isEnabled(), w.ToolButton("Snap")->isEnabled()};
    };
    EXPECT_EQ(structureCommands(), std::vector<bool>(4, false)) << "locked from the start";

    dialogs->optionsAccepted = true;
    dialogs->duringOptions = [] { gOptions.LockEdit = false; };
    w.MenuItem("mnuViewOptions")->trigger();
    EXPECT_EQ(structureCommands(), std::vector<bool>(4, true));
    dialogs->duringOptions = [] { gOptions.LockEdit = true; };
    w.MenuItem("mnuViewOptions")->trigger();
    EXPECT_EQ(structureCommands(), std::vector<bool>(4, false)) << "locked by the options";
}

// Nothing to capture into: with an empty tree capture is offered nowhere.
TEST_F(CommandsTest, EmptyTreeOffersNoCapture)
{
    frmMain& w = ShownWindow();
    ASSERT_EQ(w.Nodes().Count(), 0);
    EXPECT_FALSE(w.MenuItem("m_edit_insert")->isEnabled());
    EXPECT_FALSE(w.ToolButton("Snap")->isEnabled());
    EXPECT_TRUE(w.MenuItem("mnuFileNew")->isEnabled());
    EXPECT_TRUE(w.ToolButton("Profil")->isEnabled());
}

// ---- toolbar ----

TEST_F(CommandsTest, ToolbarOrderTipsAndViewGroup)
{
    frmMain& w = Window();
    const QList<QAction*> actions = w.tbToolBar->actions();
    struct Expected {
        const char* key;
        const char* tip;
    };
    const Expected first[] = {{"Profil", "Neues Profil"},         {"Import", "Profil einbinden"},
                              {nullptr, nullptr},                 {"Copy", "Kopieren in Zwischenablage"},
                              {"Delete", "Löschen"},              {"Properties", "Eigenschaften"},
                              {nullptr, nullptr},                 {"ViewLarge", "Große Symbole"},
                              {"ViewSmall", "Kleine Symbole"},    {"ViewList", "Liste"},
                              {"ViewDetails", "Detailliste"}};
    ASSERT_GE(actions.size(), 11);
    for (int i = 0; i < 11; ++i) {
        if (!first[i].key) {
            EXPECT_TRUE(actions[i]->isSeparator()) << "button " << i + 1;
            continue;
        }
        EXPECT_EQ(actions[i]->objectName().toStdString(), first[i].key) << "button " << i + 1;
        EXPECT_EQ(actions[i]->toolTip().toStdString(), first[i].tip);
        EXPECT_FALSE(actions[i]->icon().isNull());
    }
    std::vector<std::string> rest;
    for (int i = 11; i < actions.size(); ++i)
        if (!actions[i]->isSeparator())
            rest.push_back(actions[i]->objectName().toStdString());
    EXPECT_EQ(rest, (std::vector<std::string>{"ViewPreview", "Lock", "Snap", "AutoDetect"}));
    EXPECT_EQ(w.ToolButton("Lock")->toolTip(), QStringLiteral("Strukturaktionen sperren"));
    EXPECT_EQ(w.ToolButton("AutoDetect")->toolTip(), QStringLiteral("Automatisches Erfassen"));
    EXPECT_EQ(w.ToolButton("Snap")->toolTip(), QStringLiteral("Clip erfassen"));
    for (const char* key : {"ViewPreview", "Lock", "AutoDetect"})
        EXPECT_TRUE(w.ToolButton(key)->isCheckable()) << key;
    for (const char* key : {"Profil", "Import", "Copy", "Delete", "Properties", "Snap"})
        EXPECT_FALSE(w.ToolButton(key)->isCheckable()) << key;

    w.ToolButton("ViewSmall")->trigger();
    EXPECT_EQ(w.lvListView->View(), 1);
    w.ToolButton("ViewList")->trigger();
    EXPECT_EQ(w.lvListView->View(), 2);
    int pressed = 0;
    for (const char* key : {"ViewLarge", "ViewSmall", "ViewList", "ViewDetails"})
        pressed += w.ToolButton(key)->isChecked();
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(w.MenuItem("mnuListViewMode(2)")->isChecked());
    EXPECT_FALSE(w.MenuItem("mnuListViewMode(1)")->isChecked());
}

TEST_F(CommandsTest, ViewPropertiesIsNotImplemented)
{
    frmMain& w = Window();
    A::ToolButtonClicked(w, "ViewProperties");
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.texts().front(), "Noch nicht implementiert");
    EXPECT_EQ(desktop.shown.front().style & 0x0F, platform::MB_OK);
    EXPECT_TRUE(desktop.shown.front().title.empty() || desktop.shown.front().title == "Zorvex");
    EXPECT_EQ(w.ToolButton("ViewProperties"), nullptr);
}

// ---- menu bar ----

TEST_F(CommandsTest, MenuCaptionsAndShortcuts)
{
    frmMain& w = LoadedWindow();
    const std::pair<const char*, const char*> shortcuts[] = {
        {"mnuFileNew", "Ctrl+N"},      {"m_importProfil", "Ctrl+I"}, {"m_edit_insert", "Ctrl+V"},
        {"m_edit_delete", "Del"},      {"m_to_clipboard", "Ctrl+C"}, {"m_search", "Ctrl+F3"},
        {"m_searcg_again", "F3"},      {"m_edit_newstruct", "Ctrl+O"}, {"mnuFileProperties", "Ctrl+E"},
        {"m_activate", "Ctrl+A"}};
    for (const auto& [name, keys] : shortcuts)
        EXPECT_EQ(w.MenuItem(name)->shortcut(), QKeySequence(QString::fromLatin1(keys))) << name;
    EXPECT_EQ(w.MenuItem("m_importProfil")->text(), QStringLiteral("Prof&il einblenden"));
    EXPECT_EQ(w.MenuItem("m_pNN_insert_profile")->text(), QStringLiteral("Pofil &einbinden"));
    EXPECT_EQ(w.MenuItem("mnuViewOptions")->text(), QStringLiteral("&Optionen..."));
    EXPECT_TRUE(w.MenuItem("mnuViewToolbar")->isChecked());
    EXPECT_TRUE(w.MenuItem("mnuViewStatusBar")->isChecked());
    for (const char* name : {"mnuListViewPreview", "m_stretchmode", "mnuListViewMode(0)", "mnuListViewMode(3)"})
        EXPECT_FALSE(w.MenuItem(name)->isChecked()) << name;
    QStringList bar;
    for (QAction* entry : w.menuBar()->actions())
        if (entry->isVisible())
            bar << entry->text();
    EXPECT_EQ(bar.join(QLatin1Char('|')).toStdString(), "&Datei|&Bearbeiten|&Ansicht|&Extras|&Hilfe");
}

TEST_F(CommandsTest, HelpAndDialogCommandsAreRouted)
{
    frmMain& w = Window();
    w.MenuItem("m_help_keys")->trigger();
    w.MenuItem("mnuHelpContents")->trigger();
    w.MenuItem("mnuHelpSearch")->trigger();
    ASSERT_EQ(desktop.helpRequests.size(), 3u);
    EXPECT_EQ(desktop.helpRequests[0].context, 1134u);
    EXPECT_NE(desktop.helpRequests[1].command, desktop.helpRequests[2].command);
    for (const char* name : {"m_extra_fs", "m_ext_fa", "m_ext_act_format", "m_quickstart", "m_copy_info",
                             "mnuHelpAbout", "m_search", "m_searcg_again"})
        w.MenuItem(name)->trigger();
    EXPECT_EQ(dialogs->calls, (std::vector<std::string>{"ShowFormatSets", "ShowFormatQueries", "ShowDiagnosis",
                                                        "ShowFirstStart", "ShowSplash", "ShowAbout",
                                                        "FindNode(dialog)", "FindNode"}));
}

TEST_F(CommandsTest, OptionsCommandLeavesTopMostForTheDialogAndAppliesOnOk)
{
    frmMain& w = WithProfile();
    gOptions.TopWindow = true;
    bool topMostDuringDialog = true;
    dialogs->duringOptions = [&] {
        topMostDuringDialog = platform::IsTopMost(w.Hwnd());
        gOptions.LockEdit = true;
    };
    dialogs->optionsAccepted = false;
    w.MenuItem("mnuViewOptions")->trigger();
    EXPECT_FALSE(topMostDuringDialog);
    EXPECT_FALSE(w.IsLocked()) << "a cancelled dialog applies nothing";
    EXPECT_TRUE(platform::IsTopMost(w.Hwnd())) << "the top-most state is set also after a cancel";

    dialogs->optionsAccepted = true;
    gOptions.TopWindow = false;
    w.MenuItem("mnuViewOptions")->trigger();
    EXPECT_TRUE(w.IsLocked()) << "SetOptions ran after OK";
    EXPECT_FALSE(platform::IsTopMost(w.Hwnd()));
}

// ---- tree events ----

TEST_F(CommandsTest, RightPressShowsThePopupOfTheNodeKind)
{
    frmMain& w = WithProfile();
    const std::pair<const char*, const char*> cases[] = {
        {"Alpha", "m_popProfile"}, {"Ordner", "m_popStruct"}, {"Notiz", "m_poptree"}};
    for (const auto& [text, popup] : cases) {
        const TreeNodePtr node = NodeByText(text);
        QTest::mousePress(w.tvTreeView->viewport(), Qt::RightButton, {}, RowCenter(node));
        EXPECT_EQ(w.Nodes().SelectedItem(), node) << text;
        EXPECT_TRUE(w.PopupMenu(popup)->isVisible()) << popup;
        w.PopupMenu(popup)->hide();
        QTest::mouseRelease(w.tvTreeView->viewport(), Qt::RightButton, {}, RowCenter(node));
    }
}

TEST_F(CommandsTest, RightPressOnEmptySpaceKeepsTheSelection)
{
    frmMain& w = WithProfile();
    const TreeNodePtr folder = NodeByText("Ordner");
    w.Nodes().SetSelectedItem(folder);
    const QPoint empty(5, w.tvTreeView->viewport()->height() - 3);
    ASSERT_EQ(w.tvTreeView->HitTest(empty.x(), empty.y()), nullptr);
    QTest::mousePress(w.tvTreeView->viewport(), Qt::RightButton, {}, empty);
    EXPECT_TRUE(w.PopupMenu("m_popNoNode")->isVisible());
    EXPECT_EQ(w.Nodes().SelectedItem(), folder);
    w.PopupMenu("m_popNoNode")->hide();
    QTest::mouseRelease(w.tvTreeView->viewport(), Qt::RightButton, {}, empty);
}

TEST_F(CommandsTest, DeleteKeyDeletesOnceAndShiftDeleteNothing)
{
    frmMain& w = WithProfile();
    w.activateWindow();
    w.tvTreeView->setFocus();
    const TreeNodePtr clip = NodeByText("Bild");
    w.Nodes().SetSelectedItem(clip);

    QTest::keyClick(w.tvTreeView, Qt::Key_Delete, Qt::ShiftModifier);
    // As a quick chord: Shift is let go before the Delete.
    QTest::keyPress(w.tvTreeView, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyRelease(w.tvTreeView, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_TRUE(clip->InTree());

    desktop.answerNext(platform::IDYES);
    desktop.answerNext(platform::IDYES);
    QTest::keyClick(w.tvTreeView, Qt::Key_Delete);
    EXPECT_EQ(desktop.shown.size(), 1u) << "one press asks once";
    EXPECT_FALSE(clip->InTree());
    EXPECT_NE(NodeByText("Notiz"), nullptr) << "nothing else deleted";
}

// The modifiers count as they were when the key went down: a quick chord (xdotool key shift+F5)
// lets go of Shift before the F5, and a held key repeats its press.
struct MoveKeyCase {
    const char* name;
    int key;
    bool shiftUpFirst; // the release comes without Shift
    std::vector<std::string> order;
};

// A search that lands on a clip changes the selection as a click does: "Kopieren" is enabled at
// once, and disabled again when the next hit is a folder.
TEST_F(CommandsTest, ASearchHitUpdatesTheCommands)
{
    frmMain& w = WithProfile();
    w.Nodes().SetSelectedItem(NodeByText("Alpha"));
    w.UpdateMenuState();
    ASSERT_FALSE(w.ToolButton("Copy")->isEnabled());

    gSearchOptions.Text = "Notiz";
    ASSERT_TRUE(FindNode(w, false));
    ASSERT_EQ(w.Nodes().SelectedItem(), NodeByText("Notiz"));
    EXPECT_TRUE(w.ToolButton("Copy")->isEnabled());
    EXPECT_TRUE(w.MenuItem("m_to_clipboard")->isEnabled());

    w.Nodes().SetSelectedItem(NodeByText("Ordner"));
    EXPECT_FALSE(w.ToolButton("Copy")->isEnabled());
}

// A new user's search finds a part of a name behind the selection by going round, and says so.
TEST_F(CommandsTest, ANewUsersSearchGoesRoundTheTreeWithANotice)
{
    gNewUser = true;
    SetDefaultSearchOptions();
    gNewUser = false;
    frmMain& w = WithProfile();
    w.Nodes().SetSelectedItem(NodeByText("Bild"));
    gSearchOptions.Text = "otiz";
    ASSERT_TRUE(FindNode(w, false));
    EXPECT_EQ(w.Nodes().SelectedItem(), NodeByText("Notiz"));
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Suche am Anfang fortgesetzt"));
    EXPECT_TRUE(desktop.shown.empty()) << "no box: the hit is there";
    SetDefaultSearchOptions();
}

class MoveKeyTest : public CommandsTest, public ::testing::WithParamInterface<MoveKeyCase> {};

TEST_P(MoveKeyTest, ShiftF5F6MoveOncePerPress)
{
    const MoveKeyCase c = GetParam();
    MakeProfile("Alpha", {Clip("eins", 1), Clip("zwei", 2), Clip("drei", 3)}, 3);
    frmMain& w = ShownWindow();
    w.tvTreeView->setFocus();
    w.Nodes().SetSelectedItem(NodeByText("zwei"));
    QTest::keyPress(w.tvTreeView, Qt::Key_Shift);
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::ShiftModifier);
    QApplication::sendEvent(w.tvTreeView, &press);
    QKeyEvent repeat(QEvent::KeyPress, c.key, Qt::ShiftModifier, QString(), true);
    QApplication::sendEvent(w.tvTreeView, &repeat);
    if (c.shiftUpFirst)
        QTest::keyRelease(w.tvTreeView, Qt::Key_Shift, Qt::ShiftModifier);
    QKeyEvent release(QEvent::KeyRelease, c.key, c.shiftUpFirst ? Qt::NoModifier : Qt::ShiftModifier);
    QApplication::sendEvent(w.tvTreeView, &release);

    std::vector<std::string> order;
    for (TreeNodePtr n = NodeByText("Alpha")->Child(); n; n = n->Next())
        order.push_back(n->Text());
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(w.Nodes().SelectedItem(), NodeByText("zwei"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MoveKeyTest,
    ::testing::Values(MoveKeyCase{"quickF5", Qt::Key_F5, true, {"eins", "drei", "zwei"}},
                      MoveKeyCase{"quickF6", Qt::Key_F6, true, {"zwei", "eins", "drei"}},
                      MoveKeyCase{"heldF5", Qt::Key_F5, false, {"eins", "drei", "zwei"}},
                      MoveKeyCase{"heldF6", Qt::Key_F6, false, {"zwei", "eins", "drei"}}),
    [](const ::testing::TestParamInfo<MoveKeyCase>& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, DoubleClickPutsAClipOnTheClipboardOnlyWithTheOption)
{
    frmMain& w = WithProfile();
    w.Nodes().SetSelectedItem(NodeByText("Bild"));
    gOptions.SetClipByDblClick = false;
    A::TreeDoubleClick(w);
    EXPECT_EQ(w.StatusText(1), QString()) << "nothing put on the clipboard";
}

// ---- list events ----

TEST_F(CommandsTest, DoubleClickOnAFolderRowSelectsItInTheTree)
{
    frmMain& w = WithProfile();
    w.Nodes().SetSelectedItem(NodeByText("Alpha"));
    w.UpdateListview(true);
    int row = -1;
    for (int i = 0; i < w.lvListView->Count(); ++i)
        if (w.lvListView->ItemText(i, 0) == QStringLiteral("Ordner"))
            row = i;
    ASSERT_GE(row, 0);
    w.lvListView->SetSelectedIndex(row);
    A::ListDoubleClick(w);
    EXPECT_EQ(w.Nodes().SelectedItem(), NodeByText("Ordner"));
    bool listsTheClip = false;
    for (int i = 0; i < w.lvListView->Count(); ++i)
        listsTheClip |= w.lvListView->ItemText(i, 0) == QStringLiteral("Notiz");
    EXPECT_TRUE(listsTheClip);
}

TEST_F(CommandsTest, ListHandsTheFocusToTheTree)
{
    frmMain& w = WithProfile();
    w.activateWindow();
    emit w.lvListView->focusReceived();
    EXPECT_TRUE(w.tvTreeView->hasFocus() || QApplication::focusWidget() == w.tvTreeView);
}

// ---- load and unload ----

// Notes the order in which keys are written.
class RecordingSettings final : public platform::SettingsBackend {
public:
    void save(const std::string& application, const std::string& section, const std::string& key,
              const std::string& value) override
    {
        saved.push_back(section + "/" + key);
        store.save(application, section, key, value);
    }
    std::optional<std::string> get(const std::string& application, const std::string& section,
                                   const std::string& key) override
    {
        read.push_back(section + "/" + key);
        return store.get(application, section, key);
    }
    void deleteSection(const std::string& application, const std::string& section) override
    {
        saved.push_back(section + "/*");
        store.deleteSection(application, section);
    }
    bool holdsNothing(const std::string& application) override { return store.holdsNothing(application); }
    platform::MemorySettingsBackend store;
    std::vector<std::string> saved;
    std::vector<std::string> read;
};

std::ptrdiff_t Position(const std::vector<std::string>& keys, const std::string& key)
{
    const auto found = std::find(keys.begin(), keys.end(), key);
    return found == keys.end() ? -1 : found - keys.begin();
}

TEST_F(CommandsTest, UnloadWritesInOrderAndOnlyOnce)
{
    RecordingSettings store;
    platform::SetSettingsBackend(&store);
    frmMain& w = WithProfile();
    w.MenuItem("mnuFileClose")->trigger();
    w.close();
    const auto& keys = store.saved;
    const std::vector<std::string> order = {"Settings/MainLeft", "Settings/MainTop", "Settings/MainWidth",
                                            "Settings/MainHeight", "Settings/MainState", "Settings/Splitter",
                                            "Settings/TopWindow", "Settings/ActiveContainer"};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_GE(Position(keys, order[i]), 0) << order[i];
        EXPECT_LT(Position(keys, order[i]), Position(keys, order[i + 1])) << order[i] << " before " << order[i + 1];
    }
    const auto profiles = std::find_if(keys.begin(), keys.end(), [](const std::string& k) { return k.rfind("Profiles/", 0) == 0; });
    ASSERT_NE(profiles, keys.end());
    EXPECT_GT(profiles - keys.begin(), Position(keys, "Settings/ActiveContainer"));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "Settings/Splitter"), 1) << "unload runs once";
    EXPECT_TRUE(std::filesystem::exists(gFormatSetFile)) << "format sets saved";
    platform::SetSettingsBackend(&desktop.settings);
}

TEST_F(CommandsTest, LoadReadsWindowStateBeforeProfilesAndRestoresTheActiveContainer)
{
    RecordingSettings store;
    platform::SetSettingsBackend(&store);
    frmMain& w = WithProfile();
    const auto& keys = store.read;
    EXPECT_LT(Position(keys, "Settings/MainState"), Position(keys, "Settings/Splitter"));
    EXPECT_LT(Position(keys, "Settings/Splitter"), Position(keys, "Settings/MainLeft"));
    EXPECT_LT(Position(keys, "Settings/MainHeight"), Position(keys, "Settings/ActiveContainer"));
    EXPECT_EQ(w.ActiveContainer(), NodeByText("Alpha")) << "no stored value: the first profile";
    EXPECT_EQ(w.Nodes().SelectedItem(), w.Nodes().Root()) << "first paint selects the first node";
    platform::SetSettingsBackend(&desktop.settings);
}

TEST_F(CommandsTest, FirstPaintRunsTheFirstStartActionOnce)
{
    gFirstStart = true;
    frmMain& w = ShownWindow();
    w.FirstPaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(std::count(dialogs->calls.begin(), dialogs->calls.end(), "ShowFirstStart"), 1);
}

TEST_F(CommandsTest, UnloadLeavesTheViewerChain)
{
    frmMain& w = WithProfile();
    const platform::HWND handle = w.Hwnd();
    EXPECT_EQ(gViewerWnd, handle);
    w.close();
    EXPECT_EQ(gViewerWnd, platform::HWND{0});
    EXPECT_EQ(gHookedWnd, platform::HWND{0});
}

} // namespace
