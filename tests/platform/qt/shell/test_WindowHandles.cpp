#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

#include "platform/Window.h"
#include "platform/qt/shell/WindowHandles.h"

using namespace platform;

namespace
{

class WindowHandlesTest : public ::testing::Test
{
protected:
    void SetUp() override { InstallWindowHandles(); }
};

TEST_F(WindowHandlesTest, EveryShownWindowGetsAHandleThatFollowsItsTitle)
{
    QMainWindow window;
    window.setWindowTitle("Korbalo");
    window.show();
    const HWND handle = HandleOf(&window);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(WidgetOf(handle), &window);
    EXPECT_EQ(GetWindowText(handle), "Korbalo");
    EXPECT_EQ(FindWindow("Korbalo"), handle);

    window.setWindowTitle("Korbalo – Ablage");
    EXPECT_EQ(GetWindowText(handle), "Korbalo – Ablage");
    EXPECT_EQ(FindWindow("Korbalo"), 0u);

    ASSERT_TRUE(SetWindowText(handle, "Zurück"));
    EXPECT_EQ(window.windowTitle(), "Zurück");
    EXPECT_EQ(HandleOf(&window), handle) << "one handle for the life of the window";
}

TEST_F(WindowHandlesTest, DialogsGetHandlesButChildWidgetsAndPopupsDoNot)
{
    QDialog dialog;
    dialog.setWindowTitle("Optionen");
    auto* button = new QPushButton("OK", &dialog);
    QMenu menu;
    dialog.show();
    EXPECT_NE(FindWindow("Optionen"), 0u) << "a shown window has its handle without being asked";
    EXPECT_EQ(HandleOf(button), 0u);
    EXPECT_EQ(HandleOf(&menu), 0u);
    EXPECT_EQ(WidgetOf(0), nullptr);
}

TEST_F(WindowHandlesTest, MinimiseRestoreAndTopMostActOnTheWidget)
{
    QMainWindow window;
    window.setWindowTitle("Fenster");
    window.show();
    const HWND handle = HandleOf(&window);

    ASSERT_TRUE(ShowWindow(handle, SW_MINIMIZE));
    EXPECT_TRUE(window.isMinimized());
    EXPECT_TRUE(IsIconic(handle));
    ASSERT_TRUE(ShowWindow(handle, SW_SHOWNORMAL));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_FALSE(IsIconic(handle));
    window.showMinimized();
    EXPECT_TRUE(IsIconic(handle)) << "the widget's own state is what counts";

    window.showNormal();
    ASSERT_TRUE(SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible()) << "changing the flags must not leave the window hidden";
    ASSERT_TRUE(SetWindowPos(handle, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());

    ASSERT_TRUE(ShowWindow(handle, SW_HIDE));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowHandlesTest, HandleIsDestroyedWithTheWidget)
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle("Vergänglich");
    window->show();
    const HWND handle = HandleOf(window.get());
    ASSERT_TRUE(IsWindow(handle));
    window.reset();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(WidgetOf(handle), nullptr);
    EXPECT_EQ(FindWindow("Vergänglich"), 0u);
}

TEST_F(WindowHandlesTest, WindowThatBecomesAChildLosesItsHandle)
{
    QMainWindow outer;
    auto* inner = new QWidget;
    inner->setWindowTitle("Lose");
    inner->show();
    const HWND handle = HandleOf(inner);
    ASSERT_NE(handle, 0u);
    outer.setCentralWidget(inner);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(HandleOf(inner), 0u);
}

} // namespace
