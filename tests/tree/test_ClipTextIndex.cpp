// The quick pick's index: what a search finds, in which order, and that it follows the tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ClipFileBytes.h"
#include "support/TempDir.h"
#include "tree/ClipTextIndex.h"
#include "tree/TreeNodes.h"
#include "tree/modProfile.h"

using testing_support::Record;
using testing_support::TempDir;
using testing_support::Utf16;

namespace {

struct FoldCase {
    const char* text;
    const char* folded;
};

class FoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldTest, LowerCaseWithoutAccents)
{
    EXPECT_EQ(FoldForSearch(GetParam().text), GetParam().folded);
}

INSTANTIATE_TEST_SUITE_P(Cases, FoldTest,
                         ::testing::Values(FoldCase{"Grüße aus KÖLN", "grusse aus koln"},
                                           FoldCase{"ÄÖÜ äöü ß ẞ", "aou aou ss ss"},
                                           FoldCase{"Crème Brûlée Œ", "creme brulee Œ"},
                                           FoldCase{"ΑΒΓ Дом", "αβγ дом"},
                                           FoldCase{"× ÷", "× ÷"},
                                           // a broken sequence keeps its bytes; what follows is folded
                                           FoldCase{"A\xC3Z\xFF", "a\xC3z\xFF"},
                                           FoldCase{"", ""}));

// A profile in a directory of its own, with clips whose files hold "Unicode" text.
class ClipTextIndexTest : public ::testing::Test {
protected:
    TreeNodePtr Profile(const std::string& name)
    {
        TreeNodePtr profile = nodes.Add(name, std::string(kImageProfile));
        profile->Tag = BuildProfileTag(100, temp.str() + name + "/", false, "");
        std::filesystem::create_directories(temp.path() / name);
        return profile;
    }
    TreeNodePtr Clip(const TreeNodePtr& container, const std::string& name, std::int32_t number, const std::string& time,
                     const std::u16string& text)
    {
        TreeNodePtr clip = nodes.Add(container, TreeRelation::Child, name, std::string(kImageClip));
        clip->Tag = BuildClipTag(number, 1, time, "");
        temp.write(GetProfileNode(clip, false)->Text() + "/C" + std::to_string(number) + ".zvc",
                   Record(13, "Unicode", Utf16(text)));
        return clip;
    }
    // Reads the texts the index asks for, as the background reader does.
    void ReadTexts()
    {
        for (const ClipIndexEntry* entry : index.Unread())
            index.SetText(entry->self, entry->file, entry->stamp, ReadClipIndexText(entry->file));
    }
    std::vector<std::string> Found(const std::string& query) const
    {
        std::vector<std::string> names;
        for (const ClipIndexEntry* entry : index.Find(query))
            names.push_back(entry->name);
        return names;
    }

    TempDir temp;
    TreeNodes nodes;
    ClipTextIndex index;
};

TEST_F(ClipTextIndexTest, FindsNamesAndTextsOfEveryProfileNewestFirst)
{
    const TreeNodePtr work = Profile("Arbeit");
    const TreeNodePtr home = Profile("Privat");
    const TreeNodePtr folder = nodes.Add(home, TreeRelation::Child, "Ordner", std::string(kImageStructure));
    Clip(work, "Adresse", 1, "03.01.2024 09:00:00", u"Hauptstraße 5\nKöln");
    Clip(home, "Rezept", 7, "02.01.2024 12:00:00", u"\n  \nMüsli mit Äpfeln");
    Clip(folder, "Notiz Köln", 2, "05.01.2024 08:00:00", u"nichts");
    Clip(work, "Gleiche Sekunde", 3, "03.01.2024 09:00:00", u"spät");
    index.PutTree(work);
    index.PutTree(home);

    EXPECT_EQ(Found(""), (std::vector<std::string>{"Notiz Köln", "Gleiche Sekunde", "Adresse", "Rezept"}));
    EXPECT_EQ(Found("KOLN"), (std::vector<std::string>{"Notiz Köln"})) << "texts are not read yet";
    ReadTexts();
    EXPECT_EQ(Found("KOLN"), (std::vector<std::string>{"Notiz Köln", "Adresse"}));
    EXPECT_EQ(Found("strasse"), (std::vector<std::string>{"Adresse"}));
    EXPECT_EQ(Found("apfel"), (std::vector<std::string>{"Rezept"}));
    EXPECT_TRUE(Found("Zucker").empty());
    EXPECT_EQ(Found("köln haupt"), (std::vector<std::string>{"Adresse"})) << "each word, in any order";
    EXPECT_EQ(Found("  notiz   köln "), (std::vector<std::string>{"Notiz Köln"})) << "name and text together";
    EXPECT_TRUE(Found("köln zucker").empty());
    EXPECT_EQ(index.Find("").back()->text.firstLine, "Müsli mit Äpfeln") << "blank lines are skipped";
}

TEST_F(ClipTextIndexTest, OnlyTheStartOfALongTextIsIndexed)
{
    const TreeNodePtr profile = Profile("Lang");
    const std::u16string filler(ClipTextIndex::kIndexedChars - 10, u'x');
    Clip(profile, "Lang", 1, "01.01.2024 00:00:00", u"anfang" + filler + u"mitte" + std::u16string(3000, u'y') + u"ende");
    index.PutTree(profile);
    ReadTexts();
    EXPECT_EQ(Found("anfang").size(), 1u);
    EXPECT_EQ(Found("ende").size(), 0u);
    EXPECT_LE(index.Find("")[0]->text.folded.size(), ClipTextIndex::kIndexedChars + 4);
    EXPECT_LE(index.Find("")[0]->text.firstLine.size(), ClipTextIndex::kLineChars + 3) << "shortened, with its ellipsis";
}

TEST_F(ClipTextIndexTest, FollowsCaptureDeleteAndMove)
{
    const TreeNodePtr from = Profile("Alt");
    const TreeNodePtr to = Profile("Neu");
    const TreeNodePtr moved = Clip(from, "Wandert", 1, "01.01.2024 10:00:00", u"Koffer");
    Clip(from, "Bleibt", 2, "01.01.2024 11:00:00", u"Anker");
    index.PutTree(from);
    ReadTexts();

    // A capture: the newest clip comes first, its text is read later.
    const TreeNodePtr captured = Clip(to, "Neu erfasst", 9, "02.01.2024 10:00:00", u"Frisch");
    index.Put(captured);
    EXPECT_EQ(Found("").front(), "Neu erfasst");
    ASSERT_EQ(index.Unread().size(), 1u);
    ReadTexts();
    EXPECT_EQ(Found("frisch"), (std::vector<std::string>{"Neu erfasst"}));

    // A move to another profile: the copy gets the next number there, the source goes.
    const TreeNodePtr copy = nodes.Add(to, TreeRelation::Child, "Wandert", std::string(kImageClip));
    copy->Tag = BuildClipTag(10, 1, "01.01.2024 10:00:00", "");
    temp.write("Neu/C10.zvc", Record(13, "Unicode", Utf16(u"Koffer")));
    nodes.Remove(moved);
    index.Prune();
    index.PutTree(copy);
    ASSERT_EQ(index.Unread().size(), 1u) << "the copy's file is another one";
    ReadTexts();
    ASSERT_EQ(index.Find("koffer").size(), 1u);
    EXPECT_EQ(index.Find("koffer")[0]->file, temp.str() + "Neu/C10.zvc");

    // A delete of the profile takes its clips with it.
    index.RemoveTree(from);
    nodes.Remove(from);
    EXPECT_EQ(Found(""), (std::vector<std::string>{"Neu erfasst", "Wandert"}));
    EXPECT_TRUE(Found("anker").empty());

    // A rename is taken up when asked for.
    captured->SetText("Umbenannt");
    EXPECT_TRUE(Found("umbenannt").empty());
    index.RefreshNames();
    EXPECT_EQ(Found("umbenannt"), (std::vector<std::string>{"Umbenannt"}));
}

// The index counts its unread clips instead of walking them all for every capture: after each
// kind of change it still asks for exactly those, newest first.
TEST_F(ClipTextIndexTest, AsksForExactlyTheUnreadClipsAfterEveryChange)
{
    const TreeNodePtr profile = Profile("Zahl");
    const TreeNodePtr other = Profile("Andere");
    Clip(profile, "a", 1, "01.01.2024 10:00:01", u"eins");
    const TreeNodePtr b = Clip(profile, "b", 2, "01.01.2024 10:00:02", u"zwei");
    Clip(other, "c", 3, "01.01.2024 10:00:03", u"drei");
    const auto unread = [&] {
        std::string names;
        for (const ClipIndexEntry* entry : index.Unread())
            names += entry->name;
        return names;
    };
    index.PutTree(profile);
    index.PutTree(other);
    EXPECT_EQ(unread(), "cba");
    index.SetText(b.get(), index.Unread()[1]->file, b->Tag, ReadClipIndexText(index.Unread()[1]->file));
    EXPECT_EQ(unread(), "ca");
    b->Tag = BuildClipTag(2, 1, "01.01.2024 10:00:02", "neu"); // another stamp: read again
    index.Put(b);
    EXPECT_EQ(unread(), "cba");
    ReadTexts();
    EXPECT_EQ(unread(), "");
    const TreeNodePtr d = Clip(profile, "d", 4, "01.01.2024 10:00:04", u"vier");
    index.Put(d);
    EXPECT_EQ(unread(), "d");
    index.Remove(d.get());
    EXPECT_EQ(unread(), "");
    index.Put(d);
    nodes.Remove(d);
    index.Prune();
    EXPECT_EQ(unread(), "");
    const TreeNodePtr e = Clip(other, "e", 5, "01.01.2024 10:00:05", u"fünf");
    index.Put(e);
    index.RemoveTree(other);
    EXPECT_EQ(unread(), "");
    index.Put(e);
    index.Clear();
    index.PutTree(profile);
    EXPECT_EQ(unread(), "ba");
}

TEST_F(ClipTextIndexTest, AReadOfAClipThatChangedMeanwhileIsDropped)
{
    const TreeNodePtr profile = Profile("P");
    const TreeNodePtr clip = Clip(profile, "Clip", 1, "01.01.2024 10:00:00", u"alt");
    index.Put(clip);
    const ClipIndexEntry asked = *index.Unread().front();
    // Meanwhile the node was given another number (and file).
    clip->Tag = BuildClipTag(2, 1, "01.01.2024 10:00:00", "");
    temp.write("P/C2.zvc", Record(13, "Unicode", Utf16(u"neu")));
    index.Put(clip);
    index.SetText(asked.self, asked.file, asked.stamp, ReadClipIndexText(asked.file));
    EXPECT_TRUE(Found("alt").empty());
    ReadTexts();
    EXPECT_EQ(Found("neu").size(), 1u);
}

TEST_F(ClipTextIndexTest, NarrowingAnEarlierAnswerFindsWhatAFreshSearchFinds)
{
    const TreeNodePtr profile = Profile("P");
    const std::vector<std::u16string> texts{u"Rechnung März", u"Rechnungsadresse", u"Mahnung", u"rechts", u"Recht"};
    for (std::size_t i = 0; i < texts.size(); ++i)
        Clip(profile, "C" + std::to_string(i), static_cast<std::int32_t>(i + 1), "01.01.2024 10:00:00", texts[i]);
    index.PutTree(profile);
    ReadTexts();
    std::vector<const ClipIndexEntry*> answer = index.Find("re");
    for (const std::string query : {"rec", "rech", "rechn", "rechnung", "rechnung ", "rechnung m"}) {
        answer = index.Find(query, &answer);
        EXPECT_EQ(answer, index.Find(query)) << query;
    }
    EXPECT_EQ(answer.size(), 1u);
}

TEST_F(ClipTextIndexTest, APictureClipHasNoTextButSaysItIsOne)
{
    const TreeNodePtr profile = Profile("P");
    const TreeNodePtr clip = nodes.Add(profile, TreeRelation::Child, "Bildschirmfoto", std::string(kImageClip));
    clip->Tag = BuildClipTag(1, 1, "01.01.2024 10:00:00", "");
    temp.write("P/C1.zvc", Record(0xC001, "PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0')));
    index.Put(clip);
    ReadTexts();
    const ClipIndexEntry& entry = *index.Find("")[0];
    EXPECT_TRUE(entry.text.picture);
    EXPECT_TRUE(entry.text.firstLine.empty());
    EXPECT_EQ(Found("bildschirm").size(), 1u);
}

} // namespace
