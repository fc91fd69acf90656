#include "tree/RecentClips.h"

#include <algorithm>
#include <string>
#include <utility>

#include "tree/modProfile.h"

std::vector<TreeNodePtr> RecentClips(const TreeNodePtr& container, std::size_t count)
{
    if (!container || count == 0)
        return {};
    std::vector<std::pair<std::int32_t, TreeNodePtr>> clips;
    for (TreeNodePtr child = container->Child(); child; child = child->Next()) {
        if (IsClipNode(child))
            clips.emplace_back(ClipNumberOf(child->Tag), child);
    }
    const std::size_t kept = std::min(count, clips.size());
    // Equal numbers (only from a hand-edited tree file) keep their order in the tree.
    std::stable_sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<TreeNodePtr> recent;
    recent.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        recent.push_back(std::move(clips[i].second));
    return recent;
}
