#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/modMain.h"
#include "platform/Desktop.h"
#include "platform/WholeFile.h"
#include "platform/Translate.h"
#include "tree/CProfiles.h"
#include "tree/modProfile.h"

std::string GetNewClipFileName(const TreeNodePtr& node, bool updateTag, std::int32_t& clipNumber)
{
    const TreeNodePtr profile = GetProfileNode(node, false);
    if (!profile) return "";
    std::int32_t counter = 0;
    std::string directory, info;
    bool globalFree = false;
    ParseProfileTag(profile->Tag, counter, directory, globalFree, info);
    // At the top of the range the next number would wrap onto one already handed out.
    if (counter == INT32_MAX || directory.empty()) return "";
    // The number is taken by creating its file, empty, where no file is: a file under a number is
    // a clip the tree file does not name (the program ended before the tree was saved after it),
    // or one another program on this profile made meanwhile. Its number is not given out again.
    const auto fileOf = [&](std::int32_t n) { return AddBackslash(directory) + "C" + std::to_string(n) + ".zvc"; };
    std::int32_t number = counter + 1;
    for (;;) {
        const int fd = ::open(fileOf(number).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            break;
        }
        // Anything but a taken name (no directory yet, no right to write) is told by the
        // caller's own open of the file.
        if (errno != EEXIST) break;
        if (number++ == INT32_MAX) return "";
    }
    clipNumber = number;
    if (updateTag) {
        profile->Tag = BuildProfileTag(clipNumber, directory, globalFree, info);
        SetDirtyProfile(directory);
    }
    return fileOf(clipNumber);
}

bool SetDirtyProfile(const std::string& directory)
{
    const CProfilePtr entry = gProfiles.Item(FindProfileEntry(directory));
    if (!entry) {
        platform::MessageBox(TrText("modProfileFiles", "Fataler Fehler (SetDirtyProfile)\n") + directory +
                             TrText("modProfileFiles", " nicht in der Profilliste gefunden !!!"));
        return false;
    }
    entry->Changed = true;
    return true;
}

std::int32_t FindProfileEntry(const std::string& directory)
{
    if (directory.find_first_not_of(' ') == std::string::npos) return 0;
    const std::string key = ProfileKey(AddBackslash(directory));
    std::int32_t position = 0;
    for (const CProfilePtr& entry : gProfiles) {
        ++position;
        if (ProfileKey(AddBackslash(entry->Directory)) == key) return position;
    }
    return 0;
}

bool CopyProfileFile(const std::string& from, const std::string& to, bool replace, int& error)
{
    return platform::CopyFileAtomically(from, to, replace, error);
}

bool EnsureProfileDirectory(const std::string& directory, int& error)
{
    error = 0;
    std::string path = AddBackslash(directory);
    struct stat info {
    };
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::stat(part.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                error = ENOTDIR;
                return false;
            }
            continue;
        }
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
    }
    return true;
}
