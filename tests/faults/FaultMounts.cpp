#include "FaultMounts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace faults {
namespace {

std::string gUnavailable = "mount namespace not entered";

bool WriteText(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

std::string Failure(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

} // namespace

void EnterMountNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            gUnavailable = Failure("unshare(CLONE_NEWNS) as root");
            return;
        }
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            gUnavailable = Failure("not root and no user namespace (unshare -rm)");
            return;
        }
        if (!WriteText("/proc/self/setgroups", "deny") ||
            !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            gUnavailable = Failure("user namespace id maps");
            return;
        }
    }
    // Nothing mounted here may show outside the test process.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        gUnavailable = Failure("making / private");
        return;
    }
    gUnavailable.clear();
}

const std::string& MountUnavailable()
{
    return gUnavailable;
}

std::string MountTmpfs(const std::string& directory, const std::string& options)
{
    if (::mount("tmpfs", directory.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return Failure("mount -t tmpfs -o " + options + " " + directory);
    return {};
}

std::string MountReadOnly(const std::string& directory)
{
    if (::mount(directory.c_str(), directory.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return Failure("bind mount of " + directory);
    if (::mount(nullptr, directory.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        const std::string error = Failure("read-only remount of " + directory);
        ::umount2(directory.c_str(), MNT_DETACH);
        return error;
    }
    return {};
}

void Unmount(const std::string& directory)
{
    ::umount2(directory.c_str(), MNT_DETACH);
}

} // namespace faults
