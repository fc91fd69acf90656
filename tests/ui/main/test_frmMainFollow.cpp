// One profile on several machines, seen from the window: a tree file changed on disk is read
// again with what the user had selected, expanded and active; unsaved work is never replaced; a
// clip whose file has not come yet is greyed until it comes; a profile another machine holds is
// read-only, and automatic capture goes to this machine's own profile beside it.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>

#include "clipboard/ClipTestUtil.h"
#include "platform/Clipboard.h"
#include "platform/ThisMachine.h"
#include "platform/Window.h"
#include "tree/ProfileLease.h"
#include "ui/MainWindowFixture.h"
#include "ui/widgets/InfoBar.h"
#include "ui/widgets/ListViewWidget.h"
#include "ui/widgets/TreeItemModel.h"
#include "ui/widgets/TreeViewWidget.h"

using namespace platform;
using testing_support::MainWindowFixture;

namespace {

constexpr int kWaitMilliseconds = 10000;

class FollowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gOptions.ActionUnknownSet = 1;
        gOptions.EditPropAfterSnap = false;
        gOptions.IconAfterSnap = false;
    }
    // One record "Text" (id, name length, name, size, data), as a capture writes it.
    static void WriteClipFile(const std::string& directory, int number)
    {
        std::ofstream file(directory + "C" + std::to_string(number) + ".zvc", std::ios::binary);
        file.write("\x01\0\0\0\x04\0Text\x02\0\0\0x\0", 16);
    }
    QVariant Data(frmMain& w, const std::string& text, int role)
    {
        TreeItemModel* model = w.tvTreeView->itemModel();
        return model->data(model->indexOf(NodeByText(text).get()), role);
    }
    CProfile& Profile(const std::string& directory) { return *gProfiles.GetProfile(directory); }
};

TEST_F(FollowTest, AChangeOnDiskIsReadKeepingSelectionExpansionAndActiveContainer)
{
    const std::string directory = MakeProfile("Geteilt", {Folder("Ordner", {Clip("eins", 1)}), Clip("zwei", 2)}, 2);
    WriteClipFile(directory, 1), WriteClipFile(directory, 2);
    frmMain& w = LoadedWindow();
    w.Nodes().SetSelectedItem(NodeByText("eins"));
    w.SetActiveContainer(NodeByText("Ordner"));
    NodeByText("Ordner")->SetExpanded(true); // the file has it collapsed

    WriteClipFile(directory, 3);
    WriteProfileTree(directory, "Geteilt", {Folder("Ordner", {Clip("eins", 1), Clip("drei", 3)}), Clip("zwei", 2)}, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return NodeByText("drei") != nullptr; }, kWaitMilliseconds))
        << "the changed tree file was not read again";

    ASSERT_TRUE(w.Nodes().SelectedItem());
    EXPECT_EQ(w.Nodes().SelectedItem()->Text(), "eins");
    ASSERT_TRUE(w.ActiveContainer());
    EXPECT_EQ(w.ActiveContainer()->Text(), "Ordner");
    EXPECT_EQ(w.ActiveContainer()->Image().text, kImageCamera);
    EXPECT_TRUE(NodeByText("Ordner")->Expanded());
    EXPECT_EQ(NodeByText("drei")->Parent(), NodeByText("Ordner"));
    EXPECT_EQ(gProfiles.Count(), 1);
    EXPECT_TRUE(desktop.shown.empty()) << desktop.shown.front().text;
}

TEST_F(FollowTest, TheRowsMarkedInTheListStayMarked)
{
    const std::string directory = MakeProfile("Geteilt", {Clip("eins", 1), Clip("zwei", 2), Clip("drei", 3)}, 3);
    for (int number : {1, 2, 3}) WriteClipFile(directory, number);
    frmMain& w = LoadedWindow();
    w.Nodes().SetSelectedItem(NodeByText("Geteilt"));
    w.UpdateListview(false);
    ASSERT_EQ(w.lvListView->Count(), 3);
    w.lvListView->SetSelectedRows({0, 2});
    WriteProfileTree(directory, "Geteilt", {Clip("null", 4), Clip("eins", 1), Clip("drei", 3)}, 4);
    WriteClipFile(directory, 4);
    ASSERT_TRUE(w.ReloadProfile(Profile(directory)));
    std::vector<std::string> marked;
    for (const TreeNodePtr& node : w.MarkedListNodes()) marked.push_back(node->Text());
    EXPECT_EQ(marked, (std::vector<std::string>{"eins", "drei"}));
}

// A node that went with the change leaves the selection and the active container on the nearest
// place that is still there.
TEST_F(FollowTest, AGoneNodeLeavesSelectionAndActiveContainerOnItsParent)
{
    const std::string directory =
        MakeProfile("Geteilt", {Folder("Ordner", {Folder("Innen", {Clip("eins", 1)})})}, 1);
    WriteClipFile(directory, 1);
    frmMain& w = LoadedWindow();
    w.Nodes().SetSelectedItem(NodeByText("eins"));
    w.SetActiveContainer(NodeByText("Innen"));
    WriteProfileTree(directory, "Geteilt", {Folder("Ordner")}, 1);
    ASSERT_TRUE(w.ReloadProfile(Profile(directory)));
    EXPECT_EQ(NodeByText("eins"), nullptr);
    EXPECT_EQ(w.Nodes().SelectedItem(), NodeByText("Ordner"));
    EXPECT_EQ(w.ActiveContainer(), NodeByText("Ordner"));
}

TEST_F(FollowTest, UnsavedWorkIsNotReplaced)
{
    const std::string directory = MakeProfile("Geteilt", {Clip("eins", 1)}, 1);
    frmMain& w = LoadedWindow();
    NodeByText("eins")->SetText("umbenannt");
    w.SetProfileChanged(NodeByText("umbenannt"));
    WriteProfileTree(directory, "Geteilt", {Clip("eins", 1), Clip("zwei", 2)}, 2);
    EXPECT_FALSE(w.ReloadProfile(Profile(directory)));
    EXPECT_TRUE(NodeByText("umbenannt"));
    EXPECT_FALSE(NodeByText("zwei"));
    EXPECT_TRUE(Profile(directory).Changed);
}

TEST_F(FollowTest, AClipWhoseFileHasNotComeIsGreyedUntilItComes)
{
    const std::string directory = MakeProfile("Geteilt", {Clip("eins", 1), Clip("zwei", 2)}, 2);
    WriteClipFile(directory, 1);
    frmMain& w = LoadedWindow();
    EXPECT_EQ(Data(w, "zwei", Qt::ToolTipRole).toString(), QStringLiteral("Datei noch nicht da"));
    EXPECT_TRUE(Data(w, "zwei", Qt::ForegroundRole).isValid());
    EXPECT_FALSE(Data(w, "eins", Qt::ForegroundRole).isValid());
    EXPECT_FALSE(w.PrepareClipboardFor(NodeByText("zwei")));
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Datei noch nicht da"));
    EXPECT_TRUE(desktop.shown.empty()) << "a clip on its way is no error: " << desktop.shown.front().text;

    WriteClipFile(directory, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Data(w, "zwei", Qt::ForegroundRole).isValid(); }, kWaitMilliseconds))
        << "the arrived file was not seen";
    EXPECT_TRUE(Data(w, "zwei", Qt::ToolTipRole).toString().isEmpty());
}

class ReadOnlyTest : public FollowTest {
protected:
    void SetUp() override
    {
        FollowTest::SetUp();
        directory = MakeProfile("Geteilt", {Folder("Ordner"), Clip("eins", 1)}, 1);
        WriteClipFile(directory, 1);
        LeaseHolder other{"dort", "bert", "anderer-boot", 4242, WallSeconds(), 1};
        std::ofstream(directory + kLeaseFileName) << FormatLease(other);
        treeBefore = ReadAll(directory + kTreeFileName);
    }
    static std::string ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string directory;
    std::string treeBefore;
};

TEST_F(ReadOnlyTest, AnothersProfileTakesNoChange)
{
    frmMain& w = LoadedWindow();
    const TreeNodePtr profile = NodeByText("Geteilt");
    ASSERT_TRUE(w.ReadOnlyAt(profile));
    EXPECT_EQ(w.Notice()->Text(), QStringLiteral("Geteilt: wird auf dort bearbeitet"));
    EXPECT_EQ(Data(w, "Geteilt", Qt::ToolTipRole).toString(), QStringLiteral("wird auf dort bearbeitet"));

    w.Nodes().SetSelectedItem(NodeByText("Ordner"));
    w.UpdateMenuState();
    for (const char* item : {"m_edit_newstruct", "m_edit_delete", "m_structDelete", "m_ps_prop", "mnuFileProperties"})
        EXPECT_FALSE(w.MenuItem(item)->isEnabled()) << item;
    EXPECT_TRUE(w.MenuItem("m_PP_UnlinkProfil")->isEnabled()) << "hiding changes nothing on disk";
    EXPECT_FALSE(w.NewFolder());
    w.DeleteSelected();
    EXPECT_TRUE(NodeByText("Ordner"));
    EXPECT_FALSE(w.CopyOrMoveNode(NodeByText("Ordner"), NodeByText("eins"), true, true));
    EXPECT_EQ(NodeByText("eins")->Parent(), profile);
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Geteilt: wird auf dort bearbeitet"));
    EXPECT_TRUE(platform::ShownModals().empty()) << "no dialog opens for a refused command";
    w.SetProfileChanged(profile);
    w.SaveAllProfiles(false);
    EXPECT_EQ(ReadAll(directory + kTreeFileName), treeBefore) << "a read-only profile's tree file was written";
    EXPECT_EQ(ParseLease(ReadAll(directory + kLeaseFileName))->host, "dort");
}

TEST_F(ReadOnlyTest, AutomaticCaptureGoesToThisMachinesOwnProfileBeside)
{
    frmMain& w = LoadedWindow();
    w.SetActiveContainer(NodeByText("Geteilt"));
    const HWND editor = CreateWindow("Editor");
    ASSERT_TRUE(OpenClipboard(editor));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, cliptest::MakeBlock(std::string("neu") + '\0'));
    CloseClipboard();

    w.CaptureClip(false);
    EXPECT_EQ(gProfiles.Count(), 1) << "a capture by hand is refused, not moved";
    w.CaptureClip(true);

    const std::string name = "Verlauf (" + HostName() + ")";
    const std::string own = temp.str() + name + "/";
    ASSERT_TRUE(gProfiles.GetProfile(own)) << "no profile of this machine beside the read-only one";
    EXPECT_EQ(gProfiles.GetProfile(own)->Node->Text(), name);
    EXPECT_TRUE(std::filesystem::exists(own + "C1.zvc"));
    EXPECT_TRUE(std::filesystem::exists(own + kTreeFileName));
    EXPECT_EQ(ParseLease(ReadAll(own + kLeaseFileName))->host, HostName());
    EXPECT_EQ(w.ActiveContainer(), NodeByText("Geteilt")) << "the active container stays";
    EXPECT_EQ(ReadAll(directory + kTreeFileName), treeBefore);

    w.CaptureClip(true); // the second finds the profile made by the first
    EXPECT_EQ(gProfiles.Count(), 2);
    EXPECT_TRUE(std::filesystem::exists(own + "C2.zvc"));
}

// A profile made anew in a directory another machine writes: its tree file is not written over but
// shown.
TEST_F(ReadOnlyTest, ANewProfileInAnothersDirectoryShowsItsTree)
{
    const std::string other = ProfileDirectory("Fremd");
    WriteProfileTree(other, "Fremd", {Clip("dort erfasst", 1)}, 1);
    std::filesystem::copy_file(directory + kLeaseFileName, other + kLeaseFileName);
    const std::string treeThere = ReadAll(other + kTreeFileName);
    frmMain& w = LoadedWindow();
    ASSERT_TRUE(w.BuildNewprofile("Neu", other, "", BuildProfileTag(0, other, false, "")));
    w.SaveAllProfiles(true);
    EXPECT_EQ(ReadAll(other + kTreeFileName), treeThere);
    ASSERT_TRUE(NodeByText("dort erfasst"));
    EXPECT_TRUE(w.ReadOnlyAt(NodeByText("dort erfasst")));
}

TEST_F(ReadOnlyTest, ALeaseGivenBackIsTakenOver)
{
    frmMain& w = LoadedWindow();
    ASSERT_TRUE(w.ReadOnlyAt(NodeByText("Geteilt")));
    std::filesystem::remove(directory + kLeaseFileName); // the other program ended
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.ReadOnlyAt(NodeByText("Geteilt")); }, kWaitMilliseconds));
    EXPECT_TRUE(w.Notice()->isHidden());
    EXPECT_EQ(ParseLease(ReadAll(directory + kLeaseFileName))->host, HostName());
    w.Nodes().SetSelectedItem(NodeByText("Ordner"));
    w.UpdateMenuState();
    EXPECT_TRUE(w.MenuItem("m_edit_newstruct")->isEnabled());

    w.Unload(); // a clean exit gives the lease back
    EXPECT_FALSE(std::filesystem::exists(directory + kLeaseFileName));
}

} // namespace
