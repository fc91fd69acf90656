// The lease file of a profile directory: who writes the profile. A profile has one writer at a
// time; the others open it read-only and follow its changes on disk. The file comes from outside
// (a sync engine carries it between machines), so nothing in it is trusted: it names a holder,
// never a path or a command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kLeaseFileName = ".korbalo-lease";
// Larger lease files are no lease.
inline constexpr std::size_t kMaxLeaseFileBytes = 4096;

struct LeaseHolder {
    std::string host;
    std::string user;
    std::string bootId;           // /proc/sys/kernel/random/boot_id of the holder's machine
    std::int64_t pid = 0;
    std::int64_t time = 0;        // seconds since the epoch, by the holder's clock
    std::int64_t renewal = 0;     // counts the holder's renewals: a change is a sign of life
};

std::string FormatLease(const LeaseHolder& lease);
// None for anything that is not a whole lease: a half-written file, a missing or malformed field,
// a host name with control characters.
std::optional<LeaseHolder> ParseLease(std::string_view bytes);

enum class LeaseVerdict {
    Free,    // no lease, a lease of no one living: ours to take
    Ours,    // written by this process
    Foreign, // another's live lease: the profile is read-only here
};

// A lease of another machine (or boot) lives while it was renewed within leaseSeconds; one of
// this machine and boot lives while its process runs, however long ago it was renewed (a
// suspended machine renews nothing, and a crashed program is seen at once).
// ageSeconds: the time since the lease was last renewed, as observed (LeaseObserver).
LeaseVerdict JudgeLease(const std::optional<LeaseHolder>& lease, const LeaseHolder& self, std::int64_t ageSeconds,
                        std::int64_t leaseSeconds, bool holderProcessRuns);

// The age of another's lease by this machine's steady clock: the holder's time stamp only gives
// the age at first sight (never below 0, so a clock running backwards — or a holder's clock
// ahead of ours — cannot keep a lease alive); from then on only a change of the lease renews it.
class LeaseObserver {
public:
    // steadySeconds: a clock that never runs backwards; wallSeconds: this machine's clock.
    std::int64_t Observe(const std::optional<LeaseHolder>& lease, std::int64_t steadySeconds,
                         std::int64_t wallSeconds);

private:
    std::optional<LeaseHolder> seen;
    std::int64_t renewedAt = 0; // steady seconds
};
