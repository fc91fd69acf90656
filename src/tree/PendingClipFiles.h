// The clip files of captures whose profile tree is still to be saved, and what is to become of
// them once it is. A tree file on disk never names a clip whose file is missing or not yet on
// disk, whenever the program ends:
// - a new clip file is synced, with its directory, before any tree file is written after it;
// - a clip file the tree on disk may still name is put into the trash (ClipTrash.h) and leaves it
//   only once its profile's tree is saved: a start after a crash brings it back to the clip the
//   tree still names.
#pragma once

#include <string>
#include <vector>

class PendingClipFiles {
public:
    // A capture wrote this clip file.
    void Written(const std::string& clipFile);
    // The clip file goes once the tree of the profile in that directory is saved; with another
    // clip file named, it takes that one's place then (an equal copy joined with it), unless that
    // one went meanwhile. Put into the trash now; false (and nothing to settle) when it could not.
    bool PutAside(const std::string& directory, const std::string& clipFile, const std::string& replacing = {});

    // Before a tree file is written: the files written since are on disk.
    void SyncWritten();
    // The tree of the profile in that directory is on disk: its files put aside are settled.
    void Saved(const std::string& directory);

private:
    struct Aside {
        std::string key; // the profile directory as the profile list compares it
        std::string clipFile;
        std::string replacing;
    };
    std::vector<std::string> written;
    std::vector<Aside> aside;
};
