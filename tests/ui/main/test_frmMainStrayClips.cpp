// Clip files the tree does not name (captures after its last save, the program killed): at the
// load a complete one becomes a clip at the end of the container the captures go to, named and
// dated as its capture would have been; one that does not read as a clip is told once and left
// as it is; every other file of the directory is no clip and stays unseen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/ClipFileBytes.h"
#include "tree/CProfiles.h"
#include "ui/MainWindowFixture.h"
#include "ui/main/CaptureNaming.h"
#include "ui/widgets/InfoBar.h"

using testing_support::MainWindowFixture;
using testing_support::Record;

namespace {

std::string Utf16(const std::string& ascii)
{
    std::string units;
    for (char c : ascii)
        units += std::string{c, '\0'};
    return units + std::string(2, '\0');
}

class StrayClipsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gOptions.NewTextMode = 1;
        gOptions.NewMaxLen = 20;
        gOptions.UnknownSet = "Unbekannt";
        directory = MakeProfile("Verlauf", {Folder("Ordner"), Clip("alt", 1)}, 1);
    }
    void Put(const std::string& name, const std::string& bytes)
    {
        temp.write("Verlauf/" + name, bytes);
        written[name] = bytes;
    }
    // The clips of the profile on disk: number and name, in tree order.
    std::vector<std::pair<std::int32_t, std::string>> SavedClips() const
    {
        TreeNodes saved;
        CTreeViewEx tree;
        tree.Init(&saved);
        std::vector<std::pair<std::int32_t, std::string>> clips;
        if (!tree.LoadDataFromFile(directory + kTreeFileName) || !tree.BuildSubTreeFromData(nullptr)) return clips;
        for (TreeNodePtr n = saved.Root(); n; n = tree.NextNode(n, false))
            if (IsClipNode(n)) clips.emplace_back(ClipNumberOf(n->Tag), n->Text());
        return clips;
    }
    std::string NoticeText() { return w().Notice()->isVisibleTo(window.get()) ? w().Notice()->Text().toStdString() : ""; }
    frmMain& w() { return *window; }

    std::string directory;
    std::map<std::string, std::string> written;
};

TEST_F(StrayClipsTest, CompleteFilesBecomeClipsTheOthersAreToldAndNothingIsTouched)
{
    Put("C1.zvc", Record(1, "Text", std::string("alt\0", 4)));
    Put("C4.zvc", Record(1, "Text", std::string("Nur Text\0", 9)));
    Put("C2.zvc", Record(13, "Unicode", Utf16("Lorem ipsum dolor sit amet")) +
                      Record(1, "Text", std::string("anders\0", 7)));
    Put("C3.zvc", Record(0xC001, "image/png", "PNG..."));
    Put("C5.zvc", Record(1, "Text", std::string("abgeschnitten\0", 14)).substr(0, 20)); // killed mid-record
    Put("C6.zvc", "");                                                                // killed before the first
    // Not the program's clip files: a sync engine's, the program's own leftovers, other names.
    for (const char* other : {"C7.sync-conflict-20240101-120000-ABCDEFG.zvc", ".syncthing.C8.zvc.tmp",
                              "~syncthing~C9.zvc.tmp", "C10.zvc.tmp0", "C011.zvc", "C-12.zvc", "c13.zvc",
                              "Zorvex.zvp.tmp1", "Notizen.txt", "C99999999999.zvc"})
        Put(other, Record(1, "Text", std::string("fremd\0", 6)));
    std::filesystem::create_directory(directory + "C14.zvc");

    LoadedWindow();
    const TreeNodePtr profile = NodeByText("Verlauf");
    ASSERT_NE(profile, nullptr);
    // At the end of the profile, the active container, in the order of their numbers.
    std::vector<std::string> children;
    for (TreeNodePtr c = profile->Child(); c; c = c->Next())
        children.push_back(c->Text());
    EXPECT_EQ(children, (std::vector<std::string>{"Ordner", "alt", "Lorem ipsum dolor si", "Unbekannt", "Nur Text"}));
    const TreeNodePtr lorem = NodeByText("Lorem ipsum dolor si");
    std::int32_t number = 0;
    std::int16_t formats = 0;
    std::string time, info;
    ASSERT_TRUE(ParseClipTag(lorem->Tag, number, formats, time, info));
    EXPECT_EQ(number, 2);
    EXPECT_EQ(formats, 2);
    EXPECT_EQ(time, ClipFileTimeText(directory + "C2.zvc"));
    EXPECT_EQ(lorem->Image(), TreeVariant(kImageClip));

    // On disk at once, with the numbers found given out no more.
    EXPECT_EQ(SavedClips(), (std::vector<std::pair<std::int32_t, std::string>>{
                                {1, "alt"}, {2, "Lorem ipsum dolor si"}, {3, "Unbekannt"}, {4, "Nur Text"}}));
    std::int32_t counter = 0;
    std::string dir;
    bool globalFree = false;
    ParseProfileTag(profile->Tag, counter, dir, globalFree, info);
    EXPECT_GE(counter, 4);

    // Told in one notice, without a dialog that would hold up the captures.
    EXPECT_EQ(NoticeText(), "Clipdateien ohne Clip im Profil \"Verlauf\", nicht lesbar und unverändert gelassen: "
                            "C5.zvc, C6.zvc");
    EXPECT_TRUE(desktop.shown.empty()) << desktop.shown.front().text;
    for (const auto& [name, bytes] : written)
        EXPECT_EQ(temp.read("Verlauf/" + name), bytes) << name;
    EXPECT_TRUE(std::filesystem::is_directory(directory + "C14.zvc"));

    // The next start finds nothing new to take: no clip twice.
    window.reset();
    gProfiles.Clear();
    gProfiles.Add("Verlauf", directory, false, nullptr);
    LoadedWindow();
    EXPECT_EQ(SavedClips().size(), 4u);
    EXPECT_EQ(NodeByText("Verlauf")->Children(), 5);
}

// The captures went into the active container: the clips found go there too.
TEST_F(StrayClipsTest, TheActiveContainerOfTheProfileTakesThem)
{
    PutSetting("ActiveContainer", "1"); // the folder, one node after the profile
    Put("C2.zvc", Record(1, "Text", std::string("neu\0", 4)));
    LoadedWindow();
    const TreeNodePtr folder = NodeByText("Ordner");
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(folder->Child(), nullptr);
    EXPECT_EQ(folder->LastChild()->Text(), "neu");
    EXPECT_TRUE(NoticeText().empty());
}

// A password is never a clip's name, found or captured.
TEST_F(StrayClipsTest, ASecretIsNamedByItsSetNotByItsText)
{
    Put("C2.zvc", Record(1, "Text", std::string("geheim\0", 7)) + Record(0xC002, "x-kde-passwordManagerHint", "secret"));
    LoadedWindow();
    EXPECT_EQ(NodeByText("geheim"), nullptr);
    EXPECT_NE(NodeByText("Unbekannt"), nullptr);
}

} // namespace
