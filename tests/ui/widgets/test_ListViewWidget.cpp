// The right pane's list control: rows, the four views with their image lists, selection, hit
// tests, sorting and the events it reports.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QListView>
#include <QPixmap>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>

#include "ui/widgets/ListViewWidget.h"

namespace {

QIcon Filled(Qt::GlobalColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

QColor IconColor(const QVariant& decoration)
{
    const QIcon icon = decoration.value<QIcon>();
    if (icon.isNull())
        return {};
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

class ListViewWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        large.insert(QStringLiteral("Clip"), Filled(Qt::red));
        small.insert(QStringLiteral("Clip"), Filled(Qt::blue));
        list.SetImageLists(&large, &small);
        list.resize(400, 300);
    }

    void Fill(const QStringList& names)
    {
        int tag = 1;
        for (const QString& name : names)
            list.AddItem(name, QStringLiteral("info ") + name, QStringLiteral("Clip"), QString::number(tag++));
    }

    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < list.Count(); ++row)
            names << list.ItemText(row, 0);
        return names;
    }

    QAbstractItemView* ShownView() const
    {
        return qobject_cast<QAbstractItemView*>(list.findChild<QStackedWidget*>()->currentWidget());
    }

    QHash<QString, QIcon> large, small;
    ListViewWidget list;
};

TEST_F(ListViewWidgetTest, RowsKeepNameInfoIconAndTag)
{
    EXPECT_EQ(list.objectName(), QStringLiteral("lvListView"));
    list.AddItem(QStringLiteral("Ordner"), QStringLiteral("Notiz"), QStringLiteral("Structure"), QStringLiteral("7"));
    list.AddItem(QStringLiteral("Text"), QString(), QStringLiteral("Text"), QStringLiteral("0"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ItemText(0, 0), QStringLiteral("Ordner"));
    EXPECT_EQ(list.ItemText(0, 1), QStringLiteral("Notiz"));
    EXPECT_EQ(list.ItemIcon(0), QStringLiteral("Structure"));
    EXPECT_EQ(list.ItemTag(0), QStringLiteral("7"));
    EXPECT_EQ(list.ItemTag(1), QStringLiteral("0"));
    // Outside the rows and columns: nothing, never a crash.
    EXPECT_EQ(list.ItemText(2, 0), QString());
    EXPECT_EQ(list.ItemText(0, 2), QString());
    EXPECT_EQ(list.ItemTag(-1), QString());

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.SelectedIndex(), -1);
}

TEST_F(ListViewWidgetTest, DetailViewHasTheTwoColumns)
{
    auto* details = list.findChild<QTreeView*>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(details->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Informationen"));
}

// Each view: which control shows the rows and which image list its icons come from.
struct ViewCase {
    int mode;
    bool details;
    Qt::GlobalColor icon;
    QListView::ViewMode listMode;
    QListView::Flow flow;
};

class ListViewModes : public ListViewWidgetTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ListViewModes, ShowRowsInTheirViewWithTheirImages)
{
    const ViewCase& c = GetParam();
    Fill({QStringLiteral("a"), QStringLiteral("b")});
    list.AddItem(QStringLiteral("fremd"), QString(), QStringLiteral("Unbekannt"), QStringLiteral("0"));
    list.SetSelectedIndex(1);

    list.SetView(c.mode);
    EXPECT_EQ(list.View(), c.mode);
    QAbstractItemView* view = ShownView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(qobject_cast<QTreeView*>(view) != nullptr, c.details);
    if (auto* icons = qobject_cast<QListView*>(view)) {
        EXPECT_EQ(icons->viewMode(), c.listMode);
        EXPECT_EQ(icons->flow(), c.flow);
    }
    EXPECT_EQ(IconColor(view->model()->data(view->model()->index(0, 0), Qt::DecorationRole)), QColor(c.icon));
    // A key missing from the image list shows no picture.
    EXPECT_FALSE(view->model()->data(view->model()->index(2, 0), Qt::DecorationRole).isValid());
    // The selection stays with the row whatever the view.
    EXPECT_EQ(list.SelectedIndex(), 1);
    EXPECT_TRUE(view->selectionModel()->isRowSelected(1, QModelIndex()));
}

INSTANTIATE_TEST_SUITE_P(
    Views, ListViewModes,
    ::testing::Values(ViewCase{ListViewWidget::LargeIcons, false, Qt::red, QListView::IconMode, QListView::LeftToRight},
                      ViewCase{ListViewWidget::SmallIcons, false, Qt::blue, QListView::ListMode, QListView::LeftToRight},
                      ViewCase{ListViewWidget::List, false, Qt::blue, QListView::ListMode, QListView::TopToBottom},
                      ViewCase{ListViewWidget::Details, true, Qt::blue, QListView::ListMode, QListView::TopToBottom}));

TEST_F(ListViewWidgetTest, UnknownViewModeIsIgnored)
{
    list.SetView(ListViewWidget::Details);
    list.SetView(4);
    list.SetView(-1);
    EXPECT_EQ(list.View(), ListViewWidget::Details);
}

TEST_F(ListViewWidgetTest, SelectionByIndex)
{
    Fill({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(list.SelectedIndex(), -1);
    list.SetSelectedIndex(2);
    EXPECT_EQ(list.SelectedIndex(), 2);
    list.SetSelectedIndex(3); // past the end: none
    EXPECT_EQ(list.SelectedIndex(), -1);
    list.SetSelectedIndex(0);
    list.SetSelectedIndex(-1);
    EXPECT_EQ(list.SelectedIndex(), -1);
}

// Sorting by a column, in an order: case does not matter, equal texts keep their order.
struct SortCase {
    int key;
    Qt::SortOrder order;
    QStringList expected;
};

class ListViewSorting : public ListViewWidgetTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(ListViewSorting, OrdersRowsByTheKeyColumn)
{
    const SortCase& c = GetParam();
    list.AddItem(QStringLiteral("beta"), QStringLiteral("2"), QString(), QStringLiteral("1"));
    list.AddItem(QStringLiteral("Alpha"), QStringLiteral("3"), QString(), QStringLiteral("2"));
    list.AddItem(QStringLiteral("gamma"), QStringLiteral("1"), QString(), QStringLiteral("3"));
    list.AddItem(QStringLiteral("alpha"), QStringLiteral("4"), QString(), QStringLiteral("4"));
    list.SetSortKey(c.key);
    list.SetSortOrder(c.order);
    list.SetSorted(true);
    EXPECT_EQ(Names(), c.expected);
    EXPECT_EQ(list.SortKey(), c.key);
    EXPECT_EQ(list.SortOrder(), c.order);
    EXPECT_TRUE(list.Sorted());
    // Name and info stay together.
    for (int row = 0; row < list.Count(); ++row)
        EXPECT_EQ(list.ItemTag(row), QString::number(QStringList({"beta", "Alpha", "gamma", "alpha"}).indexOf(list.ItemText(row, 0)) + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ListViewSorting,
    ::testing::Values(SortCase{0, Qt::AscendingOrder, {"Alpha", "alpha", "beta", "gamma"}},
                      SortCase{0, Qt::DescendingOrder, {"gamma", "beta", "Alpha", "alpha"}},
                      SortCase{1, Qt::AscendingOrder, {"gamma", "beta", "Alpha", "alpha"}},
                      SortCase{1, Qt::DescendingOrder, {"alpha", "Alpha", "beta", "gamma"}}));

TEST_F(ListViewWidgetTest, SortingOnKeepsNewRowsInOrderAndOffKeepsThemWhereTheyAre)
{
    Fill({QStringLiteral("c"), QStringLiteral("a")});
    list.SetSortKey(5); // no such column: the key stays
    EXPECT_EQ(list.SortKey(), 0);
    EXPECT_EQ(Names(), QStringList({"c", "a"})); // not sorted yet
    list.SetSorted(true);
    list.SetSelectedIndex(1); // "c"
    list.AddItem(QStringLiteral("b"), QString(), QString(), QStringLiteral("3"));
    EXPECT_EQ(Names(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(list.ItemText(list.SelectedIndex(), 0), QStringLiteral("c")); // selection follows its row

    list.SetSorted(false);
    list.AddItem(QStringLiteral("0"), QString(), QString(), QStringLiteral("4"));
    list.SetSortOrder(Qt::DescendingOrder);
    EXPECT_EQ(Names(), QStringList({"a", "b", "c", "0"}));
    EXPECT_FALSE(list.Sorted());
}

TEST_F(ListViewWidgetTest, HitTestFindsTheRowUnderAPoint)
{
    Fill({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    for (int mode : {ListViewWidget::LargeIcons, ListViewWidget::List, ListViewWidget::Details}) {
        SCOPED_TRACE(mode);
        list.SetView(mode);
        QApplication::processEvents();
        QAbstractItemView* view = ShownView();
        const QRect row = view->visualRect(view->model()->index(1, 0));
        ASSERT_TRUE(row.isValid());
        const QPoint inWidget = view->viewport()->mapTo(&list, row.center());
        EXPECT_EQ(list.HitTest(inWidget), 1);
        EXPECT_EQ(list.HitTest(QPoint(list.width() - 5, list.height() - 5)), -1); // empty area
        EXPECT_EQ(list.HitTest(QPoint(-10, -10)), -1);                             // outside
    }
}

TEST_F(ListViewWidgetTest, ReportsPressesDoubleClicksHeaderClicksAndFocus)
{
    Fill({QStringLiteral("a"), QStringLiteral("b")});
    list.SetView(ListViewWidget::Details);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy pressed(&list, &ListViewWidget::mousePressed);
    QSignalSpy doubled(&list, &ListViewWidget::doubleClicked);
    QSignalSpy column(&list, &ListViewWidget::columnClicked);
    QSignalSpy focus(&list, &ListViewWidget::focusReceived);

    auto* details = list.findChild<QTreeView*>();
    const QPoint onRow = details->visualRect(details->model()->index(1, 0)).center();
    QTest::mousePress(details->viewport(), Qt::RightButton, Qt::ShiftModifier, onRow);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(pressed.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    // The position is the list's own, so HitTest takes it as it comes.
    EXPECT_EQ(list.HitTest(pressed.at(0).at(2).toPoint()), 1);

    QTest::mouseDClick(details->viewport(), Qt::LeftButton, Qt::NoModifier, onRow);
    EXPECT_GE(doubled.count(), 1);

    QHeaderView* header = details->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionPosition(1) + 5, header->height() / 2));
    ASSERT_EQ(column.count(), 1);
    EXPECT_EQ(column.at(0).at(0).toInt(), 1);
    // The header only reports: the window decides about sorting.
    EXPECT_FALSE(list.Sorted());

    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(details, &focusIn);
    EXPECT_EQ(focus.count(), 1);
}

} // namespace
