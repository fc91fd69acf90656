#include "tree/TreeNodes.h"

#include <algorithm>

namespace {

// Collects a subtree in pre-order without recursion: trees may be as deep as a file says.
std::vector<TreeNode*> subtreeOf(TreeNode* node)
{
    std::vector<TreeNode*> result{node};
    for (std::size_t i = 0; i < result.size(); ++i) {
        // Children are appended after their parent; order within the result is not needed here.
        for (TreeNode* child = result[i]->childRaw(); child; child = child->nextRaw())
            result.push_back(child);
    }
    return result;
}

} // namespace

TreeNodes::~TreeNodes()
{
    if (listener)
        listener->CollectionDestroyed();
    listener = nullptr;
    Clear();
}

TreeNodePtr TreeNodes::Add(const TreeNodePtr& relative, TreeRelation relation, const std::string& text,
                           const TreeVariant& image, const TreeVariant& selectedImage)
{
    TreeNode* parent = nullptr;
    TreeNode* before = nullptr;
    if (relative) {
        if (relative->tree != this)
            return nullptr;
        TreeNode* rel = relative.get();
        switch (relation) {
        case TreeRelation::First:
            parent = rel->parent;
            before = parent ? parent->firstChild : firstRoot;
            break;
        case TreeRelation::Last:
            parent = rel->parent;
            break;
        case TreeRelation::Next:
            parent = rel->parent;
            before = rel->next;
            break;
        case TreeRelation::Previous:
            parent = rel->parent;
            before = rel;
            break;
        case TreeRelation::Child:
            parent = rel;
            break;
        }
    }
    if (parent ? parent->sorted : sorted)
        before = sortedPosition(parent, FitNodeText(text));

    auto node = std::make_shared<TreeNode>(TreeNode::Key{});
    node->text = FitNodeText(text);
    node->image = image;
    node->SelectedImage = selectedImage;
    std::int32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
        items[static_cast<std::size_t>(slot)] = node;
    } else {
        slot = static_cast<std::int32_t>(items.size());
        items.push_back(node);
    }
    node->index = slot + 1;
    node->tree = this;
    link(node.get(), parent, before);
    ++count;
    if (listener)
        listener->NodeAdded(*node);
    return node;
}

void TreeNodes::link(TreeNode* node, TreeNode* parent, TreeNode* before)
{
    TreeNode*& first = parent ? parent->firstChild : firstRoot;
    TreeNode*& last = parent ? parent->lastChild : lastRoot;
    node->parent = parent;
    node->depth = parent ? parent->depth + 1 : 1;
    node->next = before;
    node->previous = before ? before->previous : last;
    if (node->previous)
        node->previous->next = node;
    else
        first = node;
    if (before)
        before->previous = node;
    else
        last = node;
    if (parent)
        ++parent->childCount;
}

void TreeNodes::unlink(TreeNode* node)
{
    TreeNode* parent = node->parent;
    TreeNode*& first = parent ? parent->firstChild : firstRoot;
    TreeNode*& last = parent ? parent->lastChild : lastRoot;
    if (node->previous)
        node->previous->next = node->next;
    else
        first = node->next;
    if (node->next)
        node->next->previous = node->previous;
    else
        last = node->previous;
    if (parent)
        --parent->childCount;
    node->next = node->previous = nullptr;
}

TreeNode* TreeNodes::sortedPosition(TreeNode* parent, const std::string& text) const
{
    // From the end: loading a sorted file then costs one comparison per node.
    TreeNode* after = parent ? parent->lastChild : lastRoot;
    while (after && CompareNodeTexts(text, after->text) < 0)
        after = after->previous;
    if (after)
        return after->next;
    return parent ? parent->firstChild : firstRoot;
}

void TreeNodes::resort(TreeNode* node)
{
    TreeNode* parent = node->parent;
    unlink(node);
    link(node, parent, sortedPosition(parent, node->text));
    if (listener)
        listener->ChildrenReordered(parent);
}

void TreeNodes::sortChildren(TreeNode* parent)
{
    std::vector<TreeNode*> children;
    for (TreeNode* c = parent ? parent->firstChild : firstRoot; c; c = c->next)
        children.push_back(c);
    if (children.size() < 2)
        return;
    std::stable_sort(children.begin(), children.end(),
                     [](const TreeNode* a, const TreeNode* b) { return CompareNodeTexts(a->text, b->text) < 0; });
    TreeNode* prev = nullptr;
    for (TreeNode* c : children) {
        c->previous = prev;
        c->next = nullptr;
        if (prev)
            prev->next = c;
        prev = c;
    }
    (parent ? parent->firstChild : firstRoot) = children.front();
    (parent ? parent->lastChild : lastRoot) = children.back();
    if (listener)
        listener->ChildrenReordered(parent);
}

void TreeNodes::SetSorted(bool value)
{
    sorted = value;
    if (value)
        sortChildren(nullptr);
}

bool TreeNodes::Remove(const TreeNodePtr& node)
{
    if (!node || node->tree != this)
        return false;
    if (listener)
        listener->NodeRemoving(*node);
    unlink(node.get());
    const std::vector<TreeNode*> doomed = subtreeOf(node.get());
    std::vector<TreeNodePtr> keepAlive; // nodes die after every link is cut
    keepAlive.reserve(doomed.size());
    for (TreeNode* n : doomed) {
        const std::size_t slot = static_cast<std::size_t>(n->index - 1);
        keepAlive.push_back(std::move(items[slot]));
        freeSlots.push_back(static_cast<std::int32_t>(slot));
        if (selected.get() == n)
            selected.reset();
    }
    for (TreeNode* n : doomed) {
        n->tree = nullptr;
        n->index = 0;
        n->parent = n->firstChild = n->lastChild = n->next = n->previous = nullptr;
        n->childCount = 0;
    }
    count -= static_cast<std::int32_t>(doomed.size());
    return true;
}

void TreeNodes::Clear()
{
    if (listener)
        listener->Cleared();
    std::vector<TreeNodePtr> keepAlive;
    keepAlive.swap(items);
    for (const TreeNodePtr& n : keepAlive) {
        if (!n)
            continue;
        n->tree = nullptr;
        n->index = 0;
        n->parent = n->firstChild = n->lastChild = n->next = n->previous = nullptr;
        n->childCount = 0;
    }
    freeSlots.clear();
    count = 0;
    firstRoot = lastRoot = nullptr;
    selected.reset();
}

TreeNodePtr TreeNodes::Item(std::int32_t index) const
{
    if (index < 1 || index > SlotCount())
        return nullptr;
    return items[static_cast<std::size_t>(index - 1)];
}

TreeNode* TreeNodes::ItemRaw(std::int32_t index) const
{
    if (index < 1 || index > SlotCount())
        return nullptr;
    return items[static_cast<std::size_t>(index - 1)].get();
}

TreeNodePtr TreeNodes::Root() const { return firstRoot ? firstRoot->shared_from_this() : nullptr; }

TreeNodePtr TreeNodes::LastRoot() const { return lastRoot ? lastRoot->shared_from_this() : nullptr; }

TreeNodePtr TreeNodes::SelectedItem() const { return selected; }

void TreeNodes::SetSelectedItem(const TreeNodePtr& node)
{
    if (node && node->tree != this)
        return;
    if (selected == node)
        return;
    selected = node;
    if (listener)
        listener->SelectionChanged();
}
