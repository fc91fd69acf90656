#include "tree/ProfileLeases.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

#include "app/modMain.h"
#include "platform/ThisMachine.h"
#include "platform/WholeFile.h"

LeaseEnvironment ThisMachineLeaseEnvironment()
{
    LeaseEnvironment environment;
    environment.self.host = platform::HostName();
    environment.self.user = platform::UserName();
    environment.self.bootId = platform::BootId();
    environment.self.pid = platform::ProcessId();
    environment.processRuns = platform::ProcessRuns;
    environment.wallSeconds = platform::WallSeconds;
    environment.steadySeconds = platform::SteadySeconds;
    return environment;
}

ProfileLeases::ProfileLeases(LeaseEnvironment value) : environment(std::move(value)) {}

ProfileLeases::Entry& ProfileLeases::EntryOf(const std::string& directory)
{
    const std::string key = AddBackslash(directory);
    Entry& entry = entries[key];
    entry.directory = key;
    return entry;
}

std::optional<LeaseHolder> ProfileLeases::Read(const std::string& directory) const
{
    const std::string path = directory + kLeaseFileName;
    // Only a plain file is read: a link or a pipe put there is no lease.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string bytes;
    int error = 0;
    if (!platform::ReadWholeFile(path, bytes, error, kMaxLeaseFileBytes)) return std::nullopt;
    return ParseLease(bytes);
}

bool ProfileLeases::WriteOwn(const std::string& directory)
{
    LeaseHolder lease = environment.self;
    lease.time = environment.wallSeconds();
    lease.renewal = ++renewals;
    int error = 0;
    return platform::ReplaceFileAtomically(directory + kLeaseFileName, FormatLease(lease), error);
}

LeaseStatus ProfileLeases::Check(const std::string& directory, bool renew)
{
    Entry& entry = EntryOf(directory);
    const std::optional<LeaseHolder> lease = Read(entry.directory);
    const std::int64_t age = entry.observer.Observe(lease, environment.steadySeconds(), environment.wallSeconds());
    const bool runs = lease && environment.processRuns && environment.processRuns(lease->pid);
    const LeaseVerdict verdict = JudgeLease(lease, environment.self, age, LeaseSeconds, runs);
    if (verdict == LeaseVerdict::Foreign) {
        entry.ours = false;
        entry.status = {true, lease->host};
        return entry.status;
    }
    if (verdict == LeaseVerdict::Free || renew || !entry.ours) entry.ours = WriteOwn(entry.directory);
    entry.status = {};
    return entry.status;
}

LeaseStatus ProfileLeases::Status(const std::string& directory) const
{
    const auto found = entries.find(AddBackslash(directory));
    return found == entries.end() ? LeaseStatus{} : found->second.status;
}

void ProfileLeases::Release(const std::string& directory)
{
    const auto found = entries.find(AddBackslash(directory));
    if (found == entries.end()) return;
    if (found->second.ours) {
        const std::optional<LeaseHolder> lease = Read(found->first);
        if (lease && JudgeLease(lease, environment.self, 0, LeaseSeconds, true) == LeaseVerdict::Ours)
            std::remove((found->first + kLeaseFileName).c_str());
    }
    entries.erase(found);
}

void ProfileLeases::ReleaseAll()
{
    while (!entries.empty()) Release(entries.begin()->first);
}
