#include "tree/TreeMerge.h"

#include <algorithm>
#include <map>
#include <vector>

#include "app/modMain.h"
#include "tree/modProfile.h"

namespace {

std::string ClipFileOf(const std::string& directory, std::int32_t number)
{
    return AddBackslash(directory) + "C" + std::to_string(number) + ".zvc";
}

// The clips of the profile by number (one of them, should a number stand twice).
std::map<std::int32_t, TreeNodePtr> ClipsOf(const TreeNodePtr& profile)
{
    std::map<std::int32_t, TreeNodePtr> clips;
    std::vector<TreeNodePtr> open{profile};
    while (!open.empty()) {
        const TreeNodePtr node = open.back();
        open.pop_back();
        for (TreeNodePtr child = node->Child(); child; child = child->Next()) {
            if (IsClipNode(child))
                clips.emplace(ClipNumberOf(child->Tag), child);
            open.push_back(child);
        }
    }
    return clips;
}

TreeNodePtr AddFirstChild(TreeNodes& nodes, const TreeNodePtr& parent, const TreeNodeRecord& r)
{
    const TreeNodePtr first = parent->Child();
    return first ? nodes.Add(first, TreeRelation::Previous, r.Text, r.Image, r.SelectedImage)
                 : nodes.Add(parent, TreeRelation::Child, r.Text, r.Image, r.SelectedImage);
}

// The folder below profile at the path of the folder records given, each made when missing.
TreeNodePtr FolderAt(TreeNodes& nodes, const TreeNodePtr& profile, const std::vector<const TreeNodeRecord*>& path)
{
    TreeNodePtr current = profile;
    for (const TreeNodeRecord* folder : path) {
        TreeNodePtr found;
        for (TreeNodePtr child = current->Child(); child && !found; child = child->Next())
            if (IsFolderNode(child) && child->Text() == folder->Text)
                found = child;
        if (!found) {
            found = nodes.Add(current, TreeRelation::Child, folder->Text, kImageStructure);
            if (!found)
                return nullptr;
            found->Tag = folder->Tag;
            found->SetExpanded(folder->Expanded);
        }
        current = found;
    }
    return current;
}

std::int32_t CounterOf(const std::string& tag)
{
    std::int32_t counter = 0;
    std::string directory, info;
    bool globalFree = false;
    ParseProfileTag(tag, counter, directory, globalFree, info);
    return counter;
}

} // namespace

TreeMergeResult MergeTreeInto(TreeNodes& nodes, const TreeNodePtr& profile, const TreeData& other,
                              const TreeMergeRules& rules)
{
    TreeMergeResult result;
    if (!IsProfileNode(profile))
        return result;
    const std::string directory = GetProfileDir(profile);
    std::map<std::int32_t, TreeNodePtr> ours = ClipsOf(profile);
    std::set<std::int32_t> theirs;
    std::int32_t highest = 0;

    const std::size_t count = std::min(other.Records.size(), static_cast<std::size_t>(std::max(other.Count, 0)) + 1);
    if (count > 1 && other.Records[1].Tag.starts_with('P'))
        highest = CounterOf(other.Records[1].Tag);
    // The records above the current one, by depth; per depth whether a sibling came before and
    // the last clip among them, after which the next clip goes.
    std::vector<const TreeNodeRecord*> above;
    std::vector<std::int32_t> previousClip;
    std::vector<bool> siblingBefore;
    // A damaged version says nothing of what it lacks: it deletes nothing here.
    bool whole = count == static_cast<std::size_t>(std::max(other.Count, 0)) + 1;
    for (std::size_t i = 2; i < count; ++i) {
        const TreeNodeRecord& r = other.Records[i];
        const std::size_t depth = r.Depth < 1 ? 1 : static_cast<std::size_t>(r.Depth);
        if (depth > above.size() + 1) {
            whole = false; // what follows has no place
            break;
        }
        above.resize(depth - 1);
        above.push_back(&r);
        previousClip.resize(depth, 0);
        siblingBefore.resize(depth, false);
        const std::int32_t before = previousClip[depth - 1];
        const bool first = !siblingBefore[depth - 1];
        siblingBefore[depth - 1] = true;
        const std::int32_t number = r.Tag.starts_with('C') ? ClipNumberOf(r.Tag) : 0;
        if (number == 0)
            continue;
        previousClip[depth - 1] = number;
        theirs.insert(number);
        highest = std::max(highest, number);
        if (ours.contains(number) || (rules.seen && rules.seen->contains(number)))
            continue;
        if (rules.onlyExistingFiles && !FileExists(ClipFileOf(directory, number)))
            continue;
        // The folders above it (a clip below a clip, never written so, lands in the folder).
        std::vector<const TreeNodeRecord*> path;
        for (std::size_t d = 0; d + 1 < above.size(); ++d)
            if (above[d]->Tag.starts_with('S'))
                path.push_back(above[d]);
        const TreeNodePtr folder = FolderAt(nodes, profile, path);
        if (!folder)
            continue;
        TreeNodePtr made;
        const auto after = before ? ours.find(before) : ours.end();
        if (after != ours.end() && after->second->Parent() == folder)
            made = nodes.Add(after->second, TreeRelation::Next, r.Text, r.Image, r.SelectedImage);
        else if (first)
            made = AddFirstChild(nodes, folder, r);
        else
            made = nodes.Add(folder, TreeRelation::Child, r.Text, r.Image, r.SelectedImage);
        if (!made)
            continue;
        made->Tag = r.Tag;
        ours.emplace(number, made);
        ++result.added;
    }

    if (rules.seen && whole) {
        for (const auto& [number, node] : ours) {
            if (rules.seen->contains(number) && !theirs.contains(number) && node->InTree() &&
                !FileExists(ClipFileOf(directory, number))) {
                nodes.Remove(node);
                ++result.removed;
            }
        }
    }

    std::int32_t counter = 0;
    std::string dir, info;
    bool globalFree = false;
    ParseProfileTag(profile->Tag, counter, dir, globalFree, info);
    if (!ours.empty())
        highest = std::max(highest, ours.rbegin()->first);
    if (highest > counter)
        profile->Tag = BuildProfileTag(highest, dir, globalFree, info);
    return result;
}
