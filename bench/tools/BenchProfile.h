// The profiles the scale benchmarks load: "Profil <p>" with folders of 25 clips, written with the
// program's own tree writer.
#pragma once

#include <functional>
#include <string>

#include "tree/CTreeViewEx.h"
#include "tree/modProfile.h"

namespace bench {

// Fills the profile root `p` of `nodes` up to `budget` nodes (the root counted) and gives each
// clip's number to onClip (to write its clip file); returns the number of clips.
inline int FillProfile(TreeNodes& nodes, const TreeNodePtr& root, int p, int budget,
                       const std::function<void(int clip)>& onClip = {})
{
    int made = 1, clip = 0;
    TreeNodePtr folder;
    for (; made < budget; ++made) {
        if (!folder || folder->Children() >= 25) {
            folder = nodes.Add(root, TreeRelation::Child, "Ordner " + std::to_string(made), kImageStructure);
            folder->Tag = "S&";
            continue;
        }
        ++clip;
        nodes.Add(folder, TreeRelation::Child, "Clip " + std::to_string(p) + "-" + std::to_string(clip), kImageClip)
            ->Tag = BuildClipTag(clip, 1, "05.03.2024 17:45:09", "");
        if (onClip) onClip(clip);
    }
    return clip;
}

} // namespace bench
