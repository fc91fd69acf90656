// The structure tree as the program works with it: navigation in pre-order, scrolling while
// dragging, the tree data buffer behind the tree files, and the subtree copy with its events.
#pragma once

#include <cstdint>
#include <string>

#include "platform/FileIdentity.h"
#include "tree/TreeData.h"
#include "tree/TreeNodes.h"

// The owner of a CTreeViewEx hears of every copied and every visited node through this.
class TreeViewExEvents {
public:
    virtual ~TreeViewExEvents() = default;
    // Before each node is copied; setting cancel stops the copy.
    virtual void BeforeNodeCopy(const TreeNodePtr& newParent, const TreeNodePtr& source, bool flag, bool& cancel)
    {
        (void)newParent, (void)source, (void)flag, (void)cancel;
    }
    virtual void AfterNodeCopy(const TreeNodePtr& newNode, const TreeNodePtr& source, bool flag)
    {
        (void)newNode, (void)source, (void)flag;
    }
    // Once per node visited by ForAllNodes; setting cancel stops the walk.
    virtual void DoAction(std::int16_t action, const TreeNodePtr& node, bool& cancel)
    {
        (void)action, (void)node, (void)cancel;
    }
};

// Action code of ForAllNodes: delete the files of the node.
inline constexpr std::int16_t kActionDeleteFiles = 1;

class CTreeViewEx {
public:
    // Binds the model and, when there is one, the view that shows it.
    void Init(TreeNodes* nodes, TreeView* view = nullptr);
    TreeNodes* Nodes() const { return nodes; }
    TreeView* View() const { return view; }
    void SetEvents(TreeViewExEvents* owner) { events = owner; }

    bool AutoScroll = true;
    float ScrollMargin = 90; // twips
    std::int32_t SavedOffset = 0;
    std::string LastSaved;
    ::TreeData TreeData;

    TreeNodePtr SearchForTag(const std::string& tag) const;
    int NodeDepth(const TreeNodePtr& node) const;
    void MaxNodeDepth(int depth);
    void ExpandAllNodes();
    void SortAllNodes();
    TreeNodePtr FirstNode() const;
    TreeNodePtr NodeRoot(const TreeNodePtr& node) const;
    TreeNodePtr FirstVisibleNode() const;
    TreeNodePtr PreviousNode(const TreeNodePtr& node, bool visibleOnly) const;
    TreeNodePtr NextNode(const TreeNodePtr& node, bool visibleOnly) const;
    TreeNodePtr LastSubNode(const TreeNodePtr& node, bool visibleOnly) const;
    // The same steps on plain pointers, for walks over many nodes: handing out a shared handle
    // per node costs an atomic update each, which keeps the processor from reading ahead.
    static TreeNode* NextRaw(TreeNode* node, bool visibleOnly);
    static TreeNode* PreviousRaw(TreeNode* node, bool visibleOnly);
    void ScrollDown();
    void ScrollUp();
    bool IsSubNode(const TreeNodePtr& node, const TreeNodePtr& ancestor) const;
    bool DropAllowed(const TreeNodePtr& source, const TreeNodePtr& target, bool checkSubtree) const;
    bool HitNodeText(const TreeView* control, int x, int y) const;
    // Counted in 32 bits: a profile may hold more nodes than a 16-bit count allows.
    std::int32_t SubNodeCount(const TreeNodePtr& node) const;
    std::int32_t GetSubNodeOffset(const TreeNodePtr& node, const TreeNodePtr& subNode) const;
    TreeNodePtr SeekForward(const TreeNodePtr& node, std::int32_t count) const;

    // Drag-over notification with the pointer's vertical position in twips: scrolls one line
    // when the pointer is in the top or bottom zone.
    void DragOver(float yTwips);

    // Tree data buffer and tree file.
    bool BuildTreeData(const TreeNodePtr& start);
    bool SaveDataToFile(const std::string& path);
    // BuildTreeData(start) and SaveDataToFile(path) in one, without filling TreeData: the save of
    // a large profile converts and copies only what changed since its last save.
    bool SaveSubtreeToFile(const TreeNodePtr& start, const std::string& path);
    // As SaveSubtreeToFile, but only over the file seen (the record of its last load or save): a
    // file changed since is left as it is (ChangedOnDisk, no message). written: the new file.
    enum class SaveOutcome { Saved, Failed, ChangedOnDisk };
    SaveOutcome SaveSubtreeOverSeen(const TreeNodePtr& start, const std::string& path,
                                    const platform::FileIdentity& seen, platform::FileIdentity& written);
    // seen, when given: the file as it was read.
    bool LoadDataFromFile(const std::string& path, platform::FileIdentity* seen = nullptr);
    TreeNodePtr BuildSubTreeFromData(const TreeNodePtr& parent);
    void ReleaseData();

    bool SaveToRecordField(const TreeNodePtr& node);
    bool LoadFromRecordField(const TreeNodePtr& node);

    TreeNodePtr CopyNode(const TreeNodePtr& target, const TreeNodePtr& source, bool asChild, bool withSubNodes,
                         bool flag);
    std::int32_t ForAllNodes(const TreeNodePtr& start, bool withSubNodes, std::int16_t action);

private:
    bool writeTreeFile(const std::string& path, const std::string& bytes);

    TreeNodes* nodes = nullptr;
    TreeView* view = nullptr;
    TreeViewExEvents* events = nullptr;
};
