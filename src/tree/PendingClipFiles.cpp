#include "tree/PendingClipFiles.h"

#include <cstdio>
#include <fcntl.h>
#include <set>
#include <unistd.h>

#include "app/modMain.h"
#include "tree/CProfiles.h"
#include "tree/ClipTrash.h"

namespace {

// A file that went meanwhile (its clip was deleted) has nothing left to sync.
void Sync(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string DirectoryOf(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash + 1);
}

} // namespace

void PendingClipFiles::Written(const std::string& clipFile)
{
    written.push_back(clipFile);
}

bool PendingClipFiles::PutAside(const std::string& directory, const std::string& clipFile,
                                const std::string& replacing)
{
    if (!PutClipFileAside(clipFile)) return false;
    aside.push_back({ProfileKey(AddBackslash(directory)), clipFile, replacing});
    return true;
}

void PendingClipFiles::SyncWritten()
{
    std::set<std::string> directories;
    for (const std::string& file : written) {
        Sync(file, O_RDONLY);
        directories.insert(DirectoryOf(file));
    }
    for (const std::string& directory : directories)
        Sync(directory, O_RDONLY | O_DIRECTORY);
    written.clear();
}

void PendingClipFiles::Saved(const std::string& directory)
{
    const std::string key = ProfileKey(AddBackslash(directory));
    std::vector<Aside> later;
    for (const Aside& entry : aside) {
        if (entry.key != key) {
            later.push_back(entry);
            continue;
        }
        // The same bytes under the joined clip's number; the tree names that number only.
        if (entry.replacing.empty() || !FileExists(entry.replacing) ||
            std::rename(TrashedClipFile(entry.clipFile).c_str(), entry.replacing.c_str()) != 0)
            RemoveTrashedClipFile(entry.clipFile);
    }
    aside = std::move(later);
}
