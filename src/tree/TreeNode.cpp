#include "tree/TreeNode.h"

#include "tree/TreeNodes.h"

TreeVariant TreeVariant::integer(std::int16_t value)
{
    TreeVariant result;
    result.type = Integer;
    result.number = value;
    return result;
}

TreeVariant TreeVariant::longInteger(std::int32_t value)
{
    TreeVariant result;
    result.type = Long;
    result.number = value;
    return result;
}

TreeNodePtr TreeNode::FirstSibling() const
{
    if (!tree)
        return nullptr;
    return share(parent ? parent->firstChild : tree->firstRoot);
}

TreeNodePtr TreeNode::LastSibling() const
{
    if (!tree)
        return nullptr;
    return share(parent ? parent->lastChild : tree->lastRoot);
}

std::string FitNodeText(const std::string& utf8)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const bool lead = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
        if (lead && ++characters > kMaxNodeTextCharacters)
            return utf8.substr(0, i);
    }
    return utf8;
}

void TreeNode::SetText(const std::string& given)
{
    const std::string value = FitNodeText(given);
    if (text == value)
        return;
    text = value;
    fileTexts.reset();
    if (!tree)
        return;
    tree->changed(*this);
    if (parent ? parent->sorted : tree->sorted)
        tree->resort(this);
}

void TreeNode::SetImage(const TreeVariant& value)
{
    if (image == value)
        return;
    image = value;
    if (tree)
        tree->changed(*this);
}

void TreeNode::SetExpanded(bool value)
{
    if (expanded == value)
        return;
    expanded = value;
    if (tree)
        tree->changed(*this);
}

void TreeNode::SetSorted(bool value)
{
    sorted = value;
    if (value && tree)
        tree->sortChildren(this);
}

namespace {

// Lower case for ASCII and the Latin-1 letters, which is what German names need.
std::string foldCase(const std::string& text)
{
    std::string result = text;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const auto c = static_cast<unsigned char>(result[i]);
        if (c >= 'A' && c <= 'Z') {
            result[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < result.size()) {
            const auto d = static_cast<unsigned char>(result[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97)
                result[i + 1] = static_cast<char>(d + 0x20);
            ++i;
        }
    }
    return result;
}

} // namespace

int CompareNodeTexts(const std::string& a, const std::string& b)
{
    const int folded = foldCase(a).compare(foldCase(b));
    return folded < 0 ? -1 : (folded > 0 ? 1 : 0);
}

TreeNode* NextInSubtree(const TreeNode* node, const TreeNode* root)
{
    if (node->childRaw())
        return node->childRaw();
    while (node != root) {
        if (node->nextRaw())
            return node->nextRaw();
        node = node->parentRaw();
    }
    return nullptr;
}
