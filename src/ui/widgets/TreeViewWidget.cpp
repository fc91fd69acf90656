#include "ui/widgets/TreeViewWidget.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/Window.h"
#include "tree/CTreeViewEx.h"
#include "tree/modDragDrop.h"
#include "ui/widgets/TreeItemModel.h"

namespace {

// While a node is drop-highlighted it is the only row drawn as selected, as in the Windows tree.
class TreeItemDelegate final : public QStyledItemDelegate {
public:
    explicit TreeItemDelegate(TreeViewWidget* view) : QStyledItemDelegate(view), view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        if (const TreeNodePtr highlight = view->DropHighlight()) {
            if (TreeItemModel::nodeAt(index) == highlight.get())
                opt.state |= QStyle::State_Selected | QStyle::State_Active;
            else
                opt.state &= ~QStyle::State_Selected;
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }

    // Where the text of the item is drawn: the text cell cut to the width of the text itself.
    QRect textRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        QRect cell = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int width = opt.fontMetrics.horizontalAdvance(opt.text) + 2 * margin;
        if (width < cell.width())
            cell.setWidth(width);
        return cell;
    }

private:
    TreeViewWidget* view;
};

} // namespace

TreeViewWidget::TreeViewWidget(QWidget* parent) : QTreeView(parent), treeModel(new TreeItemModel(this))
{
    setObjectName(QStringLiteral("tvTreeView"));
    setFont(QFont(QStringLiteral("Arial")));
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setUniformRowHeights(true);
    setContextMenuPolicy(Qt::PreventContextMenu); // the window shows its pop-ups on the press
    setItemDelegate(new TreeItemDelegate(this));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setAutoScroll(false); // dragging scrolls line by line through CTreeViewEx instead
    setModel(treeModel);

    // A session window of the tree's own: drag payloads name it, so it must differ between trees
    // and stay the same for the tree's life.
    handle = platform::CreateWindow("tvTreeView");

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { followViewSelection(); });
    connect(treeModel, &TreeItemModel::selectionSet, this, [this] { followNodeSelection(); });
    connect(treeModel, &TreeItemModel::renameRequested, this, &TreeViewWidget::renameRequested);
    connect(treeModel, &TreeItemModel::nodeChanged, this, [this](const QModelIndex& index) {
        syncExpansion(index);
        forgetShownRows();
    });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        forgetShownRows();
        TreeNode* node = TreeItemModel::nodeAt(index);
        if (!node)
            return;
        // The user's wish is kept, also where the view cannot follow it.
        node->SetExpanded(true);
        if (!CanShowExpanded(*node))
            refuseExpansion(index);
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        forgetShownRows();
        if (collapsingRefused)
            return;
        if (TreeNode* node = TreeItemModel::nodeAt(index))
            node->SetExpanded(false);
    });
    connect(treeModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                forgetShownRows();
                // A node marked expanded before it had children opens now that it has some.
                syncExpansion(parent);
                for (int row = first; row <= last; ++row)
                    syncExpansion(treeModel->index(row, 0, parent));
            });
    connect(treeModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                for (int row = first; row <= last && dropHighlight; ++row) {
                    const TreeNode* removed = TreeItemModel::nodeAt(treeModel->index(row, 0, parent));
                    for (const TreeNode* n = dropHighlight.get(); n; n = n->parentRaw()) {
                        if (n == removed) {
                            SetDropHighlight(nullptr);
                            break;
                        }
                    }
                }
            });
    connect(treeModel, &QAbstractItemModel::rowsRemoved, this, [this] { forgetShownRows(); });
    connect(treeModel, &QAbstractItemModel::layoutChanged, this, [this] { forgetShownRows(); });
    connect(treeModel, &QAbstractItemModel::modelReset, this, [this] {
        forgetShownRows();
        dropHighlight.reset();
        syncAllExpansion();
        followNodeSelection();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { forgetShownRows(); });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { forgetShownRows(); });

    dragOverRepeat.setInterval(100);
    connect(&dragOverRepeat, &QTimer::timeout, this, [this] {
        if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            endDragOver(); // the drag ended elsewhere
            return;
        }
        handleDragOver(lastDragPosition, lastDragShift);
    });
}

TreeViewWidget::~TreeViewWidget()
{
    treeModel->setNodes(nullptr);
    if (handle)
        platform::DestroyWindow(handle);
}

void TreeViewWidget::setNodes(TreeNodes* nodes) { treeModel->setNodes(nodes); }

TreeNodes* TreeViewWidget::nodes() const { return treeModel->nodes(); }

void TreeViewWidget::setImages(const QHash<QString, QIcon>& images)
{
    treeModel->setImages(images);
    viewport()->update();
}

QModelIndex TreeViewWidget::indexOf(const TreeNode* node) const { return treeModel->indexOf(node); }

TreeNodePtr TreeViewWidget::nodeAt(const QModelIndex& index) const { return treeModel->nodePtrAt(index); }

QMimeData* TreeViewWidget::createDragData(const TreeNode& node) const
{
    const DragPayload payload = BuildDragPayload(handle, node.Index());
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kDragMimeType),
                  QByteArray(reinterpret_cast<const char*>(payload.data()), static_cast<qsizetype>(payload.size())));
    return data;
}

// --- selection and expansion -------------------------------------------------------------

void TreeViewWidget::followViewSelection()
{
    TreeNodes* tree = nodes();
    if (!tree)
        return;
    const QModelIndexList selected = selectionModel()->selectedRows();
    const TreeNodePtr node = selected.isEmpty() ? nullptr : nodeAt(selected.first());
    if (node == tree->SelectedItem())
        return;
    tree->SetSelectedItem(node);
    // What the view selects by itself the window must list, as after a click: the keys, and the
    // row a drag that did not start (or was refused) ends on. A press that selects is told at
    // its release.
    if (node && !inViewPress)
        emit nodeClicked(node);
}

void TreeViewWidget::followNodeSelection()
{
    TreeNodes* tree = nodes();
    const TreeNodePtr node = tree ? tree->SelectedItem() : nullptr;
    const QModelIndex index = indexOf(node.get());
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.size() == 1 && selected.first() == index)
        return;
    if (!index.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    // Selecting from the program shows the node, as the Windows tree does; not while the press
    // that selects it is still to be handled, which would then land on another row.
    if (!inMousePress)
        EnsureVisible(*node);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TreeViewWidget::syncExpansion(const QModelIndex& index)
{
    const TreeNode* node = TreeItemModel::nodeAt(index);
    if (!node)
        return;
    if (node->Expanded() && !CanShowExpanded(*node)) {
        refuseExpansion(index);
        return;
    }
    if (isExpanded(index) != node->Expanded())
        setExpanded(index, node->Expanded());
}

void TreeViewWidget::syncAllExpansion()
{
    TreeNodes* tree = nodes();
    if (!tree)
        return;
    for (std::int32_t i = 1; i <= tree->SlotCount(); ++i) {
        const TreeNode* node = tree->ItemRaw(i);
        if (!node || !node->Expanded())
            continue;
        if (CanShowExpanded(*node))
            setExpanded(indexOf(node), true);
        else
            refuseExpansion(indexOf(node));
    }
}

void TreeViewWidget::refuseExpansion(const QModelIndex& index)
{
    if (isExpanded(index)) {
        collapsingRefused = true;
        collapse(index);
        collapsingRefused = false;
    }
    expansionLimited = true;
    emit expansionRefused();
}

QItemSelectionModel::SelectionFlags TreeViewWidget::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const
{
    // A tree always keeps its selected node: neither a click into empty space nor Ctrl+click,
    // which starts a copying drag, deselects it.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    QItemSelectionModel::SelectionFlags command = QTreeView::selectionCommand(index, event);
    if (command.testFlag(QItemSelectionModel::Deselect) || command.testFlag(QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

// --- TreeView -----------------------------------------------------------------------------

bool TreeViewWidget::IsVisible(const TreeNode& node) const
{
    // CTreeViewEx asks for every node of the collection in turn: answer from the set of rows on
    // screen, gathered once per scroll position and layout.
    if (!shownValid) {
        shownRows.clear();
        const int height = viewport()->height();
        for (QModelIndex index = indexAt(QPoint(0, 0)); index.isValid(); index = indexBelow(index)) {
            if (visualRect(index).top() >= height)
                break;
            shownRows.insert(TreeItemModel::nodeAt(index));
        }
        shownValid = true;
    }
    return shownRows.count(&node) > 0;
}

void TreeViewWidget::EnsureVisible(const TreeNode& node)
{
    scrollToNode(node, QAbstractItemView::EnsureVisible);
}

void TreeViewWidget::SetFirstVisible(const TreeNode& node)
{
    scrollToNode(node, QAbstractItemView::PositionAtTop);
}

// A node inside collapsed folders is shown by opening them first, as the tree control does. Of a
// node below the levels the view opens, its closed ancestor on the last shown level is shown.
void TreeViewWidget::scrollToNode(const TreeNode& node, QAbstractItemView::ScrollHint hint)
{
    if (node.Tree() != nodes())
        return;
    const TreeNode* shown = &node;
    while (shown->Depth() > kMaxExpandedDepth + 1)
        shown = shown->parentRaw();
    for (TreeNode* parent = shown->parentRaw(); parent; parent = parent->parentRaw())
        parent->SetExpanded(true);
    if (!isVisible()) {
        scrollWhenShown = const_cast<TreeNode*>(shown)->weak_from_this();
        scrollWhenShownHint = hint;
        return;
    }
    scrollWhenShown.reset();
    const QModelIndex index = indexOf(shown);
    if (index.isValid())
        scrollTo(index, hint);
}

void TreeViewWidget::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    if (const TreeNodePtr node = scrollWhenShown.lock(); node && node->InTree())
        scrollToNode(*node, scrollWhenShownHint);
    scrollWhenShown.reset();
}

TreeNodePtr TreeViewWidget::HitTest(int x, int y) const
{
    if (x < 0 || y < 0 || x >= viewport()->width() || y >= viewport()->height())
        return nullptr;
    // The whole row counts, indentation and icon included, so that a drop beside the text still
    // finds its target.
    return nodeAt(indexAt(QPoint(x, y)));
}

QRect TreeViewWidget::labelRect(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return static_cast<const TreeItemDelegate*>(itemDelegate())->textRect(option, index);
}

bool TreeViewWidget::HitLabel(int x, int y) const
{
    const QModelIndex index = indexAt(QPoint(x, y));
    return index.isValid() && labelRect(index).contains(x, y);
}

int TreeViewWidget::HeightPixels() const { return viewport()->height(); }

void TreeViewWidget::SetDropHighlight(const TreeNodePtr& node)
{
    const TreeNodePtr value = node && node->Tree() == nodes() ? node : nullptr;
    if (value == dropHighlight)
        return;
    dropHighlight = value;
    viewport()->update();
}

TreeNodePtr TreeViewWidget::DropHighlight() const { return dropHighlight; }

// --- mouse and keys -----------------------------------------------------------------------

void TreeViewWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    if (inDoubleClick) {
        // Qt hands the second press of a double click outside an item back as a press.
        QTreeView::mousePressEvent(event);
        return;
    }
    dragRefused = false;
    suppressClick = false;
    inMousePress = true;
    emit mousePressed(event->button(), event->modifiers(), position);
    inMousePress = false;
    if (event->button() != Qt::LeftButton) {
        // The window selects the node under a right press itself and shows its pop-up.
        event->accept();
        return;
    }
    pressedIndex = indexAt(position);
    inViewPress = true;
    QTreeView::mousePressEvent(event);
    inViewPress = false;
}

void TreeViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (dragRefused && (event->buttons() & Qt::LeftButton)) {
        event->accept(); // a refused drag does not turn into dragging the selection along
        return;
    }
    if (event->buttons() & ~Qt::LeftButton) {
        event->accept();
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void TreeViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QPoint position = event->position().toPoint();
    const QModelIndex released = indexAt(position);
    const bool onPressedNode = released.isValid() && released == QModelIndex(pressedIndex);
    pressedIndex = QPersistentModelIndex();
    QTreeView::mouseReleaseEvent(event);
    if (suppressClick) {
        // Neither a drag nor the end of a double click is a click.
        suppressClick = false;
        return;
    }
    if (onPressedNode) {
        if (const TreeNodePtr node = nodeAt(released))
            emit nodeClicked(node);
    }
    emit clicked();
}

void TreeViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press as well.
    const QPoint position = event->position().toPoint();
    inMousePress = true;
    emit mousePressed(event->button(), event->modifiers(), position);
    inMousePress = false;
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    pressedIndex = QPersistentModelIndex();
    dragRefused = false;
    suppressClick = true;
    inDoubleClick = true;
    inViewPress = true;
    QTreeView::mouseDoubleClickEvent(event);
    inViewPress = false;
    inDoubleClick = false;
    emit doubleClicked();
}

void TreeViewWidget::keyPressEvent(QKeyEvent* event)
{
    // The item view would put the node's text on the clipboard; copying is the window's command
    // ("&Kopieren in Zwischenablage"), which puts the clip there — or nothing while it is disabled.
    if (event->matches(QKeySequence::Copy)) {
        event->ignore();
        return;
    }
    if (!event->isAutoRepeat())
        emit keyPressed(event->key(), event->modifiers());
    QTreeView::keyPressEvent(event);
}

void TreeViewWidget::resizeEvent(QResizeEvent* event)
{
    forgetShownRows();
    QTreeView::resizeEvent(event);
}

// --- drag and drop ------------------------------------------------------------------------

void TreeViewWidget::startDrag(Qt::DropActions)
{
    TreeNodes* tree = nodes();
    const TreeNodePtr node = tree ? tree->SelectedItem() : nullptr;
    suppressClick = true;
    pressedIndex = QPersistentModelIndex();
    if (!node || !dragStartAllowed || !dragStartAllowed()) {
        dragRefused = true;
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(createDragData(*node));
    const QModelIndex index = indexOf(node.get());
    const QIcon icon = treeModel->data(index, Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull())
        drag->setPixmap(icon.pixmap(iconSize().isValid() ? iconSize() : QSize(16, 16)));
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void TreeViewWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Everything is accepted here: the window tells the user when a drop is not allowed.
    if (event->possibleActions() & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    event->accept();
    handleDragOver(event->position().toPoint(), event->modifiers());
}

void TreeViewWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->possibleActions() & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    event->accept();
    handleDragOver(event->position().toPoint(), event->modifiers());
}

void TreeViewWidget::handleDragOver(QPoint position, Qt::KeyboardModifiers shift)
{
    lastDragPosition = position;
    lastDragShift = shift;
    if (!dragOverRepeat.isActive())
        dragOverRepeat.start();
    SetDropHighlight(HitTest(position.x(), position.y()));
    if (treeEx)
        treeEx->DragOver(static_cast<float>(position.y()) * 15.0f);
    emit dragOver(position, shift);
}

void TreeViewWidget::endDragOver()
{
    dragOverRepeat.stop();
}

void TreeViewWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    endDragOver();
    SetDropHighlight(nullptr);
    event->accept();
}

void TreeViewWidget::dropEvent(QDropEvent* event)
{
    endDragOver();
    emit dropped(event->mimeData(), event->position().toPoint(), event->modifiers());
    SetDropHighlight(nullptr);
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

void TreeViewWidget::StartRename()
{
    const QModelIndex index = currentIndex();
    if (index.isValid())
        edit(index);
}
