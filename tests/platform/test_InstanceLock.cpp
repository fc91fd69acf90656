#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/InstanceLock.h"
#include "support/TempDir.h"

using namespace platform;

namespace
{

constexpr uid_t kOtherUser = 65534;

// How a directory is found before the choice: made here with a mode, made and given to another
// user, a link to a private directory of ours, a plain file.
enum class Found { Missing, Private, OpenToGroup, OpenToAll, OtherUser, Link, File };

void Make(const std::string& path, Found found)
{
    const std::string target = path + ".target";
    switch (found) {
    case Found::Missing:
        return;
    case Found::Private:
    case Found::OtherUser:
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
        if (found == Found::OtherUser) {
            ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherUser), 0);
        }
        return;
    case Found::OpenToGroup:
    case Found::OpenToAll:
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
        ASSERT_EQ(::chmod(path.c_str(), found == Found::OpenToGroup ? 0750 : 0777), 0);
        return;
    case Found::Link:
        ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
        ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
        return;
    case Found::File:
        ASSERT_EQ(::close(::open(path.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
        return;
    }
}

struct PlaceCase {
    const char* name;
    Found runtime;        // $XDG_RUNTIME_DIR = @/run (Missing: the variable points nowhere)
    bool runtimeSet;      // false: no variable at all
    Found fallback;       // @/home/.cache/korbalo
    const char* expected; // "runtime", "fallback" or "" (refused)
    const char* problem;  // part of the reason given for a refused place
};

class ChooseLockPlaceTable : public testing::TestWithParam<PlaceCase>
{
};

TEST_P(ChooseLockPlaceTable, Place)
{
    const PlaceCase& param = GetParam();
    const bool needsRoot = param.runtime == Found::OtherUser || param.fallback == Found::OtherUser;
    if (needsRoot && getuid() != 0) GTEST_SKIP() << "giving a directory to another user needs root";

    testing_support::TempDir temp;
    const std::string runtime = temp.file("run");
    const std::string home = temp.file("home");
    const std::string fallback = home + "/.cache/korbalo";
    Make(runtime, param.runtime);
    if (param.fallback != Found::Missing) {
        ASSERT_EQ(::mkdir(home.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((home + "/.cache").c_str(), 0700), 0);
        Make(fallback, param.fallback);
    }
    std::map<std::string, std::string> environment = {{"HOME", home + "/"}};
    if (param.runtimeSet) environment["XDG_RUNTIME_DIR"] = runtime + "/";

    const LockPlace place = ChooseLockPlace(
        [&](const std::string& name) -> std::optional<std::string> {
            const auto found = environment.find(name);
            if (found == environment.end()) return std::nullopt;
            return found->second;
        },
        getuid());

    const std::string expected = param.expected == std::string("runtime")    ? runtime
                                 : param.expected == std::string("fallback") ? fallback
                                                                             : "";
    EXPECT_EQ(place.directory, expected);
    if (expected.empty()) {
        EXPECT_EQ(place.refused, fallback);
        EXPECT_NE(place.problem.find(param.problem), std::string::npos) << place.problem;
    } else {
        EXPECT_TRUE(place.problem.empty()) << place.problem;
        EXPECT_EQ(PrivateDirectoryProblem(expected, getuid()), "") << "the chosen place itself";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseLockPlaceTable,
    testing::Values(
        PlaceCase{"RuntimeOfTheUser", Found::Private, true, Found::Missing, "runtime", ""},
        PlaceCase{"NoRuntimeVariableMakesTheFallback", Found::Private, false, Found::Missing, "fallback", ""},
        PlaceCase{"MissingRuntime", Found::Missing, true, Found::Missing, "fallback", ""},
        PlaceCase{"RuntimeOfAnotherUser", Found::OtherUser, true, Found::Missing, "fallback", ""},
        PlaceCase{"RuntimeOpenToTheGroup", Found::OpenToGroup, true, Found::Missing, "fallback", ""},
        PlaceCase{"RuntimeIsALink", Found::Link, true, Found::Missing, "fallback", ""},
        PlaceCase{"RuntimeIsAFile", Found::File, true, Found::Missing, "fallback", ""},
        PlaceCase{"FallbackOfTheUserIsKept", Found::Missing, false, Found::Private, "fallback", ""},
        PlaceCase{"FallbackOpenToAllIsRefused", Found::Missing, false, Found::OpenToAll, "", "0777"},
        PlaceCase{"FallbackOfAnotherUserIsRefused", Found::Missing, false, Found::OtherUser, "", "anderen Benutzer"},
        PlaceCase{"FallbackLinkIsRefused", Found::OpenToGroup, true, Found::Link, "", "Verknüpfung"},
        PlaceCase{"FallbackFileIsRefused", Found::Missing, false, Found::File, "", "kein Verzeichnis"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChooseLockPlace, FallbackFollowsXdgCacheHomeAndMakesItPrivate)
{
    testing_support::TempDir temp;
    const std::string cache = temp.file("cache/deeper");
    const auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        if (name == "XDG_CACHE_HOME") return cache;
        if (name == "HOME") return temp.file("home");
        if (name == "XDG_RUNTIME_DIR") return std::string("run/relative"); // relative: not a place
        return std::nullopt;
    };
    const mode_t previous = ::umask(0077 | 0200); // not even the owner's write right survives a umask
    const LockPlace place = ChooseLockPlace(lookup, getuid());
    ::umask(previous);
    EXPECT_EQ(place.directory, cache + "/korbalo");
    struct stat info;
    ASSERT_EQ(::lstat(place.directory.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    ASSERT_EQ(::lstat(temp.file("cache").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "missing parents are private too";
}

TEST(InstanceLock, OneHolderAtATimeAndFreedOnRelease)
{
    testing_support::TempDir temp;
    const std::string file = LockFileIn(temp.path().string());
    InstanceLock first, second;
    EXPECT_EQ(first.tryAcquire(file), InstanceLock::Result::Held);
    EXPECT_EQ(second.tryAcquire(file), InstanceLock::Result::HeldByOther);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.tryAcquire(file), InstanceLock::Result::Held);
    {
        InstanceLock ended;
        EXPECT_EQ(ended.tryAcquire(file), InstanceLock::Result::HeldByOther);
    }
    second.release();
    {
        InstanceLock scoped;
        EXPECT_EQ(scoped.tryAcquire(file), InstanceLock::Result::Held);
    }
    EXPECT_EQ(first.tryAcquire(file), InstanceLock::Result::Held) << "the destructor released it";
}

TEST(InstanceLock, AProgramStartedByTheHolderDoesNotKeepTheLock)
{
    testing_support::TempDir temp;
    const std::string file = LockFileIn(temp.path().string());
    InstanceLock holder;
    ASSERT_EQ(holder.tryAcquire(file), InstanceLock::Result::Held);
    pid_t child = 0;
    char sleepProgram[] = "sleep";
    char forever[] = "1000";
    char* arguments[] = {sleepProgram, forever, nullptr};
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, arguments, environ), 0);
    holder.release();
    InstanceLock next;
    EXPECT_EQ(next.tryAcquire(file), InstanceLock::Result::Held) << "the child inherited the lock";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(InstanceLock, ALinkOrADirectoryInItsPlaceFails)
{
    testing_support::TempDir temp;
    const std::string file = LockFileIn(temp.path().string());
    temp.write("elsewhere", "");
    ASSERT_EQ(::symlink(temp.file("elsewhere").c_str(), file.c_str()), 0);
    InstanceLock lock;
    EXPECT_EQ(lock.tryAcquire(file), InstanceLock::Result::Failed);
    EXPECT_FALSE(lock.problem().empty());
    ASSERT_EQ(::unlink(file.c_str()), 0);
    ASSERT_EQ(::mkdir(file.c_str(), 0700), 0);
    EXPECT_EQ(lock.tryAcquire(file), InstanceLock::Result::Failed);
    EXPECT_FALSE(lock.held());
}

} // namespace
