// The first window, before any window state is stored: centred, two thirds of the screen, the
// toolbar in full, the tree a third; stored values win. The first-start dialog opens centred over it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>

#include "ui/MainWindowFixture.h"
#include "ui/main/WindowFit.h"
#include "ui/widgets/TreeViewWidget.h"

namespace {

using testing_support::MainWindowFixture;
using A = FrmMainTestAccess;

struct ScreenCase {
    const char* name;
    QRect available;
};

class FirstWindowTest : public MainWindowFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(FirstWindowTest, CentredAtTwoThirdsWithTheToolbarInFullAndTheTreeAThird)
{
    const QRect available = GetParam().available;
    frmMain& w = Window();
    const int toolbar = w.tbToolBar->sizeHint().width();
    const int least = std::max(toolbar, w.menuBar()->sizeHint().width());
    float splitter = A::PlaceFirstWindow(w, available);
    w.layout()->activate();
    w.SizeControls(splitter);

    const int expectedWidth = std::min(available.width(), std::max(available.width() * 2 / 3, least));
    EXPECT_EQ(w.width(), expectedWidth);
    EXPECT_EQ(w.height(), available.height() * 2 / 3);
    EXPECT_LE(std::abs(w.geometry().center().x() - available.center().x()), 1);
    EXPECT_LE(std::abs(w.geometry().center().y() - available.center().y()), 1);
    EXPECT_TRUE(available.contains(w.geometry()));
    if (available.width() >= toolbar) {
        EXPECT_GE(w.tbToolBar->width(), toolbar) << "the toolbar would overflow";
    }
    EXPECT_NEAR(w.tvTreeView->width(), w.width() / 3, 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstWindowTest,
                         ::testing::Values(ScreenCase{"Laptop", QRect(0, 0, 1280, 770)},
                                           ScreenCase{"FullHd", QRect(0, 0, 1920, 1050)},
                                           ScreenCase{"SecondScreenWithPanelLeft", QRect(1968, 0, 1232, 1024)},
                                           ScreenCase{"Narrow", QRect(0, 24, 640, 456)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowFixture, WithoutStoredStateTheLoadOpensTheFirstWindowOnItsScreen)
{
    frmMain& w = ShownWindow();
    const QRect available = w.screen()->availableGeometry();
    EXPECT_GE(w.width(), available.width() * 2 / 3 - 1);
    // The frame is not known before the window is shown: centred within its width.
    EXPECT_LE(std::abs(w.frameGeometry().center().x() - available.center().x()), 3);
    EXPECT_NEAR(w.tvTreeView->width(), w.width() / 3, 2);
    auto* overflow = w.tbToolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_TRUE(!overflow || !overflow->isVisible()) << "toolbar buttons in an overflow menu";
}

TEST_F(MainWindowFixture, StoredWindowStateWinsOverTheFirstWindow)
{
    PutSetting("MainState", "0");
    PutSetting("MainLeft", "1500");
    PutSetting("MainTop", "750");
    PutSetting("MainWidth", "9000");
    PutSetting("MainHeight", "7500");
    PutSetting("Splitter", "2505");
    frmMain& w = LoadedWindow();
    EXPECT_EQ(w.pos(), QPoint(100, 50));
    EXPECT_EQ(w.size(), QSize(600, 500));
    EXPECT_EQ(frmMain::Twips(w.tvTreeView->width()), 2505);
}

// A session at scale 2 stored a rectangle twice the screen's: the next start opens within the
// screen it is on.
TEST_F(MainWindowFixture, AStoredWindowLargerThanTheScreenOpensWithinIt)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    PutSetting("MainState", "0");
    PutSetting("MainLeft", std::to_string(frmMain::Twips(available.x() + 40)));
    PutSetting("MainTop", std::to_string(frmMain::Twips(available.y() + 30)));
    PutSetting("MainWidth", std::to_string(frmMain::Twips(available.width() * 2)));
    PutSetting("MainHeight", std::to_string(frmMain::Twips(available.height() * 2)));
    frmMain& w = LoadedWindow();
    EXPECT_TRUE(available.contains(QRect(w.pos(), w.size()))) << w.x() << "," << w.y() << " " << w.width() << "x"
                                                                 << w.height();
    EXPECT_EQ(w.size(), available.size());
}

struct FitCase {
    const char* name;
    QRect stored;
    QRect fitted;
};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, KeepsTheWindowOnTheAvailableArea)
{
    const QRect available(0, 30, 1280, 770); // a panel of 30 pixels at the top
    EXPECT_EQ(FitToScreen(GetParam().stored, available), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, WindowFit,
    ::testing::Values(FitCase{"FittingStays", {100, 100, 600, 400}, {100, 100, 600, 400}},
                      FitCase{"ExactlyTheAreaStays", {0, 30, 1280, 770}, {0, 30, 1280, 770}},
                      FitCase{"TwiceTheScreenShrinks", {200, 100, 2560, 1540}, {0, 30, 1280, 770}},
                      FitCase{"PastTheRightEdgeMovesBack", {1000, 100, 600, 400}, {680, 100, 600, 400}},
                      FitCase{"UnderThePanelMovesDown", {100, 0, 600, 400}, {100, 30, 600, 400}},
                      FitCase{"OffTheLeftMovesOn", {-500, 200, 600, 400}, {0, 200, 600, 400}},
                      FitCase{"TooWideAndTooFarRight", {900, 40, 1500, 300}, {0, 40, 1280, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowFixture, APartlyStoredStateKeepsTheDefaultsOfTheOthers)
{
    PutSetting("MainState", "0"); // from an earlier version that wrote only this
    frmMain& w = LoadedWindow();
    EXPECT_EQ(w.pos(), QPoint(frmMain::Pixels(1000), frmMain::Pixels(1000)));
    EXPECT_EQ(w.height(), frmMain::Pixels(5000));
    EXPECT_EQ(frmMain::Twips(w.tvTreeView->width()), 2010);
}

// It used to open in the screen's corner: centred over a small window near the corner, it was
// pushed back onto the screen there.
TEST_F(MainWindowFixture, TheFirstStartDialogOpensCentredOverTheFirstWindow)
{
    frmMain& w = ShownWindow();
    QRect shown;
    {
        platform::ScopedModalAnswerer answer([&](QDialog& dialog) {
            shown = dialog.frameGeometry();
            return int(QDialog::Rejected);
        });
        MainDialogs real;
        real.ShowFirstStart(&w);
    }
    ASSERT_TRUE(shown.isValid());
    EXPECT_LE(std::abs(shown.center().x() - w.frameGeometry().center().x()), 1);
    EXPECT_LE(std::abs(shown.center().y() - w.frameGeometry().center().y()), 1);
}

} // namespace
