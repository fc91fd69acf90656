#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "support/TestDesktop.h"
#include "tree/CProfiles.h"

namespace {

std::string Stored(const std::string& key) { return platform::GetSetting("Zorvex", "Profiles", key, "<none>"); }

TEST(CProfiles, KeyedByTheUpperCaseDirectory)
{
    CProfiles list;
    ASSERT_NE(list.Add("Eins", "/home/u/eins/", false, nullptr), nullptr);
    ASSERT_NE(list.Add("Zwei", "/home/u/Zwei/", true, nullptr), nullptr);
    EXPECT_EQ(list.Add("Doppelt", "/HOME/U/EINS/", false, nullptr), nullptr);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.SearchDir("/HOME/U/EINS/"), 1);
    EXPECT_EQ(list.SearchDir("/home/u/zwei/"), 2);
    EXPECT_EQ(list.SearchDir("/home/u/eins"), 0); // without the trailing "/" it is another directory
    EXPECT_EQ(list.SearchDir("/home/u/eins//"), 0);
    EXPECT_EQ(list.GetProfile("/HOME/u/zwei/")->Name, "Zwei");
    EXPECT_EQ(list.GetProfile("/elsewhere/"), nullptr);
    EXPECT_EQ(list.Item("/HOME/U/ZWEI/")->Directory, "/home/u/Zwei/"); // stored as given
    EXPECT_EQ(list.Item(3), nullptr);
    EXPECT_EQ(ProfileKey("/home/jörg/"), "/HOME/JÖRG/");
    EXPECT_TRUE(list.Remove("/home/U/eins/"));
    EXPECT_FALSE(list.Remove(5));
    EXPECT_EQ(list.Item(1)->Name, "Zwei");
}

TEST(CProfiles, MissingSectionGivesAnEmptyList)
{
    testing_support::TestDesktop desktop;
    CProfiles list;
    list.Add("x", "/x/", false, nullptr);
    list.LoadRegistry();
    EXPECT_EQ(list.Count(), 0);
}

TEST(CProfiles, SaveAfterRemovingTheMiddleEntryRenumbers)
{
    testing_support::TestDesktop desktop;
    CProfiles list;
    list.Add("Eins", "/p/1/", false, nullptr);
    list.Add("Zwei", "/p/2/", false, nullptr);
    list.Add("", "/p/3/", true, nullptr);
    list.SaveRegistry();
    EXPECT_EQ(Stored("Count"), "3");
    EXPECT_EQ(Stored("File3"), "/p/3/");

    list.Remove(2);
    list.SaveRegistry();
    EXPECT_EQ(Stored("Count"), "2");
    EXPECT_EQ(Stored("Name1"), "Eins");
    EXPECT_EQ(Stored("File1"), "/p/1/");
    EXPECT_EQ(Stored("Name2"), "");
    EXPECT_EQ(Stored("File2"), "/p/3/");
    EXPECT_EQ(Stored("Name3"), "<none>");
    EXPECT_EQ(Stored("File3"), "<none>");

    CProfiles loaded;
    loaded.LoadRegistry();
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Item(2)->Directory, "/p/3/");
    EXPECT_FALSE(loaded.Item(2)->Changed);
    EXPECT_EQ(loaded.Item(2)->Node, nullptr);
}

// Another program wrote the list after this one read it: what it added is kept, what this one took
// out stays out, and this one's additions are written as well.
TEST(CProfiles, ASaveKeepsTheProfilesAnotherProgramListedMeanwhile)
{
    testing_support::TestDesktop desktop;
    CProfiles first;
    first.Add("Eins", "/p/1/", false, nullptr);
    first.Add("Zwei", "/p/2/", false, nullptr);
    first.SaveRegistry();

    CProfiles list;
    list.LoadRegistry();
    CProfiles other;
    other.LoadRegistry();
    other.Add("Drei", "/p/3/", false, nullptr)->Rules = HistoryProfileRules();
    other.SaveRegistry();

    list.Remove(2);
    list.Add("Vier", "/p/4/", false, nullptr);
    list.SaveRegistry();
    CProfiles loaded;
    loaded.LoadRegistry();
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.Item(1)->Directory, "/p/1/");
    EXPECT_EQ(loaded.Item(2)->Directory, "/p/4/");
    EXPECT_EQ(loaded.Item(3)->Directory, "/p/3/");
    EXPECT_EQ(loaded.Item(3)->Rules, HistoryProfileRules());
    EXPECT_EQ(list.Count(), 2) << "the list in the program is its own";

    list.Remove(1);
    list.SaveRegistry(); // nobody wrote meanwhile: the list as it stands here
    loaded.LoadRegistry();
    EXPECT_EQ(loaded.Count(), 1);
}

// Beside Name and File, only for a profile that has them: a reader of those two keys alone reads
// the same list.
TEST(CProfiles, ClipRulesAreStoredBesideTheirEntryOnlyWhenSet)
{
    testing_support::TestDesktop desktop;
    CProfiles list;
    list.Add("Ablage", "/p/1/", false, nullptr);
    list.Add("Verlauf", "/p/2/", false, nullptr)->Rules = HistoryProfileRules();
    list.SaveRegistry();
    EXPECT_EQ(Stored("MaxClips1"), "<none>");
    EXPECT_EQ(Stored("JoinEqual1"), "<none>");
    EXPECT_EQ(Stored("MaxClips2"), "1000");
    EXPECT_EQ(Stored("JoinEqual2"), "1");
    EXPECT_EQ(Stored("File2"), "/p/2/");

    CProfiles loaded;
    loaded.LoadRegistry();
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Item(1)->Rules, ProfileClipRules{});
    EXPECT_EQ(loaded.Item(2)->Rules, (ProfileClipRules{1000, true}));

    for (const char* bad : {"", "viele", "-5", "0", "12x"}) {
        platform::SaveSetting("Zorvex", "Profiles", "MaxClips2", bad);
        loaded.LoadRegistry();
        EXPECT_EQ(loaded.Item(2)->Rules.MaxClips, 0) << "\"" << bad << "\" is no limit";
    }
}

class BadCount : public ::testing::TestWithParam<const char*> {};

TEST_P(BadCount, ReadsAsNoProfiles)
{
    testing_support::TestDesktop desktop;
    platform::SaveSetting("Zorvex", "Profiles", "Count", GetParam());
    platform::SaveSetting("Zorvex", "Profiles", "File1", "/p/1/");
    CProfiles list;
    list.LoadRegistry();
    EXPECT_EQ(list.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, BadCount, ::testing::Values("", "zwei", "-1", "1x", "99999999999"));

TEST(CProfiles, GlobalListAtStartUp)
{
    testing_support::TestDesktop desktop;
    platform::SaveSetting("Zorvex", "Profiles", "count", " 1 ");
    platform::SaveSetting("Zorvex", "Profiles", "NAME1", "Arbeit");
    platform::SaveSetting("Zorvex", "Profiles", "File1", "/p/Arbeit/");
    gProfiles.Add("stale", "/stale/", false, nullptr);
    InitProfiles();
    EXPECT_EQ(gProfiles.Count(), 0);
    LoadProfileRegistry();
    ASSERT_EQ(gProfiles.Count(), 1);
    EXPECT_EQ(gProfiles.Item(1)->Name, "Arbeit");
    InitProfiles();
}

} // namespace
