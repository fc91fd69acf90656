// The right pane's list: columns "Name", "Informationen" and "Inhalt", four views (large icons,
// small icons, list, details), one row per child node or clipboard format, each with a tag. A row
// of a clip shows what the clip holds (the "Inhalt" column, its tool tip, a thumbnail among the
// large icons), read in the background for the rows that are painted.
#pragma once

#include <QHash>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QWidget>
#include <vector>

class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;
class ClipContentCache;
struct ClipRef;

class ListViewWidget : public QWidget {
    Q_OBJECT

public:
    enum ViewMode { LargeIcons = 0, SmallIcons = 1, List = 2, Details = 3 };

    explicit ListViewWidget(QWidget* parent = nullptr);

    void SetView(int mode);
    int View() const;
    void SetImageLists(const QHash<QString, QIcon>* large, const QHash<QString, QIcon>* small);
    // Where the rows of clips find their content; none shows no content.
    void SetContentCache(ClipContentCache* cache);

    void Clear();
    // A row of a clip names its clip file and stamp (ClipRef) for its content.
    void AddItem(const QString& name, const QString& info, const QString& iconKey, const QString& tag);
    void AddItem(const QString& name, const QString& info, const QString& iconKey, const QString& tag,
                 const ClipRef& clip);
    int Count() const;
    // Column 0 "Name", 1 "Informationen", 2 "Inhalt" (empty until the content has been read);
    // rows in shown order.
    QString ItemText(int row, int column) const;
    // The picture the row shows in the current view: a clip's thumbnail among the large icons.
    QIcon ItemDecoration(int row) const;
    QAbstractItemView* CurrentView() const { return currentView(); }
    QString ItemTag(int row) const;
    QString ItemIcon(int row) const;

    int SelectedIndex() const; // -1 when none
    void SetSelectedIndex(int row);
    // Ctrl and Shift with a click mark several rows; in shown order.
    std::vector<int> SelectedRows() const;
    void SetSelectedRows(const std::vector<int>& rows);
    int HitTest(const QPoint& position) const; // row under a point of the widget, -1 when none

    // Marked rows dragged from this list: the tags of the rows, none for data from elsewhere.
    static constexpr const char* kRowsMimeType = "application/x-korbalo-list-rows";
    static std::vector<QString> DraggedRowTags(const class QMimeData* data);

    // Column sorting: key = column number - 1 … here 0-based column.
    void SetSortKey(int column);
    int SortKey() const;
    void SetSortOrder(Qt::SortOrder order);
    Qt::SortOrder SortOrder() const;
    void SetSorted(bool on);
    bool Sorted() const;

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& position);
    void doubleClicked();
    void columnClicked(int column);
    void focusReceived();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* currentView() const;
    void applyView();
    void sortNow();
    void updateSortIndicator();
    void contentArrived(const QString& key);
    void repaintArrived();

    QStandardItemModel* model = nullptr;
    QItemSelectionModel* selection = nullptr;
    QStackedWidget* stack = nullptr;
    QListView* iconView = nullptr;  // large icons, small icons and list
    QTreeView* detailView = nullptr; // details with the column headers
    const QHash<QString, QIcon>* largeIcons = nullptr;
    const QHash<QString, QIcon>* smallIcons = nullptr;
    ClipContentCache* contents = nullptr;
    // Rows whose content was asked for and has not arrived, by clip key.
    QHash<QString, QPersistentModelIndex> awaited;
    std::vector<int> arrivedRows; // to be repainted in this turn of the event loop
    bool arrivedElsewhere = false;
    bool repaintQueued = false;
    int view = LargeIcons;
    int sortKey = 0;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    bool sorted = false;
};
