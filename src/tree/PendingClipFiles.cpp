#include "tree/PendingClipFiles.h"

#include <cstdio>

#include "app/modMain.h"
#include "tree/CProfiles.h"
#include "tree/ClipTrash.h"

void PendingClipFiles::Written(const std::string& clipFile)
{
    syncer.Add(clipFile);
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
    syncer.WaitAll();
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
