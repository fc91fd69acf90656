// Whole-file saves: what a save leaves beside its target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/WholeFile.h"
#include "support/TempDir.h"

namespace
{

std::set<std::string> Names(const std::string& directory)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

void Touch(const std::string& path, std::time_t secondsAgo)
{
    std::ofstream(path) << "halb geschrieben";
    const timespec when{std::time(nullptr) - secondsAgo, 0};
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The temporaries of killed saves are found by their names: the stale ones go, one still being
// written stays and the save takes another name; nothing else beside the target is touched.
TEST(WholeFile, ASaveRemovesTheStaleTemporaryFilesOfKilledSavesOnly)
{
    testing_support::TempDir temp;
    const std::string dir = temp.str();
    Touch(dir + "Zorvex.zvp.tmp0", 2);      // a save still being written
    Touch(dir + "Zorvex.zvp.tmp1", 3600);   // a save killed an hour ago
    Touch(dir + "Zorvex.zvp.tmp3", 3600);
    Touch(dir + "Zorvex.zvp.a1B2c3", 3600); // not a name of ours
    Touch(dir + "Zorvex.zvp.bak", 3600);
    Touch(dir + "Andere.zvp.tmp2", 3600);   // another file's
    Touch(dir + ".syncthing.Zorvex.zvp.tmp", 3600); // a sync engine's, arriving
    Touch(dir + "~syncthing~Zorvex.zvp.tmp", 3600);

    int error = 0;
    ASSERT_TRUE(platform::ReplaceFileAtomically(dir + "Zorvex.zvp", "neu", error)) << error;
    EXPECT_EQ(Names(dir), (std::set<std::string>{"Zorvex.zvp", "Zorvex.zvp.tmp0", "Zorvex.zvp.a1B2c3",
                                                 "Zorvex.zvp.bak", "Andere.zvp.tmp2", ".syncthing.Zorvex.zvp.tmp",
                                                 "~syncthing~Zorvex.zvp.tmp"}));
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(dir + "Zorvex.zvp", bytes, error));
    EXPECT_EQ(bytes, "neu");
    EXPECT_EQ(temp.read("Zorvex.zvp.tmp0"), "halb geschrieben");
}

// Every name taken by a save in progress: the save still succeeds, beside them.
TEST(WholeFile, ASaveSucceedsWhileOtherSavesWrite)
{
    testing_support::TempDir temp;
    const std::string dir = temp.str();
    for (int slot = 0; slot < 4; ++slot)
        Touch(dir + "Zorvex.zvf.tmp" + std::to_string(slot), 1);
    int error = 0;
    ASSERT_TRUE(platform::ReplaceFileAtomically(dir + "Zorvex.zvf", "neu", error)) << error;
    ASSERT_TRUE(platform::CreateFileAtomically(dir + "Neu.zvf", "auch", error)) << error;
    EXPECT_EQ(Names(dir).size(), 6u);
    EXPECT_EQ(temp.read("Zorvex.zvf"), "neu");
    EXPECT_EQ(temp.read("Neu.zvf"), "auch");
}

// A save over the file seen: replaced while it is unchanged (rewritten with the same bytes by
// anyone counts as unchanged); left alone once its content changed, it went, or it appeared
// where none was seen. The identity handed back is the new file's, as a later look finds it.
TEST(WholeFile, ASaveOverTheFileSeenReplacesNothingUnseen)
{
    testing_support::TempDir temp;
    const std::string path = temp.file("Zorvex.zvp");
    platform::FileIdentity seen, written;
    int error = 0;

    ASSERT_TRUE(platform::ReplaceFileIfUnchanged(path, "eins", seen, written, error)) << "none seen, none there";
    EXPECT_TRUE(platform::SameStat(written, platform::IdentityOfFile(path)));
    EXPECT_TRUE(platform::SameContent(written, platform::IdentityOfFile(path)));
    seen = written;

    temp.write("Zorvex.zvp", "eins"); // the same bytes written again
    ASSERT_TRUE(platform::ReplaceFileIfUnchanged(path, "zwei", seen, written, error));
    EXPECT_EQ(temp.read("Zorvex.zvp"), "zwei");
    seen = written;

    temp.write("Zorvex.zvp", "fremd"); // another program's save
    EXPECT_FALSE(platform::ReplaceFileIfUnchanged(path, "drei", seen, written, error));
    EXPECT_EQ(error, ESTALE);
    EXPECT_EQ(temp.read("Zorvex.zvp"), "fremd");

    std::filesystem::remove(path);
    EXPECT_FALSE(platform::ReplaceFileIfUnchanged(path, "drei", seen, written, error));
    EXPECT_EQ(error, ESTALE);
    EXPECT_FALSE(std::filesystem::exists(path));

    temp.write("Zorvex.zvp", "neu da");
    EXPECT_FALSE(platform::ReplaceFileIfUnchanged(path, "drei", platform::FileIdentity{}, written, error));
    EXPECT_EQ(error, ESTALE);
    EXPECT_EQ(temp.read("Zorvex.zvp"), "neu da");
    EXPECT_EQ(Names(temp.str()), (std::set<std::string>{"Zorvex.zvp"})) << "no temporary left";
}

// Same content is what counts for a save; a watcher's cheap look sees every file renamed into
// place.
TEST(WholeFile, IdentitiesTellContentFromRewrites)
{
    testing_support::TempDir temp;
    const std::string path = temp.file("f");
    temp.write("f", "abc");
    const platform::FileIdentity first = platform::IdentityOfFile(path);
    std::filesystem::rename(path, temp.file("alt")); // its inode stays taken
    temp.write("f", "abc");
    const platform::FileIdentity rewritten = platform::IdentityOfFile(path);
    temp.write("f", "abd");
    const platform::FileIdentity changed = platform::IdentityOfFile(path);

    EXPECT_TRUE(first.exists);
    EXPECT_TRUE(platform::SameContent(first, rewritten));
    EXPECT_FALSE(platform::SameStat(first, rewritten));
    EXPECT_FALSE(platform::SameContent(rewritten, changed));
    EXPECT_TRUE(platform::SameStat(changed, platform::StatIdentity(path)));
    EXPECT_FALSE(platform::SameStat(changed, platform::StatIdentity(temp.file("alt"))));
    EXPECT_FALSE(platform::SameContent(first, platform::IdentityOfFile(temp.file("none"))));
    EXPECT_TRUE(platform::SameContent({}, platform::IdentityOfFile(temp.file("none"))));
    EXPECT_TRUE(platform::SameStat({}, platform::StatIdentity(temp.file("none"))));
}

// A copy stands under its name only whole; without replace an existing file wins.
TEST(WholeFile, ACopyReplacesOnlyWhenAskedTo)
{
    testing_support::TempDir temp;
    temp.write("quelle", "Inhalt");
    temp.write("ziel", "alt");
    int error = 0;
    EXPECT_FALSE(platform::CopyFileAtomically(temp.file("quelle"), temp.file("ziel"), false, error));
    EXPECT_EQ(error, EEXIST);
    EXPECT_EQ(temp.read("ziel"), "alt");
    ASSERT_TRUE(platform::CopyFileAtomically(temp.file("quelle"), temp.file("ziel"), true, error));
    EXPECT_EQ(temp.read("ziel"), "Inhalt");
    ASSERT_TRUE(platform::CopyFileAtomically(temp.file("quelle"), temp.file("neu"), false, error));
    EXPECT_EQ(temp.read("neu"), "Inhalt");
    EXPECT_FALSE(platform::CopyFileAtomically(temp.file("fehlt"), temp.file("x"), true, error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(Names(temp.str()), (std::set<std::string>{"quelle", "ziel", "neu"}));
    struct stat info {};
    ASSERT_EQ(::stat(temp.file("neu").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
