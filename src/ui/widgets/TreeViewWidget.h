// The structure tree control of the main window (tvTreeView): shows a TreeNodes collection
// through TreeItemModel, answers what only a view knows (TreeView), keeps selection and
// expansion equal on both sides, and reports mouse, key and drag-and-drop events for the window
// to act on. The window decides; the control only delivers.
#pragma once

#include <QTimer>
#include <QTreeView>
#include <functional>
#include <unordered_set>

#include "tree/TreeNodes.h"

class CTreeViewEx;
class QMimeData;
class TreeItemModel;

// MIME type under which the "ZVTreeNode" payload travels on the desktop.
inline constexpr const char* kDragMimeType = "application/x-zvtreenode";

class TreeViewWidget final : public QTreeView, public TreeView {
    Q_OBJECT

public:
    explicit TreeViewWidget(QWidget* parent = nullptr);
    ~TreeViewWidget() override;

    // The deepest level (1 = top) whose nodes the view opens. Qt lays out an open row's
    // children recursively, about 320 bytes of stack a level (Qt 6.4, x86-64): the file's 32 767
    // levels would need some 10 MB, more than the main thread's 8 MB. A thousand levels take
    // about 320 KB, which leaves room for everything else on the stack, builds with larger
    // frames and nested dialog loops. Deeper nodes keep their Expanded mark; they are only
    // shown closed.
    static constexpr int kMaxExpandedDepth = 1000;
    // A node the view can open (its own mark aside).
    static bool CanShowExpanded(const TreeNode& node) { return node.Depth() <= kMaxExpandedDepth; }
    // A node marked expanded was shown closed because it lies below kMaxExpandedDepth.
    bool ExpansionLimited() const { return expansionLimited; }

    // The collection to show (none detaches). Detach, or let the collection go first: the model
    // hears of its end.
    void setNodes(TreeNodes* nodes);
    TreeNodes* nodes() const;
    // Icons of the image keys "Structure", "Clip", "Profile", "Camera".
    void setImages(const QHash<QString, QIcon>& images);
    // Auto-scroll while dragging goes through the tree's DragOver.
    void setTreeEx(CTreeViewEx* tree) { treeEx = tree; }
    // Asked when a drag would start; a drag without a predicate, or refused by it, does not start.
    void setDragStartAllowed(std::function<bool()> allowed) { dragStartAllowed = std::move(allowed); }

    TreeItemModel* itemModel() const { return treeModel; }
    QModelIndex indexOf(const TreeNode* node) const;
    TreeNodePtr nodeAt(const QModelIndex& index) const;

    // Opens the editor of the selected node's name (only by this call: no click or key opens it).
    void StartRename();

    // The 8 bytes of the private drag format for a node of this tree.
    QMimeData* createDragData(const TreeNode& node) const;

    // TreeView. Coordinates are pixels of the viewport.
    bool IsVisible(const TreeNode& node) const override;
    void EnsureVisible(const TreeNode& node) override;
    void SetFirstVisible(const TreeNode& node) override;
    TreeNodePtr HitTest(int x, int y) const override;
    bool HitLabel(int x, int y) const override;
    int HeightPixels() const override;
    void SetDropHighlight(const TreeNodePtr& node) override;
    TreeNodePtr DropHighlight() const override;
    platform::HWND Window() const override { return handle; }

signals:
    // A left click on a node, or the selection moved by the view itself (keys, a drag that did
    // not start).
    void nodeClicked(TreeNodePtr node);
    void clicked();                     // after every left click, on a node or not
    void doubleClicked();
    // Before the control's own handling; the right and middle buttons change nothing by themselves.
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);
    // Qt key codes with the modifiers held as the key went down (a quick chord lets go of Shift
    // before the key comes up); no auto-repeat.
    void keyPressed(int key, Qt::KeyboardModifiers shift);
    void dragOver(QPoint position, Qt::KeyboardModifiers shift);
    // The data is valid only during the call. The drop effect reported back is always none.
    void dropped(const QMimeData* data, QPoint position, Qt::KeyboardModifiers shift);
    // A node below kMaxExpandedDepth that is marked expanded, or that the user opened, is shown
    // closed.
    void expansionRefused();
    // The name typed in the editor of StartRename, confirmed with Enter.
    void renameRequested(TreeNodePtr node, QString text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void scrollToNode(const TreeNode& node, QAbstractItemView::ScrollHint hint);
    void followViewSelection();
    void followNodeSelection();
    void syncExpansion(const QModelIndex& index);
    void syncAllExpansion();
    void refuseExpansion(const QModelIndex& index);
    void handleDragOver(QPoint position, Qt::KeyboardModifiers shift);
    void endDragOver();
    void forgetShownRows() { shownValid = false; }
    QRect labelRect(const QModelIndex& index) const;

    TreeItemModel* treeModel;
    CTreeViewEx* treeEx = nullptr;
    std::function<bool()> dragStartAllowed;
    platform::HWND handle = 0;
    TreeNodePtr dropHighlight;
    bool inMousePress = false;
    bool inViewPress = false; // the item view handles a press or a double click
    bool inDoubleClick = false;
    bool suppressClick = false; // the release ends a drag or a double click
    bool dragRefused = false;
    bool expansionLimited = false;
    bool collapsingRefused = false; // the view closes a row it cannot open; the node's mark stays
    QPersistentModelIndex pressedIndex; // of the last left press, for the node click at the release
    // The node to scroll to once the view is shown again: while hidden (the window in the tray)
    // the view lays out nothing, so a capture into a large profile costs no layout of its rows.
    std::weak_ptr<TreeNode> scrollWhenShown;
    QAbstractItemView::ScrollHint scrollWhenShownHint = QAbstractItemView::EnsureVisible;
    // Windows repeat drag-over notifications while the pointer rests; so do we, for auto-scroll.
    QTimer dragOverRepeat;
    QPoint lastDragPosition;
    Qt::KeyboardModifiers lastDragShift;
    mutable std::unordered_set<const TreeNode*> shownRows;
    mutable bool shownValid = false;
};
