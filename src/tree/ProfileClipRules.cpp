#include "tree/ProfileClipRules.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tree/modProfile.h"

ProfileClipRules HistoryProfileRules() { return {kHistoryMaxClips, true}; }

std::vector<TreeNodePtr> ClipsBelow(const TreeNodePtr& node)
{
    std::vector<TreeNodePtr> clips;
    std::vector<TreeNodePtr> open{node ? node->Child() : nullptr};
    while (!open.empty()) {
        TreeNodePtr n = std::move(open.back());
        open.pop_back();
        if (!n)
            continue;
        open.push_back(n->Next());
        open.push_back(n->Child());
        if (IsClipNode(n))
            clips.push_back(std::move(n));
    }
    return clips;
}

std::vector<TreeNodePtr> ClipsBeyondLimit(const TreeNodePtr& profile, std::int32_t maxClips)
{
    if (!profile || maxClips <= 0)
        return {};
    std::vector<std::pair<std::int32_t, TreeNodePtr>> clips;
    for (TreeNodePtr& clip : ClipsBelow(profile))
        clips.emplace_back(ClipNumberOf(clip->Tag), std::move(clip));
    if (clips.size() <= static_cast<std::size_t>(maxClips))
        return {};
    std::stable_sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TreeNodePtr> beyond;
    for (std::size_t i = 0; i + static_cast<std::size_t>(maxClips) < clips.size(); ++i)
        beyond.push_back(std::move(clips[i].second));
    return beyond;
}

bool ClipFilesEqual(const std::string& a, const std::string& b)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(a, error);
    if (error || size != std::filesystem::file_size(b, error) || error)
        return false;
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    std::array<char, 65536> x{}, y{};
    while (first && second) {
        first.read(x.data(), x.size());
        second.read(y.data(), y.size());
        if (first.gcount() != second.gcount() ||
            !std::equal(x.begin(), x.begin() + first.gcount(), y.begin()))
            return false;
    }
    return first.eof() && second.eof();
}
