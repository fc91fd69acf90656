#include "tree/ProfileLease.h"

#include <charconv>
#include <limits>
#include <map>

namespace {

constexpr std::string_view kHeader = "korbalo-lease 1";
constexpr std::size_t kMaxFieldBytes = 255;

bool PlainField(std::string_view text)
{
    if (text.empty() || text.size() > kMaxFieldBytes) return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

bool Number(std::string_view text, std::int64_t minimum, std::int64_t& value)
{
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= minimum;
}

} // namespace

std::string FormatLease(const LeaseHolder& lease)
{
    return std::string(kHeader) + "\nhost=" + lease.host + "\nuser=" + lease.user + "\npid=" +
           std::to_string(lease.pid) + "\nboot=" + lease.bootId + "\ntime=" + std::to_string(lease.time) +
           "\nrenewal=" + std::to_string(lease.renewal) + "\n";
}

std::optional<LeaseHolder> ParseLease(std::string_view bytes)
{
    if (bytes.size() > kMaxLeaseFileBytes || bytes.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    // A file is whole only with its last line ended: a cut one may end in a shortened number.
    if (bytes.back() != '\n') return std::nullopt;
    std::map<std::string_view, std::string_view> fields;
    std::size_t start = kHeader.size() + 1;
    if (start > bytes.size() || bytes[kHeader.size()] != '\n') return std::nullopt;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        const std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        if (!fields.emplace(line.substr(0, equals), line.substr(equals + 1)).second) return std::nullopt;
    }
    LeaseHolder lease;
    lease.host = fields["host"];
    lease.user = fields["user"];
    lease.bootId = fields["boot"];
    if (!PlainField(lease.host) || !PlainField(lease.bootId) || (!lease.user.empty() && !PlainField(lease.user)))
        return std::nullopt;
    if (!Number(fields["pid"], 1, lease.pid) || !Number(fields["time"], 0, lease.time) ||
        !Number(fields["renewal"], 0, lease.renewal))
        return std::nullopt;
    return lease;
}

LeaseVerdict JudgeLease(const std::optional<LeaseHolder>& lease, const LeaseHolder& self, std::int64_t ageSeconds,
                        std::int64_t leaseSeconds, bool holderProcessRuns)
{
    if (!lease) return LeaseVerdict::Free;
    const bool thisBoot = lease->host == self.host && lease->bootId == self.bootId;
    if (thisBoot && lease->pid == self.pid) return LeaseVerdict::Ours;
    if (thisBoot) return holderProcessRuns ? LeaseVerdict::Foreign : LeaseVerdict::Free;
    return ageSeconds <= leaseSeconds ? LeaseVerdict::Foreign : LeaseVerdict::Free;
}

std::int64_t LeaseObserver::Observe(const std::optional<LeaseHolder>& lease, std::int64_t steadySeconds,
                                    std::int64_t wallSeconds)
{
    const bool changed = !lease != !seen || (lease && (lease->host != seen->host || lease->pid != seen->pid ||
                                                       lease->bootId != seen->bootId || lease->time != seen->time ||
                                                       lease->renewal != seen->renewal));
    if (changed) {
        const std::int64_t stamped = lease ? wallSeconds - lease->time : 0;
        renewedAt = steadySeconds - (stamped > 0 ? stamped : 0);
        seen = lease;
    }
    return steadySeconds - renewedAt;
}
