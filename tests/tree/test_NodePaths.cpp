// Where a node stands in its profile, found again in a tree built anew: clips by number, folders
// by name and rank among equally named siblings (a clip between them does not count).
#include <gtest/gtest.h>

#include <set>

#include "tree/NodePaths.h"
#include "tree/TreeNodes.h"
#include "tree/modProfile.h"

namespace {

struct Profile {
    TreeNodes nodes;
    TreeNodePtr root, firstA, secondA, clipInSecond, clipBetween;

    // extra: a clip "A" before the second folder "A" and one added first in it (the tree as
    // another machine changed it)
    explicit Profile(bool extra = false)
    {
        root = nodes.Add("P", std::string(kImageProfile));
        root->Tag = "P&0&/p/&0&";
        firstA = Add(root, "A", "S&");
        clipBetween = Add(root, "A", BuildClipTag(7, 1, "", "")); // a clip named like the folders
        if (extra) Add(root, "A", BuildClipTag(8, 1, "", ""));
        secondA = Add(root, "A", "S&");
        if (extra) Add(secondA, "neu", BuildClipTag(9, 1, "", ""));
        clipInSecond = Add(secondA, "eins", BuildClipTag(3, 1, "", ""));
    }
    TreeNodePtr Add(const TreeNodePtr& parent, const std::string& text, const std::string& tag)
    {
        TreeNodePtr node = nodes.Add(parent, TreeRelation::Child, text);
        node->Tag = tag;
        return node;
    }
};

TEST(NodePaths, EveryNodeIsFoundUnderItsOwnPath)
{
    Profile profile;
    const auto byPath = NodesByPath(profile.root);
    std::set<std::string> paths;
    for (const TreeNodePtr& node : {profile.root, profile.firstA, profile.secondA, profile.clipInSecond,
                                    profile.clipBetween}) {
        const std::string path = NodePath(node);
        EXPECT_TRUE(paths.insert(path).second) << "two nodes share the path of " << node->Text();
        ASSERT_TRUE(byPath.count(path)) << node->Text();
        EXPECT_EQ(byPath.at(path), node) << node->Text();
    }
    EXPECT_EQ(byPath.size(), paths.size());
}

TEST(NodePaths, FindTheSamePlaceInATreeBuiltAnew)
{
    Profile before;
    Profile after(true);
    const auto byPath = NodesByPath(after.root);
    EXPECT_EQ(byPath.at(NodePath(before.secondA)), after.secondA);
    EXPECT_EQ(byPath.at(NodePath(before.clipInSecond)), after.clipInSecond) << "a clip is found by its number";
    EXPECT_EQ(byPath.at(NodePath(before.clipBetween)), after.clipBetween);
    EXPECT_EQ(ParentPath(NodePath(before.clipInSecond)), NodePath(before.secondA));
    EXPECT_EQ(ParentPath(""), "");
}

} // namespace
