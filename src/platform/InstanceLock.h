// The per-user lock of the running instance: a lock file, held open for the life of the process,
// in a directory that only this user can reach. The holder is the one program of the user; it
// alone may make or replace the local socket next to the lock, over which later starts reach it.
#pragma once

#include <string>
#include <sys/types.h>

#include "platform/UserDirectories.h"

namespace platform
{

struct LockPlace {
    std::string directory; // no trailing "/"; empty when no place could be set up
    std::string refused;   // then: the place tried last
    std::string problem;   // and why it was refused (German)
};

// $XDG_RUNTIME_DIR when it is private to uid; otherwise $XDG_CACHE_HOME/korbalo (default
// ~/.cache/korbalo), created 0700 when missing and checked like the runtime directory.
LockPlace ChooseLockPlace(const EnvironmentLookup& environment, uid_t uid);

// The names in a lock place, per user so that a shared place never mixes users.
std::string LockFileIn(const std::string& directory);
std::string SocketFileIn(const std::string& directory);

class InstanceLock
{
public:
    enum class Result { Held, HeldByOther, Failed };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock on the file without waiting; the file stays open while held and is not
    // inherited by programs started from here. Failed: it cannot be opened or locked, problem()
    // says why.
    Result tryAcquire(const std::string& file);
    bool held() const { return descriptor >= 0; }
    void release();
    const std::string& problem() const { return failure; }

private:
    int descriptor = -1;
    std::string failure;
};

} // namespace platform
