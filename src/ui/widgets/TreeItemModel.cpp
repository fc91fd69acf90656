#include "ui/widgets/TreeItemModel.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

TreeItemModel::TreeItemModel(QObject* parent) : QAbstractItemModel(parent) { resetMirror(); }

TreeItemModel::~TreeItemModel()
{
    if (tree)
        tree->SetListener(nullptr);
}

void TreeItemModel::setNodes(TreeNodes* nodes)
{
    beginResetModel();
    if (tree)
        tree->SetListener(nullptr);
    tree = nodes;
    if (tree)
        tree->SetListener(this);
    mirror.clear();
    rowHint.clear();
    endResetModel();
}

void TreeItemModel::setImages(const QHash<QString, QIcon>& images)
{
    // Every row may change its icon; no row moves.
    emit layoutAboutToBeChanged();
    imageList = images;
    emit layoutChanged();
}

void TreeItemModel::resetMirror()
{
    mirror.clear();
    rowHint.clear();
    mirror[nullptr]; // the top level is known and empty
}

bool TreeItemModel::inClear() const
{
    // The collection unlinks its nodes only after telling of the clear: until the last top-level
    // node is gone, nothing below the (empty) top level may be read from the links.
    if (clearing && tree && tree->rootRaw())
        return true;
    clearing = false;
    return false;
}

TreeItemModel::Children& TreeItemModel::childrenOf(const TreeNode* parent) const
{
    static Children none;
    if (parent && inClear()) {
        none.list.clear();
        return none;
    }
    auto it = mirror.find(parent);
    if (it != mirror.end())
        return it->second;
    Children& kids = mirror[parent];
    if (tree) {
        const TreeNode* first = parent ? parent->childRaw() : tree->rootRaw();
        if (parent)
            kids.list.reserve(static_cast<std::size_t>(std::max(0, parent->Children())));
        for (TreeNode* n = const_cast<TreeNode*>(first); n; n = n->nextRaw()) {
            rowHint[n] = static_cast<int>(kids.list.size());
            kids.list.push_back(n);
        }
    }
    return kids;
}

const TreeItemModel::Children* TreeItemModel::knownChildren(const TreeNode* parent) const
{
    const auto it = mirror.find(parent);
    return it == mirror.end() ? nullptr : &it->second;
}

int TreeItemModel::rowOf(const TreeNode* node) const
{
    if (!node || !tree || node->Tree() != tree || inClear())
        return -1;
    const Children& kids = childrenOf(node->parentRaw());
    const auto hint = rowHint.find(node);
    if (hint != rowHint.end() && hint->second >= 0 && static_cast<std::size_t>(hint->second) < kids.list.size() &&
        kids.list[static_cast<std::size_t>(hint->second)] == node)
        return hint->second;
    // Rows behind an insertion or removal have moved: renumber the whole list once.
    int found = -1;
    for (std::size_t i = 0; i < kids.list.size(); ++i) {
        rowHint[kids.list[i]] = static_cast<int>(i);
        if (kids.list[i] == node)
            found = static_cast<int>(i);
    }
    return found;
}

QModelIndex TreeItemModel::indexOf(const TreeNode* node) const
{
    if (!node)
        return {};
    // A node under a parent the view has never opened is still reachable: the lists on the way
    // are built from the links, which are complete outside a notification.
    const int row = rowOf(node);
    if (row < 0)
        return {};
    return createIndex(row, 0, const_cast<TreeNode*>(node));
}

TreeNode* TreeItemModel::nodeAt(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

TreeNodePtr TreeItemModel::nodePtrAt(const QModelIndex& index) const
{
    TreeNode* node = nodeAt(index);
    return node ? node->shared_from_this() : nullptr;
}

QModelIndex TreeItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!tree || column != 0 || row < 0)
        return {};
    const Children& kids = childrenOf(nodeAt(parent));
    if (static_cast<std::size_t>(row) >= kids.list.size())
        return {};
    TreeNode* node = kids.list[static_cast<std::size_t>(row)];
    rowHint[node] = row;
    return createIndex(row, 0, node);
}

QModelIndex TreeItemModel::parent(const QModelIndex& child) const
{
    const TreeNode* node = nodeAt(child);
    if (!node)
        return {};
    return indexOf(node->parentRaw());
}

int TreeItemModel::rowCount(const QModelIndex& parent) const
{
    if (!tree || parent.column() > 0)
        return 0;
    return static_cast<int>(childrenOf(nodeAt(parent)).list.size());
}

int TreeItemModel::columnCount(const QModelIndex&) const { return 1; }

bool TreeItemModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant TreeItemModel::data(const QModelIndex& index, int role) const
{
    const TreeNode* node = nodeAt(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(node->Text());
    case Qt::DecorationRole: {
        const TreeVariant& image = node->Image();
        if (image.type != TreeVariant::Text)
            return {};
        const auto it = imageList.constFind(QString::fromStdString(image.text));
        return it == imageList.constEnd() ? QVariant() : QVariant(*it);
    }
    case Qt::ForegroundRole:
        if (look && look(*node).greyed)
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::ToolTipRole:
        if (look)
            if (QString tip = look(*node).toolTip; !tip.isEmpty())
                return tip;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags TreeItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled |
           Qt::ItemIsEditable;
}

bool TreeItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const TreeNodePtr node = nodePtrAt(index);
    if (!node || role != Qt::EditRole)
        return false;
    emit renameRequested(node, value.toString());
    return true;
}

Qt::DropActions TreeItemModel::supportedDragActions() const { return Qt::CopyAction; }

Qt::DropActions TreeItemModel::supportedDropActions() const { return Qt::CopyAction | Qt::MoveAction; }

void TreeItemModel::NodeAdded(const TreeNode& node)
{
    clearing = false;
    const TreeNode* parent = node.parentRaw();
    auto it = mirror.find(parent);
    if (it == mirror.end())
        return; // the view has not opened the parent: it will read the list when it does
    Children& kids = it->second;
    TreeNode* added = const_cast<TreeNode*>(&node);
    int row;
    if (!node.nextRaw())
        row = static_cast<int>(kids.list.size());
    else if (!node.previousRaw())
        row = 0;
    else
        row = rowOf(node.previousRaw()) + 1;
    if (row <= 0 && node.previousRaw())
        row = static_cast<int>(kids.list.size()); // cannot happen while the mirror is sound
    beginInsertRows(indexOf(parent), row, row);
    kids.list.insert(kids.list.begin() + row, added);
    rowHint[added] = row;
    endInsertRows();
}

void TreeItemModel::forgetSubtree(const TreeNode* node)
{
    std::vector<const TreeNode*> pending{node};
    while (!pending.empty()) {
        const TreeNode* n = pending.back();
        pending.pop_back();
        mirror.erase(n);
        rowHint.erase(n);
        for (const TreeNode* c = n->childRaw(); c; c = c->nextRaw())
            pending.push_back(c);
    }
}

void TreeItemModel::NodeRemoving(const TreeNode& node)
{
    clearing = false;
    const TreeNode* parent = node.parentRaw();
    auto it = mirror.find(parent);
    if (it != mirror.end()) {
        const int row = rowOf(&node);
        if (row >= 0) {
            beginRemoveRows(indexOf(parent), row, row);
            it = mirror.find(parent); // the view may have opened other lists meanwhile
            it->second.list.erase(it->second.list.begin() + row);
            rowHint.erase(&node);
            endRemoveRows();
        }
    }
    // Also drops lists the view may have opened inside the subtree while it heard of the
    // removal; the nodes die after the collection has unlinked them.
    forgetSubtree(&node);
}

void TreeItemModel::NodeChanged(const TreeNode& node)
{
    clearing = false;
    const QModelIndex at = indexOf(&node);
    if (!at.isValid())
        return;
    emit dataChanged(at, at);
    emit nodeChanged(at);
}

void TreeItemModel::ChildrenReordered(const TreeNode* parent)
{
    clearing = false;
    if (!knownChildren(parent))
        return;
    const QModelIndex parentIndex = indexOf(parent);
    emit layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();
    mirror.erase(parent);
    childrenOf(parent); // the new order, from the links
    QModelIndexList from;
    QModelIndexList to;
    for (const QModelIndex& old : persistent) {
        const TreeNode* n = nodeAt(old);
        if (!n || n->parentRaw() != parent)
            continue;
        from.append(old);
        to.append(indexOf(n));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
}

void TreeItemModel::Cleared()
{
    beginResetModel();
    resetMirror();
    clearing = true;
    endResetModel();
}

void TreeItemModel::SelectionChanged()
{
    clearing = false;
    emit selectionSet();
}

void TreeItemModel::CollectionDestroyed()
{
    beginResetModel();
    tree = nullptr;
    resetMirror();
    endResetModel();
}
