// The clip files of captures whose tree is not saved yet: numbers are not given out twice, and a
// file the tree on disk still names stays reachable until the tree is saved.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/TempDir.h"
#include "support/TestDesktop.h"
#include "tree/CProfiles.h"
#include "tree/ClipTrash.h"
#include "tree/PendingClipFiles.h"
#include "tree/TreeNodes.h"
#include "tree/modProfile.h"

namespace {

struct NextNumberCase {
    std::vector<int> files; // clip files in the directory
    int expected;           // with the counter at 4
};

class NextClipNumber : public ::testing::TestWithParam<NextNumberCase> {};

// A program that ended before its tree was saved leaves clip files beyond the counter.
TEST_P(NextClipNumber, SkipsTheNumbersWhoseFilesAreThere)
{
    testing_support::TestDesktop desktop;
    testing_support::TempDir dir;
    for (const int number : GetParam().files)
        dir.write("C" + std::to_string(number) + ".zvc", "alt");
    TreeNodes nodes;
    const TreeNodePtr profile = nodes.Add("Verlauf", kImageProfile);
    profile->Tag = BuildProfileTag(4, dir.str(), false, "Info");
    InitProfiles();
    gProfiles.Add("Verlauf", dir.str(), false, profile);

    std::int32_t number = 0;
    EXPECT_EQ(GetNewClipFileName(profile, true, number), dir.str() + "C" + std::to_string(GetParam().expected) + ".zvc");
    EXPECT_EQ(number, GetParam().expected);
    EXPECT_EQ(profile->Tag, BuildProfileTag(GetParam().expected, dir.str(), false, "Info"));
    EXPECT_TRUE(desktop.shown.empty());
    gProfiles.Clear();
}

INSTANTIATE_TEST_SUITE_P(Files, NextClipNumber,
                         ::testing::Values(NextNumberCase{{}, 5}, NextNumberCase{{1, 4}, 5}, NextNumberCase{{5}, 6},
                                           NextNumberCase{{5, 6, 7}, 8}, NextNumberCase{{6}, 5}));

// Two programs on one profile, each from its own tree file (counter 0), take numbers at the same
// time: every number goes to one of them, and each clip file holds only its taker's bytes.
TEST(ClipNumberRace, TwoWritersNeverShareANumber)
{
    testing_support::TempDir dir;
    constexpr int kClipsEach = 200;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(start[1]);
            char go = 0;
            if (::read(start[0], &go, 1) != 1) ::_exit(2);
            TreeNodes nodes;
            const TreeNodePtr profile = nodes.Add("Verlauf", kImageProfile);
            profile->Tag = BuildProfileTag(0, dir.str(), false, "");
            InitProfiles();
            gProfiles.Add("Verlauf", dir.str(), false, profile);
            for (int i = 0; i < kClipsEach; ++i) {
                std::int32_t number = 0;
                const std::string file = GetNewClipFileName(profile, true, number);
                // As a capture writes it: open the file taken, truncate, write.
                const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
                const std::string mark = std::to_string(writer) + ":" + std::to_string(number) + "\n";
                if (fd < 0 || ::write(fd, mark.data(), mark.size()) != static_cast<ssize_t>(mark.size())) ::_exit(3);
                ::close(fd);
                // Its tree file still says 0: it never hears of the other program's clips.
                profile->Tag = BuildProfileTag(0, dir.str(), false, "");
            }
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    ::close(start[0]);
    ASSERT_EQ(::write(start[1], "gg", 2), 2);
    ::close(start[1]);
    for (const pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
        const std::string name = entry.path().filename().string();
        const std::string bytes = dir.read(name);
        const std::string number = name.substr(1, name.size() - 5);
        EXPECT_TRUE(bytes == "0:" + number + "\n" || bytes == "1:" + number + "\n") << name << " holds " << bytes;
    }
    EXPECT_EQ(files, 2 * kClipsEach);
}

class PendingClipFilesTest : public ::testing::Test {
protected:
    std::string clip(int number) const { return dir.str() + "C" + std::to_string(number) + ".zvc"; }
    bool there(int number) const { return std::filesystem::exists(clip(number)); }
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()), {}));
    }

    testing_support::TempDir dir;
    testing_support::TempDir other;
    PendingClipFiles pending;
};

TEST_F(PendingClipFilesTest, AFilePutAsideGoesWhenItsProfileIsSaved)
{
    dir.write("C1.zvc", "eins");
    ASSERT_TRUE(pending.PutAside(dir.str(), clip(1)));
    EXPECT_FALSE(there(1));
    EXPECT_EQ(dir.read("C1.zvc.geloescht"), "eins");
    pending.Saved(other.str());
    EXPECT_EQ(entries(), 1u) << "another profile's save leaves it";
    pending.Saved(dir.path().string()); // the same directory without its "/"
    EXPECT_EQ(entries(), 0u);
    EXPECT_FALSE(pending.PutAside(dir.str(), clip(1))) << "no file, nothing to settle";
}

// An equal copy joined with the older clip: the older file takes the new number once saved; when
// the new clip went meanwhile, its place stays empty.
TEST_F(PendingClipFilesTest, AJoinedFileTakesTheNewClipsPlaceOnceSaved)
{
    dir.write("C1.zvc", "alt");
    dir.write("C2.zvc", "neu");
    dir.write("C3.zvc", "alt");
    ASSERT_TRUE(pending.PutAside(dir.str(), clip(1), clip(2)));
    ASSERT_TRUE(pending.PutAside(dir.str(), clip(3), clip(4)));
    pending.Saved(dir.str());
    EXPECT_EQ(dir.read("C2.zvc"), "alt");
    EXPECT_FALSE(there(1));
    EXPECT_FALSE(there(4));
    EXPECT_EQ(entries(), 1u);
}

// Killed before the save: the next start finds the file for the clip the tree on disk names.
TEST_F(PendingClipFilesTest, AfterACrashTheTrashGivesBackWhatTheTreeNames)
{
    dir.write("C1.zvc", "eins");
    dir.write("C2.zvc", "zwei");
    ASSERT_TRUE(pending.PutAside(dir.str(), clip(1)));
    ASSERT_TRUE(pending.PutAside(dir.str(), clip(2)));
    // A sync engine's files beside them are not the program's trash.
    dir.write(".syncthing.C2.zvc.geloescht.tmp", "kommt an");
    dir.write("C2.zvc.sync-conflict-20261219-104500-ABCDEFG.geloescht", "Kopie");
    SettleClipTrash(dir.str(), {1});
    EXPECT_EQ(dir.read("C1.zvc"), "eins");
    EXPECT_FALSE(std::filesystem::exists(dir.file("C2.zvc.geloescht")));
    EXPECT_EQ(dir.read(".syncthing.C2.zvc.geloescht.tmp"), "kommt an");
    EXPECT_EQ(dir.read("C2.zvc.sync-conflict-20261219-104500-ABCDEFG.geloescht"), "Kopie");
    EXPECT_EQ(entries(), 3u);
}

} // namespace
