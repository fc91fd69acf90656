#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/qt/shell/QtSettingsBackend.h"
#include "support/FileRewrites.h"
#include "support/TempDir.h"

using platform::QtSettingsBackend;

namespace
{

class QtSettingsBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        former = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path().string()));
    }
    void TearDown() override
    {
        if (former.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", former);
    }

    std::string file() const { return config.read("Zorvex/Zorvex.conf"); }
    void writeFile(const std::string& text) const
    {
        std::filesystem::create_directories(config.path() / "Zorvex");
        config.write("Zorvex/Zorvex.conf", text);
    }

    testing_support::TempDir config;
    QByteArray former;
    QtSettingsBackend store;
};

TEST_F(QtSettingsBackendTest, MissingKeyOrSectionGivesNothing)
{
    store.save("Zorvex", "Settings", "MainLeft", "120");
    EXPECT_FALSE(store.get("Zorvex", "Settings", "MainTop"));
    EXPECT_FALSE(store.get("Zorvex", "Profiles", "Count"));
    EXPECT_EQ(platform::GetSetting("Zorvex", "Profiles", "Count", "0"), "0"); // through the default store
}

TEST_F(QtSettingsBackendTest, SavedValueIsFoundUnderAnyLetterCaseAndInALaterRun)
{
    store.save("Zorvex", "Settings", "MaxClipSize", "1024");
    EXPECT_EQ(store.get("Zorvex", "settings", "MAXCLIPSIZE"), "1024");

    QtSettingsBackend later;
    EXPECT_EQ(later.get("Zorvex", "SETTINGS", "maxclipsize"), "1024");
    EXPECT_NE(file().find("[Settings]"), std::string::npos);
    EXPECT_NE(file().find("MaxClipSize=1024"), std::string::npos);
}

TEST_F(QtSettingsBackendTest, SavingUnderAnotherLetterCaseReplacesTheKey)
{
    store.save("Zorvex", "Settings", "TopWindow", "0");
    store.save("Zorvex", "SETTINGS", "topwindow", "-1");
    EXPECT_EQ(store.get("Zorvex", "Settings", "TopWindow"), "-1");
    const std::string text = file();
    EXPECT_EQ(text.find("TopWindow="), std::string::npos) << text;
    EXPECT_NE(text.find("topwindow=-1"), std::string::npos) << text;
    EXPECT_EQ(text.find("[SETTINGS]"), std::string::npos) << "the section keeps its spelling:\n" << text;
}

TEST_F(QtSettingsBackendTest, ValuesStayTextExactly)
{
    const std::vector<std::string> values = {"Größe äöü € ß", "1, 2, 3", "@Variant(x)",     "  blanks  ",
                                             "a=b;c",         "",        "C:\\Pfad\\Datei", "\"quoted\""};
    for (std::size_t i = 0; i < values.size(); ++i)
        store.save("Zorvex", "Profiles", "Name" + std::to_string(i), values[i]);
    QtSettingsBackend later;
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(later.get("Zorvex", "Profiles", "Name" + std::to_string(i)), values[i]);
    EXPECT_NE(file().find("Größe äöü € ß"), std::string::npos) << "values are stored as UTF-8";
}

TEST_F(QtSettingsBackendTest, ReadsAFileWrittenBySomeoneElse)
{
    writeFile("[settings]\nMAINLEFT=10\nList=a, b\nDialog=abc\n");
    EXPECT_EQ(store.get("Zorvex", "Settings", "MainLeft"), "10");
    EXPECT_EQ(store.get("Zorvex", "Settings", "list"), "a, b");
    EXPECT_EQ(store.get("Zorvex", "Settings", "Dialog"), "abc");
}

TEST_F(QtSettingsBackendTest, DeleteSectionRemovesEverySpellingAndOnlyThatSection)
{
    writeFile("[profiles]\nCount=1\n[Profiles]\nName1=Arbeit\n[Settings]\nDialog=1\n");
    store.deleteSection("Zorvex", "PROFILES");
    EXPECT_FALSE(store.get("Zorvex", "Profiles", "Count"));
    EXPECT_FALSE(store.get("Zorvex", "Profiles", "Name1"));
    EXPECT_EQ(store.get("Zorvex", "Settings", "Dialog"), "1");

    store.save("Zorvex", "Profiles", "Count", "0");
    EXPECT_EQ(QtSettingsBackend().get("Zorvex", "profiles", "count"), "0");
}

unsigned ModeOf(const std::filesystem::path& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The settings name the user's profile directories and what the options hold: the file stays the
// user's alone through every save, however the desktop's umask is set; a directory the store
// makes is the user's alone as well, one that was there keeps its mode.
TEST_F(QtSettingsBackendTest, TheFileIsTheUsersAloneAfterEverySave)
{
    struct OpenUmask {
        mode_t former = ::umask(0);
        ~OpenUmask() { ::umask(former); }
    } open;
    const std::filesystem::path directory = config.path() / "Zorvex";
    const std::filesystem::path path = directory / "Zorvex.conf";
    store.save("Zorvex", "Settings", "Dialog", "1");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(directory), 0700u);

    ASSERT_EQ(::chmod(directory.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0); // as an earlier version left it
    store.save("Zorvex", "Settings", "Dialog", "0");
    EXPECT_EQ(ModeOf(path), 0600u);
    store.deleteSection("Zorvex", "Settings");
    store.save("Zorvex", "Profiles", "Count", "0");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(directory), 0755u);
    EXPECT_EQ(QtSettingsBackend().get("Zorvex", "Profiles", "Count"), "0");
}

} // namespace

namespace
{

// A new user: no settings file, or one that holds no key (an empty file left by a tool).
TEST_F(QtSettingsBackendTest, HoldsNothingUntilAKeyIsStored)
{
    EXPECT_TRUE(store.holdsNothing("Zorvex"));
    writeFile("");
    EXPECT_TRUE(store.holdsNothing("Zorvex"));
    store.save("Zorvex", "Settings", "Dialog", "1");
    EXPECT_FALSE(store.holdsNothing("Zorvex"));
    EXPECT_TRUE(store.holdsNothing("Anderes"));
}

} // namespace

namespace
{

// What an exit writes, in its order: keys of every letter case, a section emptied and refilled.
void ExitWrites(QtSettingsBackend& store)
{
    store.save("Zorvex", "Settings", "MainLeft", "1200");
    store.save("Zorvex", "Settings", "Splitter", "2010");
    store.save("Zorvex", "SETTINGS", "topwindow", "1");
    store.save("Zorvex", "Settings", "UserInfo", "Größe, Breite");
    store.deleteSection("Zorvex", "Profiles");
    store.save("Zorvex", "Profiles", "Count", "2");
    store.save("Zorvex", "Profiles", "Name1", "Verlauf");
    store.save("Zorvex", "Profiles", "File1", "/home/u/Daten/Verlauf/");
    store.save("Zorvex", "Profiles", "Name2", "Arbeit");
    store.save("Zorvex", "Profiles", "File2", "/home/u/Arbeit/");
}

constexpr const char* kEarlierRun = "[Profiles]\nCount=3\nName3=Alt\nFile3=/alt/\n[Settings]\nTopWindow=0\nDialog=1\n";

// The batch changes when the file is written, never what it holds: the same bytes as saving key
// by key, in one rename, with the file still the user's alone.
TEST_F(QtSettingsBackendTest, ABatchWritesTheFileOnceWithTheSameContent)
{
    writeFile(kEarlierRun);
    ExitWrites(store);
    const std::string keyByKey = file();

    writeFile(kEarlierRun);
    ASSERT_EQ(::chmod((config.path() / "Zorvex/Zorvex.conf").c_str(), 0644), 0);
    testing_support::FileRewrites rewrites(config.str() + "Zorvex", "Zorvex.conf");
    ASSERT_TRUE(rewrites.Watching());
    {
        platform::SetSettingsBackend(&store);
        const platform::SettingsBatch batch;
        ExitWrites(store);
        EXPECT_EQ(rewrites.Count(), 0);
        EXPECT_EQ(file(), kEarlierRun) << "nothing reaches the file before the batch ends";
        EXPECT_EQ(store.get("Zorvex", "settings", "TOPWINDOW"), "1") << "the held values are read";
        EXPECT_FALSE(store.get("Zorvex", "Profiles", "Name3"));
        platform::SetSettingsBackend(nullptr); // the batch still ends on the store it began on
    }
    EXPECT_EQ(rewrites.Count(), 1);
    EXPECT_EQ(file(), keyByKey);
    EXPECT_EQ(ModeOf(config.path() / "Zorvex/Zorvex.conf"), 0600u);
    EXPECT_EQ(QtSettingsBackend().get("Zorvex", "Profiles", "File2"), "/home/u/Arbeit/");
}

TEST_F(QtSettingsBackendTest, NestedBatchesWriteWhenTheOutermostEnds)
{
    store.save("Zorvex", "Settings", "Dialog", "0");
    testing_support::FileRewrites rewrites(config.str() + "Zorvex", "Zorvex.conf");
    store.beginBatch();
    store.beginBatch();
    store.save("Zorvex", "Settings", "Dialog", "1");
    store.endBatch();
    EXPECT_EQ(rewrites.Count(), 0);
    EXPECT_NE(file().find("Dialog=0"), std::string::npos) << file();
    store.endBatch();
    EXPECT_EQ(rewrites.Count(), 1);
    EXPECT_NE(file().find("Dialog=1"), std::string::npos) << file();
    store.save("Zorvex", "Settings", "Dialog", "0"); // after the batch: at once again
    EXPECT_EQ(rewrites.Count(), 2);
}

} // namespace
