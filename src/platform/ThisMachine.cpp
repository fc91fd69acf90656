#include "platform/ThisMachine.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include "platform/WholeFile.h"

namespace platform {

std::string HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
}

std::string UserName()
{
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name) return entry->pw_name;
    return std::to_string(getuid());
}

std::string BootId()
{
    std::string bytes;
    int error = 0;
    if (!ReadWholeFile("/proc/sys/kernel/random/boot_id", bytes, error, 256)) return "";
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == ' ')) bytes.pop_back();
    return bytes;
}

std::int64_t ProcessId()
{
    return getpid();
}

bool ProcessRuns(std::int64_t pid)
{
    if (pid <= 0 || pid > INT_MAX) return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::int64_t WallSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t SteadySeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace platform
