// Pane geometry, the splitter, resizing, the bar toggles and the window state that survives a
// restart.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include "options/OptionTable.h"
#include "platform/qt/shell/QtSettingsBackend.h"
#include "support/FileRewrites.h"
#include "ui/MainWindowFixture.h"
#include "ui/widgets/ListViewWidget.h"
#include "ui/widgets/SplitterHandle.h"
#include "ui/widgets/TreeViewWidget.h"


namespace {

using testing_support::MainWindowFixture;
using A = FrmMainTestAccess;

int T(int pixels) { return frmMain::Twips(pixels); }

// ---- SizeControls: clamping of x and the panes it places ----

struct SplitCase {
    int clientWidthPixels;
    float x;
    float expected;
};

class SizeControlsTest : public MainWindowFixture, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SizeControlsTest, ClampsAndPlacesThePanes)
{
    frmMain& w = LoadedWindow();
    const SplitCase c = GetParam();
    // A forced size of the client area, below the window's own minimum where the case asks.
    w.centralWidget()->resize(c.clientWidthPixels, 400);
    float x = c.x;
    w.SizeControls(x);
    EXPECT_FLOAT_EQ(x, c.expected);

    const int width = T(c.clientWidthPixels);
    EXPECT_EQ(w.tvTreeView->width(), frmMain::Pixels(x));
    EXPECT_EQ(w.imgSplitter->x(), frmMain::Pixels(x));
    EXPECT_EQ(w.lvListView->x(), frmMain::Pixels(x + 40));
    EXPECT_EQ(w.lvListView->width(), std::max(0, frmMain::Pixels(width - (x + 140))));
    EXPECT_EQ(w.TitleLabel(0)->width(), frmMain::Pixels(x));
    EXPECT_EQ(w.TitleLabel(1)->x(), frmMain::Pixels(x + 60));
    EXPECT_EQ(w.tabFormat->x(), w.lvListView->x());
    EXPECT_EQ(w.tabFormat->width(), w.lvListView->width());
}

INSTANTIATE_TEST_SUITE_P(Table, SizeControlsTest,
                         ::testing::Values(SplitCase{600, 2010, 2010},  // inside the bounds
                                           SplitCase{600, 100, 1500},   // lower bound
                                           SplitCase{600, 8000, 7500},  // W - 1500
                                           SplitCase{600, 7500, 7500},  // exactly at the upper bound
                                           SplitCase{150, 2010, 750},   // narrower than 3000: below 1500
                                           SplitCase{150, 100, 750}));  // the upper bound wins

TEST_F(MainWindowFixture, PanesStackBetweenToolbarTitlesAndStatusBar)
{
    frmMain& w = LoadedWindow();
    Resize(600, 400);
    float x = 2010;
    w.SizeControls(x);
    const int toolbar = w.tbToolBar->sizeHint().height();
    EXPECT_EQ(w.tvTreeView->y(), frmMain::Pixels(T(toolbar) + 300));
    EXPECT_EQ(w.lvListView->y(), w.tvTreeView->y());
    EXPECT_EQ(w.imgSplitter->y(), w.tvTreeView->y());
    EXPECT_EQ(w.imgSplitter->height(), w.tvTreeView->height());
    // The tree ends where the status bar begins.
    EXPECT_EQ(w.tvTreeView->y() + w.tvTreeView->height(), w.sbStatusBar->y());
    EXPECT_EQ(w.sbStatusBar->y() + w.sbStatusBar->height(), w.centralWidget()->height());
    // The preview covers the list and the right half of the title strip.
    EXPECT_EQ(w.tabFormat->y(), frmMain::Pixels(T(toolbar) + 15));
    const int listBottom = T(toolbar) + 300 + T(w.tvTreeView->height());
    EXPECT_EQ(w.tabFormat->height(), frmMain::Pixels(listBottom - T(toolbar)));
}

// ---- splitter drag ----

struct DragCase {
    int mouseX;       // twips relative to the handle
    int expectedBar;  // twips, W = 9000
    int expectedTree; // twips after the release
};

class SplitterDragTest : public MainWindowFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SplitterDragTest, BarStopsAtItsLimitsAndTheReleaseLaysOut)
{
    frmMain& w = LoadedWindow();
    Resize(600, 400); // W = 9000 twips
    float x = 3000;
    w.SizeControls(x);
    const DragCase c = GetParam();
    const QRect listBefore = w.lvListView->geometry();

    A::SplitterDown(w);
    EXPECT_TRUE(w.picSplitter->isVisibleTo(&w));
    EXPECT_EQ(w.picSplitter->x(), w.imgSplitter->x());
    A::SplitterMove(w, c.mouseX);
    EXPECT_EQ(w.picSplitter->x(), frmMain::Pixels(c.expectedBar));
    EXPECT_EQ(w.lvListView->geometry(), listBefore) << "only the bar moves while dragging";

    A::SplitterUp(w);
    EXPECT_FALSE(w.picSplitter->isVisibleTo(&w));
    EXPECT_EQ(T(w.tvTreeView->width()), c.expectedTree);
    EXPECT_EQ(w.lvListView->width(), frmMain::Pixels(9000 - (c.expectedTree + 140)));
}

INSTANTIATE_TEST_SUITE_P(Table, SplitterDragTest,
                         ::testing::Values(DragCase{-20000, 500, 1500},  // far left
                                           DragCase{20000, 8500, 7500},  // far right: list 1360 wide
                                           DragCase{1500, 4500, 4500},   // in between
                                           DragCase{-1005, 1995, 1995}));

TEST_F(MainWindowFixture, SplitterMovesOnlyWhileDragging)
{
    frmMain& w = LoadedWindow();
    Resize(600, 400);
    float x = 3000;
    w.SizeControls(x);
    const int before = w.picSplitter->x();
    A::SplitterMove(w, 1500);
    EXPECT_EQ(w.picSplitter->x(), before);
}

// ---- resize ----

TEST_F(MainWindowFixture, NormalWindowSnapsBackToTheMinimumSize)
{
    frmMain& w = LoadedWindow();
    w.show();
    w.resize(100, 20);
    QCoreApplication::processEvents();
    EXPECT_GE(T(w.width()), 5400);
    EXPECT_GE(T(w.height()), 650);
    w.resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.width(), 700) << "sizes above the minimum are kept";
    EXPECT_EQ(w.height(), 500);
}

TEST_F(MainWindowFixture, ResizeLaysOutWithTheSplitterPosition)
{
    frmMain& w = LoadedWindow();
    w.show();
    w.resize(600, 400);
    QCoreApplication::processEvents();
    float x = 4500;
    w.SizeControls(x);
    w.resize(800, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(T(w.tvTreeView->width()), 4500);
    EXPECT_EQ(w.lvListView->width(), frmMain::Pixels(T(800) - (4500 + 140)));
}

// ---- toolbar and status bar toggles ----

TEST_F(MainWindowFixture, HidingTheToolbarMovesThePanesUp)
{
    frmMain& w = LoadedWindow();
    Resize(600, 400);
    QCoreApplication::processEvents();
    const int top = w.tvTreeView->y();
    const int height = w.tvTreeView->height();
    const int toolbar = w.tbToolBar->sizeHint().height();
    ASSERT_TRUE(w.MenuItem("mnuViewToolbar")->isChecked());

    w.MenuItem("mnuViewToolbar")->trigger();
    EXPECT_FALSE(w.MenuItem("mnuViewToolbar")->isChecked());
    EXPECT_TRUE(w.tbToolBar->isHidden());
    EXPECT_EQ(w.tvTreeView->y(), top - toolbar);
    EXPECT_EQ(w.lvListView->y(), top - toolbar);
    EXPECT_EQ(w.tvTreeView->height(), height + toolbar);

    A::ToggleToolbar(w);
    EXPECT_TRUE(w.MenuItem("mnuViewToolbar")->isChecked());
    EXPECT_FALSE(w.tbToolBar->isHidden());
    EXPECT_EQ(w.tvTreeView->y(), top);
}

TEST_F(MainWindowFixture, HidingTheStatusBarMakesThePanesTaller)
{
    frmMain& w = LoadedWindow();
    Resize(600, 400);
    QCoreApplication::processEvents();
    const int height = w.tvTreeView->height();
    const int status = w.sbStatusBar->sizeHint().height();

    w.MenuItem("mnuViewStatusBar")->trigger();
    EXPECT_FALSE(w.MenuItem("mnuViewStatusBar")->isChecked());
    EXPECT_EQ(w.tvTreeView->height(), height + status);
    EXPECT_EQ(w.lvListView->height(), height + status);
    A::ToggleStatusBar(w);
    EXPECT_TRUE(w.MenuItem("mnuViewStatusBar")->isChecked());
    EXPECT_EQ(w.tvTreeView->height(), height);
}

// ---- list view mode and sorting ----

TEST_F(MainWindowFixture, ViewModeByMenuMovesCheckMarkAndPressesTheButton)
{
    frmMain& w = LoadedWindow();
    w.MenuItem("mnuListViewMode(0)")->trigger();
    EXPECT_EQ(w.lvListView->View(), 0);
    EXPECT_TRUE(w.ToolButton("ViewLarge")->isChecked());
    w.MenuItem("mnuListViewMode(2)")->trigger();
    EXPECT_EQ(w.lvListView->View(), 2);
    EXPECT_FALSE(w.MenuItem("mnuListViewMode(0)")->isChecked());
    EXPECT_TRUE(w.MenuItem("mnuListViewMode(2)")->isChecked());
    EXPECT_TRUE(w.ToolButton("ViewList")->isChecked());
    EXPECT_FALSE(w.ToolButton("ViewLarge")->isChecked());

    w.SetListViewMode(3);
    EXPECT_EQ(w.lvListView->View(), 3);
    EXPECT_FALSE(w.MenuItem("mnuListViewMode(2)")->isChecked());
    EXPECT_TRUE(w.MenuItem("mnuListViewMode(3)")->isChecked());
    EXPECT_TRUE(w.ToolButton("ViewDetails")->isChecked());
}

TEST_F(MainWindowFixture, ColumnClickFlipsOrderAndSwitchesSortingOn)
{
    frmMain& w = LoadedWindow();
    w.lvListView->SetSorted(false);
    w.lvListView->SetSortOrder(Qt::AscendingOrder);
    A::SortByColumn(w, 1);
    EXPECT_EQ(w.lvListView->SortKey(), 1);
    EXPECT_EQ(w.lvListView->SortOrder(), Qt::DescendingOrder);
    EXPECT_TRUE(w.lvListView->Sorted());
    A::SortByColumn(w, 1);
    EXPECT_EQ(w.lvListView->SortOrder(), Qt::AscendingOrder);

    // "nach Format" only sets the key.
    w.lvListView->SetSorted(false);
    w.MenuItem("mnuVAIByName")->trigger();
    EXPECT_EQ(w.lvListView->SortKey(), 0);
    EXPECT_EQ(w.lvListView->SortOrder(), Qt::AscendingOrder);
    EXPECT_FALSE(w.lvListView->Sorted());
}

// ---- window state across a restart ----

TEST_F(MainWindowFixture, NormalWindowStateIsWrittenAndReadBack)
{
    frmMain& w = LoadedWindow();
    w.show();
    w.move(40, 30);
    w.resize(640, 480);
    float x = 3000;
    w.picSplitter->move(frmMain::Pixels(x), 0);
    w.SizeControls(x);
    QCoreApplication::processEvents();
    w.close();
    EXPECT_EQ(Setting("MainState"), "0");
    EXPECT_EQ(Setting("MainLeft"), std::to_string(T(w.x())));
    EXPECT_EQ(Setting("MainTop"), std::to_string(T(w.y())));
    EXPECT_EQ(Setting("MainWidth"), std::to_string(T(640)));
    EXPECT_EQ(Setting("MainHeight"), std::to_string(T(480)));
    EXPECT_EQ(Setting("Splitter"), "3000");

    window.reset();
    frmMain& again = LoadedWindow();
    EXPECT_EQ(again.size(), QSize(640, 480));
    EXPECT_EQ(T(again.pos().x()), std::stoi(Setting("MainLeft")));
    EXPECT_EQ(T(again.tvTreeView->width()), 3000);
    EXPECT_FALSE(again.isMaximized());
}

// The exit writes some 35 keys: the settings file is rewritten once for all of them, and each
// lands in it.
TEST_F(MainWindowFixture, TheExitWritesTheSettingsFileOnceWithEveryKey)
{
    struct ConfigHome {
        QByteArray former = qgetenv("XDG_CONFIG_HOME");
        ~ConfigHome()
        {
            platform::SetSettingsBackend(nullptr);
            if (former.isEmpty())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", former);
        }
    } home;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(temp.str() + "config"));
    std::filesystem::create_directories(temp.path() / "config/Zorvex");
    platform::QtSettingsBackend store;
    platform::SetSettingsBackend(&store);
    const std::string directory = MakeProfile("Arbeit", {Folder("Ablage")});
    frmMain& w = LoadedWindow();
    w.SetActiveContainer(NodeByText("Ablage"));

    testing_support::FileRewrites rewrites(temp.str() + "config/Zorvex", "Zorvex.conf");
    ASSERT_TRUE(rewrites.Watching());
    w.Unload();
    EXPECT_EQ(rewrites.Count(), 1);

    platform::QtSettingsBackend later;
    for (const OptionRow& row : OptionTable())
        EXPECT_EQ(later.get(kAppTitle, "Settings", row.key), StoredText(row, gOptions)) << row.key;
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight", "MainState", "Splitter"})
        EXPECT_TRUE(later.get(kAppTitle, "Settings", key)) << key;
    EXPECT_EQ(later.get(kAppTitle, "Settings", "ActiveContainer"), "1");
    EXPECT_EQ(later.get(kAppTitle, "Profiles", "Count"), "1");
    EXPECT_EQ(later.get(kAppTitle, "Profiles", "Name1"), "Arbeit");
    EXPECT_EQ(later.get(kAppTitle, "Profiles", "File1"), directory);
}

TEST_F(MainWindowFixture, MaximisedStateIsStoredAndRestored)
{
    frmMain& w = LoadedWindow();
    w.showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.isMaximized());
    w.close();
    EXPECT_EQ(Setting("MainState"), "2");
    EXPECT_EQ(Setting("MainWidth"), std::to_string(T(w.width())));

    PutSetting("MainLeft", "15000"); // must not move a maximised window
    window.reset();
    frmMain& again = LoadedWindow();
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
    EXPECT_NE(again.x(), 1000);
}

TEST_F(MainWindowFixture, ExitWhileMinimisedKeepsTheStoredRectangle)
{
    PutSetting("MainState", "0");
    PutSetting("MainLeft", "1500");
    PutSetting("MainTop", "1500");
    PutSetting("MainWidth", "9000");
    PutSetting("MainHeight", "6000");
    PutSetting("Splitter", "2505");
    frmMain& w = LoadedWindow();
    w.show();
    w.showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.isMinimized());
    w.close();
    EXPECT_EQ(Setting("MainState"), "0");
    EXPECT_EQ(Setting("MainLeft"), "1500");
    EXPECT_EQ(Setting("MainWidth"), "9000");
    EXPECT_EQ(Setting("MainHeight"), "6000");
    EXPECT_EQ(Setting("Splitter"), "2505") << "Splitter is written in any state";
    EXPECT_NE(Setting("ActiveContainer"), "<none>");
}

// Nothing stored at all is the first window (test_frmMainFirstWindow.cpp); the defaults of
// single keys are there.
TEST_F(MainWindowFixture, UnreadableStoredRectangle)
{
    PutSetting("MainLeft", "links");
    PutSetting("MainWidth", "breit");
    PutSetting("MainState", "x");
    PutSetting("Splitter", "");
    frmMain& w = LoadedWindow(); // unreadable numbers are 0; no crash
    EXPECT_EQ(w.x(), 0);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_GE(T(w.width()), 5400);
    EXPECT_FALSE(w.isMinimized());
}

TEST_F(MainWindowFixture, StartAsIconMinimises)
{
    gOptions.StartAsIcon = true;
    frmMain& w = LoadedWindow();
    EXPECT_TRUE(w.windowState() & Qt::WindowMinimized);
}

// ---- controls ----

TEST_F(MainWindowFixture, ControlsCarryTheirNamesTextsAndImages)
{
    frmMain& w = Window();
    for (const char* name : {"tbToolBar", "picTitles", "tvTreeView", "imgSplitter", "picSplitter", "lvListView",
                             "tabFormat", "tbPreviewText", "tbPreviewRtf", "picPreviewDIB", "imgDIB",
                             "picPreviewBMP_", "sbStatusBar"})
        EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(w.TitleLabel(0)->text(), QStringLiteral("Aktive Ablage"));
    EXPECT_EQ(w.TitleLabel(1)->text(), QStringLiteral("Strukturposition als Pfad"));
    ASSERT_EQ(w.tabFormat->count(), 3);
    EXPECT_EQ(w.tabFormat->tabText(0), QStringLiteral("Text"));
    EXPECT_EQ(w.tabFormat->tabText(1), QStringLiteral("RTF"));
    EXPECT_EQ(w.tabFormat->tabText(2), QStringLiteral("Bitmap/Dib"));
    EXPECT_EQ(w.statusPanel[0]->toolTip(), QStringLiteral("Informationen über aktuellen Eintrag"));
    EXPECT_EQ(w.statusPanel[1]->toolTip(), QStringLiteral("Anzahl Einträge oder Erfassungszeitpunkt"));
    EXPECT_EQ(w.picSplitter->palette().color(QPalette::Window), QColor(128, 128, 128));
    EXPECT_FALSE(w.picSplitter->isVisibleTo(&w));
    EXPECT_EQ(T(w.picSplitter->x()), 2010);

    const auto keys = [](const QHash<QString, QIcon>& list) {
        QStringList out = list.keys();
        out.sort();
        return out.join(QLatin1Char(','));
    };
    const auto str = [](const QString& text) { return text.toStdString(); };
    EXPECT_EQ(str(keys(w.ImageList1)), str(QStringLiteral("Camera,Clip,Profile,Structure")));
    EXPECT_EQ(str(keys(w.imlLargeIcons)), str(QStringLiteral("Clip,Help,OLE,Paint,Profile,Structure,Text")));
    EXPECT_EQ(str(keys(w.imlSmallIcons)), str(keys(w.imlLargeIcons)));
    EXPECT_EQ(str(keys(w.imlIcons)), str(QStringLiteral("AutoDetect,BigIcon,Copy,Delete,DetailList,Import,Info,List,Lock,New,"
                                               "Open,Preview,Profil,Property,SmallIcon,Snap")));
    for (const auto* list : {&w.ImageList1, &w.imlLargeIcons, &w.imlIcons})
        for (auto it = list->begin(); it != list->end(); ++it) {
            const QPixmap pixmap = it.value().pixmap(16, 16);
            EXPECT_FALSE(pixmap.isNull()) << it.key().toStdString();
            EXPECT_FALSE(pixmap.toImage().isNull() || (pixmap.toImage().pixel(8, 8) == 0 &&
                                                           pixmap.toImage().pixel(4, 4) == 0 &&
                                                           pixmap.toImage().pixel(11, 11) == 0))
                << "no picture drawn for " << it.key().toStdString();
        }
    EXPECT_FALSE(w.windowIcon().isNull());
}

TEST_F(MainWindowFixture, LoadSetsHelpContextCaptionAndMenusByDebugMode)
{
    gProductTitle = "Korbalo";
    frmMain& w = LoadedWindow();
    EXPECT_EQ(w.HelpContextID, 1156);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Korbalo"));
    EXPECT_FALSE(w.MenuItem("m_test")->isVisible());
    EXPECT_FALSE(w.MenuItem("m_reconnect")->isVisible());
    EXPECT_TRUE(w.MenuItem("m_ext_diag")->isVisible());
    for (const char* popup : {"m_poptree", "m_popStruct", "m_popProfile", "m_popNoNode"})
        EXPECT_FALSE(w.MenuItem(popup)->isVisible()) << popup;

    window.reset();
    gDebugMode = true;
    frmMain& debug = LoadedWindow();
    EXPECT_TRUE(debug.MenuItem("m_test")->isVisible());
    EXPECT_TRUE(debug.MenuItem("m_reconnect")->isVisible());
    gDebugMode = false;
}

} // namespace
