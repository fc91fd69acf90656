// The clips last captured into a container, for quick access outside the main window.
#pragma once

#include <cstddef>
#include <vector>

#include "tree/TreeNode.h"

// The container's own clips (not those inside its folders), the highest clip number first, at
// most count of them. Every capture (and every clip copied or moved in from another profile) takes
// the next number of its profile's counter, so a higher number came later; the capture time is
// not used, as the clock may have been set back in between.
std::vector<TreeNodePtr> RecentClips(const TreeNodePtr& container, std::size_t count);
