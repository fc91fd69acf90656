// What a profile does with the clips it receives: at most MaxClips of them (the oldest beyond go
// after a capture), and a copy equal to the newest clip of its container makes no second clip.
// Kept beside the profile's entry in the settings store, section "Profiles".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tree/TreeNode.h"

struct ProfileClipRules {
    std::int32_t MaxClips = 0; // 0: no limit
    bool JoinEqualCopy = false;
    bool operator==(const ProfileClipRules&) const = default;
};

inline constexpr std::int32_t kHistoryMaxClips = 1000;

// The rules of the profile "Verlauf" that the first start creates.
ProfileClipRules HistoryProfileRules();

// The clips in the node's subtree, the node itself aside.
std::vector<TreeNodePtr> ClipsBelow(const TreeNodePtr& node);

// The clips of the profile's subtree beyond the newest maxClips, oldest first; none without a
// limit. A higher clip number came later (every capture and every clip copied in takes the next
// number of the profile's counter).
std::vector<TreeNodePtr> ClipsBeyondLimit(const TreeNodePtr& profile, std::int32_t maxClips);

// Whether two clip files hold the same records (formats and bytes); false when one cannot be read.
bool ClipFilesEqual(const std::string& a, const std::string& b);
