// What this program last knew of a profile's tree file: the file as it was loaded or last written,
// and the clips it listed then. Taken on every load and every save of the tree; a save compares
// the file on disk with it before replacing the file, a watcher tells its own writes from others'.
#pragma once

#include <cstdint>
#include <set>

#include "platform/FileIdentity.h"
#include "tree/TreeData.h"

class TreeNode;

struct TreeFileRecord {
    platform::FileIdentity identity;   // exists false: no tree file seen yet (a new profile)
    std::set<std::int32_t> clipNumbers; // the clips the file listed: a clip missing from the tree
                                        // since is one this program deleted
};

// The clip numbers of the records of a buffer (clip records only; 0 left out).
std::set<std::int32_t> ClipNumbersOf(const TreeData& data);
// The record of a file just loaded into or written from data.
TreeFileRecord RecordOf(const platform::FileIdentity& identity, const TreeData& data);
// The record of a file just written from the subtree of start.
TreeFileRecord RecordOf(const platform::FileIdentity& identity, const TreeNode& start);
