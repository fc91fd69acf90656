#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "tree/CTreeViewEx.h"
#include "tree/modDragDrop.h"
#include "ui/widgets/TreeItemModel.h"
#include "ui/widgets/TreeViewWidget.h"

// Names nodes in failure messages.
void PrintTo(const TreeNode& node, std::ostream* out) { *out << '"' << node.Text() << '"'; }

namespace {

// "A .b ..c" from the node links: the truth the model must mirror.
std::string LinkShape(const TreeNodes& nodes)
{
    std::string out;
    std::vector<std::pair<const TreeNode*, int>> stack;
    for (const TreeNode* n = nodes.LastRoot().get(); n; n = n->previousRaw())
        stack.emplace_back(n, 0);
    while (!stack.empty()) {
        auto [n, depth] = stack.back();
        stack.pop_back();
        if (!out.empty())
            out += ' ';
        out += std::string(static_cast<std::size_t>(depth), '.') + n->Text();
        for (const TreeNode* c = n->lastChildRaw(); c; c = c->previousRaw())
            stack.emplace_back(c, depth + 1);
    }
    return out;
}

// The same picture as the view sees it, through the model's interface only.
void ModelShapeOf(const QAbstractItemModel& model, const QModelIndex& parent, int depth, std::string& out)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        EXPECT_EQ(model.parent(index), parent);
        if (!out.empty())
            out += ' ';
        out += std::string(static_cast<std::size_t>(depth), '.') + model.data(index).toString().toStdString();
        ModelShapeOf(model, index, depth + 1, out);
    }
}

std::string ModelShape(const QAbstractItemModel& model)
{
    std::string out;
    ModelShapeOf(model, {}, 0, out);
    return out;
}

std::vector<std::string>* gModelWarnings = nullptr;

void RecordWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (gModelWarnings && type != QtDebugMsg && type != QtInfoMsg)
        gModelWarnings->push_back(message.toStdString());
}

QIcon SolidIcon(Qt::GlobalColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// A shown tree with icons and Qt's model checker watching every change.
class TreeViewTest : public ::testing::Test {
protected:
    TreeViewTest()
    {
        gModelWarnings = &warnings;
        previousHandler = qInstallMessageHandler(RecordWarnings);
        view = std::make_unique<TreeViewWidget>();
        view->setImages({{"Profile", SolidIcon(Qt::red)},
                         {"Structure", SolidIcon(Qt::green)},
                         {"Clip", SolidIcon(Qt::blue)},
                         {"Camera", SolidIcon(Qt::black)}});
        view->setNodes(&nodes);
        tester = std::make_unique<QAbstractItemModelTester>(
            view->itemModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
        view->resize(300, 200);
        view->show();
        tree.Init(&nodes, view.get());
    }
    ~TreeViewTest() override
    {
        tester.reset();
        view.reset();
        qInstallMessageHandler(previousHandler);
        gModelWarnings = nullptr;
    }
    void TearDown() override
    {
        QApplication::processEvents();
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }

    // A drag arrives with an enter, then moves; the returned move event shows the answer.
    bool dragTo(QPoint at, const QMimeData* data, Qt::KeyboardModifiers shift = Qt::NoModifier)
    {
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, shift);
        QApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, shift);
        QApplication::sendEvent(view->viewport(), &move);
        return enter.isAccepted() && move.isAccepted() && move.dropAction() == Qt::CopyAction;
    }

    // What the desktop delivers for a double click: press, release, double click, release.
    void doubleClickAt(QPoint at)
    {
        const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                      QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
        for (QEvent::Type type : types) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
    }

    void expectMirrored() { EXPECT_EQ(ModelShape(*view->itemModel()), LinkShape(nodes)); }

    QPoint centreOf(const TreeNodePtr& node) { return view->visualRect(view->indexOf(node.get())).center(); }

    // A profile with a few folders and clips, everything expanded.
    void buildSample()
    {
        P = nodes.Add("Profil", "Profile");
        F = nodes.Add(P, TreeRelation::Child, "Ordner", "Structure");
        C1 = nodes.Add(F, TreeRelation::Child, "Clip eins", "Clip");
        C2 = nodes.Add(F, TreeRelation::Child, "Clip zwei", "Clip");
        Q = nodes.Add("Zweites Profil", "Profile");
        P->SetExpanded(true);
        F->SetExpanded(true);
    }

    std::vector<std::string> warnings;
    QtMessageHandler previousHandler = nullptr;
    TreeNodes nodes; // outlives the view in this fixture as in the window
    std::unique_ptr<TreeViewWidget> view;
    std::unique_ptr<QAbstractItemModelTester> tester;
    CTreeViewEx tree;
    TreeNodePtr P, F, C1, C2, Q;
};

TEST_F(TreeViewTest, WidgetIsTheStructureTreeControl)
{
    EXPECT_EQ(view->objectName(), "tvTreeView");
    EXPECT_EQ(view->font().family(), "Arial");
    EXPECT_TRUE(view->isHeaderHidden());
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(TreeViewTest, ModelFollowsAddsRemovesRenamesAndClear)
{
    buildSample();
    expectMirrored(); // opens every list, so what follows goes through the change notifications

    nodes.Add(C1, TreeRelation::Previous, "davor");
    nodes.Add(C2, TreeRelation::Next, "danach");
    nodes.Add(F, TreeRelation::First, "erst");
    nodes.Add(Q, TreeRelation::Child, "unter Q");
    expectMirrored();

    C1->SetText("umbenannt");
    const QModelIndex renamed = view->indexOf(C1.get());
    EXPECT_EQ(renamed.data().toString(), "umbenannt");
    EXPECT_EQ(renamed.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage().pixelColor(8, 8),
              QColor(Qt::blue));

    ASSERT_TRUE(nodes.Remove(F)); // a subtree whose lists the view had opened
    expectMirrored();
    EXPECT_FALSE(view->indexOf(C2.get()).isValid());

    // New nodes may take the addresses and slots of the removed ones.
    const TreeNodePtr again = nodes.Add(P, TreeRelation::Child, "neu");
    nodes.Add(again, TreeRelation::Child, "neu innen");
    expectMirrored();

    nodes.Clear();
    EXPECT_EQ(view->itemModel()->rowCount(), 0);
    nodes.Add("nach dem Leeren");
    expectMirrored();
}

TEST_F(TreeViewTest, ListsNeverOpenedAreReadWhenFirstAsked)
{
    buildSample();
    // Nothing has asked for the children of Q yet.
    for (int i = 0; i < 5; ++i)
        nodes.Add(Q, TreeRelation::Child, "k" + std::to_string(i));
    nodes.Remove(Q->Child());
    expectMirrored();
}

TEST_F(TreeViewTest, SortedParentsKeepTheViewInOrder)
{
    buildSample();
    expectMirrored();
    F->SetSorted(true); // reorders the existing clips: "Clip eins", "Clip zwei"
    nodes.Add(F, TreeRelation::Child, "Aal");
    nodes.Add(F, TreeRelation::Child, "zebra");
    nodes.Add(F, TreeRelation::Child, "Mitte");
    expectMirrored();
    EXPECT_EQ(view->indexOf(F->Child().get()).data().toString(), "Aal");

    // A renamed node moves to its new place, and the selection goes with it.
    view->selectionModel()->setCurrentIndex(view->indexOf(C1.get()), QItemSelectionModel::ClearAndSelect);
    C1->SetText("zzz");
    expectMirrored();
    EXPECT_EQ(F->LastChild(), C1);
    EXPECT_EQ(view->selectionModel()->selectedRows().value(0), view->indexOf(C1.get()));
    EXPECT_EQ(nodes.SelectedItem(), C1);
}

TEST_F(TreeViewTest, SelectionFollowsBothWays)
{
    buildSample();
    nodes.SetSelectedItem(C2);
    ASSERT_EQ(view->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(view->selectionModel()->selectedRows().first(), view->indexOf(C2.get()));

    view->selectionModel()->setCurrentIndex(view->indexOf(Q.get()), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(nodes.SelectedItem(), Q);

    nodes.SetSelectedItem(nullptr);
    EXPECT_TRUE(view->selectionModel()->selectedRows().isEmpty());

    // Selecting a node inside a collapsed parent opens the way to it.
    P->SetExpanded(false);
    nodes.SetSelectedItem(C1);
    EXPECT_TRUE(P->Expanded());
    EXPECT_TRUE(view->isExpanded(view->indexOf(P.get())));
    EXPECT_TRUE(view->IsVisible(*C1));
}

TEST_F(TreeViewTest, RemovingTheSelectedNodeLeavesNoStaleSelection)
{
    buildSample();
    nodes.SetSelectedItem(C1);
    nodes.Remove(C1);
    const TreeNodePtr selected = nodes.SelectedItem();
    EXPECT_NE(selected, C1);
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    EXPECT_EQ(rows.isEmpty() ? nullptr : view->nodeAt(rows.first()), selected);
}

TEST_F(TreeViewTest, ClearAndRemoveLeaveNothingBehind)
{
    buildSample();
    expectMirrored();
    nodes.SetSelectedItem(C1);
    view->SetDropHighlight(C2);
    ASSERT_TRUE(nodes.Remove(F));
    EXPECT_EQ(view->DropHighlight(), nullptr);

    const TreeNodePtr deep = nodes.Add(nodes.Add(P, TreeRelation::Child, "neu"), TreeRelation::Child, "tief");
    deep->Parent()->SetExpanded(true);
    nodes.SetSelectedItem(deep);
    view->SetDropHighlight(deep);
    nodes.Clear();
    EXPECT_EQ(view->itemModel()->rowCount(), 0);
    EXPECT_EQ(view->DropHighlight(), nullptr);
    EXPECT_TRUE(view->selectionModel()->selectedRows().isEmpty());

    const TreeNodePtr fresh = nodes.Add("frisch");
    nodes.Add(fresh, TreeRelation::Child, "darunter");
    fresh->SetExpanded(true);
    expectMirrored();
}

// The window lists what the tree shows selected: whatever the view selects by itself is told.
TEST_F(TreeViewTest, SelectionTheViewMakesIsANodeClick)
{
    buildSample();
    nodes.SetSelectedItem(P);
    view->setFocus();
    QSignalSpy clicks(view.get(), &TreeViewWidget::nodeClicked);
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(nodes.SelectedItem(), F);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.first().first().value<TreeNodePtr>(), F);

    // Selecting from the program is not a click.
    nodes.SetSelectedItem(Q);
    EXPECT_EQ(clicks.size(), 1);

    // As the item view selects the row a drag that did not start ends on.
    view->selectionModel()->setCurrentIndex(view->indexOf(C2.get()),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(nodes.SelectedItem(), C2);
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks.last().first().value<TreeNodePtr>(), C2);
}

TEST_F(TreeViewTest, CopyKeyLeavesTheClipboardToTheWindow)
{
    buildSample();
    nodes.SetSelectedItem(C1);
    view->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("unverändert"));
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("unverändert"));
}

TEST_F(TreeViewTest, ExpandedFollowsBothWays)
{
    buildSample();
    const QModelIndex folder = view->indexOf(F.get());
    EXPECT_TRUE(view->isExpanded(folder));
    view->collapse(folder);
    EXPECT_FALSE(F->Expanded());
    F->SetExpanded(true);
    EXPECT_TRUE(view->isExpanded(folder));

    // Expanded set while the node had no children yet.
    Q->SetExpanded(true);
    const TreeNodePtr child = nodes.Add(Q, TreeRelation::Child, "kind");
    EXPECT_TRUE(view->isExpanded(view->indexOf(Q.get())));
    EXPECT_TRUE(view->IsVisible(*child));

    // What the tree's own walk sees as visible agrees with the view.
    EXPECT_EQ(tree.NextNode(F, true), C1);
    view->collapse(folder);
    EXPECT_EQ(tree.NextNode(F, true), Q);
}

TEST_F(TreeViewTest, HitTestTakesTheRowHitLabelOnlyTheText)
{
    buildSample();
    QApplication::processEvents();
    const QRect row = view->visualRect(view->indexOf(C1.get())); // starts after the indentation
    const int y = row.center().y();
    const int textX = row.left() + 30; // past the 16-pixel icon and its margins, inside "Clip eins"

    EXPECT_EQ(view->HitTest(textX, y), C1);
    EXPECT_EQ(view->HitTest(2, y), C1);             // indentation
    EXPECT_EQ(view->HitTest(row.left() + 4, y), C1); // icon
    EXPECT_TRUE(view->HitLabel(textX, y));
    EXPECT_FALSE(view->HitLabel(2, y));
    EXPECT_FALSE(view->HitLabel(row.left() + 4, y));
    EXPECT_FALSE(view->HitLabel(view->viewport()->width() - 2, y)); // beyond the end of the text

    const QRect last = view->visualRect(view->indexOf(Q.get()));
    EXPECT_EQ(view->HitTest(10, last.bottom() + 5), nullptr);
    EXPECT_FALSE(view->HitLabel(10, last.bottom() + 5));
    EXPECT_EQ(view->HitTest(-1, y), nullptr);
    EXPECT_EQ(tree.HitNodeText(view.get(), textX, y), true);
}

class TreeViewScrollTest : public TreeViewTest {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 100; ++i)
            rows.push_back(nodes.Add("Zeile " + std::to_string(i), "Clip"));
        QApplication::processEvents();
        rowHeight = view->visualRect(view->indexOf(rows[0].get())).height();
        ASSERT_GT(rowHeight, 0);
    }
    TreeNodePtr top() { return view->nodeAt(view->indexAt(QPoint(1, 1))); }

    std::vector<TreeNodePtr> rows;
    int rowHeight = 0;
};

TEST_F(TreeViewScrollTest, VisibleRowsAndScrolling)
{
    EXPECT_TRUE(view->IsVisible(*rows[0]));
    EXPECT_FALSE(view->IsVisible(*rows[90]));
    EXPECT_EQ(view->HeightPixels(), view->viewport()->height());

    view->SetFirstVisible(*rows[40]);
    EXPECT_EQ(top(), rows[40]);
    EXPECT_FALSE(view->IsVisible(*rows[39]));
    EXPECT_TRUE(view->IsVisible(*rows[40]));
    EXPECT_EQ(tree.FirstVisibleNode(), rows[40]);

    tree.ScrollDown();
    EXPECT_EQ(tree.FirstVisibleNode(), rows[41]);
    tree.ScrollUp();
    tree.ScrollUp();
    EXPECT_EQ(tree.FirstVisibleNode(), rows[39]);

    view->EnsureVisible(*rows[95]);
    EXPECT_TRUE(view->IsVisible(*rows[95]));
    EXPECT_FALSE(view->IsVisible(*rows[39]));
}

// Drag-over notifications near the edges scroll one line each, in the 90-twip zones (6 pixels).
struct DragScrollCase {
    const char* name;
    int y;     // pixels from the top of the viewport; negative: from the bottom
    int shift; // expected change of the first row
};

class TreeViewDragScroll : public TreeViewScrollTest, public ::testing::WithParamInterface<DragScrollCase> {};

TEST_P(TreeViewDragScroll, ScrollsInTheMarginsOnly)
{
    tree.AutoScroll = true;
    view->setTreeEx(&tree);
    view->SetFirstVisible(*rows[40]);
    const int height = view->viewport()->height();
    const int y = GetParam().y >= 0 ? GetParam().y : height + GetParam().y;
    QMimeData data;
    QDragMoveEvent move(QPoint(20, y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(QPoint(20, 60), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter); // from the middle: no scrolling yet
    ASSERT_EQ(tree.FirstVisibleNode(), rows[40]);
    QApplication::sendEvent(view->viewport(), &move);
    EXPECT_EQ(tree.FirstVisibleNode(), rows[static_cast<std::size_t>(40 + GetParam().shift)]);
}

INSTANTIATE_TEST_SUITE_P(Zones, TreeViewDragScroll,
                         ::testing::Values(DragScrollCase{"top", 2, -1}, DragScrollCase{"topEdgeOfZone", 5, -1},
                                           DragScrollCase{"belowTopZone", 7, 0}, DragScrollCase{"middle", 60, 0},
                                           DragScrollCase{"aboveBottomZone", -7, 0},
                                           DragScrollCase{"bottom", -2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeViewTest, DragOverHighlightsTheNodeUnderThePointer)
{
    buildSample();
    QApplication::processEvents();
    QSignalSpy over(view.get(), &TreeViewWidget::dragOver);
    QMimeData foreign; // anything is accepted here; the window refuses it at the drop
    foreign.setText("fremd");
    EXPECT_TRUE(dragTo(centreOf(C2), &foreign, Qt::ShiftModifier));
    EXPECT_EQ(view->DropHighlight(), C2);
    ASSERT_EQ(over.size(), 2); // enter and move
    EXPECT_EQ(over.last().at(0).toPoint(), centreOf(C2));
    EXPECT_EQ(over.last().at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);

    // The highlighted row is drawn as the one selected row.
    nodes.SetSelectedItem(Q);
    QImage shot(view->viewport()->size(), QImage::Format_ARGB32);
    view->viewport()->render(&shot);
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    const QRect hl = view->visualRect(view->indexOf(C2.get()));
    const QRect sel = view->visualRect(view->indexOf(Q.get()));
    EXPECT_EQ(shot.pixelColor(hl.right() - 2, hl.center().y()), highlight);
    EXPECT_NE(shot.pixelColor(sel.right() - 2, sel.center().y()), highlight);

    QDragLeaveEvent leave;
    QApplication::sendEvent(view->viewport(), &leave);
    EXPECT_EQ(view->DropHighlight(), nullptr);
}

TEST_F(TreeViewTest, DragPayloadNamesThisTreeAndTheNode)
{
    buildSample();
    std::unique_ptr<QMimeData> data(view->createDragData(*C2));
    const QByteArray bytes = data->data(kDragMimeType);
    ASSERT_EQ(bytes.size(), 8);
    platform::HWND window = 0;
    std::int32_t index = 0;
    ASSERT_TRUE(GetDragData(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), 8), window, index));
    EXPECT_EQ(window, view->Window());
    EXPECT_EQ(nodes.Item(index), C2);

    TreeViewWidget other;
    EXPECT_NE(other.Window(), 0u);
    EXPECT_NE(other.Window(), view->Window());
}

TEST_F(TreeViewTest, DropHandsTheDataToTheWindowAndReportsNoEffect)
{
    buildSample();
    QApplication::processEvents();
    std::unique_ptr<QMimeData> data(view->createDragData(*C1));
    QByteArray seen;
    QPoint seenAt;
    Qt::KeyboardModifiers seenShift;
    QObject::connect(view.get(), &TreeViewWidget::dropped, view.get(),
                     [&](const QMimeData* dropped, QPoint at, Qt::KeyboardModifiers shift) {
                         seen = dropped->data(kDragMimeType);
                         seenAt = at;
                         seenShift = shift;
                     });
    ASSERT_TRUE(dragTo(centreOf(F), data.get()));
    EXPECT_EQ(view->DropHighlight(), F);
    QDropEvent drop(centreOf(F), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(view->viewport(), &drop);

    EXPECT_EQ(seen, data->data(kDragMimeType));
    EXPECT_EQ(seenAt, centreOf(F));
    EXPECT_EQ(seenShift, Qt::ShiftModifier);
    EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction);
    EXPECT_EQ(view->DropHighlight(), nullptr);
    expectMirrored(); // the control itself moved nothing
}

TEST_F(TreeViewTest, RightPressLeavesTheSelectionToTheWindow)
{
    buildSample();
    QApplication::processEvents();
    nodes.SetSelectedItem(C1);
    std::vector<std::pair<Qt::MouseButton, TreeNodePtr>> presses; // button and selection at the signal
    QObject::connect(view.get(), &TreeViewWidget::mousePressed, view.get(),
                     [&](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
                         presses.emplace_back(button, nodes.SelectedItem());
                     });

    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, centreOf(Q));
    EXPECT_EQ(nodes.SelectedItem(), C1);

    QSignalSpy nodeClicks(view.get(), &TreeViewWidget::nodeClicked);
    QSignalSpy clicks(view.get(), &TreeViewWidget::clicked);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(C1)); // no deselect
    EXPECT_EQ(nodes.SelectedItem(), C1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(Q));
    EXPECT_EQ(nodes.SelectedItem(), Q);

    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses[0].first, Qt::RightButton);
    EXPECT_EQ(presses[2].second, C1); // the press is reported before the control selects
    ASSERT_EQ(nodeClicks.size(), 2);
    EXPECT_EQ(nodeClicks.at(1).first().value<TreeNodePtr>(), Q);
    EXPECT_EQ(clicks.size(), 2);
}

TEST_F(TreeViewTest, DoubleClickIsOneClickAndOneDoubleClick)
{
    buildSample();
    QApplication::processEvents();
    QSignalSpy presses(view.get(), &TreeViewWidget::mousePressed);
    QSignalSpy nodeClicks(view.get(), &TreeViewWidget::nodeClicked);
    QSignalSpy clicks(view.get(), &TreeViewWidget::clicked);
    QSignalSpy doubles(view.get(), &TreeViewWidget::doubleClicked);
    doubleClickAt(centreOf(C1));
    EXPECT_EQ(nodes.SelectedItem(), C1);
    EXPECT_EQ(presses.size(), 2);
    EXPECT_EQ(nodeClicks.size(), 1);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(doubles.size(), 1);

    // Outside the items Qt passes the second press on as a press of its own: still reported once.
    const QRect last = view->visualRect(view->indexOf(Q.get()));
    doubleClickAt(QPoint(20, last.bottom() + 20));
    EXPECT_EQ(presses.size(), 4);
    EXPECT_EQ(doubles.size(), 2);
    EXPECT_EQ(nodes.SelectedItem(), C1);
}

TEST_F(TreeViewTest, RefusedDragDoesNotDragTheSelectionAlong)
{
    buildSample();
    QApplication::processEvents();
    int asked = 0;
    view->setDragStartAllowed([&] {
        ++asked;
        return false;
    });
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(C1));
    QMouseEvent moveAway(QEvent::MouseMove, QPointF(centreOf(C1) + QPoint(0, 30)), QPointF(), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &moveAway);
    QMouseEvent moveOn(QEvent::MouseMove, QPointF(centreOf(Q)), QPointF(), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &moveOn);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(Q));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(nodes.SelectedItem(), C1);
}

TEST_F(TreeViewTest, KeysAreReportedAtThePressWithItsModifiers)
{
    buildSample();
    view->setFocus();
    std::vector<std::pair<int, Qt::KeyboardModifiers>> pressed;
    QObject::connect(view.get(), &TreeViewWidget::keyPressed, view.get(),
                     [&](int key, Qt::KeyboardModifiers shift) { pressed.emplace_back(key, shift); });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier);
    QApplication::sendEvent(view.get(), &press);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier, QString(), true);
    QApplication::sendEvent(view.get(), &repeat);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier); // Shift went up first
    QApplication::sendEvent(view.get(), &release);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].first, int(Qt::Key_F5));
    EXPECT_EQ(pressed[0].second, Qt::ShiftModifier);
}

TEST(TreeItemModelLifetime, CollectionMayGoBeforeTheView)
{
    TreeViewWidget view;
    {
        TreeNodes nodes;
        view.setNodes(&nodes);
        nodes.Add("a");
        EXPECT_EQ(view.itemModel()->rowCount(), 1);
    }
    EXPECT_EQ(view.itemModel()->rowCount(), 0);
    EXPECT_EQ(view.nodes(), nullptr);
}

} // namespace
