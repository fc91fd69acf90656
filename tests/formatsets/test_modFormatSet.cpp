#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/modMain.h"
#include "clipboard/CFormats.h"
#include "formatsets/modFormatSet.h"
#include "options/modOption.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"

namespace
{

using testing_support::TempDir;
using testing_support::TestDesktop;

std::unique_ptr<CFormats> Snapshot(std::initializer_list<const char*> names)
{
    auto formats = std::make_unique<CFormats>();
    for (const char* name : names) {
        auto record = std::make_unique<CFormat>();
        record->Name = name;
        formats->Add(std::move(record));
    }
    return formats;
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

std::string Text(const std::string& s)
{
    return Bytes({static_cast<int>(s.size()), 0}) + s;
}
std::string Flag(bool on)
{
    return on ? Bytes({0xFF, 0xFF}) : Bytes({0, 0});
}
std::string Entry(const std::string& name, bool save)
{
    return Text(name) + Flag(save);
}

const std::string kDefaultFile =
    Bytes({0x02, 0, 0x01, 0, 0x02, 0, 0, 0, 0x01, 0, 0, 0}) + Text("Paintprush-Bild") + Text("Bitmap,DIB") +
    Bytes({0x01, 0, 0x02, 0, 0, 0, 0x01, 0, 0, 0}) + Entry("Bitmap", true) + Entry("DIB", false) + Text("Text") +
    Text("<?\?\?>,OemText,Text,Unicode") + Bytes({0x01, 0, 0x04, 0, 0, 0, 0x01, 0, 0, 0}) + Entry("<?\?\?>", false) +
    Entry("OemText", true) + Entry("Text", true) + Entry("Unicode", true);

const std::string kEmptyFile = Bytes({0, 0, 0x01, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

std::string Serialize(const FormatSetTable& table)
{
    std::string bytes, error;
    EXPECT_TRUE(WriteFormatSetTable(table, bytes, error)) << error;
    return bytes;
}

void ExpectEmptyTable(const FormatSetTable& table)
{
    EXPECT_EQ(table.Count, 0);
    ASSERT_EQ(table.Sets.size(), 1u);
    EXPECT_EQ(table.Sets[0].Name, "");
    EXPECT_EQ(table.Sets[0].Key, "");
    EXPECT_TRUE(table.Sets[0].Formats.empty());
}

class FormatSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gFormatSetFile = dir.file("Zorvex.zvf");
        ClearFormatSets();
        FormatSetFileSeen = {};
    }
    void TearDown() override { ClearFormatSets(); }
    // The file on disk as a load of it leaves it known: the program's own from its last run.
    static void Seen() { FormatSetFileSeen = platform::IdentityOfFile(gFormatSetFile); }

    TestDesktop desktop;
    TempDir dir;
};

// ---- the built-in sets and the file's bytes ----

TEST_F(FormatSetTest, DefaultSetsAreTheTwoBuiltInSetsSortedAndKeyed)
{
    CreateDefaultFormatSets();
    EXPECT_TRUE(FormatSetsChanged);
    ASSERT_EQ(gFormatSetTable.Count, 2);
    const FormatSet& picture = gFormatSetTable.Sets[1];
    EXPECT_EQ(picture.Name, "Paintprush-Bild");
    EXPECT_EQ(picture.Key, "Bitmap,DIB");
    ASSERT_EQ(picture.EntryCount(), 2);
    EXPECT_EQ(picture.Formats[1].Name, "Bitmap");
    EXPECT_TRUE(picture.Formats[1].Save);
    EXPECT_EQ(picture.Formats[2].Name, "DIB");
    EXPECT_FALSE(picture.Formats[2].Save);
    const FormatSet& text = gFormatSetTable.Sets[2];
    EXPECT_EQ(text.Name, "Text");
    EXPECT_EQ(text.Key, "<?\?\?>,OemText,Text,Unicode");
    ASSERT_EQ(text.EntryCount(), 4);
    EXPECT_FALSE(text.Formats[1].Save); // the unknown-format entry kept its flag through the sort
    EXPECT_TRUE(text.Formats[4].Save);
}

TEST_F(FormatSetTest, FirstRunCreatesDefaultsAndWritesTheExactBytesAtExit)
{
    EXPECT_FALSE(LoadFormatSets());
    EXPECT_EQ(gFormatSetTable.Count, 2);
    EXPECT_TRUE(FormatSetsChanged);
    EXPECT_TRUE(desktop.shown.empty());

    EXPECT_TRUE(SaveFormatSets());
    EXPECT_FALSE(FormatSetsChanged);
    EXPECT_EQ(dir.read("Zorvex.zvf"), kDefaultFile);
    struct stat info {
    };
    ASSERT_EQ(::stat(gFormatSetFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FormatSetTest, RemovingTheOnlySetWritesTheEmptyLayoutAndLoadsBackEmpty)
{
    auto snapshot = Snapshot({"Text"});
    ASSERT_EQ(AddFormatSet(gFormatSetTable, snapshot.get(), "Nur Text"), 1);
    ASSERT_TRUE(RemoveFormatSet(gFormatSetTable, 1));
    ExpectEmptyTable(gFormatSetTable);
    ASSERT_TRUE(SaveFormatSets());
    EXPECT_EQ(dir.read("Zorvex.zvf"), kEmptyFile);

    CreateDefaultFormatSets();
    ASSERT_TRUE(LoadFormatSets());
    ExpectEmptyTable(gFormatSetTable);
    EXPECT_FALSE(FormatSetsChanged);
    EXPECT_EQ(AddFormatSet(gFormatSetTable, snapshot.get(), "Wieder"), 1);
    EXPECT_EQ(FindFormatSet(gFormatSetTable, snapshot.get()), 1);
}

TEST_F(FormatSetTest, LoadReadsTheFileBackAndIgnoresAStaleTail)
{
    dir.write("Zorvex.zvf", kDefaultFile + "alter Rest");
    FormatSetsChanged = true;
    ASSERT_TRUE(LoadFormatSets());
    EXPECT_FALSE(FormatSetsChanged);
    EXPECT_EQ(Serialize(gFormatSetTable), kDefaultFile);
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(FormatSetTest, TextsAreWindows1252InTheFile)
{
    auto snapshot = Snapshot({"Größe"});
    ASSERT_EQ(AddFormatSet(gFormatSetTable, snapshot.get(), "Bild \xE2\x82\xAC"), 1); // "Bild €"
    const std::string bytes = Serialize(gFormatSetTable);
    EXPECT_NE(bytes.find(Text("Bild \x80")), std::string::npos);
    EXPECT_NE(bytes.find(Text("Gr\xF6\xDF"
                              "e")),
              std::string::npos);

    FormatSetTable back;
    std::string error;
    ASSERT_TRUE(ReadFormatSetTable(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), back, error));
    EXPECT_EQ(back.Sets[1].Name, "Bild \xE2\x82\xAC");
    EXPECT_EQ(back.Sets[1].Key, "Größe");
}

TEST_F(FormatSetTest, AnyNonZeroFlagReadsAsTrue)
{
    std::string bytes = kDefaultFile;
    const std::size_t dibFlag = bytes.find(Text("DIB")) + 5;
    bytes[dibFlag] = 0x01;
    dir.write("Zorvex.zvf", bytes);
    ASSERT_TRUE(LoadFormatSets());
    EXPECT_TRUE(gFormatSetTable.Sets[1].Formats[2].Save);
}

// ---- saving ----

TEST_F(FormatSetTest, UnchangedTableWritesNothing)
{
    dir.write("Zorvex.zvf", "unberuehrt");
    FormatSetsChanged = false;
    EXPECT_TRUE(SaveFormatSets());
    EXPECT_EQ(dir.read("Zorvex.zvf"), "unberuehrt");
}

TEST_F(FormatSetTest, SaveReplacesALongerFileWithoutLeavingATail)
{
    dir.write("Zorvex.zvf", kDefaultFile + std::string(100, 'x'));
    Seen();
    CreateDefaultFormatSets();
    ASSERT_TRUE(SaveFormatSets());
    EXPECT_EQ(dir.read("Zorvex.zvf"), kDefaultFile);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(FormatSetTest, FailedWriteKeepsTheOldFileAndTheFlag)
{
    dir.write("Zorvex.zvf", kEmptyFile);
    CreateDefaultFormatSets();
    // A file size limit below the new content makes the write itself fail half-way.
    struct rlimit old {
    };
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 40;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveFormatSets();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(FormatSetsChanged);
    EXPECT_EQ(dir.read("Zorvex.zvf"), kEmptyFile);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1); // no temporary left
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, "Datenträger voll");
    EXPECT_EQ(desktop.shown[0].title, "Zorvex");
    EXPECT_EQ(desktop.shown[0].style, platform::MB_OK);
}

TEST_F(FormatSetTest, SaveIntoAMissingDirectoryShowsTheError)
{
    gFormatSetFile = dir.file("fehlt/Zorvex.zvf");
    CreateDefaultFormatSets();
    EXPECT_FALSE(SaveFormatSets());
    EXPECT_TRUE(FormatSetsChanged);
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{"Pfad nicht gefunden"});
}

TEST_F(FormatSetTest, AliasTooLongForTheFileFailsTheSave)
{
    dir.write("Zorvex.zvf", kEmptyFile);
    Seen();
    CreateDefaultFormatSets();
    gFormatSetTable.Sets[1].Name = std::string(65536, 'a');
    EXPECT_FALSE(SaveFormatSets());
    EXPECT_EQ(dir.read("Zorvex.zvf"), kEmptyFile);
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{"Falsche Datensatzlänge"});

    gFormatSetTable.Sets[1].Name = std::string(65535, 'a'); // the largest that fits
    EXPECT_TRUE(SaveFormatSets());
}

// Sets another program saved after this one loaded its own are not written over: the save says
// so and loads theirs; a save then goes over the file it loaded. A file that appeared where
// none was is theirs too.
TEST_F(FormatSetTest, ASaveNeverReplacesSetsAnotherProgramSaved)
{
    CreateDefaultFormatSets();
    ASSERT_TRUE(SaveFormatSets());
    ASSERT_TRUE(LoadFormatSets());
    gFormatSetTable.Sets[1].Name = "Meins";
    FormatSetsChanged = true;
    dir.write("Zorvex.zvf", kEmptyFile); // another program's save

    EXPECT_FALSE(SaveFormatSets());
    EXPECT_EQ(dir.read("Zorvex.zvf"), kEmptyFile);
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{"Die Formatsätze wurden inzwischen von einem anderen "
                                                        "Programm geändert.\nIhre Änderungen wurden nicht "
                                                        "gespeichert, die Formatsätze werden neu geladen."});
    ExpectEmptyTable(gFormatSetTable);
    EXPECT_FALSE(FormatSetsChanged);

    CreateDefaultFormatSets();
    EXPECT_TRUE(SaveFormatSets());
    EXPECT_EQ(dir.read("Zorvex.zvf"), kDefaultFile);

    std::filesystem::remove(dir.file("Zorvex.zvf"));
    EXPECT_FALSE(LoadFormatSets()); // none there: the built-in sets
    dir.write("Zorvex.zvf", kEmptyFile);
    EXPECT_FALSE(SaveFormatSets());
    EXPECT_EQ(dir.read("Zorvex.zvf"), kEmptyFile);
}

// ---- damaged files ----

TEST_F(FormatSetTest, FileCutAnywhereFailsAndLeavesAnEmptyTable)
{
    for (std::size_t length = 0; length < kDefaultFile.size(); ++length) {
        SCOPED_TRACE(length);
        dir.write("Zorvex.zvf", kDefaultFile.substr(0, length));
        CreateDefaultFormatSets();
        desktop.shown.clear();
        EXPECT_FALSE(LoadFormatSets());
        ExpectEmptyTable(gFormatSetTable);
        EXPECT_FALSE(FormatSetsChanged);
        EXPECT_EQ(desktop.texts(), std::vector<std::string>{"Einlesen hinter Dateiende"});
    }
}

struct DamagedFile {
    const char* what;
    std::string bytes;
    const char* message;
};
void PrintTo(const DamagedFile& file, std::ostream* out)
{
    *out << file.what;
}

class DamagedFormatSetFile : public FormatSetTest, public ::testing::WithParamInterface<DamagedFile>
{
};

TEST_P(DamagedFormatSetFile, LoadFailsWithTheErrorAndAnEmptyTable)
{
    dir.write("Zorvex.zvf", GetParam().bytes);
    EXPECT_FALSE(LoadFormatSets());
    ExpectEmptyTable(gFormatSetTable);
    EXPECT_FALSE(FormatSetsChanged);
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, GetParam().message);
    EXPECT_EQ(desktop.shown[0].style, platform::MB_OK);
    // The table is usable afterwards.
    auto snapshot = Snapshot({"DIB"});
    EXPECT_EQ(AddFormatSet(gFormatSetTable, snapshot.get(), "x"), 1);
}

std::string Head(int count, int dims, std::uint32_t n, std::int32_t lower)
{
    std::string b = Bytes({count & 0xFF, (count >> 8) & 0xFF, dims & 0xFF, (dims >> 8) & 0xFF});
    for (int s = 0; s < 32; s += 8)
        b += static_cast<char>((n >> s) & 0xFF);
    for (int s = 0; s < 32; s += 8)
        b += static_cast<char>((static_cast<std::uint32_t>(lower) >> s) & 0xFF);
    return b;
}
std::string List(std::uint32_t n, std::int32_t lower)
{
    return Head(1, 1, n, lower).substr(2);
}
const std::string kOneEntrySet = Text("A") + Text("Text") + List(1, 1) + Entry("Text", true);

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFormatSetFile,
    ::testing::Values(
        DamagedFile{"negative count", Head(-1, 1, 1, 0) + Bytes({0, 0, 0, 0, 0, 0}), "Falsche Datensatzlänge"},
        DamagedFile{"two dimensions", Head(1, 2, 1, 1) + kOneEntrySet, "Falsche Datensatzlänge"},
        DamagedFile{"sets without list", Bytes({1, 0, 0, 0}) + kOneEntrySet, "Falsche Datensatzlänge"},
        DamagedFile{"count above records", Head(2, 1, 1, 1) + kOneEntrySet, "Falsche Datensatzlänge"},
        DamagedFile{"sets start at 2", Head(1, 1, 1, 2) + kOneEntrySet, "Falsche Datensatzlänge"},
        DamagedFile{"huge record count", Head(1, 1, 0xFFFFFFFFu, 1) + kOneEntrySet, "Einlesen hinter Dateiende"},
        DamagedFile{"huge entry count",
                    Head(1, 1, 1, 1) + Text("A") + Text("B") + List(0x40000000u, 1) + Entry("Text", true),
                    "Einlesen hinter Dateiende"},
        DamagedFile{"entries start at 2", Head(1, 1, 1, 1) + Text("A") + Text("B") + List(1, 2) + Entry("Text", true),
                    "Falsche Datensatzlänge"},
        DamagedFile{"entry list of three dimensions", Head(1, 1, 1, 1) + Text("A") + Text("B") + Bytes({3, 0}),
                    "Falsche Datensatzlänge"},
        DamagedFile{"text length FF FF", Head(1, 1, 1, 1) + Bytes({0xFF, 0xFF}) + "kurz", "Einlesen hinter Dateiende"},
        DamagedFile{"key longer than the rest", Head(1, 1, 1, 1) + Text("A") + Bytes({0x10, 0}) + "Text",
                    "Einlesen hinter Dateiende"}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(FormatSetTest, BoundsFromTheFileAreHonoured)
{
    // Sets from index 0 (one record more than Count) and entries from index 0: only 1 … upper count.
    const std::string bytes = Head(1, 1, 2, 0) + Text("null") + Text("") + Bytes({0, 0}) + Text("Eins") + Text("Text") +
                              List(2, 0) + Entry("weg", true) + Entry("Text", true);
    dir.write("Zorvex.zvf", bytes);
    ASSERT_TRUE(LoadFormatSets());
    ASSERT_EQ(gFormatSetTable.Count, 1);
    EXPECT_EQ(gFormatSetTable.Sets[1].Name, "Eins");
    ASSERT_EQ(gFormatSetTable.Sets[1].EntryCount(), 1);
    EXPECT_EQ(gFormatSetTable.Sets[1].Formats[1].Name, "Text");

    // An empty entry list may claim any lower bound; it holds no entry.
    dir.write("Zorvex.zvf", Head(1, 1, 1, 1) + Text("leer") + Text("") + List(0, 0x08000000));
    ASSERT_TRUE(LoadFormatSets());
    EXPECT_EQ(gFormatSetTable.Sets[1].EntryCount(), 0);
    EXPECT_EQ(BuildFormatSetKey(gFormatSetTable, 1), "");
}

TEST_F(FormatSetTest, UnreadableFileShowsTheError)
{
    dir.write("Zorvex.zvf", kDefaultFile);
    std::filesystem::permissions(gFormatSetFile, std::filesystem::perms::none);
    if (::access(gFormatSetFile.c_str(), R_OK) == 0) GTEST_SKIP() << "running with rights that ignore file permissions";
    EXPECT_FALSE(LoadFormatSets());
    ExpectEmptyTable(gFormatSetTable);
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{"Zugriff verweigert"});
}

// ---- table operations ----

TEST_F(FormatSetTest, AddedSetIsSortedKeyedAndFoundInAnyOrder)
{
    auto first = Snapshot({"Unicode", "LOCALE", "Text", "OemText"});
    FormatSetsChanged = false;
    ASSERT_EQ(AddFormatSet(gFormatSetTable, first.get(), "<unbekannt>"), 1);
    EXPECT_TRUE(FormatSetsChanged);
    const FormatSet& set = gFormatSetTable.Sets[1];
    EXPECT_EQ(set.Key, "LOCALE,OemText,Text,Unicode");
    ASSERT_EQ(set.EntryCount(), 4);
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(set.Formats[k].Save);

    auto reordered = Snapshot({"Text", "OemText", "Unicode", "LOCALE"});
    auto more = Snapshot({"Text", "OemText", "Unicode", "LOCALE", "DIB"});
    auto fewer = Snapshot({"Text", "OemText", "Unicode"});
    auto otherCase = Snapshot({"text", "OemText", "Unicode", "LOCALE"});
    EXPECT_EQ(FindFormatSet(gFormatSetTable, reordered.get()), 1);
    EXPECT_EQ(FindFormatSet(gFormatSetTable, more.get()), 0);
    EXPECT_EQ(FindFormatSet(gFormatSetTable, fewer.get()), 0);
    EXPECT_EQ(FindFormatSet(gFormatSetTable, otherCase.get()), 0);
    EXPECT_EQ(FindFormatSet(gFormatSetTable, nullptr), 0);
}

TEST_F(FormatSetTest, AddWithoutSnapshotOrToAFullTableChangesNothing)
{
    FormatSetsChanged = false;
    EXPECT_EQ(AddFormatSet(gFormatSetTable, nullptr, "x"), -1);
    EXPECT_FALSE(FormatSetsChanged);

    FormatSetTable full;
    full.Count = kMaxFormatSets;
    full.Sets.resize(static_cast<std::size_t>(kMaxFormatSets) + 1);
    auto snapshot = Snapshot({"Text"});
    EXPECT_EQ(AddFormatSet(full, snapshot.get(), "x"), -1);
    EXPECT_EQ(full.Count, kMaxFormatSets);
    EXPECT_FALSE(FormatSetsChanged);
}

TEST_F(FormatSetTest, BuiltInTextSetNeedsARealUnknownFormat)
{
    CreateDefaultFormatSets();
    auto windowsText = Snapshot({"Unicode", "LOCALE", "Text", "OemText"});
    auto withMarker = Snapshot({"Unicode", "<?\?\?>", "Text", "OemText"});
    auto bitmap = Snapshot({"DIB", "Bitmap"});
    EXPECT_EQ(FindFormatSet(gFormatSetTable, windowsText.get()), 0);
    EXPECT_EQ(FindFormatSet(gFormatSetTable, withMarker.get()), 2);
    EXPECT_EQ(FindFormatSet(gFormatSetTable, bitmap.get()), 1);
    // Every entry of both built-in sets, sorted as stored: the last one of each is looked up too.
    const struct {
        int set;
        const char* format;
        bool saved;
    } flags[] = {{1, "Bitmap", true}, {1, "DIB", false},    {2, "<?\?\?>", false},
                 {2, "OemText", true}, {2, "Text", true}, {2, "Unicode", true}};
    for (const auto& flag : flags)
        EXPECT_EQ(GetFormatSaveFlag(flag.set, flag.format), flag.saved) << flag.set << " " << flag.format;
    ASSERT_EQ(gFormatSetTable.Sets[2].Formats.back().Name, "Unicode");
}

TEST_F(FormatSetTest, FirstOfEqualKeysAndFirstOfEqualNamesWin)
{
    auto snapshot = Snapshot({"DIB", "Bitmap"});
    ASSERT_EQ(AddFormatSet(gFormatSetTable, snapshot.get(), "eins"), 1);
    ASSERT_EQ(AddFormatSet(gFormatSetTable, snapshot.get(), "zwei"), 2);
    gFormatSetTable.Sets[1].Formats[1].Save = false;
    EXPECT_EQ(FindFormatSet(gFormatSetTable, snapshot.get()), 1);
    EXPECT_FALSE(GetFormatSaveFlag(1, "Bitmap"));
    EXPECT_TRUE(GetFormatSaveFlag(2, "Bitmap"));

    auto twice = Snapshot({"Text", "Text"});
    const int index = AddFormatSet(gFormatSetTable, twice.get(), "doppelt");
    gFormatSetTable.Sets[index].Formats[2].Save = false;
    EXPECT_TRUE(GetFormatSaveFlag(index, "Text"));

    EXPECT_FALSE(GetFormatSaveFlag(1, "Unicode"));
    EXPECT_FALSE(GetFormatSaveFlag(0, "Bitmap"));
    EXPECT_FALSE(GetFormatSaveFlag(4, "Bitmap"));
}

TEST_F(FormatSetTest, RemoveKeepsTheOrderOfTheRest)
{
    for (const char* name : {"eins", "zwei", "drei"}) {
        auto snapshot = Snapshot({name});
        AddFormatSet(gFormatSetTable, snapshot.get(), name);
    }
    FormatSetsChanged = false;
    EXPECT_FALSE(RemoveFormatSet(gFormatSetTable, 0));
    EXPECT_FALSE(RemoveFormatSet(gFormatSetTable, 4));
    EXPECT_FALSE(FormatSetsChanged);
    EXPECT_EQ(gFormatSetTable.Count, 3);

    ASSERT_TRUE(RemoveFormatSet(gFormatSetTable, 2));
    EXPECT_TRUE(FormatSetsChanged);
    ASSERT_EQ(gFormatSetTable.Count, 2);
    ASSERT_EQ(gFormatSetTable.Sets.size(), 3u);
    EXPECT_EQ(gFormatSetTable.Sets[1].Name, "eins");
    EXPECT_EQ(gFormatSetTable.Sets[2].Name, "drei");
    EXPECT_EQ(gFormatSetTable.Sets[2].Key, "drei");
}

TEST_F(FormatSetTest, SortIsOrdinalAndMovesWholeEntries)
{
    FormatSet set;
    set.Formats = {FormatSetEntry{}, {"a", true}, {"Z", false}, {"<", true}, {"Z", true}, {"", false}};
    SortFormatSetEntries(set);
    std::string order;
    for (int k = 1; k <= set.EntryCount(); ++k)
        order += "[" + set.Formats[k].Name + (set.Formats[k].Save ? "+" : "-") + "]";
    EXPECT_EQ(order, "[-][<+][Z-][Z+][a+]");
}

TEST_F(FormatSetTest, BuildFormatSetKeySortsThatSetOnly)
{
    FormatSetTable table;
    table.Count = 1;
    table.Sets.push_back(FormatSet{"x", "", {FormatSetEntry{}, {"Text", true}, {"DIB", false}}});
    EXPECT_EQ(BuildFormatSetKey(table, 1), "DIB,Text");
    EXPECT_EQ(table.Sets[1].Formats[1].Name, "DIB");
    EXPECT_EQ(BuildFormatSetKey(table, 2), "");
    table.Sets[1].Formats = {FormatSetEntry{}};
    EXPECT_EQ(BuildFormatSetKey(table, 1), "");
}

TEST_F(FormatSetTest, ClipboardKeyJoinsSortedNames)
{
    auto three = Snapshot({"Text", "DIB", "Bitmap"});
    auto one = Snapshot({"Text"});
    auto none = Snapshot({});
    EXPECT_EQ(BuildClipboardKey(three.get()), "Bitmap,DIB,Text");
    EXPECT_EQ(BuildClipboardKey(one.get()), "Text");
    EXPECT_EQ(BuildClipboardKey(none.get()), "");
    EXPECT_EQ(BuildClipboardKey(nullptr), "");
}

// ---- content without a set ----

struct UnknownCase {
    int mask;
    const char* saved; // formats saved among Text, Rich Text Format, DIB, Bitmap, Unicode
};

class UnknownFormatsOption : public ::testing::TestWithParam<UnknownCase>
{
};

TEST_P(UnknownFormatsOption, DecidesPerFormat)
{
    const auto saved = gOptions.UnknownFormats;
    gOptions.UnknownFormats = static_cast<std::int16_t>(GetParam().mask);
    std::string result;
    for (const char* name : {"Text", "Rich Text Format", "DIB", "Bitmap", "Unicode", "text"})
        if (IsUnknownFormatSaved(name)) result += std::string(result.empty() ? "" : ",") + name;
    gOptions.UnknownFormats = saved;
    EXPECT_EQ(result, GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Masks, UnknownFormatsOption,
                         ::testing::Values(UnknownCase{255, "Text,Rich Text Format,DIB,Bitmap,Unicode,text"},
                                           UnknownCase{5, "Text,DIB"}, UnknownCase{1, "Text"},
                                           UnknownCase{2, "Rich Text Format"}, UnknownCase{12, "DIB,Bitmap"},
                                           UnknownCase{0, ""}, UnknownCase{16, ""},
                                           UnknownCase{254, "Rich Text Format,DIB,Bitmap"},
                                           UnknownCase{511, "Text,Rich Text Format,DIB,Bitmap,Unicode,text"}));

} // namespace
