// The leases of the open profiles: each profile is taken when no one else holds it, renewed while
// the program runs and given back at a clean exit. A profile another holds is read-only here
// until its lease is given back or goes stale; then it is taken over.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "tree/ProfileLease.h"

// This process and the machine's clocks; tests set their own.
struct LeaseEnvironment {
    LeaseHolder self; // host, user, boot id and pid; time and renewal unused
    std::function<bool(std::int64_t pid)> processRuns;
    std::function<std::int64_t()> wallSeconds;
    std::function<std::int64_t()> steadySeconds;
};
LeaseEnvironment ThisMachineLeaseEnvironment();

struct LeaseStatus {
    bool readOnly = false;
    std::string holder; // the host name of the lease that makes the profile read-only
};

class ProfileLeases {
public:
    explicit ProfileLeases(LeaseEnvironment environment = ThisMachineLeaseEnvironment());

    std::int64_t LeaseSeconds = 120;
    const LeaseHolder& Self() const { return environment.self; }

    // Looks at the directory's lease: takes a free one, renews our own (with renew: the timer's
    // look; a look after a change in the directory renews nothing, else each renewal would be
    // the next change), and tells whether another holds it. A directory that cannot take a lease
    // (it does not exist yet) stays writable: nobody else can hold it either.
    LeaseStatus Check(const std::string& directory, bool renew = true);
    // What the last Check found; writable for a directory never checked.
    LeaseStatus Status(const std::string& directory) const;
    // Gives our lease back (the file goes only while it still names us) and forgets the directory.
    void Release(const std::string& directory);
    void ReleaseAll();

private:
    struct Entry {
        std::string directory; // ends in "/"
        LeaseObserver observer;
        LeaseStatus status;
        bool ours = false;
    };
    Entry& EntryOf(const std::string& directory);
    bool WriteOwn(const std::string& directory);
    std::optional<LeaseHolder> Read(const std::string& directory) const;

    LeaseEnvironment environment;
    std::int64_t renewals = 0;
    std::map<std::string, Entry> entries; // by the directory as given, with "/"
};
