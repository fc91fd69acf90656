// The structure tree as a Qt item model. Rows are answered from a mirror of the child lists the
// view has already seen, so that the model can report a change to the view between the
// begin and end calls while the node collection has already changed (it tells its listener after
// linking a new node and before unlinking a removed one). Children lists are built the first time
// the view asks for them, which keeps loading a large profile cheap.
#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <functional>
#include <unordered_map>
#include <vector>

#include "tree/TreeNodes.h"

class TreeItemModel final : public QAbstractItemModel, private TreeNodesListener {
    Q_OBJECT

public:
    explicit TreeItemModel(QObject* parent = nullptr);
    ~TreeItemModel() override;

    // Follows the collection from now on (none detaches). The collection must outlive the
    // binding: detach before it goes.
    void setNodes(TreeNodes* nodes);
    TreeNodes* nodes() const { return tree; }

    // Icons by image key ("Structure", "Clip", "Profile", "Camera").
    void setImages(const QHash<QString, QIcon>& images);
    const QHash<QString, QIcon>& images() const { return imageList; }

    // What a row shows beyond its text and image: greyed (a clip whose file is not there yet),
    // a tool tip. Asked for at every paint and hover, so it must be cheap.
    struct NodeLook {
        bool greyed = false;
        QString toolTip;
    };
    void setLook(std::function<NodeLook(const TreeNode&)> value) { look = std::move(value); }

    QModelIndex indexOf(const TreeNode* node) const; // invalid for none or a node not shown here
    static TreeNode* nodeAt(const QModelIndex& index);
    TreeNodePtr nodePtrAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edited name is only handed on (renameRequested): the owner decides and sets it.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

signals:
    // Text, image or Expanded of a node changed.
    void nodeChanged(const QModelIndex& index);
    // The collection's selected node was set from the program.
    void selectionSet();
    void renameRequested(TreeNodePtr node, QString text);

private:
    struct Children {
        std::vector<TreeNode*> list;
    };

    void NodeAdded(const TreeNode& node) override;
    void NodeRemoving(const TreeNode& node) override;
    void NodeChanged(const TreeNode& node) override;
    void ChildrenReordered(const TreeNode* parent) override;
    void Cleared() override;
    void SelectionChanged() override;
    void CollectionDestroyed() override;

    Children& childrenOf(const TreeNode* parent) const; // built from the links on first use
    const Children* knownChildren(const TreeNode* parent) const;
    int rowOf(const TreeNode* node) const; // -1 when the view does not know the node
    void forgetSubtree(const TreeNode* node);
    bool inClear() const;
    void resetMirror();

    TreeNodes* tree = nullptr;
    QHash<QString, QIcon> imageList;
    std::function<NodeLook(const TreeNode&)> look;
    // Key none: the top level.
    mutable std::unordered_map<const TreeNode*, Children> mirror;
    // Row of each node in its parent's list; checked against the list before use, rebuilt for a
    // whole list when stale.
    mutable std::unordered_map<const TreeNode*, int> rowHint;
    mutable bool clearing = false; // between the clear notice and the collection's unlinking
};
