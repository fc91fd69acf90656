// A tree file another program replaced since this one loaded or saved it is merged with, never
// written over, and the tree shown is the merged one; a sync engine's conflict copy of it is
// offered once and adds its clips.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <string>

#include "clipboard/ClipTestUtil.h"
#include "platform/Clipboard.h"
#include "platform/Window.h"
#include "ui/MainWindowFixture.h"

using namespace platform;
using testing_support::MainWindowFixture;
using testing_support::NodeOutline;

namespace {

constexpr const char* kConflictCopy = "Zorvex.sync-conflict-20261219-104500-ABCDEFG.zvp";

class TreeMergeWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gOptions.ActionUnknownSet = 1;
        gOptions.EditPropAfterSnap = false;
        gOptions.IconAfterSnap = false;
        gOptions.NewTextMode = 1; // clips named by their text
        directory = MakeProfile("Verlauf", {Folder("Arbeit", {Clip("alt", 1)})}, 1);
        temp.write("Verlauf/C1.zvc", "eins");
        editor = CreateWindow("Editor");
    }
    frmMain& Start()
    {
        frmMain& w = LoadedWindow();
        w.SetActiveContainer(NodeByText("Arbeit"));
        return w;
    }
    void Capture(frmMain& w, const std::string& text)
    {
        ASSERT_TRUE(OpenClipboard(editor));
        EmptyClipboard();
        SetClipboardData(CF_TEXT, cliptest::MakeBlock(text + '\0'));
        CloseClipboard();
        w.CaptureClip(true);
        QCoreApplication::processEvents();
    }
    // What another program on the same profile writes: the profile with these children.
    void WriteTree(const std::string& name, const std::vector<NodeOutline>& children, std::int32_t counter)
    {
        TreeNodes other;
        CTreeViewEx tree;
        tree.Init(&other);
        const TreeNodePtr root = other.Add("Verlauf", std::string(kImageProfile));
        root->Tag = BuildProfileTag(counter, directory, false, "");
        const auto add = [&](auto&& self, const TreeNodePtr& parent, const std::vector<NodeOutline>& list) -> void {
            for (const NodeOutline& outline : list) {
                const TreeNodePtr node = other.Add(parent, TreeRelation::Child, outline.text, outline.image);
                node->Tag = outline.tag;
                self(self, node, outline.children);
            }
        };
        add(add, root, children);
        ASSERT_TRUE(tree.BuildTreeData(root));
        ASSERT_TRUE(tree.SaveDataToFile(directory + name));
    }
    // The tree file's clips and folders below the profile, "depth:text".
    std::vector<std::string> Saved() const
    {
        TreeNodes saved;
        CTreeViewEx tree;
        tree.Init(&saved);
        if (!tree.LoadDataFromFile(directory + kTreeFileName)) return {"unreadable"};
        std::vector<std::string> lines;
        for (std::int32_t i = 2; i <= tree.TreeData.Count; ++i)
            lines.push_back(std::to_string(tree.TreeData.Records[std::size_t(i)].Depth) + ":" +
                            tree.TreeData.Records[std::size_t(i)].Text);
        return lines;
    }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> lines;
        const TreeNodePtr profile = window->Nodes().Root();
        for (TreeNodePtr n = window->TreeEx().NextNode(profile, false); n; n = window->TreeEx().NextNode(n, false))
            lines.push_back(std::to_string(n->Depth() - 1) + ":" + n->Text());
        return lines;
    }

    std::string directory;
    HWND editor = 0;
};

// Both programs captured into the profile; the second save meets the first one's file: the
// clips of both are in the file and in the window, and the other's folder came along.
TEST_F(TreeMergeWindowTest, ATreeFileChangedBehindItsBackIsMergedNotReplaced)
{
    frmMain& w = Start();
    Capture(w, "meins"); // takes number 2
    WriteTree(kTreeFileName, {Folder("Arbeit", {Clip("alt", 1), Clip("fremd", 5)}), Folder("Neu", {Clip("dort", 6)})},
              6);
    temp.write("Verlauf/C5.zvc", "fremd");
    w.SaveAllProfiles(true);

    const std::vector<std::string> merged{"1:Arbeit", "2:alt", "2:fremd", "2:meins", "1:Neu", "2:dort"};
    EXPECT_EQ(Saved(), merged);
    EXPECT_EQ(Shown(), merged);
    EXPECT_TRUE(desktop.shown.empty()) << desktop.shown.front().text;
    EXPECT_EQ(w.StatusText(1).toStdString(), "Profil \"Verlauf\": Änderungen eines anderen Programms übernommen");

    Capture(w, "danach"); // the counter is the higher of both
    w.SaveAllProfiles(true);
    EXPECT_TRUE(std::filesystem::exists(directory + "C7.zvc"));
    EXPECT_EQ(Saved(), (std::vector<std::string>{"1:Arbeit", "2:alt", "2:fremd", "2:meins", "2:danach", "1:Neu",
                                                 "2:dort"}));
}

// What this program deleted since the file was seen stays deleted in the merge.
TEST_F(TreeMergeWindowTest, AClipDeletedHereStaysDeleted)
{
    frmMain& w = Start();
    window->Nodes().Remove(NodeByText("alt"));
    w.SetProfileChanged(window->Nodes().Root());
    WriteTree(kTreeFileName, {Folder("Arbeit", {Clip("alt", 1), Clip("fremd", 5)})}, 5);
    w.SaveAllProfiles(true);
    EXPECT_EQ(Saved(), (std::vector<std::string>{"1:Arbeit", "2:fremd"}));
}

// A tree file that cannot be read is not written over: the save is refused and said so.
TEST_F(TreeMergeWindowTest, AnUnreadableChangedFileIsKept)
{
    frmMain& w = Start();
    Capture(w, "meins");
    temp.write("Verlauf/Zorvex.zvp", "kaputt");
    desktop.shown.clear();
    EXPECT_FALSE(w.SaveAllProfiles(true));
    EXPECT_EQ(temp.read("Verlauf/Zorvex.zvp"), "kaputt");
    const std::vector<std::string> texts = desktop.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Strukturdatei " + directory +
                            "Zorvex.zvp wurde von einem anderen Programm geändert und ist nicht lesbar.\n"
                            "Das Profil wurde nicht gespeichert."),
              texts.end());
}

// A conflict copy is asked about once; "Ja" adds its clips that have files (none twice) and
// saves, and the copy is renamed so that it is not offered again.
TEST_F(TreeMergeWindowTest, AConflictCopyIsOfferedOnceAndMerged)
{
    WriteTree(kConflictCopy, {Folder("Arbeit", {Clip("alt", 1), Clip("kopiert", 3), Clip("ohne Datei", 4)})}, 4);
    temp.write("Verlauf/C3.zvc", "drei");
    desktop.answerNext(IDYES);
    LoadedWindow();

    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].title, "Konfliktkopie");
    EXPECT_EQ(desktop.shown[0].text, std::string("Im Profil \"Verlauf\" liegt eine Konfliktkopie der Strukturdatei:\n") +
                                         kConflictCopy + "\n\nDie Clips der Kopie in das Profil übernehmen?");
    EXPECT_EQ(Saved(), (std::vector<std::string>{"1:Arbeit", "2:alt", "2:kopiert"}));
    EXPECT_EQ(Shown(), Saved());
    EXPECT_FALSE(std::filesystem::exists(directory + kConflictCopy));
    EXPECT_TRUE(std::filesystem::exists(directory + kConflictCopy + ".erledigt"));
}

TEST_F(TreeMergeWindowTest, AConflictCopyAnsweredNoIsLeftOut)
{
    WriteTree(kConflictCopy, {Folder("Arbeit", {Clip("kopiert", 3)})}, 3);
    temp.write("Verlauf/C3.zvc", "drei");
    const std::string before = temp.read("Verlauf/Zorvex.zvp");
    desktop.answerNext(IDNO);
    LoadedWindow();
    EXPECT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(temp.read("Verlauf/Zorvex.zvp"), before);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1:Arbeit", "2:alt"}));
    EXPECT_TRUE(std::filesystem::exists(directory + kConflictCopy + ".erledigt"));
}

} // namespace
