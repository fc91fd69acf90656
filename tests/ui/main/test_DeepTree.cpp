// A profile as deep as the tree file can say: it starts, stays usable and is saved as it was,
// although the view cannot lay out every level.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <fstream>
#include <iterator>
#include <string>

#include "ui/MainWindowFixture.h"
#include "tree/modProfile.h"
#include "ui/widgets/TreeItemModel.h"
#include "ui/widgets/TreeViewWidget.h"

using testing_support::MainWindowFixture;

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DeepTreeTest : public MainWindowFixture {
protected:
    // A profile whose tree file holds `folders` folders, each inside the previous one, every
    // node marked expanded; written record by record, as the format allows.
    void MakeChain(int folders)
    {
        directory = ProfileDirectory("Tief");
        TreeData data;
        data.Count = folders + 1;
        data.Records.resize(static_cast<std::size_t>(folders) + 2);
        TreeNodeRecord& root = data.Records[1];
        root.Tag = BuildProfileTag(1, directory, false, "");
        root.Text = "Tief";
        root.Image = kImageProfile;
        root.Expanded = true;
        for (int i = 1; i <= folders; ++i) {
            TreeNodeRecord& r = data.Records[static_cast<std::size_t>(i) + 1];
            r.Tag = "S&";
            r.Text = "Ebene " + std::to_string(i);
            r.Depth = static_cast<std::int16_t>(i);
            r.Image = kImageStructure;
            // The innermost folder has no children: what it says about itself is kept all the same.
            r.Expanded = true;
        }
        std::string bytes;
        TreeFileError error;
        ASSERT_TRUE(EncodeTreeData(data, bytes, error)) << error.description;
        std::ofstream(directory + kTreeFileName, std::ios::binary) << bytes;
        fileBefore = bytes;
        gProfiles.Add("Tief", directory, false, nullptr);
    }

    std::string directory, fileBefore;
};

TEST_F(DeepTreeTest, DeepestTreeTheFileAllowsStartsSaysSoOnceAndIsSavedUnchanged)
{
    constexpr int kFolders = 29999;
    MakeChain(kFolders);
    frmMain& w = ShownWindow();
    QCoreApplication::processEvents();
    w.tvTreeView->viewport()->repaint(); // lays the rows out now

    ASSERT_EQ(w.Nodes().Count(), kFolders + 1);
    constexpr int kShown = TreeViewWidget::kMaxExpandedDepth;
    EXPECT_EQ(w.StatusText(1).toStdString(),
              "Der Baum ist tiefer als die Anzeige: Ordner unterhalb der Ebene " + std::to_string(kShown) +
                  " werden zugeklappt gezeigt.");

    // Open in the view down to the bound, closed below it; every node keeps its own mark.
    TreeNodePtr node = w.Nodes().Root();
    TreeNodePtr atBound, belowBound;
    for (; node; node = node->Child()) {
        ASSERT_TRUE(node->Expanded()) << "level " << node->Depth();
        if (node->Depth() == kShown)
            atBound = node;
        if (node->Depth() == kShown + 1)
            belowBound = node;
    }
    ASSERT_TRUE(atBound && belowBound);
    EXPECT_TRUE(w.tvTreeView->isExpanded(w.tvTreeView->indexOf(atBound.get())));
    EXPECT_FALSE(w.tvTreeView->isExpanded(w.tvTreeView->indexOf(belowBound.get())));

    // Opening below the bound by hand, or showing a node far below it, does not break the view
    // or change what is saved.
    w.tvTreeView->expand(w.tvTreeView->indexOf(belowBound.get()));
    EXPECT_FALSE(w.tvTreeView->isExpanded(w.tvTreeView->indexOf(belowBound.get())));
    EXPECT_TRUE(belowBound->Expanded());
    TreeNodePtr deepest = w.Nodes().Root();
    while (deepest->Child())
        deepest = deepest->Child();
    w.Nodes().SetSelectedItem(deepest);
    w.tvTreeView->viewport()->repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.tvTreeView->isExpanded(w.tvTreeView->indexOf(atBound.get())));

    // "*" opens everything below the selected node, as far as the view can.
    w.Nodes().SetSelectedItem(w.Nodes().Root());
    w.tvTreeView->setFocus();
    QTest::keyClick(w.tvTreeView, Qt::Key_Asterisk);
    w.tvTreeView->viewport()->repaint();
    EXPECT_TRUE(w.tvTreeView->isExpanded(w.tvTreeView->indexOf(atBound.get())));
    EXPECT_FALSE(w.tvTreeView->isExpanded(w.tvTreeView->indexOf(belowBound.get())));

    // Copying the innermost hundred levels to the top and taking them away again leaves the tree
    // as it was.
    TreeNodePtr innerStart = deepest;
    for (int i = 0; i < 99; ++i)
        innerStart = innerStart->Parent();
    const TreeNodePtr copy = w.TreeEx().CopyNode(nullptr, innerStart, true, true, false);
    ASSERT_TRUE(copy);
    EXPECT_EQ(w.TreeEx().SubNodeCount(copy), 99);
    w.tvTreeView->viewport()->repaint();
    ASSERT_TRUE(w.Nodes().Remove(copy));
    ASSERT_EQ(w.Nodes().Count(), kFolders + 1);

    ASSERT_TRUE(w.SaveAllProfiles(false));
    EXPECT_TRUE(ReadBytes(directory + kTreeFileName) == fileBefore) << "the saved tree differs from the file loaded";
}

TEST_F(DeepTreeTest, TreeWithinTheBoundOpensEveryLevelWithoutANotice)
{
    MakeChain(TreeViewWidget::kMaxExpandedDepth - 1);
    frmMain& w = ShownWindow();
    w.tvTreeView->viewport()->repaint();
    TreeNodePtr deepest = w.Nodes().Root();
    while (deepest->Child())
        deepest = deepest->Child();
    EXPECT_EQ(deepest->Depth(), TreeViewWidget::kMaxExpandedDepth);
    EXPECT_TRUE(w.tvTreeView->isExpanded(w.tvTreeView->indexOf(deepest->Parent().get())));
    EXPECT_EQ(w.StatusText(1).toStdString().find("tiefer als die Anzeige"), std::string::npos);
}

} // namespace
