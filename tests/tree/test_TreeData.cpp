#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "support/TempDir.h"
#include "support/TestDesktop.h"
#include "tree/CTreeViewEx.h"
#include "TreeFixture.h"

namespace {

// Builds tree-file bytes field by field.
struct Bytes {
    std::string out;
    Bytes& u16(std::uint16_t v)
    {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
        return *this;
    }
    Bytes& u32(std::uint32_t v)
    {
        for (int s = 0; s < 32; s += 8)
            out.push_back(static_cast<char>((v >> s) & 0xFF));
        return *this;
    }
    Bytes& text(const std::string& raw)
    {
        u16(static_cast<std::uint16_t>(raw.size()));
        out += raw;
        return *this;
    }
    Bytes& head(std::uint32_t n, std::uint32_t elements) { return u32(n).u16(1).u32(elements).u32(0); }
    Bytes& blank() { return zeros(18); }
    Bytes& zeros(std::size_t n)
    {
        out.append(n, '\0');
        return *this;
    }
    // A record with a key image and nothing else set.
    Bytes& record(const std::string& tag, const std::string& name, std::int16_t depth, const std::string& image)
    {
        text(tag).text(name).u16(static_cast<std::uint16_t>(depth)).u16(0);
        if (image.empty())
            u16(0);
        else
            u16(8).text(image);
        return u16(0).u16(0).u16(0).u16(0);
    }
};

TreeNodeRecord Rec(const std::string& text, std::int16_t depth)
{
    TreeNodeRecord r;
    r.Text = text;
    r.Tag = "S&";
    r.Depth = depth;
    return r;
}

struct TreeDataTest : ::testing::Test {
    testing_support::TestDesktop desktop;
    testing_support::TempDir dir;
    TreeNodes nodes;
    CTreeViewEx tv;
    TreeDataTest() { tv.Init(&nodes); }

    void setRecords(std::vector<TreeNodeRecord> records)
    {
        tv.TreeData.Count = static_cast<std::int32_t>(records.size());
        records.insert(records.begin(), TreeNodeRecord());
        tv.TreeData.Records = std::move(records);
    }
};

TEST_F(TreeDataTest, ProfileWithoutChildrenIsByteExact)
{
    const TreeNodePtr profile = nodes.Add("Prof", "Profile");
    profile->Tag = "P&0&/d/&0&";
    ASSERT_TRUE(tv.BuildTreeData(profile));
    EXPECT_EQ(tv.TreeData.Count, 1);
    ASSERT_TRUE(tv.SaveDataToFile(dir.file("Zorvex.zvp")));
    const std::string expected = Bytes()
                                     .head(1, 2)
                                     .blank()
                                     .text("P&0&/d/&0&")
                                     .text("Prof")
                                     .u16(0)      // depth
                                     .u16(0)      // reserved
                                     .u16(8)      // image
                                     .text("Profile")
                                     .u16(0)      // expanded
                                     .u16(0)      // expanded image
                                     .u16(0)      // selected image
                                     .u16(0)      // sorted
                                     .out;
    const std::string written = dir.read("Zorvex.zvp");
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.substr(0, 14), std::string("\x01\0\0\0\x01\0\x02\0\0\0\0\0\0\0", 14));
    EXPECT_EQ(desktop.busyCalls, (std::vector<bool>{true, false}));
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("Zorvex.zvp").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(TreeDataTest, ProfileFolderClipLayout)
{
    const TreeNodePtr p = nodes.Add("Prof", "Profile");
    p->Tag = "P&1&/d/&0&";
    const TreeNodePtr f = nodes.Add(p, TreeRelation::Child, "Ordner", "Structure");
    f->Tag = "S&";
    const TreeNodePtr c = nodes.Add(f, TreeRelation::Child, "Größe", "Clip");
    c->Tag = "C&1,2&01.01.2024 00:00:00&";
    ASSERT_TRUE(tv.BuildTreeData(p));
    ASSERT_TRUE(tv.SaveDataToFile(dir.file("t.zvp")));
    const std::string expected = Bytes()
                                     .head(3, 4)
                                     .blank()
                                     .record("P&1&/d/&0&", "Prof", 0, "Profile")
                                     .record("S&", "Ordner", 1, "Structure")
                                     .record("C&1,2&01.01.2024 00:00:00&", "Gr\xF6\xDF" "e", 2, "Clip")
                                     .out;
    EXPECT_EQ(dir.read("t.zvp"), expected);
}

TEST_F(TreeDataTest, SaveLoadBuildRoundTrip)
{
    SampleTree t;
    t.A->SetExpanded(true);
    t.B->SetSorted(true);
    t.A->ExpandedImage = TreeVariant::integer(3);
    t.x->SelectedImage = TreeVariant::longInteger(70000);
    t.tv.SetEvents(nullptr);
    ASSERT_TRUE(t.tv.BuildTreeData(t.P));
    EXPECT_EQ(t.tv.TreeData.Count, 8);
    ASSERT_TRUE(t.tv.SaveDataToFile(dir.file("Zorvex.zvp")));

    ASSERT_TRUE(tv.LoadDataFromFile(dir.file("Zorvex.zvp")));
    const TreeNodePtr root = tv.BuildSubTreeFromData(nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Shape(nodes), "P .A ..a1 ..a2 ..A1 ...x .B ..b1");
    EXPECT_EQ(root->Tag, t.P->Tag);
    const TreeNodePtr A = root->Child();
    EXPECT_TRUE(A->Expanded());
    EXPECT_FALSE(A->Sorted());
    EXPECT_TRUE(A->Next()->Sorted());
    EXPECT_EQ(A->ExpandedImage, TreeVariant::integer(3));
    EXPECT_TRUE(A->Image().isKey("Structure"));
    const TreeNodePtr x = tv.SearchForTag(t.x->Tag);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->SelectedImage, TreeVariant::longInteger(70000));
    EXPECT_TRUE(root->ExpandedImage.isEmpty());
    EXPECT_TRUE(root->SelectedImage.isEmpty());
    EXPECT_TRUE(desktop.shown.empty());

    // The whole tree: both profiles, depths relative to the top level.
    ASSERT_TRUE(t.tv.BuildTreeData(nullptr));
    EXPECT_EQ(t.tv.TreeData.Count, 10);
    EXPECT_EQ(t.tv.TreeData.Records[9].Text, "Q");
    EXPECT_EQ(t.tv.TreeData.Records[9].Depth, 0);
    EXPECT_EQ(t.tv.TreeData.Records[6].Depth, 3);
}

// A save keeps each node's converted texts for the next one: after edits of every kind the
// file is byte for byte what converting every record afresh gives, and only the edited nodes were
// converted again.
TEST_F(TreeDataTest, ASaveAfterEditsIsByteIdenticalToAFreshEncode)
{
    SampleTree t;
    ASSERT_TRUE(t.tv.BuildTreeData(t.P));
    ASSERT_TRUE(t.tv.SaveDataToFile(dir.file("erst.zvp")));
    const ::TreeData first = t.tv.TreeData;

    t.a1->SetText("Größe 5 € – “neu”");           // converted to Windows-1252 differently
    t.a2->Tag = "C&2,1&01.02.2024 10:00:01&Info"; // a new tag
    t.x->Tag = t.b1->Tag;                          // another node's tag
    t.A1->Tag += "&mehr";
    t.B->SetText("B");                             // the same text again
    t.B->SetExpanded(true);
    t.b1->SetImage("Camera");
    t.add(t.A, "neu", "C&9,1&01.02.2024 10:00:09&", "Clip");
    t.nodes.Remove(t.a2);
    ASSERT_TRUE(t.tv.BuildTreeData(t.P));
    ASSERT_TRUE(t.tv.SaveDataToFile(dir.file("danach.zvp")));

    ::TreeData fresh = t.tv.TreeData;
    for (TreeNodeRecord& r : fresh.Records)
        r.FileTexts.reset();
    std::string expected;
    TreeFileError error;
    ASSERT_TRUE(EncodeTreeData(fresh, expected, error));
    EXPECT_EQ(dir.read("danach.zvp"), expected);
    EXPECT_TRUE(desktop.shown.empty());

    // Records by pre-order: P A a1 a2 A1 x B b1 before, P A a1 A1 x neu B b1 after.
    for (std::size_t i = 1; i < t.tv.TreeData.Records.size(); ++i)
        ASSERT_TRUE(first.Records[i].FileTexts && t.tv.TreeData.Records[i].FileTexts) << i;
    const auto kept = [&](std::size_t before, std::size_t after) {
        return first.Records[before].FileTexts == t.tv.TreeData.Records[after].FileTexts;
    };
    EXPECT_TRUE(kept(1, 1) && kept(2, 2) && kept(7, 7) && kept(8, 8)) << "unchanged nodes are not converted again";
    EXPECT_FALSE(kept(3, 3) || kept(5, 4) || kept(6, 5)) << "edited nodes are";
    ASSERT_TRUE(tv.LoadDataFromFile(dir.file("danach.zvp")));
    ASSERT_NE(tv.BuildSubTreeFromData(nullptr), nullptr);
    EXPECT_EQ(Shape(nodes), "P .A ..Größe 5 € – “neu” ..A1 ...x ..neu .B ..b1");
}

// The save of a profile straight from its nodes writes what the buffer's save writes, for a
// subtree with a sibling after it, variants of every kind, and after edits that change what a
// node keeps converted.
TEST_F(TreeDataTest, ASubtreeSaveWritesWhatTheBufferWrites)
{
    SampleTree t;
    t.A->SetExpanded(true);
    t.B->SetSorted(true);
    t.A->ExpandedImage = TreeVariant::integer(3);
    t.x->SelectedImage = TreeVariant::longInteger(70000);
    t.b1->SelectedImage.type = TreeVariant::Null;
    const auto same = [&](const std::string& step) {
        ASSERT_TRUE(t.tv.SaveSubtreeToFile(t.P, dir.file("direkt.zvp"))) << step;
        ASSERT_TRUE(t.tv.BuildTreeData(t.P)) << step;
        ASSERT_TRUE(t.tv.SaveDataToFile(dir.file("puffer.zvp"))) << step;
        EXPECT_EQ(dir.read("direkt.zvp"), dir.read("puffer.zvp")) << step;
    };
    same("first save");
    t.a1->SetText("Größe 5 € – “neu”");
    t.x->Tag = t.b1->Tag;
    t.add(t.A, "neu", "C&9,1&01.02.2024 10:00:09&", "Clip");
    t.nodes.Remove(t.a2);
    same("after edits");
    EXPECT_TRUE(desktop.shown.empty());

    // A text the file cannot hold is told, and the old file stays.
    t.a1->Tag = "C&1,1&" + std::string(70000, 'x');
    const std::string before = dir.read("direkt.zvp");
    EXPECT_FALSE(t.tv.SaveSubtreeToFile(t.P, dir.file("direkt.zvp")));
    EXPECT_EQ(dir.read("direkt.zvp"), before);
    EXPECT_EQ(desktop.shown.size(), 1u);
}

// A loaded tree keeps its texts as the file held them: its first save converts only what
// changed since, and writes the rest byte for byte as it was read.
TEST_F(TreeDataTest, ALoadedTreeKeepsItsFileTextsUntilTheyChange)
{
    SampleTree t;
    t.a1->SetText("Größe 5 €");
    ASSERT_TRUE(t.tv.SaveSubtreeToFile(t.P, dir.file("Zorvex.zvp")));
    ASSERT_TRUE(tv.LoadDataFromFile(dir.file("Zorvex.zvp")));
    const TreeNodePtr root = tv.BuildSubTreeFromData(nullptr);
    tv.ReleaseData();
    ASSERT_NE(root, nullptr);
    for (TreeNodePtr n = root; n; n = tv.NextNode(n, false))
        EXPECT_NE(n->KeptFileTexts(), nullptr) << n->Text();
    ASSERT_TRUE(tv.SaveSubtreeToFile(root, dir.file("wieder.zvp")));
    EXPECT_EQ(dir.read("wieder.zvp"), dir.read("Zorvex.zvp"));
    const TreeNodePtr a1 = tv.SearchForTag(t.a1->Tag);
    ASSERT_NE(a1, nullptr);
    a1->SetText("neu");
    EXPECT_EQ(a1->KeptFileTexts(), nullptr);
    a1->Tag += "x";
    ASSERT_TRUE(tv.SaveSubtreeToFile(root, dir.file("wieder.zvp")));
    nodes.Clear();
    ASSERT_TRUE(tv.LoadDataFromFile(dir.file("wieder.zvp")));
    ASSERT_NE(tv.BuildSubTreeFromData(nullptr), nullptr);
    EXPECT_EQ(Shape(nodes), "P .A ..neu ..a2 ..A1 ...x .B ..b1");
}

TEST_F(TreeDataTest, EmptyTreeBuildsNothing)
{
    tv.TreeData.Count = 5;
    EXPECT_FALSE(tv.BuildTreeData(nullptr));
    EXPECT_EQ(tv.TreeData.Count, 0);
    tv.ReleaseData();
    EXPECT_EQ(tv.TreeData.Count, 0);
    EXPECT_EQ(tv.TreeData.Records.size(), 2u);
}

TEST_F(TreeDataTest, SavingOverALongerFileLeavesNoTail)
{
    dir.write("Zorvex.zvp", std::string(5000, 'x'));
    const TreeNodePtr p = nodes.Add("Prof", "Profile");
    p->Tag = "P&0&/d/&0&";
    ASSERT_TRUE(tv.BuildTreeData(p));
    ASSERT_TRUE(tv.SaveDataToFile(dir.file("Zorvex.zvp")));
    EXPECT_LT(dir.read("Zorvex.zvp").size(), 100u);
    nodes.Clear();
    ASSERT_TRUE(tv.LoadDataFromFile(dir.file("Zorvex.zvp")));
    ASSERT_NE(tv.BuildSubTreeFromData(nullptr), nullptr);
    EXPECT_EQ(Shape(nodes), "Prof");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(TreeDataTest, FailedSaveKeepsTheOldFileAndSaysWhy)
{
    dir.write("Zorvex.zvp", "old contents");
    const TreeNodePtr p = nodes.Add("Prof", "Profile");
    p->Tag = "P&0&/d/&0&" + std::string(70000, 'i'); // longer than a 16-bit length
    ASSERT_TRUE(tv.BuildTreeData(p));
    EXPECT_FALSE(tv.SaveDataToFile(dir.file("Zorvex.zvp")));
    EXPECT_EQ(dir.read("Zorvex.zvp"), "old contents");
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].title, "Zorvex");
    EXPECT_EQ(desktop.busyCalls, (std::vector<bool>{true, false}));

    p->Tag = "P&0&/d/&0&";
    ASSERT_TRUE(tv.BuildTreeData(p));
    EXPECT_FALSE(tv.SaveDataToFile(dir.file("missing/Zorvex.zvp")));
    ASSERT_EQ(desktop.shown.size(), 2u);
    EXPECT_EQ(desktop.shown[1].text, "Pfad nicht gefunden: " + dir.file("missing/Zorvex.zvp"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1); // no temporary left
}

// A name from a long copied text, or renamed to one, is cut to what the file holds: every later
// save of the profile would fail otherwise.
TEST_F(TreeDataTest, ALongNameIsCutToWhatTheFileHoldsAndSaves)
{
    std::string characters;
    for (int i = 0; i < 70000; ++i)
        characters += i % 2 ? "ä" : "x";
    std::string expected;
    for (std::size_t i = 0; i < kMaxNodeTextCharacters; ++i)
        expected += i % 2 ? "ä" : "x";
    const TreeNodePtr p = nodes.Add("Prof", "Profile");
    p->Tag = "P&0&/d/&0&";
    const TreeNodePtr added = nodes.Add(p, TreeRelation::Child, characters, "Clip");
    const TreeNodePtr renamed = nodes.Add(p, TreeRelation::Child, "kurz", "Clip");
    renamed->SetText(characters + "y");
    EXPECT_EQ(added->Text(), expected);
    EXPECT_EQ(renamed->Text(), expected);

    ASSERT_TRUE(tv.BuildTreeData(p));
    ASSERT_TRUE(tv.SaveDataToFile(dir.file("Zorvex.zvp")));
    EXPECT_TRUE(desktop.shown.empty());
    nodes.Clear();
    ASSERT_TRUE(tv.LoadDataFromFile(dir.file("Zorvex.zvp")));
    const TreeNodePtr root = tv.BuildSubTreeFromData(nullptr);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->Child(), nullptr);
    EXPECT_EQ(root->Child()->Text(), expected);
}

TEST_F(TreeDataTest, MissingFileFailsSilently)
{
    EXPECT_FALSE(tv.LoadDataFromFile(dir.file("none.zvp")));
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(TreeDataTest, DepthSequenceBuildsSiblingsAndChildren)
{
    setRecords({Rec("root", 0), Rec("A", 1), Rec("a", 2), Rec("B", 1), Rec("b", 2), Rec("second", 0)});
    const TreeNodePtr root = tv.BuildSubTreeFromData(nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Text(), "root");
    EXPECT_EQ(Shape(nodes), "root .A ..a .B ..b second");
    EXPECT_TRUE(desktop.shown.empty());

    // Below a parent.
    const TreeNodePtr parent = nodes.Add("parent");
    setRecords({Rec("r", 0), Rec("c", 1)});
    EXPECT_EQ(tv.BuildSubTreeFromData(parent)->Parent(), parent);
    EXPECT_EQ(Shape(nodes), "root .A ..a .B ..b second parent .r ..c");
}

struct BuildFailureCase {
    const char* name;
    std::vector<int> depths;
    const char* shape;
    const char* text;
    const char* title;
    std::int32_t count = -1; // N when it is not the number of records
};

class BuildFailure : public TreeDataTest, public ::testing::WithParamInterface<BuildFailureCase> {};

TEST_P(BuildFailure, StopsAndKeepsThePartialTree)
{
    const BuildFailureCase& c = GetParam();
    std::vector<TreeNodeRecord> records;
    for (std::size_t i = 0; i < c.depths.size(); ++i)
        records.push_back(Rec("n" + std::to_string(i + 1), static_cast<std::int16_t>(c.depths[i])));
    setRecords(records);
    if (c.count >= 0)
        tv.TreeData.Count = c.count;
    const TreeNodePtr result = tv.BuildSubTreeFromData(nullptr);
    EXPECT_EQ(Shape(nodes), c.shape);
    EXPECT_EQ(result != nullptr, std::string(c.shape) != "");
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, c.text);
    EXPECT_EQ(desktop.shown[0].title, c.title);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildFailure,
    ::testing::Values(
        BuildFailureCase{"FirstRecordAtDepthOne", {1, 2}, "", "Fataler Fehler: ungültige Knotentiefe.", "Zorvex"},
        BuildFailureCase{"JumpOfTwoLevels", {0, 1, 3}, "n1 .n2", "Fataler Fehler: ungültige Knotentiefe.", "Zorvex"},
        BuildFailureCase{"NegativeDepth", {0, -1}, "n1", "Fataler Fehler: ungültige Knotentiefe.", "Zorvex"},
        BuildFailureCase{"CountBeyondRecords", {0, 1}, "n1 .n2", "Index außerhalb des gültigen Bereichs",
                         "Fehler beim Aufbau des Baumes 9", 5}),
    [](const auto& info) { return std::string(info.param.name); });

// --- damaged files ---

std::string ValidFile()
{
    // Every variant code, so truncation hits every kind of field.
    return Bytes()
        .head(2, 3)
        .blank()
        .record("P&0&/d/&0&", "Prof", 0, "Profile")
        .text("C&1,1&t&")
        .text("clip")
        .u16(1)
        .u16(1)      // reserved: null
        .u16(2)      // image: index
        .u16(4)
        .u16(0xFFFF) // expanded
        .u16(3)      // expanded image: long
        .u32(9)
        .u16(8)      // selected image: key
        .text("Sel")
        .u16(0xFFFF) // sorted
        .out;
}

bool Decode(const std::string& bytes, TreeData& data, TreeFileError& error)
{
    return DecodeTreeData(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), data,
        error);
}

TEST(TreeFileReader, AcceptsEveryVariantCode)
{
    TreeData data;
    TreeFileError error;
    ASSERT_TRUE(Decode(ValidFile() + "trailing bytes are ignored", data, error));
    ASSERT_EQ(data.Records.size(), 3u);
    const TreeNodeRecord& r = data.Records[2];
    EXPECT_EQ(r.Reserved.type, TreeVariant::Null);
    EXPECT_EQ(r.Image, TreeVariant::integer(4));
    EXPECT_TRUE(r.Expanded);
    EXPECT_EQ(r.ExpandedImage, TreeVariant::longInteger(9));
    EXPECT_EQ(r.SelectedImage, TreeVariant("Sel"));
    EXPECT_TRUE(r.Sorted);
    EXPECT_EQ(r.Depth, 1);
}

TEST(TreeFileReader, EveryTruncationFailsCleanly)
{
    const std::string full = ValidFile();
    for (std::size_t length = 0; length < full.size(); ++length) {
        TreeData data;
        data.Count = 99;
        TreeFileError error;
        EXPECT_FALSE(Decode(full.substr(0, length), data, error)) << length;
        EXPECT_EQ(error.number, 62) << length;
        EXPECT_EQ(data.Count, 0);
        EXPECT_TRUE(data.Records.empty());
    }
}

struct DamageCase {
    const char* name;
    std::string bytes;
    int error;
};

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, FailsWithTheErrorNumber)
{
    TreeData data;
    TreeFileError error;
    EXPECT_FALSE(Decode(GetParam().bytes, data, error));
    EXPECT_EQ(error.number, GetParam().error);
    EXPECT_FALSE(error.description.empty());
    EXPECT_TRUE(data.Records.empty());
}

std::string WithVariant(std::uint16_t code)
{
    return Bytes().head(1, 2).blank().text("S&").text("n").u16(0).u16(0).u16(code).zeros(16).out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        DamageCase{"HugeElementCount", Bytes().head(1, 0x7FFFFFFF).blank().out, 62},
        DamageCase{"ElementsBeyondBytes", Bytes().head(1, 3).blank().blank().zeros(17).out, 62},
        DamageCase{"NegativeElements", Bytes().head(1, 0xFFFFFFFF).blank().out, 5},
        DamageCase{"NegativeCount", Bytes().head(0x80000000, 1).blank().out, 5},
        DamageCase{"TwoDimensions", Bytes().u32(1).u16(2).u32(2).u32(0).blank().blank().out, 5},
        DamageCase{"LowerBoundOne", Bytes().u32(1).u16(1).u32(2).u32(1).blank().blank().out, 5},
        DamageCase{"TextLengthFFFF", Bytes().head(1, 2).blank().u16(0xFFFF).zeros(40).out, 62},
        DamageCase{"VariantTextLengthFFFF",
                   Bytes().head(1, 2).blank().text("S&").text("n").u16(0).u16(0).u16(8).u16(0xFFFF).zeros(10).out,
                   62},
        DamageCase{"VariantCode4", WithVariant(4), 13}, DamageCase{"VariantCode7", WithVariant(7), 13},
        DamageCase{"VariantCode9", WithVariant(9), 13}, DamageCase{"VariantCodeFFFF", WithVariant(0xFFFF), 13},
        DamageCase{"Empty", "", 62}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeDataTest, DamagedFileIsReportedWithTitleAndLeavesAnEmptyBuffer)
{
    setRecords({Rec("stale", 0)});
    const std::string full = ValidFile();
    dir.write("bad.zvp", full.substr(0, full.size() - 1));
    EXPECT_FALSE(tv.LoadDataFromFile(dir.file("bad.zvp")));
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].title, "Strukturladefehler 62");
    EXPECT_EQ(desktop.shown[0].text, "Einlesen hinter Dateiende.");
    EXPECT_EQ(tv.TreeData.Count, 0);
    EXPECT_EQ(tv.BuildSubTreeFromData(nullptr), nullptr);
    EXPECT_EQ(nodes.Count(), 0);

    // A count that promises more records than the array holds loads, then fails while building.
    dir.write("short.zvp", Bytes().head(3, 2).blank().record("P&0&/d/&0&", "Prof", 0, "Profile").out);
    ASSERT_TRUE(tv.LoadDataFromFile(dir.file("short.zvp")));
    EXPECT_NE(tv.BuildSubTreeFromData(nullptr), nullptr);
    EXPECT_EQ(desktop.shown.back().title, "Fehler beim Aufbau des Baumes 9");
    EXPECT_EQ(nodes.Count(), 1);
}

} // namespace
