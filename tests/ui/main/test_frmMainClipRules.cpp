// The rules of a profile after a capture: at most N clips, and a copy equal to the newest clip of
// the container moving that clip to the top instead of making a second one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "clipboard/ClipTestUtil.h"
#include "platform/Clipboard.h"
#include "platform/Window.h"
#include "tree/RecentClips.h"
#include "ui/MainWindowFixture.h"

using namespace platform;
using testing_support::MainWindowFixture;

namespace {

class ClipRulesTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gOptions.ActionUnknownSet = 1;
        gOptions.UnknownSet = "Clip";
        gOptions.NewTextMode = 1;
        gOptions.NewMaxLen = 20;
        gOptions.EditPropAfterSnap = false;
        gOptions.IconAfterSnap = false;
        directory = MakeProfile("Verlauf");
        programA = CreateWindow("Editor");
    }
    frmMain& Start(const ProfileClipRules& rules)
    {
        gProfiles.Item(1)->Rules = rules;
        frmMain& w = LoadedWindow();
        profile = NodeByText("Verlauf");
        w.SetActiveContainer(profile);
        return w;
    }
    void Capture(frmMain& w, const std::string& text, UINT format = CF_TEXT)
    {
        ASSERT_TRUE(OpenClipboard(programA));
        EmptyClipboard();
        SetClipboardData(format, cliptest::MakeBlock(text + '\0'));
        CloseClipboard();
        w.CaptureClip(true);
    }
    // Names of the profile's clips, newest first, and the clip files in the directory.
    std::vector<std::string> Newest() const
    {
        std::vector<std::string> names;
        for (const TreeNodePtr& clip : RecentClips(profile, 100))
            names.push_back(clip->Text());
        return names;
    }
    std::size_t ClipFiles() const
    {
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            files += entry.path().extension() == ".zvc";
        return files;
    }

    std::string directory;
    TreeNodePtr profile;
    HWND programA = 0;
};

// The limit at its edges: one clip fewer, exactly as many, one more.
struct LimitCase {
    std::int32_t limit;
    int captures;
    std::vector<std::string> kept; // newest first
};

class LimitTest : public ClipRulesTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTest, TheOldestClipsBeyondTheLimitGoAfterACapture)
{
    const LimitCase& c = GetParam();
    frmMain& w = Start({c.limit, false});
    for (int i = 1; i <= c.captures; ++i)
        Capture(w, "Kopie " + std::to_string(i));
    EXPECT_EQ(Newest(), c.kept);
    EXPECT_EQ(ClipFiles(), c.kept.size()) << "the files of the clips that went are gone";
    ASSERT_FALSE(c.kept.empty());
    EXPECT_EQ(w.Nodes().SelectedItem()->Text(), c.kept.front()) << "the new clip is the selected one";
}

INSTANTIATE_TEST_SUITE_P(Edges, LimitTest,
                         ::testing::Values(LimitCase{0, 4, {"Kopie 4", "Kopie 3", "Kopie 2", "Kopie 1"}},
                                           LimitCase{3, 2, {"Kopie 2", "Kopie 1"}},
                                           LimitCase{3, 3, {"Kopie 3", "Kopie 2", "Kopie 1"}},
                                           LimitCase{3, 4, {"Kopie 4", "Kopie 3", "Kopie 2"}},
                                           LimitCase{1, 3, {"Kopie 3"}}));

TEST_F(ClipRulesTest, TheLimitCountsTheClipsInTheProfilesFolders)
{
    frmMain& w = Start({2, false});
    Capture(w, "im Ordner");
    const TreeNodePtr folder = w.Nodes().Add(profile, TreeRelation::Child, "Ordner", std::string(kImageStructure));
    folder->Tag = "S&";
    w.CopyOrMoveNode(folder, profile->Child(), true, true);
    Capture(w, "zwei");
    Capture(w, "drei");
    EXPECT_EQ(NodeByText("Ordner")->Children(), 0) << "the oldest clip of the profile went, in its folder";
    EXPECT_EQ(Newest(), (std::vector<std::string>{"drei", "zwei"}));
}

// Equal means the same formats with the same bytes; only the newest clip is compared.
struct EqualCase {
    const char* name;
    bool rule;
    std::vector<std::pair<std::string, UINT>> captures;
    std::vector<std::string> newest;
};

class EqualCopyTest : public ClipRulesTest, public ::testing::WithParamInterface<EqualCase> {};

TEST_P(EqualCopyTest, ACopyEqualToTheNewestClipMovesItToTheTop)
{
    const EqualCase& c = GetParam();
    frmMain& w = Start({0, c.rule});
    for (const auto& [text, format] : c.captures)
        Capture(w, text, format);
    EXPECT_EQ(Newest(), c.newest);
    EXPECT_EQ(ClipFiles(), c.newest.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EqualCopyTest,
    ::testing::Values(EqualCase{"Off", false, {{"eins", CF_TEXT}, {"eins", CF_TEXT}}, {"eins", "eins"}},
                      EqualCase{"SameAgain", true, {{"eins", CF_TEXT}, {"eins", CF_TEXT}}, {"eins"}},
                      EqualCase{"OtherBytes", true, {{"eins", CF_TEXT}, {"Eins", CF_TEXT}}, {"Eins", "eins"}},
                      EqualCase{"OtherFormat", true, {{"eins", CF_TEXT}, {"eins", CF_OEMTEXT}}, {"Clip", "eins"}},
                      EqualCase{"OnlyTheNewest",
                                true,
                                {{"eins", CF_TEXT}, {"zwei", CF_TEXT}, {"eins", CF_TEXT}},
                                {"eins", "zwei", "eins"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipRulesTest, TheMovedClipKeepsItsNameAndInformationUnderTheNewNumber)
{
    frmMain& w = Start({0, true});
    Capture(w, "eins");
    Capture(w, "zwei");
    const TreeNodePtr zwei = NodeByText("zwei");
    zwei->SetText("umbenannt");
    std::int32_t number = 0;
    std::int16_t formats = 0;
    std::string time, info;
    ParseClipTag(zwei->Tag, number, formats, time, info);
    zwei->Tag = BuildClipTag(number, formats, time, "Notiz");
    const std::int32_t older = number;
    Capture(w, "zwei");

    ASSERT_EQ(Newest(), (std::vector<std::string>{"umbenannt", "eins"}));
    const TreeNodePtr top = RecentClips(profile, 1).front();
    ParseClipTag(top->Tag, number, formats, time, info);
    EXPECT_EQ(number, older + 1) << "the number of the new capture: the newest by every measure";
    EXPECT_EQ(info, "Notiz");
    EXPECT_TRUE(std::filesystem::exists(directory + "C" + std::to_string(older + 1) + ".zvc"));
    EXPECT_FALSE(std::filesystem::exists(directory + "C" + std::to_string(older) + ".zvc"));
    EXPECT_EQ(profile->LastChild(), top) << "where a new clip goes";
}

// Until its save the tree on disk still names the clips the rules took: their files wait in the
// trash, and the older of two equal copies takes the new clip's number only then.
TEST_F(ClipRulesTest, WhatTheRulesTakeWaitsInTheTrashUntilTheTreeIsSaved)
{
    frmMain& w = Start({2, true});
    Capture(w, "eins"); // C2
    Capture(w, "zwei"); // C3
    Capture(w, "drei"); // C4: C2 is beyond the limit
    w.SaveWaitingProfiles();
    const auto inode = [&](const std::string& name) {
        struct stat info {};
        return ::stat((directory + name).c_str(), &info) == 0 ? info.st_ino : 0;
    };
    const ino_t older = inode("C4.zvc");
    Capture(w, "vier"); // C5: C3 beyond the limit
    const ino_t joined = inode("C5.zvc");
    Capture(w, "vier"); // C6, equal to C5: joined
    EXPECT_EQ(Newest(), (std::vector<std::string>{"vier", "drei"}));
    EXPECT_NE(inode("C3.zvc.geloescht"), 0u);
    EXPECT_EQ(inode("C5.zvc.geloescht"), joined);
    EXPECT_EQ(inode("C3.zvc") + inode("C5.zvc") + inode("C2.zvc.geloescht"), 0u);

    w.SaveWaitingProfiles();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{".korbalo-lease", "C4.zvc", "C6.zvc", "Zorvex.zvp"}));
    EXPECT_EQ(inode("C4.zvc"), older);
    EXPECT_EQ(inode("C6.zvc"), joined) << "the older file under the new number";
}

} // namespace
