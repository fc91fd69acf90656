#include "ui/widgets/ListViewWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPointer>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/qt/shell/PlainText.h"
#include "platform/qt/shell/Translations.h"
#include "ui/widgets/ClipContentCache.h"
#include "ui/widgets/ClipToolTips.h"
#include "ui/widgets/ListContentDelegate.h"

namespace {

constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kIconKeyRole = Qt::UserRole + 2;
constexpr int kClipFileRole = Qt::UserRole + 3;
constexpr int kClipStampRole = Qt::UserRole + 4;
constexpr int kThumbnailRole = Qt::UserRole + 5; // the size a thumbnail is drawn at; none without
constexpr int kContentColumn = 2;
// A thumbnail among the large icons leaves room for two lines of the name below it.
constexpr QSize kLargeThumbnail(64, 40);

ClipRef RowClip(const QModelIndex& index)
{
    const QModelIndex first = index.siblingAtColumn(0);
    return {first.data(kClipFileRole).toString(), first.data(kClipStampRole).toString()};
}

// Whether a row is still where its view shows it. Details rows count by the rows at the top and
// the bottom of the view (the row's own place costs a search through the rows there, and the
// content column may lie beside its first cell).
bool RowInView(const QPointer<QAbstractItemView>& view, const QPersistentModelIndex& row)
{
    if (!view || !row.isValid() || !view->isVisible())
        return false;
    const QRect shown = view->viewport()->rect();
    if (qobject_cast<QTreeView*>(view.data())) {
        const QModelIndex first = view->indexAt(shown.topLeft());
        const QModelIndex last = view->indexAt(shown.bottomLeft());
        return first.isValid() && row.row() >= first.row() && (!last.isValid() || row.row() <= last.row());
    }
    return view->visualRect(row).intersects(shown);
}

// Rows keep only their image key; the picture comes from the image list of the current view,
// so switching between large and small icons needs no pass over the rows.
class ListModel final : public QStandardItemModel {
public:
    using IconLookup = std::function<QIcon(const QString& key)>;
    // The content of a clip's row when it has been read; nullptr else. Never reads.
    using ContentLookup = std::function<const ClipGlance*(const ClipRef& clip)>;

    ListModel(IconLookup lookup, ContentLookup content, std::function<bool()> thumbnails, QObject* parent)
        : QStandardItemModel(0, 3, parent), icon(std::move(lookup)), content(std::move(content)),
          thumbnails(std::move(thumbnails))
    {
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DecorationRole) {
            if (index.column() != 0)
                return {};
            if (const ClipGlance* glance = thumbnail(index)) {
                if (glance->icon.isNull())
                    glance->icon = QIcon(QPixmap::fromImage(glance->thumbnail));
                return glance->icon;
            }
            const QIcon found = icon(QStandardItemModel::data(index, kIconKeyRole).toString());
            return found.isNull() ? QVariant() : QVariant(found);
        }
        if (role == kThumbnailRole) {
            const ClipGlance* glance = index.column() == 0 ? thumbnail(index) : nullptr;
            return glance ? QVariant(glance->thumbnail.size().scaled(kLargeThumbnail, Qt::KeepAspectRatio)) : QVariant();
        }
        if (index.column() == kContentColumn && role == Qt::DisplayRole) {
            const ClipGlance* glance = content(RowClip(index));
            return glance ? ClipContentCache::ContentText(*glance) : QString();
        }
        return QStandardItemModel::data(index, role);
    }

    // A drag carries the tags of the rows, for a drop on the tree of this program only.
    QStringList mimeTypes() const override { return {QString::fromLatin1(ListViewWidget::kRowsMimeType)}; }
    QMimeData* mimeData(const QModelIndexList& indexes) const override
    {
        QStringList tags;
        for (const QModelIndex& index : indexes)
            if (index.column() == 0 || index.column() == kContentColumn)
                tags << QStandardItemModel::data(index, kTagRole).toString();
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(ListViewWidget::kRowsMimeType),
                      (QString::number(QCoreApplication::applicationPid()) + QLatin1Char(':') +
                       tags.join(QLatin1Char(',')))
                          .toLatin1());
        return data;
    }
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction | Qt::MoveAction; }

private:
    const ClipGlance* thumbnail(const QModelIndex& index) const
    {
        if (!thumbnails())
            return nullptr;
        const ClipGlance* glance = content(RowClip(index));
        return glance && !glance->thumbnail.isNull() ? glance : nullptr;
    }

    IconLookup icon;
    ContentLookup content;
    std::function<bool()> thumbnails;
};

} // namespace

ListViewWidget::ListViewWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lvListView"));
    model = new ListModel(
        [this](const QString& key) {
            const QHash<QString, QIcon>* images = view == LargeIcons ? largeIcons : smallIcons;
            return images ? images->value(key) : QIcon();
        },
        [this](const ClipRef& clip) { return contents ? contents->Find(clip) : nullptr; },
        [this] { return view == LargeIcons; }, this);
    model->setHorizontalHeaderLabels({Tr("ListViewWidget", "Name"), Tr("ListViewWidget", "Informationen"), Tr("ListViewWidget", "Inhalt")});

    stack = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack);

    iconView = new QListView(stack);
    iconView->setObjectName(QStringLiteral("lvListViewIcons"));
    iconView->setModel(model);
    iconView->setModelColumn(0);
    iconView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    iconView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    iconView->setDragEnabled(true);
    iconView->setDragDropMode(QAbstractItemView::DragOnly);
    iconView->setResizeMode(QListView::Adjust);
    iconView->setMovement(QListView::Static);
    iconView->setUniformItemSizes(false);

    detailView = new QTreeView(stack);
    detailView->setObjectName(QStringLiteral("lvListViewDetails"));
    detailView->setModel(model);
    detailView->setRootIsDecorated(false);
    detailView->setItemsExpandable(false);
    detailView->setUniformRowHeights(true);
    detailView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    detailView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    detailView->setDragEnabled(true);
    detailView->setDragDropMode(QAbstractItemView::DragOnly);
    detailView->setSelectionBehavior(QAbstractItemView::SelectRows);
    detailView->setSortingEnabled(false); // the window decides what a header click does
    detailView->header()->setSectionsClickable(true);
    detailView->header()->setSortIndicatorShown(false);
    detailView->setColumnWidth(0, 200);
    detailView->setColumnWidth(1, 160);
    detailView->setIconSize(QSize(16, 16));

    // One selection for all views, so a switch of view keeps the selected row.
    selection = iconView->selectionModel();
    detailView->setSelectionModel(selection);

    stack->addWidget(iconView);
    stack->addWidget(detailView);

    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(iconView), static_cast<QAbstractItemView*>(detailView)}) {
        v->viewport()->installEventFilter(this);
        v->installEventFilter(this);
        connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { emit doubleClicked(); });
    }
    // "Inhalt" arrives row by row in the background: it is no key to sort by.
    connect(detailView->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column != kContentColumn)
            emit columnClicked(column);
    });

    applyView();
}

void ListViewWidget::SetView(int mode)
{
    if (mode < LargeIcons || mode > Details)
        return;
    view = mode;
    applyView();
}

int ListViewWidget::View() const { return view; }

void ListViewWidget::SetImageLists(const QHash<QString, QIcon>* large, const QHash<QString, QIcon>* small)
{
    largeIcons = large;
    smallIcons = small;
    applyView();
}

void ListViewWidget::SetContentCache(ClipContentCache* cache)
{
    contents = cache;
    if (!cache)
        return;
    const auto want = [this](const QModelIndex& index, QAbstractItemView* shownIn) {
        if (!contents)
            return;
        const ClipRef clip = RowClip(index);
        const QPersistentModelIndex row(index.siblingAtColumn(0));
        if (contents->Request(clip, ClipContentCache::Need::Line,
                              [shownIn = QPointer<QAbstractItemView>(shownIn), row] { return RowInView(shownIn, row); }))
            awaited.insert(clip.key(), row);
    };
    connect(cache, &ClipContentCache::ready, this, &ListViewWidget::contentArrived);
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(iconView), static_cast<QAbstractItemView*>(detailView)}) {
        v->setItemDelegate(new ListContentDelegate(want, kContentColumn, kThumbnailRole, v));
        new ClipToolTips(v, cache, RowClip);
    }
}

void ListViewWidget::contentArrived(const QString& key)
{
    const auto it = awaited.find(key);
    if (it == awaited.end())
        return;
    if (it->isValid())
        arrivedRows.push_back(it->row());
    else
        arrivedElsewhere = true; // the rows were sorted meanwhile
    awaited.erase(it);
    // Everything that arrives in one turn of the event loop is repainted at once.
    if (!repaintQueued) {
        repaintQueued = true;
        QMetaObject::invokeMethod(this, &ListViewWidget::repaintArrived, Qt::QueuedConnection);
    }
}

void ListViewWidget::repaintArrived()
{
    repaintQueued = false;
    if (arrivedElsewhere) {
        arrivedElsewhere = false;
        arrivedRows.clear();
        currentView()->viewport()->update();
        return;
    }
    std::sort(arrivedRows.begin(), arrivedRows.end());
    // A row's content changes its cell, its icon and its tool tip, never its size; the view
    // repaints the rows of each run, not the whole list.
    const int column = view == Details ? kContentColumn : 0;
    for (std::size_t i = 0; i < arrivedRows.size();) {
        std::size_t end = i + 1;
        while (end < arrivedRows.size() && arrivedRows[end] <= arrivedRows[end - 1] + 1)
            ++end;
        if (arrivedRows[i] < model->rowCount())
            emit model->dataChanged(model->index(arrivedRows[i], column),
                                    model->index(std::min(arrivedRows[end - 1], model->rowCount() - 1), column),
                                    {Qt::DisplayRole, Qt::DecorationRole});
        i = end;
    }
    arrivedRows.clear();
}

void ListViewWidget::applyView()
{
    if (view == Details) {
        stack->setCurrentWidget(detailView);
    } else {
        switch (view) {
        case LargeIcons:
            iconView->setViewMode(QListView::IconMode);
            iconView->setFlow(QListView::LeftToRight);
            iconView->setIconSize(QSize(32, 32));
            iconView->setGridSize(QSize(96, 72));
            iconView->setWordWrap(true);
            break;
        case SmallIcons:
            iconView->setViewMode(QListView::ListMode);
            iconView->setFlow(QListView::LeftToRight);
            iconView->setIconSize(QSize(16, 16));
            iconView->setGridSize(QSize(160, 22));
            iconView->setWordWrap(false);
            break;
        default: // List: columns filled from top to bottom
            iconView->setViewMode(QListView::ListMode);
            iconView->setFlow(QListView::TopToBottom);
            iconView->setIconSize(QSize(16, 16));
            iconView->setGridSize(QSize());
            iconView->setWordWrap(false);
            break;
        }
        iconView->setWrapping(true);
        iconView->setResizeMode(QListView::Adjust);
        iconView->setMovement(QListView::Static);
        stack->setCurrentWidget(iconView);
    }
    // Icons come from the list of the view just chosen.
    if (model->rowCount() > 0)
        emit model->dataChanged(model->index(0, 0), model->index(model->rowCount() - 1, 0), {Qt::DecorationRole});
    const bool focused = iconView->hasFocus() || detailView->hasFocus();
    if (focused)
        currentView()->setFocus();
}

QAbstractItemView* ListViewWidget::currentView() const
{
    return view == Details ? static_cast<QAbstractItemView*>(detailView) : static_cast<QAbstractItemView*>(iconView);
}

void ListViewWidget::Clear()
{
    selection->clear();
    model->removeRows(0, model->rowCount());
    awaited.clear();
    arrivedRows.clear();
}

void ListViewWidget::AddItem(const QString& name, const QString& info, const QString& iconKey, const QString& tag)
{
    AddItem(name, info, iconKey, tag, ClipRef{});
}

void ListViewWidget::AddItem(const QString& name, const QString& info, const QString& iconKey, const QString& tag,
                             const ClipRef& clip)
{
    auto* nameItem = new QStandardItem(name);
    nameItem->setData(tag, kTagRole);
    nameItem->setData(iconKey, kIconKeyRole);
    // Names and info come from clip files and other programs (format names): never markup.
    nameItem->setToolTip(platform::PlainToolTip(info.isEmpty() ? name : info));
    if (!clip.isNull()) {
        nameItem->setData(clip.file, kClipFileRole);
        nameItem->setData(clip.stamp, kClipStampRole);
    }
    auto* infoItem = new QStandardItem(info);
    model->appendRow({nameItem, infoItem, new QStandardItem()});
    if (sorted)
        sortNow();
}

int ListViewWidget::Count() const { return model->rowCount(); }

QString ListViewWidget::ItemText(int row, int column) const
{
    if (row < 0 || row >= model->rowCount() || column < 0 || column > kContentColumn)
        return {};
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
}

QIcon ListViewWidget::ItemDecoration(int row) const
{
    if (row < 0 || row >= model->rowCount())
        return {};
    return model->data(model->index(row, 0), Qt::DecorationRole).value<QIcon>();
}

QString ListViewWidget::ItemTag(int row) const
{
    if (row < 0 || row >= model->rowCount())
        return {};
    return model->data(model->index(row, 0), kTagRole).toString();
}

QString ListViewWidget::ItemIcon(int row) const
{
    if (row < 0 || row >= model->rowCount())
        return {};
    return model->data(model->index(row, 0), kIconKeyRole).toString();
}

int ListViewWidget::SelectedIndex() const
{
    const QModelIndexList rows = selection->selectedRows(0);
    if (!rows.isEmpty())
        return rows.first().row();
    const QModelIndex current = selection->currentIndex();
    return current.isValid() && selection->isSelected(current) ? current.row() : -1;
}

void ListViewWidget::SetSelectedIndex(int row)
{
    if (row < 0 || row >= model->rowCount()) {
        selection->clear();
        return;
    }
    const QModelIndex index = model->index(row, 0);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    currentView()->scrollTo(index);
}

std::vector<int> ListViewWidget::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : selection->selectedRows(0))
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ListViewWidget::SetSelectedRows(const std::vector<int>& rows)
{
    selection->clear();
    for (const int row : rows)
        if (row >= 0 && row < model->rowCount())
            selection->select(model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

int ListViewWidget::HitTest(const QPoint& position) const
{
    QAbstractItemView* v = currentView();
    const QPoint inViewport = v->viewport()->mapFrom(this, position);
    if (!v->viewport()->rect().contains(inViewport))
        return -1;
    const QModelIndex index = v->indexAt(inViewport);
    return index.isValid() ? index.row() : -1;
}

void ListViewWidget::SetSortKey(int column)
{
    if (column < 0 || column > 1)
        return;
    sortKey = column;
    if (sorted)
        sortNow();
    updateSortIndicator();
}

int ListViewWidget::SortKey() const { return sortKey; }

void ListViewWidget::SetSortOrder(Qt::SortOrder order)
{
    sortOrder = order;
    if (sorted)
        sortNow();
    updateSortIndicator();
}

Qt::SortOrder ListViewWidget::SortOrder() const { return sortOrder; }

void ListViewWidget::SetSorted(bool on)
{
    sorted = on;
    // Switching sorting off keeps the rows where they are.
    if (sorted)
        sortNow();
    updateSortIndicator();
}

bool ListViewWidget::Sorted() const { return sorted; }

void ListViewWidget::sortNow()
{
    const int rows = model->rowCount();
    if (rows < 2)
        return;
    const int selectedRow = SelectedIndex();
    QStandardItem* selectedItem = selectedRow >= 0 ? model->item(selectedRow, 0) : nullptr;

    std::vector<QList<QStandardItem*>> taken;
    taken.reserve(static_cast<std::size_t>(rows));
    selection->clear();
    for (int r = rows - 1; r >= 0; --r)
        taken.push_back(model->takeRow(r));
    std::reverse(taken.begin(), taken.end());

    // Case does not matter, as in the list controls users know; equal texts keep their order.
    const int key = sortKey;
    const bool descending = sortOrder == Qt::DescendingOrder;
    std::stable_sort(taken.begin(), taken.end(), [key, descending](const auto& a, const auto& b) {
        const int c = QString::compare(a.at(key)->text(), b.at(key)->text(), Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    for (auto& row : taken)
        model->appendRow(row);
    if (selectedItem)
        SetSelectedIndex(selectedItem->row());
}

void ListViewWidget::updateSortIndicator()
{
    QHeaderView* header = detailView->header();
    header->setSortIndicatorShown(sorted);
    if (sorted)
        header->setSortIndicator(sortKey, sortOrder);
}

bool ListViewWidget::eventFilter(QObject* watched, QEvent* event)
{
    const bool isView = watched == iconView || watched == detailView;
    const bool isViewport = watched == iconView->viewport() || watched == detailView->viewport();
    if (isView && event->type() == QEvent::FocusIn) {
        emit focusReceived();
    } else if (isViewport && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint position = static_cast<QWidget*>(watched)->mapTo(this, mouse->position().toPoint());
        emit mousePressed(mouse->button(), mouse->modifiers(), position);
    }
    return QWidget::eventFilter(watched, event);
}

std::vector<QString> ListViewWidget::DraggedRowTags(const QMimeData* data)
{
    if (!data || !data->hasFormat(QString::fromLatin1(kRowsMimeType)))
        return {};
    const QString text = QString::fromLatin1(data->data(QString::fromLatin1(kRowsMimeType)));
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0 || text.left(colon) != QString::number(QCoreApplication::applicationPid()))
        return {};
    std::vector<QString> tags;
    for (const QString& tag : text.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        tags.push_back(tag);
    return tags;
}
