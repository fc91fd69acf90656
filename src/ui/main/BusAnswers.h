// What the program tells over the session bus about its clips: the list and search answers as
// lines for scripts (tab-separated) or as JSON, and the clip a reference names.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "tree/TreeNode.h"
#include "tree/TreeNodes.h"

// A clip named from outside: "<profile>/<number>", or a number alone for the profile of the
// active container (the first profile when none is active). Null when no clip answers to it.
TreeNodePtr FindClipByReference(const TreeNodes& nodes, const QString& reference, const TreeNodePtr& activeContainer);

// Every clip of every profile in tree order.
std::vector<TreeNodePtr> AllClips(const TreeNodes& nodes);

// What the answers tell of a clip's profile: whether another machine writes it, and which.
struct ProfileFacts {
    bool readOnly = false;
    QString holder; // its host name; "" unless read-only
};

// One line per clip: reference, name, capture time, folder path, formats with their sizes, each
// field after a tab (tabs and line breaks in names become blanks). As JSON: an array of objects
// with the keys profile, folder, number, name, date, formats ([{name, size}]), and readOnly and
// holder of the clip's profile.
QString DescribeClips(const std::vector<TreeNodePtr>& clips, bool json,
                      const std::function<std::string(const TreeNodePtr&)>& clipFile,
                      const std::function<ProfileFacts(const TreeNodePtr& profile)>& profileFacts = {});
