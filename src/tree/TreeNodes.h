// The node collection of the structure tree (the model behind the tree control) and the narrow
// interface to the view that shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Win32Types.h"
#include "tree/TreeNode.h"

// What only the view knows. Coordinates are pixels of the view.
class TreeView {
public:
    virtual ~TreeView() = default;
    virtual bool IsVisible(const TreeNode& node) const = 0; // the node's row lies in the shown part
    virtual void EnsureVisible(const TreeNode& node) = 0;   // scrolls as little as needed to show it
    virtual void SetFirstVisible(const TreeNode& node) = 0; // scrolls so that the node is the top row
    virtual TreeNodePtr HitTest(int x, int y) const = 0;    // the node whose row holds the point
    virtual bool HitLabel(int x, int y) const = 0;          // the point lies on a node's label text
    virtual int HeightPixels() const = 0;
    virtual void SetDropHighlight(const TreeNodePtr& node) = 0; // none removes it
    virtual TreeNodePtr DropHighlight() const = 0;
    virtual platform::HWND Window() const = 0;
};

// Told about every change of structure or of what a row shows, so a view can follow.
class TreeNodesListener {
public:
    virtual ~TreeNodesListener() = default;
    virtual void NodeAdded(const TreeNode& node) = 0;
    virtual void NodeRemoving(const TreeNode& node) = 0; // before the subtree goes
    virtual void NodeChanged(const TreeNode& node) = 0;  // Text, Image or Expanded
    virtual void ChildrenReordered(const TreeNode* parent) = 0; // none: the top level
    virtual void Cleared() = 0;
    virtual void SelectionChanged() {}   // SetSelectedItem changed the selected node
    virtual void CollectionDestroyed() {} // the collection goes; it must not be touched again
};

class TreeNodes {
public:
    TreeNodes() = default;
    ~TreeNodes();
    TreeNodes(const TreeNodes&) = delete;
    TreeNodes& operator=(const TreeNodes&) = delete;

    // Adds relative to a node (none: at the end of the top level). Child appends as the last
    // child. Under a sorted parent the node takes its place in the order of texts. Returns none
    // when the relative node is detached or belongs to another collection.
    TreeNodePtr Add(const TreeNodePtr& relative, TreeRelation relation, const std::string& text,
                    const TreeVariant& image = {}, const TreeVariant& selectedImage = {});
    TreeNodePtr Add(const std::string& text, const TreeVariant& image = {})
    {
        return Add(nullptr, TreeRelation::Last, text, image);
    }
    // Removes the node with its subtree; false when it is not in this collection.
    bool Remove(const TreeNodePtr& node);
    void Clear();

    std::int32_t Count() const { return count; }
    // The node at a 1-based Index; none for a free or unknown index.
    TreeNodePtr Item(std::int32_t index) const;
    // Indexes run from 1 to SlotCount(); free slots are none. Collection order is index order.
    std::int32_t SlotCount() const { return static_cast<std::int32_t>(items.size()); }
    TreeNode* ItemRaw(std::int32_t index) const;

    TreeNodePtr Root() const; // the first top-level node
    TreeNodePtr LastRoot() const;
    TreeNode* rootRaw() const { return firstRoot; }

    bool Sorted() const { return sorted; } // the top level
    void SetSorted(bool value);

    TreeNodePtr SelectedItem() const;
    void SetSelectedItem(const TreeNodePtr& node);

    void SetListener(TreeNodesListener* value) { listener = value; }

private:
    friend class TreeNode;
    void link(TreeNode* node, TreeNode* parent, TreeNode* before); // before none: at the end
    void unlink(TreeNode* node);
    TreeNode* sortedPosition(TreeNode* parent, const std::string& text) const; // the node to go before
    void resort(TreeNode* node);
    void sortChildren(TreeNode* parent);
    void changed(const TreeNode& node)
    {
        if (listener)
            listener->NodeChanged(node);
    }

    std::vector<TreeNodePtr> items; // slot i holds Index i + 1
    std::vector<std::int32_t> freeSlots;
    std::int32_t count = 0;
    TreeNode* firstRoot = nullptr;
    TreeNode* lastRoot = nullptr;
    bool sorted = false;
    TreeNodePtr selected;
    TreeNodesListener* listener = nullptr;
};
