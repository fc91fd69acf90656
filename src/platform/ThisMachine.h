// What tells this process from others on other machines: host name, user, process id, boot id,
// and the clocks a lease is judged by.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

std::string HostName();
std::string UserName();
// /proc/sys/kernel/random/boot_id: a new one at every boot; "" where the system has none.
std::string BootId();
std::int64_t ProcessId();
// A process of that id exists on this machine (of any user).
bool ProcessRuns(std::int64_t pid);
std::int64_t WallSeconds();   // since the epoch; may jump
std::int64_t SteadySeconds(); // never runs backwards

} // namespace platform
