#include <gtest/gtest.h>

#include "support/TestDesktop.h"
#include "tree/modProfile.h"
#include "tree/modTreeEx.h"
#include "TreeFixture.h"

namespace {

class InfoRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(InfoRoundTrip, InfoComesBackUnchangedForEveryKind)
{
    const std::string info = GetParam();

    std::int32_t counter = -1;
    std::string directory, parsedInfo = "x";
    bool globalFree = false;
    const std::string profileTag = BuildProfileTag(42, "/home/u/Profil A/", true, info);
    ASSERT_TRUE(ParseProfileTag(profileTag, counter, directory, globalFree, parsedInfo));
    EXPECT_EQ(counter, 42);
    EXPECT_EQ(directory, "/home/u/Profil A/");
    EXPECT_TRUE(globalFree);
    EXPECT_EQ(parsedInfo, info);

    std::int32_t number = -1;
    std::int16_t formats = -1;
    std::string time;
    parsedInfo = "x";
    ASSERT_TRUE(ParseClipTag(BuildClipTag(12, 3, "05.03.2024 17:45:09", info), number, formats, time, parsedInfo));
    EXPECT_EQ(number, 12);
    EXPECT_EQ(formats, 3);
    EXPECT_EQ(time, "05.03.2024 17:45:09");
    EXPECT_EQ(parsedInfo, info);

    EXPECT_EQ(GetTagInfo("S&" + info), info);
}

INSTANTIATE_TEST_SUITE_P(Infos, InfoRoundTrip,
                         ::testing::Values("", "plain", "a & b && c&", "Zeile 1\r\nZeile 2\n", "Größe: 5 €"));

TEST(ProfileTag, BuildsTheExactText)
{
    EXPECT_EQ(BuildProfileTag(0, "/data/p/", false, ""), "P&0&/data/p/&0&");
    // The directory always ends in "/" and keeps its letter case.
    EXPECT_EQ(BuildProfileTag(7, "/Data/P", true, "i"), "P&7&/Data/P/&1&i");
    EXPECT_EQ(BuildClipTag(5, 2, "t", "i&j"), "C&5,2&t&i&j");
}

TEST(ProfileTag, PartialTagsSetOnlyWhatTheyHold)
{
    std::int32_t counter = -1;
    std::string directory = "keep", info = "keep";
    bool globalFree = true;
    EXPECT_FALSE(ParseProfileTag("", counter, directory, globalFree, info));
    EXPECT_FALSE(ParseProfileTag("P&12", counter, directory, globalFree, info));
    EXPECT_EQ(counter, -1);
    EXPECT_FALSE(ParseProfileTag("P&12&/dir/", counter, directory, globalFree, info));
    EXPECT_EQ(counter, 12);
    EXPECT_EQ(directory, "keep");
    // Nothing after the directory: GlobalFree false and an empty Info.
    EXPECT_TRUE(ParseProfileTag("P&x9&/d/&", counter, directory, globalFree, info));
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(directory, "/d/");
    EXPECT_FALSE(globalFree);
    EXPECT_EQ(info, "");

    std::int32_t number = -1;
    std::int16_t formats = -1;
    std::string time = "keep";
    info = "keep";
    EXPECT_FALSE(ParseClipTag("C&17&t&i", number, formats, time, info)); // no ","
    EXPECT_EQ(number, -1);
    EXPECT_FALSE(ParseClipTag("C&17,4", number, formats, time, info)); // no "&" at all
    EXPECT_EQ(number, -1);
    EXPECT_FALSE(ParseClipTag("C&17,4&t", number, formats, time, info));
    EXPECT_EQ(number, 17);
    EXPECT_EQ(formats, 4);
    EXPECT_EQ(time, "keep");
}

TEST(NodeKinds, KindsDirectoriesAndProfileNodes)
{
    testing_support::TestDesktop desktop;
    SampleTree t;
    EXPECT_TRUE(IsProfileNode(t.P));
    EXPECT_TRUE(IsFolderNode(t.A1));
    EXPECT_TRUE(IsClipNode(t.x));
    EXPECT_FALSE(IsClipNode(t.A));
    EXPECT_FALSE(IsProfileNode(nullptr));
    EXPECT_FALSE(IsFolderNode(nullptr));
    // The kind follows every change of the tag.
    t.x->Tag = "S&umgewidmet";
    EXPECT_TRUE(IsFolderNode(t.x));
    EXPECT_FALSE(IsClipNode(t.x));
    t.x->Tag = "";
    EXPECT_FALSE(IsFolderNode(t.x) || IsClipNode(t.x) || IsProfileNode(t.x));
    t.x->Tag += "C&1,1&t&";
    EXPECT_TRUE(IsClipNode(t.x));
    EXPECT_EQ(GetProfileDir(t.P), "/home/u/P/");
    EXPECT_EQ(GetProfileDir(t.A), "");

    SetProfileTagDir(t.Q, "/mnt/Neu");
    EXPECT_EQ(t.Q->Tag, "P&1&/mnt/Neu/&1&info");
    SetProfileTagDir(t.A, "/x/");
    EXPECT_EQ(t.A->Tag, "S&");

    EXPECT_EQ(GetRootNode(t.x), t.P);
    EXPECT_EQ(GetProfileNode(t.x, true), t.P);
    EXPECT_EQ(GetProfileNode(t.Q, true), t.Q);
    EXPECT_TRUE(desktop.shown.empty());
}

TEST(NodeKinds, GetProfileNodeReportsARootThatIsNoProfile)
{
    testing_support::TestDesktop desktop;
    SampleTree t;
    const TreeNodePtr stray = t.add(nullptr, "stray", "S&", "Structure");
    const TreeNodePtr inside = t.add(stray, "c", "C&1,1&t&", "Clip");
    EXPECT_EQ(GetProfileNode(inside, false), nullptr);
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_EQ(GetProfileNode(inside, true), nullptr);
    EXPECT_EQ(GetProfileNode(nullptr, true), nullptr);
    ASSERT_EQ(desktop.texts().size(), 2u);
    EXPECT_EQ(desktop.shown[0].text, "GetProfileNode: Fataler Fehler. Kein Profilknoten ermittelt");
    EXPECT_EQ(desktop.shown[0].title, "Zorvex");
}

TEST(NodeKinds, RootOfARemovedNodeIsReported)
{
    testing_support::TestDesktop desktop;
    SampleTree t;
    t.nodes.Remove(t.A);
    EXPECT_EQ(GetRootNode(t.x), nullptr);
    EXPECT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(GetRootNode(nullptr), nullptr);
    EXPECT_EQ(desktop.shown.size(), 1u);
}

TEST(NodeKinds, UpdateNodeImage)
{
    SampleTree t;
    UpdateNodeImage(t.A, t.A);
    EXPECT_TRUE(t.A->Image().isKey("Camera"));
    UpdateNodeImage(t.A, t.P);
    EXPECT_TRUE(t.A->Image().isKey("Structure"));
    t.P->SetImage("Camera");
    UpdateNodeImage(t.P, nullptr);
    EXPECT_TRUE(t.P->Image().isKey("Profile"));
    t.x->SetImage("Camera");
    UpdateNodeImage(t.x, nullptr);
    EXPECT_TRUE(t.x->Image().isKey("Clip"));
    const TreeNodePtr odd = t.add(nullptr, "odd", "Z&", "Custom");
    UpdateNodeImage(odd, nullptr);
    EXPECT_TRUE(odd->Image().isKey("Custom"));
}

} // namespace
