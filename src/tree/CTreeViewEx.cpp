#include "tree/CTreeViewEx.h"

#include <utility>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Translate.h"

namespace {

TreeNodePtr share(TreeNode* node) { return node ? node->shared_from_this() : nullptr; }

} // namespace

void CTreeViewEx::Init(TreeNodes* model, TreeView* control)
{
    nodes = model;
    view = control;
}

TreeNode* CTreeViewEx::NextRaw(TreeNode* node, bool visibleOnly)
{
    if (node->childRaw() && (node->Expanded() || !visibleOnly))
        return node->childRaw();
    for (TreeNode* n = node; n; n = n->parentRaw()) {
        if (n->nextRaw())
            return n->nextRaw();
    }
    return nullptr;
}

TreeNodePtr CTreeViewEx::SearchForTag(const std::string& tag) const
{
    if (!nodes)
        return nullptr;
    for (std::int32_t i = 1; i <= nodes->SlotCount(); ++i) {
        TreeNode* node = nodes->ItemRaw(i);
        if (node && node->Tag == tag)
            return share(node);
    }
    return nullptr;
}

int CTreeViewEx::NodeDepth(const TreeNodePtr& node) const { return node && node->InTree() ? node->Depth() : 0; }

void CTreeViewEx::MaxNodeDepth(int depth)
{
    if (!nodes)
        return;
    if (depth == 0) {
        const TreeNodePtr selected = nodes->SelectedItem();
        if (!selected)
            return;
        depth = selected->Depth();
    }
    for (std::int32_t i = 1; i <= nodes->SlotCount(); ++i) {
        TreeNode* node = nodes->ItemRaw(i);
        if (node && node->Depth() == depth && node->Expanded())
            node->SetExpanded(false);
    }
}

void CTreeViewEx::ExpandAllNodes()
{
    if (!nodes)
        return;
    for (std::int32_t i = 1; i <= nodes->SlotCount(); ++i) {
        TreeNode* node = nodes->ItemRaw(i);
        if (node && node->Children() > 0)
            node->SetExpanded(true);
    }
}

void CTreeViewEx::SortAllNodes()
{
    if (!nodes)
        return;
    for (std::int32_t i = 1; i <= nodes->SlotCount(); ++i) {
        if (TreeNode* node = nodes->ItemRaw(i))
            node->SetSorted(true);
    }
    nodes->SetSorted(true);
}

TreeNodePtr CTreeViewEx::FirstNode() const { return nodes ? nodes->Root() : nullptr; }

TreeNodePtr CTreeViewEx::NodeRoot(const TreeNodePtr& node) const
{
    if (!node)
        return nullptr;
    TreeNode* n = node.get();
    while (n->parentRaw())
        n = n->parentRaw();
    return share(n);
}

TreeNodePtr CTreeViewEx::FirstVisibleNode() const
{
    if (!nodes || !view)
        return nullptr;
    TreeNodePtr first;
    for (std::int32_t i = 1; i <= nodes->SlotCount() && !first; ++i) {
        TreeNode* node = nodes->ItemRaw(i);
        if (node && view->IsVisible(*node))
            first = share(node);
    }
    // The collection is not in display order: walk up to the topmost row shown.
    while (first) {
        TreeNodePtr before = PreviousNode(first, true);
        if (!before || !view->IsVisible(*before))
            break;
        first = std::move(before);
    }
    return first;
}

TreeNodePtr CTreeViewEx::PreviousNode(const TreeNodePtr& node, bool visibleOnly) const
{
    return node ? share(PreviousRaw(node.get(), visibleOnly)) : nullptr;
}

TreeNode* CTreeViewEx::PreviousRaw(TreeNode* node, bool visibleOnly)
{
    TreeNode* sibling = node->previousRaw();
    if (!sibling)
        return node->parentRaw();
    while (sibling->lastChildRaw() && (sibling->Expanded() || !visibleOnly))
        sibling = sibling->lastChildRaw();
    return sibling;
}

TreeNodePtr CTreeViewEx::NextNode(const TreeNodePtr& node, bool visibleOnly) const
{
    return node ? share(NextRaw(node.get(), visibleOnly)) : nullptr;
}

TreeNodePtr CTreeViewEx::LastSubNode(const TreeNodePtr& node, bool visibleOnly) const
{
    if (!node)
        return nullptr;
    TreeNode* current = node.get();
    TreeNode* moved = nullptr;
    while (current->lastChildRaw() && (current->Expanded() || !visibleOnly)) {
        current = current->lastChildRaw();
        moved = current;
    }
    return share(moved);
}

void CTreeViewEx::ScrollDown()
{
    const TreeNodePtr first = FirstVisibleNode();
    if (!first)
        return;
    if (const TreeNodePtr next = NextNode(first, true))
        view->SetFirstVisible(*next);
}

void CTreeViewEx::ScrollUp()
{
    const TreeNodePtr first = FirstVisibleNode();
    if (!first)
        return;
    if (const TreeNodePtr before = PreviousNode(first, true))
        view->EnsureVisible(*before);
}

bool CTreeViewEx::IsSubNode(const TreeNodePtr& node, const TreeNodePtr& ancestor) const
{
    if (!node || !ancestor)
        return false;
    for (const TreeNode* n = node.get(); n; n = n->parentRaw()) {
        if (n == ancestor.get())
            return true;
    }
    return false;
}

bool CTreeViewEx::DropAllowed(const TreeNodePtr& source, const TreeNodePtr& target, bool checkSubtree) const
{
    if (!source || source == target)
        return false;
    if (checkSubtree && target && IsSubNode(target, source))
        return false;
    return true;
}

bool CTreeViewEx::HitNodeText(const TreeView* control, int x, int y) const
{
    return control && control->HitLabel(x, y);
}

std::int32_t CTreeViewEx::SubNodeCount(const TreeNodePtr& node) const
{
    if (!node)
        return 0;
    std::int32_t count = 0;
    for (TreeNode* n = node->childRaw(); n; n = NextInSubtree(n, node.get()))
        ++count;
    return count;
}

std::int32_t CTreeViewEx::GetSubNodeOffset(const TreeNodePtr& node, const TreeNodePtr& subNode) const
{
    if (!node || !subNode)
        return -1;
    std::int32_t steps = 0;
    for (TreeNode* n = node.get(); n != subNode.get(); ++steps) {
        n = NextRaw(n, false);
        if (!n)
            return -1;
    }
    return steps;
}

TreeNodePtr CTreeViewEx::SeekForward(const TreeNodePtr& node, std::int32_t count) const
{
    if (!node)
        return nullptr;
    TreeNode* n = node.get();
    for (std::int32_t i = 0; i < count && n; ++i)
        n = NextRaw(n, false);
    return share(n);
}

void CTreeViewEx::DragOver(float yTwips)
{
    if (!AutoScroll || !view)
        return;
    if (yTwips < ScrollMargin)
        ScrollUp();
    else if (yTwips > static_cast<float>(view->HeightPixels()) * 15.0f - ScrollMargin)
        ScrollDown();
}

bool CTreeViewEx::SaveToRecordField(const TreeNodePtr&)
{
    platform::MessageBox(TrText("CTreeViewEx", "Noch nicht implementiert"));
    return false;
}

bool CTreeViewEx::LoadFromRecordField(const TreeNodePtr&)
{
    platform::MessageBox(TrText("CTreeViewEx", "Noch nicht implementiert"));
    return false;
}

TreeNodePtr CTreeViewEx::CopyNode(const TreeNodePtr& target, const TreeNodePtr& source, bool asChild,
                                  bool withSubNodes, bool flag)
{
    if (!nodes || !source || source->Tree() != nodes || (target && target->Tree() != nodes))
        return nullptr;
    const TreeNodePtr newParent = asChild ? target : (target ? target->Parent() : nullptr);

    // The subtree as it is now: a copy placed inside its own source must not be copied again.
    struct Item {
        TreeNodePtr node;
        int level; // 1 for the source's children
    };
    std::vector<Item> subtree;
    if (withSubNodes) {
        const int base = source->Depth();
        for (TreeNode* n = source->childRaw(); n; n = NextInSubtree(n, source.get()))
            subtree.push_back({share(n), n->Depth() - base});
    }

    bool cancel = false;
    if (events)
        events->BeforeNodeCopy(newParent, source, flag, cancel);
    if (cancel)
        return nullptr;
    TreeNodePtr copy;
    if (!target)
        copy = nodes->Add(nullptr, TreeRelation::Last, source->Text(), source->Image(), source->SelectedImage);
    else
        copy = nodes->Add(target, asChild ? TreeRelation::Child : TreeRelation::Previous, source->Text(),
                          source->Image(), source->SelectedImage);
    if (!copy)
        return nullptr;
    copy->Tag = source->Tag;
    copy->SetExpanded(source->Expanded());
    if (events)
        events->AfterNodeCopy(copy, source, flag);
    if (!withSubNodes)
        return copy;

    std::vector<TreeNodePtr> parents{copy}; // parents[k]: the latest copy on level k
    for (const Item& item : subtree) {
        const TreeNodePtr& parent = parents[static_cast<std::size_t>(item.level - 1)];
        if (events)
            events->BeforeNodeCopy(parent, item.node, flag, cancel);
        if (cancel)
            return nullptr;
        TreeNodePtr made = nodes->Add(parent, TreeRelation::Child, item.node->Text(), item.node->Image(),
                                      item.node->SelectedImage);
        if (!made)
            return nullptr;
        made->Tag = item.node->Tag;
        made->SetExpanded(item.node->Expanded());
        parents.resize(static_cast<std::size_t>(item.level));
        parents.push_back(made);
        if (events)
            events->AfterNodeCopy(made, item.node, flag);
    }
    return copy;
}

std::int32_t CTreeViewEx::ForAllNodes(const TreeNodePtr& start, bool withSubNodes, std::int16_t action)
{
    if (!nodes)
        return 0;
    TreeNodePtr node = start ? start : nodes->Root();
    if (!node)
        return 0;
    const int limit = start ? start->Depth() : 0;
    bool cancel = false;
    if (events)
        events->DoAction(action, node, cancel);
    if (cancel)
        return 0;
    std::int32_t count = 1;
    if (!withSubNodes)
        return count;
    for (node = NextNode(node, false); node && node->Depth() > limit; node = NextNode(node, false)) {
        if (events)
            events->DoAction(action, node, cancel);
        if (cancel)
            return count;
        ++count;
    }
    return count;
}
