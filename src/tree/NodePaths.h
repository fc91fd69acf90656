// Where a node stands in its profile, in a form that finds the same node again in the profile's
// tree read anew from its file (nodes have no keys of their own): clips by their clip number,
// other nodes by their name and which of the equally named ones among their siblings (clips aside)
// they are.
#pragma once

#include <string>
#include <unordered_map>

#include "tree/TreeNode.h"

// "" for the root itself.
std::string NodePath(const TreeNodePtr& node);
// Every node below root (root too, under "") by its path.
std::unordered_map<std::string, TreeNodePtr> NodesByPath(const TreeNodePtr& root);
// The path without its last step; "" stays "".
std::string ParentPath(const std::string& path);
