#include <gtest/gtest.h>

#include "tree/TreeNodes.h"
#include "TreeFixture.h"

namespace {

struct RelationCase {
    TreeRelation relation;
    const char* shape;
};

class TreeNodesRelation : public ::testing::TestWithParam<RelationCase> {};

TEST_P(TreeNodesRelation, AddsRelativeToTheMiddleChild)
{
    TreeNodes nodes;
    const TreeNodePtr root = nodes.Add("R");
    nodes.Add(root, TreeRelation::Child, "a");
    const TreeNodePtr b = nodes.Add(root, TreeRelation::Child, "b");
    nodes.Add(root, TreeRelation::Child, "c");
    nodes.Add(b, GetParam().relation, "n");
    EXPECT_EQ(Shape(nodes), GetParam().shape);
    EXPECT_EQ(root->Children(), GetParam().relation == TreeRelation::Child ? 3 : 4);
}

INSTANTIATE_TEST_SUITE_P(All, TreeNodesRelation,
                         ::testing::Values(RelationCase{TreeRelation::First, "R .n .a .b .c"},
                                           RelationCase{TreeRelation::Last, "R .a .b .c .n"},
                                           RelationCase{TreeRelation::Next, "R .a .b .n .c"},
                                           RelationCase{TreeRelation::Previous, "R .a .n .b .c"},
                                           RelationCase{TreeRelation::Child, "R .a .b ..n .c"}));

TEST(TreeNodes, LinksAndTopLevel)
{
    SampleTree t;
    EXPECT_EQ(t.nodes.Count(), 10);
    EXPECT_EQ(t.nodes.Root(), t.P);
    EXPECT_EQ(t.nodes.LastRoot(), t.Q);
    EXPECT_EQ(t.P->Next(), t.Q);
    EXPECT_EQ(t.Q->Previous(), t.P);
    EXPECT_EQ(t.a2->Parent(), t.A);
    EXPECT_EQ(t.A->Child(), t.a1);
    EXPECT_EQ(t.a1->LastSibling(), t.A1);
    EXPECT_EQ(t.A1->FirstSibling(), t.a1);
    EXPECT_EQ(t.x->Depth(), 4);
    EXPECT_EQ(t.P->Depth(), 1);
    EXPECT_EQ(t.nodes.Item(t.x->Index()), t.x);
}

TEST(TreeNodes, RemoveTakesTheSubtreeAndDetachesHandles)
{
    SampleTree t;
    t.nodes.SetSelectedItem(t.x);
    const std::int32_t indexOfB = t.B->Index();
    ASSERT_TRUE(t.nodes.Remove(t.A));
    EXPECT_EQ(Shape(t.nodes), "P .B ..b1 Q .q1");
    EXPECT_EQ(t.nodes.Count(), 5);
    EXPECT_EQ(t.P->Children(), 1);
    EXPECT_EQ(t.nodes.SelectedItem(), nullptr);
    // Handles of removed nodes stay usable but belong to nothing.
    EXPECT_FALSE(t.x->InTree());
    EXPECT_EQ(t.x->Parent(), nullptr);
    EXPECT_EQ(t.x->Index(), 0);
    EXPECT_FALSE(t.nodes.Remove(t.x));
    EXPECT_EQ(t.nodes.Add(t.x, TreeRelation::Child, "y"), nullptr);
    // Other indexes do not move; freed ones are handed out again.
    EXPECT_EQ(t.B->Index(), indexOfB);
    const TreeNodePtr fresh = t.nodes.Add(t.B, TreeRelation::Child, "new");
    EXPECT_LE(fresh->Index(), 10);
    EXPECT_EQ(t.nodes.Item(fresh->Index()), fresh);
}

TEST(TreeNodes, ClearDetachesEverything)
{
    SampleTree t;
    t.nodes.Clear();
    EXPECT_EQ(t.nodes.Count(), 0);
    EXPECT_EQ(t.nodes.Root(), nullptr);
    EXPECT_FALSE(t.P->InTree());
    EXPECT_EQ(t.P->Child(), nullptr);
    EXPECT_EQ(t.nodes.Add("again")->Index(), 1);
}

TEST(TreeNodes, SortedParentKeepsChildrenInCaseInsensitiveOrder)
{
    TreeNodes nodes;
    const TreeNodePtr root = nodes.Add("R");
    for (const char* text : {"delta", "Bravo", "alpha", "Charlie"})
        nodes.Add(root, TreeRelation::Child, text);
    root->SetSorted(true);
    EXPECT_EQ(Shape(nodes), "R .alpha .Bravo .Charlie .delta");
    // New children and renamed ones take their place, whatever relation was asked for.
    nodes.Add(root->Child(), TreeRelation::First, "beta");
    EXPECT_EQ(Shape(nodes), "R .alpha .beta .Bravo .Charlie .delta");
    root->Child()->SetText("Echo");
    EXPECT_EQ(Shape(nodes), "R .beta .Bravo .Charlie .delta .Echo");
    EXPECT_EQ(root->Child()->Previous(), nullptr);
    EXPECT_EQ(root->LastChild()->Text(), "Echo");
    EXPECT_EQ(root->Children(), 5);
    // Umlauts fold with their capitals.
    EXPECT_EQ(CompareNodeTexts("Äpfel", "äpfel"), 0);
}

TEST(TreeNodes, SortedTopLevel)
{
    TreeNodes nodes;
    nodes.Add("z");
    nodes.Add("m");
    nodes.SetSorted(true);
    nodes.Add("a");
    EXPECT_EQ(Shape(nodes), "a m z");
}

} // namespace

namespace {

class ListenerLog final : public TreeNodesListener {
public:
    void NodeAdded(const TreeNode& node) override
    {
        // Already linked when told.
        log.push_back("add " + node.Text() + (node.parentRaw() ? " in " + node.parentRaw()->Text() : ""));
    }
    void NodeRemoving(const TreeNode& node) override
    {
        // Still linked when told.
        log.push_back("remove " + node.Text() + (node.InTree() ? "" : " detached"));
    }
    void NodeChanged(const TreeNode& node) override { log.push_back("change " + node.Text()); }
    void ChildrenReordered(const TreeNode* parent) override
    {
        log.push_back("reorder " + (parent ? parent->Text() : std::string("top")));
    }
    void Cleared() override { log.push_back("clear"); }
    void SelectionChanged() override { log.push_back("select"); }
    void CollectionDestroyed() override { log.push_back("destroyed"); }
    std::vector<std::string> log;
};

TEST(TreeNodes, ListenerHearsEveryChange)
{
    ListenerLog listener;
    {
        TreeNodes nodes;
        nodes.SetListener(&listener);
        const TreeNodePtr root = nodes.Add("R");
        const TreeNodePtr b = nodes.Add(root, TreeRelation::Child, "b");
        nodes.Add(root, TreeRelation::Child, "a");
        b->SetImage("Clip");
        b->SetImage("Clip"); // unchanged: no word
        root->SetExpanded(true);
        root->SetSorted(true);
        nodes.SetSelectedItem(b);
        nodes.SetSelectedItem(b);
        nodes.Remove(b);
        nodes.Clear();
    }
    EXPECT_EQ(listener.log, (std::vector<std::string>{"add R", "add b in R", "add a in R", "change b", "change R",
                                                      "reorder R", "select", "remove b", "clear", "destroyed"}));
}

} // namespace
