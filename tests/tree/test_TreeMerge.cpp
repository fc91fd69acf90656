// Another version of a profile's tree merged into the tree shown: no clip of either is lost, a
// clip deleted here stays deleted, a clip deleted there goes once its file is gone, and a conflict
// copy adds only clips whose files exist.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/TestDesktop.h"
#include "tree/CTreeViewEx.h"
#include "tree/TreeMerge.h"
#include "tree/modProfile.h"

namespace {

class TreeMergeTest : public ::testing::Test {
protected:
    // A profile "P" in the directory: counter, then nodes given as "depth name" with a clip's
    // number after a '#' ("2 Text#7"), the rest folders.
    TreeNodePtr Build(TreeNodes& into, std::int32_t counter, const std::vector<std::string>& lines)
    {
        const TreeNodePtr profile = into.Add("P", kImageProfile);
        profile->Tag = BuildProfileTag(counter, dir.str(), false, "");
        std::vector<TreeNodePtr> parents{profile};
        for (const std::string& line : lines) {
            const std::size_t depth = static_cast<std::size_t>(line[0] - '0');
            const std::string rest = line.substr(2);
            const std::size_t hash = rest.find('#');
            parents.resize(depth);
            const bool clip = hash != std::string::npos;
            const TreeNodePtr node = into.Add(parents.back(), TreeRelation::Child, rest.substr(0, hash),
                                              clip ? kImageClip : kImageStructure);
            node->Tag = clip ? BuildClipTag(std::stoi(rest.substr(hash + 1)), 1, "01.02.2024 10:20:30", "")
                             : "S&";
            parents.push_back(node);
        }
        return profile;
    }
    TreeData RecordsOf(const std::vector<std::string>& lines, std::int32_t counter = 0)
    {
        TreeNodes other;
        CTreeViewEx tree;
        tree.Init(&other);
        tree.BuildTreeData(Build(other, counter, lines));
        return tree.TreeData;
    }
    // The profile's subtree in the same form as Build takes it.
    static std::vector<std::string> Shape(const TreeNodePtr& profile)
    {
        std::vector<std::string> lines;
        const auto walk = [&](auto&& self, const TreeNodePtr& parent, int depth) -> void {
            for (TreeNodePtr n = parent->Child(); n; n = n->Next()) {
                std::string line = std::to_string(depth) + " " + n->Text();
                if (IsClipNode(n))
                    line += "#" + std::to_string(ClipNumberOf(n->Tag));
                lines.push_back(line);
                self(self, n, depth + 1);
            }
        };
        walk(walk, profile, 1);
        return lines;
    }
    static std::int32_t Counter(const TreeNodePtr& profile)
    {
        std::int32_t counter = 0;
        std::string directory, info;
        bool free = false;
        ParseProfileTag(profile->Tag, counter, directory, free, info);
        return counter;
    }
    void ClipFiles(std::initializer_list<int> numbers)
    {
        for (const int n : numbers)
            dir.write("C" + std::to_string(n) + ".zvc", "clip");
    }

    testing_support::TestDesktop desktop;
    testing_support::TempDir dir;
    TreeNodes nodes;
};

// Both sides captured since the file was seen ({1, 2}): each keeps its own and gets the other's,
// in the folder of the same path (made here), after the clip it follows there.
TEST_F(TreeMergeTest, ClipsOfBothSidesAreKeptInTheirFolders)
{
    ClipFiles({1, 2, 3, 4, 5});
    const TreeNodePtr profile = Build(nodes, 4, {"1 Work", "2 a#1", "2 mine#4", "1 b#2"});
    const TreeData disk = RecordsOf({"1 Work", "2 a#1", "2 theirs#3", "1 b#2", "1 New", "2 Deep", "3 far#5"}, 5);
    const std::set<std::int32_t> seen{1, 2};

    const TreeMergeResult result = MergeTreeInto(nodes, profile, disk, {&seen, false});

    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(result.removed, 0);
    EXPECT_EQ(Shape(profile), (std::vector<std::string>{"1 Work", "2 a#1", "2 theirs#3", "2 mine#4", "1 b#2",
                                                         "1 New", "2 Deep", "3 far#5"}));
    EXPECT_EQ(Counter(profile), 5);
    EXPECT_TRUE(desktop.shown.empty());
}

// The first clip of a folder there goes first here too; one after a clip this tree lacks, last.
TEST_F(TreeMergeTest, PlacesClipsFirstOrLastWhereTheyHaveNoNeighbourHere)
{
    const TreeNodePtr profile = Build(nodes, 2, {"1 x#1", "1 y#2"});
    const std::set<std::int32_t> seen{1, 2};
    MergeTreeInto(nodes, profile, RecordsOf({"1 top#9", "1 x#1", "1 y#2"}), {&seen, false});
    EXPECT_EQ(Shape(profile), (std::vector<std::string>{"1 top#9", "1 x#1", "1 y#2"}));
    EXPECT_EQ(Counter(profile), 9);
}

// Deleted here since the file was seen: not taken back from the other version. Deleted there:
// goes here only when its file is gone, else it is kept (keeping wins over deleting).
TEST_F(TreeMergeTest, DeletionsOfEitherSideHoldOnlyWhereTheyAreKnown)
{
    ClipFiles({1, 3});
    const TreeNodePtr profile = Build(nodes, 4, {"1 kept#1", "1 goneThere#2", "1 fileStays#3"});
    const std::set<std::int32_t> seen{1, 2, 3, 4};
    const TreeData disk = RecordsOf({"1 kept#1", "1 deletedHere#4"}, 4);

    const TreeMergeResult result = MergeTreeInto(nodes, profile, disk, {&seen, false});

    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(result.removed, 1);
    EXPECT_EQ(Shape(profile), (std::vector<std::string>{"1 kept#1", "1 fileStays#3"}));
}

// A sync engine's conflict copy: its clips whose files exist, once; nothing here deleted, even a
// clip the copy lacks; the counter never goes down.
TEST_F(TreeMergeTest, ConflictCopyAddsOnlyClipsWithFilesAndDeletesNothing)
{
    ClipFiles({1, 6});
    const TreeNodePtr profile = Build(nodes, 8, {"1 a#1", "1 only here#8"});
    const TreeData copy = RecordsOf({"1 a#1", "1 F", "2 copied#6", "2 no file#7"}, 7);

    TreeMergeRules rules;
    rules.onlyExistingFiles = true;
    const TreeMergeResult first = MergeTreeInto(nodes, profile, copy, rules);
    const TreeMergeResult again = MergeTreeInto(nodes, profile, copy, rules);

    EXPECT_EQ(first.added, 1);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(Shape(profile), (std::vector<std::string>{"1 a#1", "1 only here#8", "1 F", "2 copied#6"}));
    EXPECT_EQ(Counter(profile), 8);
}

// A damaged version (a depth jump) adds what stands before the damage, nothing after, and
// deletes nothing: a clip it lacks may stand in the part it lost.
TEST_F(TreeMergeTest, StopsAtADepthJump)
{
    const TreeNodePtr profile = Build(nodes, 1, {"1 a#1"});
    TreeData disk = RecordsOf({"1 b#2", "1 c#3"});
    disk.Records[3].Depth = 3;
    const std::set<std::int32_t> seen{1};
    MergeTreeInto(nodes, profile, disk, {&seen, false});
    EXPECT_EQ(Shape(profile), (std::vector<std::string>{"1 b#2", "1 a#1"}));
}

} // namespace
