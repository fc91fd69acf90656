#include <gtest/gtest.h>

#include "clipboard/modClipboard.h"
#include "tree/SearchFixture.h"
#include "tree/modSearch.h"

using searchtest::SearchTree;
using testing_support::HeadBytes;
using testing_support::Utf16;

namespace
{

struct SearchCase {
    const char* label;
    const char* text;
    bool prefix;
    bool down;
    std::int16_t elements;
    std::int16_t fields;
    const char* start; // "" : no node selected
    const char* found; // "" : nothing found
};

std::ostream& operator<<(std::ostream& out, const SearchCase& c)
{
    return out << c.label;
}

class SearchTable : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchTable, FindsTheExpectedNode)
{
    const SearchCase& c = GetParam();
    SearchTree tree;
    gSearchOptions.Text = c.text;
    gSearchOptions.Prefix = c.prefix;
    gSearchOptions.Down = c.down;
    gSearchOptions.Elements = c.elements;
    gSearchOptions.Fields = c.fields;
    const TreeNodePtr start = *c.start ? tree.byName(c.start) : nullptr;
    ASSERT_TRUE(*c.start == '\0' || start);

    const TreeNodePtr found = SearchForNode(tree.tv, start);
    EXPECT_EQ(found ? found->Text() : std::string(), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Search, SearchTable,
    ::testing::Values(
        SearchCase{"PrefixSkipsTheStartNode", "te", true, true, 7, 1, "Texte", "Tel"},
        SearchCase{"NoStartExaminesTheFirstRoot", "te", true, true, 7, 1, "", "Texte"},
        SearchCase{"PrefixIgnoresCase", "TE", true, true, 7, 1, "", "Texte"},
        SearchCase{"ContainsRespectsCase", "TE", false, true, 7, 1, "", ""},
        SearchCase{"ContainsAnywhere", "te", false, true, 7, 1, "Texte", "Telefonliste"},
        SearchCase{"PrefixIsNotContains", "liste", true, true, 7, 1, "", ""},
        SearchCase{"CollapsedFolderIsSearched", "telefon", true, true, 7, 1, "Tel", "Telefonliste"},
        SearchCase{"Upwards", "te", true, false, 7, 1, "Telefonliste", "Tel"},
        SearchCase{"UpwardsFromTheFirstRootFindsNothing", "te", true, false, 7, 1, "Texte", ""},
        SearchCase{"DownwardsDoesNotWrapAround", "texte", true, true, 7, 1, "Texte", ""},
        SearchCase{"UmlautPrefixIgnoresCase", "üb", true, true, 7, 1, "", "Übersicht"},
        SearchCase{"ProfilesOnly", "t", true, true, 1, 1, "Texte", ""},
        SearchCase{"ClipsOnly", "t", true, true, 4, 1, "", "Tel"},
        SearchCase{"FoldersOnly", "a", true, true, 2, 1, "", "Adressen"},
        SearchCase{"FoldersAndProfiles", "z", true, true, 3, 1, "", "Zweites"},
        SearchCase{"InfoOfAFolder", "kunden", true, true, 7, 2, "", "Adressen"},
        SearchCase{"InfoContainsAmpersandText", "& Lief", false, true, 7, 2, "", "Adressen"},
        SearchCase{"InfoOfAProfile", "sammlung", true, true, 7, 2, "", "Texte"},
        SearchCase{"InfoOfAClip", "alt", true, true, 7, 2, "", "Telefonliste"},
        SearchCase{"NamesAreNotInfo", "kunden", true, true, 7, 1, "", ""},
        SearchCase{"InfoIsNotNames", "tel", true, true, 7, 2, "", ""},
        SearchCase{"ContentsOnlyWithoutClipFilesFindsNothing", "tel", true, true, 7, 4, "", ""}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.label); });

TEST(Search, RepeatedSearchWalksThroughAllHitsToTheEnd)
{
    SearchTree tree;
    gSearchOptions.Text = "t";
    std::vector<std::string> hits;
    TreeNodePtr at;
    while (TreeNodePtr found = SearchForNode(tree.tv, at)) {
        hits.push_back(found->Text());
        at = found;
        ASSERT_LT(hits.size(), 10u);
    }
    EXPECT_EQ(hits, (std::vector<std::string>{"Texte", "Tel", "Telefonliste"}));
}

// Going round: past the end (the beginning) the walk goes on from the other end, up to the start
// node itself; "enthält" on names.
struct WrapCase {
    const char* label;
    const char* text;
    bool down;
    bool wrap;
    const char* start;
    const char* found; // "" : nothing found
    bool wrapped;
};

std::ostream& operator<<(std::ostream& out, const WrapCase& c)
{
    return out << c.label;
}

class WrapTable : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTable, FindsAcrossTheWholeTree)
{
    const WrapCase& c = GetParam();
    SearchTree tree;
    gSearchOptions.Text = c.text;
    gSearchOptions.Prefix = false;
    gSearchOptions.Down = c.down;
    gSearchOptions.Wrap = c.wrap;
    bool wrapped = !c.wrapped;
    const TreeNodePtr found = SearchForNode(tree.tv, tree.byName(c.start), {}, &wrapped);
    EXPECT_EQ(found ? found->Text() : "", c.found);
    EXPECT_EQ(wrapped, c.wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTable,
    ::testing::Values(WrapCase{"DownGoesRoundToTheFirstHit", "Tel", true, true, "Telefonliste", "Tel", true},
                      WrapCase{"UpGoesRoundToTheLastHit", "sicht", false, true, "Tel", "Übersicht", true},
                      WrapCase{"TheStartNodeComesLast", "Notiz", true, true, "Notiz", "Notiz", true},
                      WrapCase{"UpToTheStartNodeLast", "Notiz", false, true, "Notiz", "Notiz", true},
                      WrapCase{"AHitBeforeTheEndIsNoRound", "sicht", true, true, "Tel", "Übersicht", false},
                      WrapCase{"NoHitAnywhere", "Fehlt", true, true, "Notiz", "", false},
                      WrapCase{"WithoutWrapTheEndIsTheEnd", "Tel", true, false, "Telefonliste", "", false}));

TEST(Search, EmptyTreeAndEmptyTexts)
{
    TreeNodes nodes;
    CTreeViewEx tv;
    tv.Init(&nodes);
    SetDefaultSearchOptions();
    gSearchOptions.Text = "a";
    EXPECT_EQ(SearchForNode(tv, nullptr), nullptr);
    EXPECT_FALSE(MatchesSearchText(""));
    gSearchOptions.Prefix = false;
    EXPECT_FALSE(MatchesSearchText(""));
    EXPECT_EQ(GetNodeInfoText(nullptr), "");
}

// ---- text contents of clips ----

const std::string kDib = std::string("\x28\0\0\0", 4) + std::string(36, '\x01');

TEST(ContentSearch, ReadsTheTextFormatsOfEveryEncoding)
{
    SearchTree tree;
    tree.SetContent(tree.Tel, {{1, "Text", "Viele Gr\xFC\xDF" "e aus K\xF6ln" + std::string(1, '\0')}});
    tree.SetContent(tree.Telefonliste, {{13, "Unicode", Utf16(u"Straße 5, Zürich")}});
    tree.SetContent(tree.Notiz, {{7, "OemText", std::string("M\x81nchen") + '\0'},
                                 {0xC123, "text/plain;charset=utf-8", "Preis: 12 €"}});
    tree.SetContent(tree.Uebersicht, {{0xC010, "Rich Text Format", "{\\rtf1 Brief}"}});
    const RtfPlainText rtf = [](const std::string& bytes) {
        return bytes == "{\\rtf1 Brief}" ? std::string("Sehr geehrte Damen") : std::string("?");
    };
    gSearchOptions.Fields = 4;

    struct Expect {
        const char* text;
        bool prefix;
        const char* found;
    };
    for (const Expect& e : {Expect{"Grüße", false, "Tel"}, Expect{"viele", true, "Tel"},
                            Expect{"Zürich", false, "Telefonliste"}, Expect{"straße", true, "Telefonliste"},
                            Expect{"münchen", true, "Notiz"}, Expect{"12 €", false, "Notiz"},
                            Expect{"geehrte", false, "Übersicht"}, Expect{"sehr g", true, "Übersicht"},
                            Expect{"VIELE", false, ""}, Expect{"Köln", true, ""}}) {
        gSearchOptions.Text = e.text;
        gSearchOptions.Prefix = e.prefix;
        const TreeNodePtr found = SearchForNode(tree.tv, nullptr, rtf);
        EXPECT_EQ(found ? found->Text() : std::string(), e.found) << e.text;
    }
    EXPECT_TRUE(tree.desktop.shown.empty());
}

TEST(ContentSearch, LoadsOnlyTheTextRecords)
{
    SearchTree tree;
    tree.SetContent(tree.Tel, {{8, "DIB", kDib}, {1, "Text", std::string("Hallo") + '\0'}, {2, "Bitmap", kDib},
                               {0xC200, "text/html", "<b>Hallo</b>"}});
    gSearchOptions.Fields = 4;
    gSearchOptions.Text = "nirgends";
    const std::uint64_t before = ClipDataLoadCount();
    EXPECT_EQ(SearchForNode(tree.tv, nullptr), nullptr);
    EXPECT_EQ(ClipDataLoadCount() - before, 1u);

    // A name that matches needs no clip file at all.
    gSearchOptions.Fields = 1 | 4;
    gSearchOptions.Text = "tel";
    const std::uint64_t beforeName = ClipDataLoadCount();
    EXPECT_EQ(SearchForNode(tree.tv, nullptr), tree.Tel);
    EXPECT_EQ(ClipDataLoadCount(), beforeName);
}

TEST(ContentSearch, OnlyClipsAreSearchedByContentAndNamesComeFirst)
{
    SearchTree tree;
    tree.SetContent(tree.Notiz, {{1, "Text", std::string("Adressen von heute") + '\0'}});
    gSearchOptions.Text = "adressen";
    gSearchOptions.Fields = 4;
    EXPECT_EQ(SearchForNode(tree.tv, nullptr), tree.Notiz); // the folder's name does not count
    gSearchOptions.Fields = 1 | 4;
    EXPECT_EQ(SearchForNode(tree.tv, nullptr), tree.Adressen);
    gSearchOptions.Elements = 2 | 1;
    gSearchOptions.Fields = 4;
    EXPECT_EQ(SearchForNode(tree.tv, nullptr), nullptr);
}

TEST(ContentSearch, DamagedOrMissingFilesHoldNoText)
{
    SearchTree tree;
    // Tel has no file; Telefonliste claims a record far longer than its file.
    tree.dir.write("C2.zvc", HeadBytes({1, 4, "Text", 0x7F}) + "Hallo");
    tree.Telefonliste->Tag = BuildClipTag(2, 1, "01.02.2024 10:00:01", "");
    gSearchOptions.Fields = 4;
    gSearchOptions.Text = "Hallo";
    EXPECT_EQ(SearchForNode(tree.tv, nullptr), nullptr);
    EXPECT_TRUE(GetClipContentTexts(tree.Tel, {}).empty());
}

TEST(ContentSearch, TextFormatsByName)
{
    for (const char* name : {"Text", "Unicode", "OemText", "Rich Text Format", "text/plain",
                             "text/plain;charset=utf-8", "TEXT/PLAIN; charset=UTF-8"})
        EXPECT_TRUE(IsSearchableTextFormat(name)) << name;
    for (const char* name : {"DIB", "text/html", "text/plainx", "text/plain;charset=utf-16", "Locale", "HTML Format"})
        EXPECT_FALSE(IsSearchableTextFormat(name)) << name;
}

TEST(ContentSearch, ClipFileNameComesFromTheProfileAndTheTag)
{
    SearchTree tree;
    EXPECT_EQ(ClipFileOfNode(tree.Telefonliste), tree.dir.str() + "C2.zvc");
    EXPECT_EQ(ClipFileOfNode(tree.Uebersicht), tree.dir2.str() + "C1.zvc");
    EXPECT_EQ(ClipFileOfNode(tree.Archiv), "");
}

} // namespace
