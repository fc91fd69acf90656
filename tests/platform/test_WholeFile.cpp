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

TEST(WholeFile, ASaveRemovesTheStaleTemporaryFilesOfKilledSavesOnly)
{
    testing_support::TempDir temp;
    const std::string dir = temp.str();
    Touch(dir + "Zorvex.zvp.a1B2c3", 3600); // a save killed an hour ago
    Touch(dir + "Zorvex.zvp.Zz9yX8", 2);    // a save still being written
    Touch(dir + "Zorvex.zvp.bak", 3600);    // not one of ours
    Touch(dir + "Andere.zvp.a1B2c3", 3600); // another file's
    Touch(dir + "Zorvex.zvp.a1B2c3d", 3600);

    int error = 0;
    ASSERT_TRUE(platform::ReplaceFileAtomically(dir + "Zorvex.zvp", "neu", error)) << error;
    EXPECT_EQ(Names(dir), (std::set<std::string>{"Zorvex.zvp", "Zorvex.zvp.Zz9yX8", "Zorvex.zvp.bak",
                                                 "Andere.zvp.a1B2c3", "Zorvex.zvp.a1B2c3d"}));
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(dir + "Zorvex.zvp", bytes, error));
    EXPECT_EQ(bytes, "neu");
}

} // namespace
