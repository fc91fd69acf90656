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

    int error = 0;
    ASSERT_TRUE(platform::ReplaceFileAtomically(dir + "Zorvex.zvp", "neu", error)) << error;
    EXPECT_EQ(Names(dir), (std::set<std::string>{"Zorvex.zvp", "Zorvex.zvp.tmp0", "Zorvex.zvp.a1B2c3",
                                                 "Zorvex.zvp.bak", "Andere.zvp.tmp2"}));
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

} // namespace
