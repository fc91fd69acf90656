// Small file systems for the fault tests: a full tmpfs, a read-only view of a directory. They need
// a mount namespace of the test process's own: as root an unshared one, otherwise a user namespace
// in which the process is root (unshare -rm). Without either, the tests that need them skip.
#pragma once

#include <string>

namespace faults {

// Enters the namespace; call once, first thing in main. Remembers whether it worked.
void EnterMountNamespace();
// Empty when mounting is possible, otherwise why not (for the skip message).
const std::string& MountUnavailable();

// tmpfs with the given options ("size=64k", "nr_inodes=8") on directory; errno text on failure.
std::string MountTmpfs(const std::string& directory, const std::string& options);
// The directory made read-only in place (a read-only bind mount of itself).
std::string MountReadOnly(const std::string& directory);
void Unmount(const std::string& directory);

} // namespace faults
