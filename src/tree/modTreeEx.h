// Helpers on tree nodes that need no CTreeViewEx.
#pragma once

#include "tree/TreeNode.h"

// The top-level ancestor (the node itself at the top level); none for no node. A node that was
// removed from the tree is reported and gives none.
TreeNodePtr GetRootNode(const TreeNodePtr& node);
