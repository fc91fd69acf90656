#include "platform/UserDirectories.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/Translate.h"

namespace platform
{

std::optional<std::string> RealEnvironment(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string HomeDirectory(const EnvironmentLookup& environment)
{
    if (const auto home = environment("HOME"); home && !home->empty()) return *home;
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/";
}

void MakePrivateDirectories(const std::string& directory)
{
    std::size_t from = 0;
    while (from <= directory.size()) {
        const auto slash = directory.find('/', from);
        const std::string partial = directory.substr(0, slash == std::string::npos ? directory.size() : slash);
        const bool created = !partial.empty() && ::mkdir(partial.c_str(), 0700) == 0;
        // The umask may have taken the owner's own rights; the directory is new, so no one relies on them.
        if (created) ::chmod(partial.c_str(), 0700);
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
}

namespace
{

std::string Problem(const std::string& path, uid_t uid, bool privateMode)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return "fehlt";
        return TrText("UserDirectories", "ist nicht zugänglich (") + std::error_code(errno, std::generic_category()).message() + ")";
    }
    if (S_ISLNK(info.st_mode)) return TrText("UserDirectories", "ist eine symbolische Verknüpfung");
    if (!S_ISDIR(info.st_mode)) return TrText("UserDirectories", "ist kein Verzeichnis");
    if (info.st_uid != uid) return TrText("UserDirectories", "gehört einem anderen Benutzer (Nummer ") + std::to_string(info.st_uid) + ")";
    if (privateMode && (info.st_mode & 07777) != 0700) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        return TrText("UserDirectories", "hat die Rechte ") + mode + TrText("UserDirectories", " statt 0700");
    }
    return "";
}

} // namespace

std::string PrivateDirectoryProblem(const std::string& path, uid_t uid)
{
    return Problem(path, uid, true);
}

std::string OwnDirectoryProblem(const std::string& path, uid_t uid)
{
    return Problem(path, uid, false);
}

std::string PreparePrivateDirectory(const std::string& directory, uid_t uid)
{
    MakePrivateDirectories(directory);
    return PrivateDirectoryProblem(directory, uid);
}

} // namespace platform
