#include "tree/NodePaths.h"

#include <map>

#include "tree/modProfile.h"

namespace {

constexpr char kStepSeparator = '\x1f';

// A clip's step: its number, unique in the profile. None (0) for other nodes.
std::int32_t ClipStep(const TreeNode& node)
{
    return node.Tag.Kind() == 'C' ? ClipNumberOf(node.Tag) : 0;
}

// The step of any other node; sameTextBefore counts the siblings before it of the same text that
// take such a step too (clips come and go between folders without moving them).
std::string Step(const TreeNode& node, int sameTextBefore)
{
    if (const std::int32_t number = ClipStep(node); number > 0) return "C" + std::to_string(number);
    return "S" + std::to_string(sameTextBefore) + ":" + node.Text();
}

void Collect(const TreeNodePtr& parent, const std::string& path, std::unordered_map<std::string, TreeNodePtr>& found)
{
    std::map<std::string, int> seen;
    for (TreeNodePtr child = parent->Child(); child; child = child->Next()) {
        const int rank = ClipStep(*child) > 0 ? 0 : seen[child->Text()]++;
        const std::string childPath = path + kStepSeparator + Step(*child, rank);
        found.emplace(childPath, child);
        Collect(child, childPath, found);
    }
}

} // namespace

std::string NodePath(const TreeNodePtr& node)
{
    std::string path;
    for (TreeNodePtr step = node; step && step->Parent(); step = step->Parent()) {
        int sameTextBefore = 0;
        for (TreeNodePtr sibling = step->Previous(); sibling; sibling = sibling->Previous())
            if (sibling->Text() == step->Text() && ClipStep(*sibling) == 0) ++sameTextBefore;
        path = kStepSeparator + Step(*step, sameTextBefore) + path;
    }
    return path;
}

std::unordered_map<std::string, TreeNodePtr> NodesByPath(const TreeNodePtr& root)
{
    std::unordered_map<std::string, TreeNodePtr> found;
    if (!root) return found;
    found.emplace("", root);
    Collect(root, "", found);
    return found;
}

std::string ParentPath(const std::string& path)
{
    const std::size_t last = path.rfind(kStepSeparator);
    return last == std::string::npos ? std::string() : path.substr(0, last);
}
