// What a Wayland session without data control leaves to the focus is told whole at the window's
// first-start width, without taking the focus, until the user closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "ui/MainWindowFixture.h"
#include "ui/main/SessionNotice.h"
#include "ui/widgets/InfoBar.h"
#include "ui/widgets/TreeViewWidget.h"

namespace {

using testing_support::MainWindowFixture;

// The whole text fits into the label: its wrapped lines need no more room than the label has.
bool ShownWhole(const QLabel& label)
{
    const QRect room = label.contentsRect();
    const QRect needed =
        QFontMetrics(label.font()).boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label.text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

TEST_F(MainWindowFixture, TheWaylandNoticeStandsWholeUntilClosed)
{
    frmMain& w = ShownWindow(); // no stored window state: the first start's size
    QWidget* focused = QApplication::focusWidget();
    const QString notice = QString::fromUtf8(platform::kXWaylandOnlyNotice);
    // The status bar cuts it at this width.
    ASSERT_GT(QFontMetrics(w.statusPanel[0]->font()).horizontalAdvance(notice), w.statusPanel[0]->width());

    TellSessionLimits(w, platform::ClipboardSession::XWaylandOnly);
    QCoreApplication::processEvents();
    InfoBar* bar = w.Notice();
    ASSERT_TRUE(bar->isVisible());
    const auto* text = bar->findChild<QLabel*>(QStringLiteral("infoBarText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), notice);
    EXPECT_TRUE(ShownWhole(*text)) << text->width() << "x" << text->height();
    // Across the window between the panes and the status bar, which keeps its own text.
    EXPECT_GE(bar->x(), 0);
    EXPECT_LE(bar->x() + bar->width(), w.centralWidget()->width());
    EXPECT_EQ(w.tvTreeView->y() + w.tvTreeView->height(), bar->y());
    EXPECT_EQ(bar->y() + bar->height(), w.sbStatusBar->y());
    EXPECT_NE(w.StatusText(1), notice);
    EXPECT_EQ(QApplication::focusWidget(), focused);

    // Closed by the user: the tree has the room again.
    const int treeHeight = w.tvTreeView->height();
    const int barHeight = bar->height();
    QTest::mouseClick(bar->findChild<QToolButton*>(QStringLiteral("infoBarClose")), Qt::LeftButton);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(w.tvTreeView->height(), treeHeight + barHeight);
    EXPECT_EQ(w.tvTreeView->y() + w.tvTreeView->height(), w.sbStatusBar->y());
}

// Elsewhere there is nothing to tell.
TEST_F(MainWindowFixture, OtherSessionsShowNoNotice)
{
    frmMain& w = ShownWindow();
    for (const platform::ClipboardSession session :
         {platform::ClipboardSession::X11, platform::ClipboardSession::WaylandDataControl}) {
        TellSessionLimits(w, session);
        EXPECT_TRUE(w.Notice()->isHidden());
    }
    EXPECT_EQ(w.tvTreeView->y() + w.tvTreeView->height(), w.sbStatusBar->y());
}

} // namespace
