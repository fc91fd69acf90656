// Another version of a profile's tree merged into the profile's nodes, so that the clips of both
// are kept: the tree file when someone else replaced it since this program loaded or saved it,
// or a sync engine's conflict copy of it. The nodes both have stay as they are here (names,
// places, folders); the other version adds the clips it has and this tree lacks, by clip number,
// each in the folder of the same path of names (made when missing), after the clip it follows
// there. The clip counter becomes the higher of the two.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "tree/TreeData.h"
#include "tree/TreeNodes.h"

struct TreeMergeRules {
    // The clips of the version last seen here (TreeFileRecord::clipNumbers). With them, a clip
    // that was seen and is no longer in this tree was deleted here and is not taken back; and a
    // clip seen and still here that the other version dropped, and whose file is gone, was
    // deleted there and goes here too. Without them (a conflict copy) nothing is deleted.
    const std::set<std::int32_t>* seen = nullptr;
    // Only clips whose files exist are taken: a conflict copy may name clips deleted long ago.
    // A tree file just replaced may name clips whose files the sync engine brings after it.
    bool onlyExistingFiles = false;
};

struct TreeMergeResult {
    std::int32_t added = 0;
    std::int32_t removed = 0;
};

// other holds the records of the other version (record 1 its profile node).
TreeMergeResult MergeTreeInto(TreeNodes& nodes, const TreeNodePtr& profile, const TreeData& other,
                              const TreeMergeRules& rules);
