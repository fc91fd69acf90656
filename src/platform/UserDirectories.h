// The user's own directories: the home directory, and directories that no other user may enter
// (made 0700, checked for owner and mode before anything is put into them).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform
{

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
std::optional<std::string> RealEnvironment(const std::string& name);

// $HOME, else the home directory of the user's account, else "/".
std::string HomeDirectory(const EnvironmentLookup& environment);

// Creates the directory and any missing parents, each 0700; existing ones are left as they are.
void MakePrivateDirectories(const std::string& directory);

// Why path cannot serve as a private directory of the user uid, in German; "" when it is a
// directory of that user, not a symbolic link, with mode 0700.
std::string PrivateDirectoryProblem(const std::string& path, uid_t uid);
// The same without the mode, for a directory inside a private one, where no one else can reach.
std::string OwnDirectoryProblem(const std::string& path, uid_t uid);

// Makes the directory as MakePrivateDirectories does and says why it cannot serve as uid's
// private directory. Whatever was there before is taken only as the user's own: someone who
// prepared the name could otherwise read or replace what goes into it.
std::string PreparePrivateDirectory(const std::string& directory, uid_t uid);

} // namespace platform
