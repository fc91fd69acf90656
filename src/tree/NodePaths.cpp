#include "tree/NodePaths.h"

#include <map>

#include "tree/modProfile.h"

namespace {

constexpr char kStepSeparator = '\x1f';

// The step of a child; sameTextBefore counts the siblings before it of the same text and kind.
std::string Step(const TreeNode& node, int sameTextBefore)
{
    if (node.Tag.Kind() == 'C')
        if (const std::int32_t number = ClipNumberOf(node.Tag); number > 0) return "C" + std::to_string(number);
    return "S" + std::to_string(sameTextBefore) + ":" + node.Text();
}

void Collect(const TreeNodePtr& parent, const std::string& path, std::unordered_map<std::string, TreeNodePtr>& found)
{
    std::map<std::string, int> seen;
    for (TreeNodePtr child = parent->Child(); child; child = child->Next()) {
        const std::string childPath = path + kStepSeparator + Step(*child, seen[child->Text()]++);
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
            if (sibling->Text() == step->Text()) ++sameTextBefore;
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
