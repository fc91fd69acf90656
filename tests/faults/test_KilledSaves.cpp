// A process killed at random moments while it saves a growing profile tree over and over: the tree
// file left behind always loads, with every node of the last save that completed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <spawn.h>
#include <thread>
#include <string>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include "FaultMounts.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"
#include "tree/CTreeViewEx.h"
#include "tree/TreeData.h"
#include "tree/TreeNodes.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSaves = 1000;

int LoadedClips(const std::string& path)
{
    TreeNodes nodes;
    CTreeViewEx tree;
    tree.Init(&nodes);
    if (!tree.LoadDataFromFile(path) || !tree.BuildSubTreeFromData(nullptr))
        return -1;
    return nodes.Count() - 1; // the profile node
}

// The saving child: its stdout (one completed save count per line) read as it comes.
class Saver {
public:
    explicit Saver(const std::string& file)
    {
        int pipes[2];
        if (::pipe(pipes) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipes[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipes[0]);
        posix_spawn_file_actions_addclose(&actions, pipes[1]);
        const std::string total = std::to_string(kSaves);
        char* argv[] = {const_cast<char*>(FAULTS_HELPER), const_cast<char*>("saves"),
                        const_cast<char*>(file.c_str()), const_cast<char*>(total.c_str()), nullptr};
        if (posix_spawn(&pid, FAULTS_HELPER, &actions, nullptr, argv, environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipes[1]);
        out = pipes[0];
    }
    ~Saver()
    {
        Kill();
        if (out >= 0)
            ::close(out);
    }
    bool Started() const { return pid > 0; }

    // Reads what arrives within timeout; false at the end of the output.
    bool Read(std::chrono::microseconds timeout)
    {
        pollfd wait{out, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(std::max<long long>(timeout.count() / 1000, 0))) <= 0)
            return true;
        char buffer[256];
        const ssize_t got = ::read(out, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n') {
                line += buffer[i];
                continue;
            }
            last = std::stoi(line);
            line.clear();
            ++lines;
            lastLine = Clock::now();
        }
        return true;
    }

    // SIGKILL, then what it had printed before.
    int Kill()
    {
        if (pid <= 0)
            return status;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        pid = -1;
        while (Read(std::chrono::microseconds(0)) && HasOutput()) {
        }
        return status;
    }

    int last = -1;  // the last completed save it printed
    int lines = 0;
    Clock::time_point lastLine;

private:
    bool HasOutput()
    {
        pollfd wait{out, POLLIN, 0};
        return ::poll(&wait, 1, 0) > 0;
    }
    pid_t pid = -1;
    int out = -1;
    int status = 0;
    std::string line;
};

TEST(KilledSaves, TreeFileAlwaysLoadsWithTheLastCompletedSave)
{
    testing_support::TempDir temp;
    testing_support::TestDesktop desktop;
    // On a tmpfs of its own when possible: the same renames, without waiting for a disk's flushes.
    std::string directory = temp.str() + "profil";
    std::filesystem::create_directories(directory);
    const bool onTmpfs = faults::MountUnavailable().empty() && faults::MountTmpfs(directory, "size=64m").empty();
    const std::string file = directory + "/Zorvex.zvp";

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    int completed = 0; // saves known complete: printed by a run, or found in the file
    int kills = 0, midWrite = 0;
    while (completed < kSaves) {
        Saver saver(file);
        ASSERT_TRUE(saver.Started());
        // Let it complete a few saves, timing them, then kill it at a random moment of the next.
        const int before = std::uniform_int_distribution<int>(1, 8)(random);
        const Clock::time_point start = Clock::now();
        bool running = true;
        while (running && saver.lines < before && Clock::now() - start < std::chrono::seconds(10))
            running = saver.Read(std::chrono::milliseconds(50));
        if (running && saver.lines > 0) {
            const auto perSave = (saver.lastLine - start) / saver.lines;
            const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(perSave) *
                               std::uniform_real_distribution<double>(0.0, 1.0)(random);
            std::this_thread::sleep_for(delay);
        }
        saver.Kill();
        ++kills;
        if (saver.last >= 0)
            completed = saver.last;

        const int loaded = LoadedClips(file);
        ASSERT_GE(loaded, 0) << "the tree file does not load after kill " << kills;
        // Killed between a completed save and printing it, the file may hold one save more.
        ASSERT_TRUE(loaded == completed || loaded == completed + 1)
            << "kill " << kills << ": last printed save " << completed << ", file holds " << loaded;
        completed = loaded;
        // A temporary file beside it: that kill came in the middle of writing one.
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            if (entry.path().filename() != "Zorvex.zvp") {
                ++midWrite;
                std::filesystem::remove(entry.path());
            }
        ASSERT_LT(kills, 5 * kSaves) << "the saver makes no progress";
    }
    EXPECT_EQ(LoadedClips(file), kSaves);
    EXPECT_TRUE(desktop.shown.empty()) << desktop.shown.front().text;
    RecordProperty("kills", kills);
    RecordProperty("killsDuringAWrite", midWrite);
    std::printf("%d kills, %d of them while a save was being written%s\n", kills, midWrite,
                onTmpfs ? " (tmpfs)" : "");
    if (onTmpfs)
        faults::Unmount(directory);
}

} // namespace
