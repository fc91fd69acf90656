#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/TestDesktop.h"
#include "tree/CTreeViewEx.h"
#include "TreeFixture.h"

namespace {

TEST(CTreeViewEx, UnboundTreeGivesEmptyResults)
{
    testing_support::TestDesktop desktop;
    CTreeViewEx tv;
    EXPECT_TRUE(tv.AutoScroll);
    EXPECT_FLOAT_EQ(tv.ScrollMargin, 90.0f);
    EXPECT_EQ(tv.SavedOffset, 0);
    EXPECT_EQ(tv.LastSaved, "");
    EXPECT_EQ(tv.TreeData.Count, 0);
    EXPECT_EQ(tv.SearchForTag("S&"), nullptr);
    EXPECT_EQ(tv.FirstNode(), nullptr);
    EXPECT_EQ(tv.FirstVisibleNode(), nullptr);
    EXPECT_FALSE(tv.BuildTreeData(nullptr));
    EXPECT_EQ(tv.BuildSubTreeFromData(nullptr), nullptr);
    EXPECT_EQ(tv.ForAllNodes(nullptr, true, 1), 0);
    tv.ScrollDown();
    tv.ExpandAllNodes();
    EXPECT_TRUE(desktop.shown.empty());
}

TEST(CTreeViewEx, DepthRootsAndSearch)
{
    SampleTree t;
    EXPECT_EQ(t.tv.NodeDepth(t.P), 1);
    EXPECT_EQ(t.tv.NodeDepth(t.A), 2);
    EXPECT_EQ(t.tv.NodeDepth(t.x), 4);
    EXPECT_EQ(t.tv.NodeDepth(nullptr), 0);
    EXPECT_EQ(t.tv.NodeRoot(t.x), t.P);
    EXPECT_EQ(t.tv.NodeRoot(t.Q), t.Q);
    EXPECT_EQ(t.tv.NodeRoot(nullptr), nullptr);
    EXPECT_EQ(t.tv.FirstNode(), t.P);
    EXPECT_EQ(t.tv.SearchForTag("S&inner"), t.A1);
    EXPECT_EQ(t.tv.SearchForTag("S&"), t.A); // the first in collection order
    EXPECT_EQ(t.tv.SearchForTag("s&inner"), nullptr);
    EXPECT_EQ(t.tv.SubNodeCount(t.P), 7);
    EXPECT_EQ(t.tv.SubNodeCount(t.A), 4);
    EXPECT_EQ(t.tv.SubNodeCount(t.x), 0);
    EXPECT_EQ(t.tv.SubNodeCount(nullptr), 0);
}

TEST(CTreeViewEx, PreOrderWalksBothWays)
{
    SampleTree t;
    const std::vector<TreeNodePtr> order{t.P, t.A, t.a1, t.a2, t.A1, t.x, t.B, t.b1, t.Q, t.q1};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_EQ(t.tv.NextNode(order[i], false), order[i + 1]) << i;
        EXPECT_EQ(t.tv.PreviousNode(order[i + 1], false), order[i]) << i;
        EXPECT_EQ(t.tv.GetSubNodeOffset(t.P, order[i]), static_cast<std::int32_t>(i));
        EXPECT_EQ(t.tv.SeekForward(t.P, static_cast<std::int32_t>(i)), order[i]);
    }
    EXPECT_EQ(t.tv.NextNode(t.q1, false), nullptr);
    EXPECT_EQ(t.tv.PreviousNode(t.P, false), nullptr);
    EXPECT_EQ(t.tv.LastSubNode(t.P, false), t.b1);
    EXPECT_EQ(t.tv.LastSubNode(t.x, false), nullptr);
    EXPECT_EQ(t.tv.GetSubNodeOffset(t.x, t.x), 0);
    EXPECT_EQ(t.tv.GetSubNodeOffset(t.x, t.A), -1);
    EXPECT_EQ(t.tv.GetSubNodeOffset(nullptr, t.A), -1);
    EXPECT_EQ(t.tv.SeekForward(t.x, -1), t.x);
    EXPECT_EQ(t.tv.SeekForward(t.x, 0), t.x);
    EXPECT_EQ(t.tv.SeekForward(t.x, 5), nullptr);
}

TEST(CTreeViewEx, VisibleOnlySkipsCollapsedChildren)
{
    SampleTree t;
    t.P->SetExpanded(true);
    t.B->SetExpanded(true);
    // A is collapsed.
    EXPECT_EQ(t.tv.NextNode(t.A, true), t.B);
    EXPECT_EQ(t.tv.NextNode(t.B, true), t.b1);
    EXPECT_EQ(t.tv.NextNode(t.A, false), t.a1);
    EXPECT_EQ(t.tv.PreviousNode(t.B, true), t.A);
    EXPECT_EQ(t.tv.PreviousNode(t.A, true), t.P);
    EXPECT_EQ(t.tv.LastSubNode(t.P, true), t.b1);
    EXPECT_EQ(t.tv.LastSubNode(t.A, true), nullptr);
    EXPECT_EQ(t.tv.PreviousNode(t.Q, true), t.b1);
}

TEST(CTreeViewEx, ExpandCollapseAndSortEveryNode)
{
    SampleTree t;
    t.tv.ExpandAllNodes();
    EXPECT_TRUE(t.P->Expanded());
    EXPECT_TRUE(t.A1->Expanded());
    EXPECT_FALSE(t.x->Expanded()); // no children
    t.tv.MaxNodeDepth(2);
    EXPECT_FALSE(t.A->Expanded());
    EXPECT_FALSE(t.B->Expanded());
    EXPECT_TRUE(t.A1->Expanded());
    EXPECT_TRUE(t.P->Expanded());
    t.tv.MaxNodeDepth(0); // nothing selected: nothing happens
    EXPECT_TRUE(t.P->Expanded());
    t.nodes.SetSelectedItem(t.a1);
    t.tv.MaxNodeDepth(0);
    EXPECT_FALSE(t.A1->Expanded()); // the selected clip's depth, 3
    EXPECT_TRUE(t.P->Expanded());

    t.a1->SetText("zz");
    t.Q->SetText("Alpha");
    t.tv.SortAllNodes();
    EXPECT_EQ(Shape(t.nodes), "Alpha .q1 P .A ..A1 ...x ..a2 ..zz .B ..b1");
    EXPECT_TRUE(t.x->Sorted());
}

TEST(CTreeViewEx, DropRulesAndSubNodes)
{
    SampleTree t;
    EXPECT_TRUE(t.tv.IsSubNode(t.x, t.A));
    EXPECT_TRUE(t.tv.IsSubNode(t.A, t.A));
    EXPECT_FALSE(t.tv.IsSubNode(t.A, t.x));
    EXPECT_FALSE(t.tv.IsSubNode(nullptr, t.A));
    // A folder onto its own grandchild.
    EXPECT_FALSE(t.tv.DropAllowed(t.A, t.x, true));
    EXPECT_TRUE(t.tv.DropAllowed(t.A, t.x, false));
    EXPECT_FALSE(t.tv.DropAllowed(t.A, t.A, false));
    EXPECT_FALSE(t.tv.DropAllowed(nullptr, t.A, false));
    EXPECT_TRUE(t.tv.DropAllowed(t.x, t.A, true));
    EXPECT_TRUE(t.tv.DropAllowed(t.x, nullptr, true));
}

TEST(CTreeViewEx, RecordFieldsAreNotImplemented)
{
    testing_support::TestDesktop desktop;
    SampleTree t;
    EXPECT_FALSE(t.tv.SaveToRecordField(t.A));
    EXPECT_FALSE(t.tv.LoadFromRecordField(t.A));
    EXPECT_EQ(desktop.texts(), (std::vector<std::string>{"Noch nicht implementiert", "Noch nicht implementiert"}));
}

TEST(CTreeViewEx, ScrollingAndDragOverZones)
{
    SampleTree t;
    t.tv.ExpandAllNodes();
    FakeView view(t.nodes, 4); // 10 rows shown, 4 at a time, 64 pixels = 960 twips high
    t.tv.Init(&t.nodes, &view);
    view.top = 3;
    EXPECT_EQ(t.tv.FirstVisibleNode(), t.a2);
    t.tv.ScrollDown();
    EXPECT_EQ(t.tv.FirstVisibleNode(), t.A1);
    t.tv.ScrollUp();
    t.tv.ScrollUp();
    EXPECT_EQ(t.tv.FirstVisibleNode(), t.a1);

    t.tv.DragOver(89.0f); // top zone
    EXPECT_EQ(view.top, 1);
    t.tv.DragOver(90.0f); // between the zones
    t.tv.DragOver(870.0f);
    EXPECT_EQ(view.top, 1);
    t.tv.DragOver(871.0f); // bottom zone
    EXPECT_EQ(view.top, 2);
    t.tv.AutoScroll = false;
    t.tv.DragOver(0.0f);
    EXPECT_EQ(view.top, 2);

    view.top = 0;
    t.tv.ScrollUp(); // nothing above the first row
    EXPECT_EQ(view.top, 0);

    EXPECT_TRUE(t.tv.HitNodeText(&view, 50, 5));
    EXPECT_FALSE(t.tv.HitNodeText(&view, 10, 5));
    EXPECT_FALSE(t.tv.HitNodeText(nullptr, 50, 5));
}

// Records the copy events and can cancel at a given source.
class Recorder final : public TreeViewExEvents {
public:
    void BeforeNodeCopy(const TreeNodePtr& newParent, const TreeNodePtr& source, bool flag, bool& cancel) override
    {
        log.push_back("before " + (newParent ? newParent->Text() : std::string("-")) + " " + source->Text() +
                      (flag ? " f" : ""));
        cancel = source == cancelAt;
    }
    void AfterNodeCopy(const TreeNodePtr& newNode, const TreeNodePtr& source, bool flag) override
    {
        log.push_back("after " + newNode->Text() + " " + source->Text() + (flag ? " f" : ""));
        EXPECT_EQ(newNode->Tag, source->Tag);
        newNode->Tag += "#";
    }
    void DoAction(std::int16_t action, const TreeNodePtr& node, bool& cancel) override
    {
        visited.push_back(node->Text());
        EXPECT_EQ(action, 1);
        cancel = node == cancelAt;
    }
    std::vector<std::string> log;
    std::vector<std::string> visited;
    TreeNodePtr cancelAt;
};

TEST(CopyNode, CopiesTheSubtreeBeforeTheTargetWithEvents)
{
    SampleTree t;
    Recorder events;
    t.tv.Init(&t.nodes);
    t.tv.SetEvents(&events);
    t.A->SetExpanded(true);
    t.A->SelectedImage = "Sel";
    t.A->ExpandedImage = "Exp";
    const TreeNodePtr copy = t.tv.CopyNode(t.q1, t.A, false, true, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Shape(t.nodes), "P .A ..a1 ..a2 ..A1 ...x .B ..b1 Q .A ..a1 ..a2 ..A1 ...x .q1");
    EXPECT_EQ(copy->Next(), t.q1);
    EXPECT_TRUE(copy->Expanded());
    EXPECT_EQ(copy->SelectedImage, TreeVariant("Sel"));
    EXPECT_TRUE(copy->ExpandedImage.isEmpty()); // not copied
    EXPECT_TRUE(copy->Image().isKey("Structure"));
    EXPECT_EQ(copy->Tag, "S&#");
    EXPECT_EQ(events.log, (std::vector<std::string>{"before Q A f", "after A A f", "before A a1 f", "after a1 a1 f",
                                                    "before A a2 f", "after a2 a2 f", "before A A1 f",
                                                    "after A1 A1 f", "before A1 x f", "after x x f"}));
    EXPECT_EQ(t.A->Tag, "S&"); // the source is untouched
}

TEST(CopyNode, AsChildWithoutSubNodesAndAtTheTopLevel)
{
    SampleTree t;
    const TreeNodePtr one = t.tv.CopyNode(t.B, t.A, true, false, false);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Parent(), t.B);
    EXPECT_EQ(one->Children(), 0);
    EXPECT_EQ(t.B->LastChild(), one);
    const TreeNodePtr top = t.tv.CopyNode(nullptr, t.Q, false, true, false);
    EXPECT_EQ(t.nodes.LastRoot(), top);
    EXPECT_EQ(top->Child()->Text(), "q1");
    EXPECT_EQ(t.tv.CopyNode(t.A, nullptr, true, true, false), nullptr);
}

TEST(CopyNode, IntoItsOwnSubtreeCopiesTheSubtreeOnce)
{
    SampleTree t;
    const TreeNodePtr copy = t.tv.CopyNode(t.A1, t.A, true, true, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Shape(t.nodes), "P .A ..a1 ..a2 ..A1 ...x ...A ....a1 ....a2 ....A1 .....x .B ..b1 Q .q1");
}

TEST(CopyNode, CancelInTheMiddleKeepsTheCopiesMade)
{
    SampleTree t;
    Recorder events;
    events.cancelAt = t.A1;
    t.tv.SetEvents(&events);
    EXPECT_EQ(t.tv.CopyNode(t.B, t.A, true, true, false), nullptr);
    EXPECT_EQ(Shape(t.nodes), "P .A ..a1 ..a2 ..A1 ...x .B ..b1 ..A ...a1 ...a2 Q .q1");
    events.cancelAt = t.A;
    const std::int32_t before = t.nodes.Count();
    EXPECT_EQ(t.tv.CopyNode(t.B, t.A, true, true, false), nullptr);
    EXPECT_EQ(t.nodes.Count(), before);
}

TEST(ForAllNodes, VisitsSubtreesOrTheWholeTree)
{
    SampleTree t;
    Recorder events;
    t.tv.SetEvents(&events);
    EXPECT_EQ(t.tv.ForAllNodes(t.A, true, 1), 5);
    EXPECT_EQ(events.visited, (std::vector<std::string>{"A", "a1", "a2", "A1", "x"}));
    events.visited.clear();
    EXPECT_EQ(t.tv.ForAllNodes(t.A, false, 1), 1);
    EXPECT_EQ(t.tv.ForAllNodes(nullptr, true, 1), 10);
    events.cancelAt = t.A1;
    EXPECT_EQ(t.tv.ForAllNodes(t.A, true, 1), 3);
    events.cancelAt = t.A;
    EXPECT_EQ(t.tv.ForAllNodes(t.A, true, 1), 0);
    TreeNodes empty;
    CTreeViewEx other;
    other.Init(&empty);
    EXPECT_EQ(other.ForAllNodes(nullptr, true, 1), 0);
}

} // namespace
