// The lease of a profile directory: whose it is, when another's stops counting, and what a
// lease file from outside may hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/TempDir.h"
#include "tree/ProfileLease.h"
#include "tree/ProfileLeases.h"

namespace {

LeaseHolder Me()
{
    return {"hier", "anna", "boot-1", 100, 0, 0};
}

struct JudgeCase {
    const char* name;
    LeaseHolder lease;
    std::int64_t age;
    bool processRuns;
    LeaseVerdict expected;
};

class Judge : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(Judge, TellsWhoseTheProfileIs)
{
    const JudgeCase& c = GetParam();
    EXPECT_EQ(JudgeLease(c.lease, Me(), c.age, 120, c.processRuns), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Leases, Judge,
    ::testing::Values(
        JudgeCase{"OwnLease", {"hier", "anna", "boot-1", 100, 0, 0}, 500, true, LeaseVerdict::Ours},
        JudgeCase{"OtherHostFresh", {"dort", "anna", "boot-9", 100, 0, 0}, 10, false, LeaseVerdict::Foreign},
        JudgeCase{"OtherHostAtTheLimit", {"dort", "anna", "boot-9", 7, 0, 0}, 120, false, LeaseVerdict::Foreign},
        JudgeCase{"OtherHostStale", {"dort", "anna", "boot-9", 7, 0, 0}, 121, true, LeaseVerdict::Free},
        // On this machine and boot the process decides, not the clock.
        JudgeCase{"SameHostDeadPid", {"hier", "anna", "boot-1", 55, 0, 0}, 1, false, LeaseVerdict::Free},
        JudgeCase{"SameHostLivePidOld", {"hier", "bert", "boot-1", 55, 0, 0}, 9999, true, LeaseVerdict::Foreign},
        // Our pid in an earlier boot is someone else's lease by time.
        JudgeCase{"SameHostOtherBootFresh", {"hier", "anna", "boot-0", 100, 0, 0}, 5, false, LeaseVerdict::Foreign},
        JudgeCase{"SameHostOtherBootStale", {"hier", "anna", "boot-0", 100, 0, 0}, 500, true, LeaseVerdict::Free}),
    [](const ::testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.name); });

TEST(Judge, NoLeaseIsFree)
{
    EXPECT_EQ(JudgeLease(std::nullopt, Me(), 0, 120, true), LeaseVerdict::Free);
}

TEST(LeaseText, ReadsBackWhatIsWritten)
{
    const LeaseHolder lease{"rechner-2.local", "bert", "0c4e-77", 4242, 1766000000, 17};
    const std::optional<LeaseHolder> read = ParseLease(FormatLease(lease));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->host, lease.host);
    EXPECT_EQ(read->user, lease.user);
    EXPECT_EQ(read->bootId, lease.bootId);
    EXPECT_EQ(read->pid, lease.pid);
    EXPECT_EQ(read->time, lease.time);
    EXPECT_EQ(read->renewal, lease.renewal);
}

class BrokenLease : public ::testing::TestWithParam<std::string> {};

TEST_P(BrokenLease, IsNoLease)
{
    EXPECT_FALSE(ParseLease(GetParam()));
}

const std::string kWhole = FormatLease({"dort", "bert", "b", 42, 1000, 3});

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLease,
    ::testing::Values(std::string(), std::string("\0\0\0\0", 4), std::string("garbage\n"),
                      kWhole.substr(0, kWhole.size() - 2),             // cut in the last number
                      kWhole.substr(0, kWhole.find("pid=")),           // cut before the pid
                      kWhole + "host=zweiter\n",                       // a field twice
                      "korbalo-lease 1\nhost=\nuser=u\npid=1\nboot=b\ntime=1\nrenewal=0\n",
                      "korbalo-lease 1\nhost=a\tb\nuser=u\npid=1\nboot=b\ntime=1\nrenewal=0\n",
                      "korbalo-lease 1\nhost=a\nuser=u\npid=0\nboot=b\ntime=1\nrenewal=0\n",
                      "korbalo-lease 1\nhost=a\nuser=u\npid=-5\nboot=b\ntime=1\nrenewal=0\n",
                      "korbalo-lease 1\nhost=a\nuser=u\npid=99999999999999999999\nboot=b\ntime=1\nrenewal=0\n",
                      "korbalo-lease 1\nhost=a\nuser=u\npid=1x\nboot=b\ntime=1\nrenewal=0\n",
                      "korbalo-lease 1\nhost=" + std::string(300, 'h') + "\nuser=u\npid=1\nboot=b\ntime=1\nrenewal=0\n",
                      kWhole + std::string(kMaxLeaseFileBytes, '#')));

TEST(LeaseObserver, AgesByTheStampAtFirstSightThenByChange)
{
    LeaseObserver observer;
    LeaseHolder lease{"dort", "bert", "b", 42, 1000, 1};
    EXPECT_EQ(observer.Observe(lease, 50, 1030), 30); // stamped 30 s ago
    EXPECT_EQ(observer.Observe(lease, 80, 1060), 60); // not renewed since
    lease.time = 1061;
    lease.renewal = 2;
    EXPECT_EQ(observer.Observe(lease, 81, 1061), 0); // renewed
}

// This machine's clock set back, or the holder's ahead: a stamp in the future counts from when it
// was seen, and without a renewal it goes stale all the same.
TEST(LeaseObserver, ClockRunningBackwardsKeepsNoLeaseAlive)
{
    LeaseObserver observer;
    const LeaseHolder lease{"dort", "bert", "b", 42, 5000, 1};
    EXPECT_EQ(observer.Observe(lease, 10, 1000), 0);
    EXPECT_EQ(observer.Observe(lease, 131, 1121), 121);
    EXPECT_EQ(JudgeLease(lease, Me(), 121, 120, false), LeaseVerdict::Free);
}

// ---- the leases of directories ----

struct Clock {
    std::int64_t wall = 1'000'000;
    std::int64_t steady = 10;
};

LeaseEnvironment EnvironmentOf(Clock& clock, LeaseHolder self = Me())
{
    LeaseEnvironment environment;
    environment.self = self;
    environment.processRuns = [](std::int64_t) { return false; };
    environment.wallSeconds = [&clock] { return clock.wall; };
    environment.steadySeconds = [&clock] { return clock.steady; };
    return environment;
}

TEST(ProfileLeases, TakesAFreeDirectoryAndGivesItBack)
{
    testing_support::TempDir dir;
    Clock clock;
    ProfileLeases leases(EnvironmentOf(clock));
    EXPECT_FALSE(leases.Check(dir.str()).readOnly);
    const std::optional<LeaseHolder> written = ParseLease(dir.read(kLeaseFileName));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->host, "hier");
    EXPECT_EQ(written->pid, 100);
    EXPECT_EQ(written->time, clock.wall);
    leases.Release(dir.str());
    EXPECT_FALSE(std::filesystem::exists(dir.file(kLeaseFileName)));
}

// The look after a change in the directory (our own renewal among them) renews nothing; the
// timer's look does.
TEST(ProfileLeases, OnlyTheTimersLookRenews)
{
    testing_support::TempDir dir;
    Clock clock;
    ProfileLeases leases(EnvironmentOf(clock));
    leases.Check(dir.str());
    const std::string taken = dir.read(kLeaseFileName);
    clock.wall += 5, clock.steady += 5;
    EXPECT_FALSE(leases.Check(dir.str(), false).readOnly);
    EXPECT_EQ(dir.read(kLeaseFileName), taken);
    leases.Check(dir.str(), true);
    EXPECT_EQ(ParseLease(dir.read(kLeaseFileName))->time, clock.wall);
    // Removed by someone: taken again at the next look of either kind.
    std::filesystem::remove(dir.file(kLeaseFileName));
    EXPECT_FALSE(leases.Check(dir.str(), false).readOnly);
    EXPECT_TRUE(ParseLease(dir.read(kLeaseFileName)));
}

TEST(ProfileLeases, AnothersLiveLeaseMakesReadOnlyUntilItGoesStale)
{
    testing_support::TempDir dir;
    Clock clock;
    const std::string foreign = FormatLease({"dort", "bert", "boot-9", 7, clock.wall - 5, 1});
    dir.write(kLeaseFileName, foreign);
    ProfileLeases leases(EnvironmentOf(clock));
    leases.LeaseSeconds = 20;
    LeaseStatus status = leases.Check(dir.str());
    EXPECT_TRUE(status.readOnly);
    EXPECT_EQ(status.holder, "dort");
    clock.steady += 15, clock.wall += 15;
    EXPECT_TRUE(leases.Check(dir.str()).readOnly);
    // Released at the other's exit or stale: not giving back what is not ours, and taken over.
    leases.Release(dir.str());
    EXPECT_EQ(dir.read(kLeaseFileName), foreign);
    clock.steady += 1, clock.wall += 1;
    status = leases.Check(dir.str()); // 21 s without a renewal
    EXPECT_FALSE(status.readOnly);
    EXPECT_EQ(ParseLease(dir.read(kLeaseFileName))->host, "hier");
}

TEST(ProfileLeases, GarbageOrAnotherFileKindIsTakenOver)
{
    for (const char* kind : {"garbage", "directory"}) {
        testing_support::TempDir dir;
        if (std::string(kind) == "garbage")
            dir.write(kLeaseFileName, "korbalo-lease 1\nhost=do");
        else
            std::filesystem::create_directory(dir.file(kLeaseFileName));
        Clock clock;
        ProfileLeases leases(EnvironmentOf(clock));
        EXPECT_FALSE(leases.Check(dir.str()).readOnly) << kind;
    }
}

TEST(ProfileLeases, ADirectoryNotThereYetStaysWritable)
{
    testing_support::TempDir dir;
    Clock clock;
    ProfileLeases leases(EnvironmentOf(clock));
    EXPECT_FALSE(leases.Check(dir.str() + "neu/").readOnly);
    leases.ReleaseAll();
}

} // namespace
