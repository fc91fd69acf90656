#include "platform/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/Translate.h"

namespace platform
{

namespace
{

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Relative values are invalid by the XDG base-directory rules and are ignored.
std::optional<std::string> AbsoluteVariable(const EnvironmentLookup& environment, const char* name)
{
    const auto value = environment(name);
    if (!value || value->empty() || (*value)[0] != '/') return std::nullopt;
    return WithoutTrailingSlashes(*value);
}

std::string ErrorText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

} // namespace

LockPlace ChooseLockPlace(const EnvironmentLookup& environment, uid_t uid)
{
    if (const auto runtime = AbsoluteVariable(environment, "XDG_RUNTIME_DIR"))
        if (PrivateDirectoryProblem(*runtime, uid).empty()) return {*runtime, {}, {}};

    const auto cacheHome = AbsoluteVariable(environment, "XDG_CACHE_HOME");
    const std::string cache = cacheHome ? *cacheHome : WithoutTrailingSlashes(HomeDirectory(environment)) + "/.cache";
    const std::string directory = (cache == "/" ? "" : cache) + "/korbalo";
    // Someone who prepared the name could otherwise hold the lock or the socket.
    if (std::string problem = PreparePrivateDirectory(directory, uid); !problem.empty())
        return {{}, directory, std::move(problem)};
    return {directory, {}, {}};
}

std::string LockFileIn(const std::string& directory)
{
    return directory + "/korbalo-" + std::to_string(getuid()) + ".lock";
}

std::string SocketFileIn(const std::string& directory)
{
    return directory + "/korbalo-" + std::to_string(getuid());
}

InstanceLock::~InstanceLock()
{
    release();
}

void InstanceLock::release()
{
    if (descriptor < 0) return;
    ::close(descriptor); // ends the lock
    descriptor = -1;
}

InstanceLock::Result InstanceLock::tryAcquire(const std::string& file)
{
    release();
    failure.clear();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        failure = TrText("InstanceLock", "kann nicht geöffnet werden (") + ErrorText(errno) + ")";
        return Result::Failed;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        failure = TrText("InstanceLock", "ist keine gewöhnliche Datei");
        return Result::Failed;
    }
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::HeldByOther;
        failure = TrText("InstanceLock", "kann nicht gesperrt werden (") + ErrorText(error) + ")";
        return Result::Failed;
    }
    descriptor = fd;
    return Result::Held;
}

} // namespace platform
