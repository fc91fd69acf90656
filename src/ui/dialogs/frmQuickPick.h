// The quick pick: a small popup near the mouse pointer with a search field and the clips of
// every profile, newest first, filtered as the user types (names and texts, "contains", letter
// case and umlauts ignored). Enter, a click, 1–9 (with an empty search) or Alt+1–9 choose a
// clip; Escape or a click elsewhere close it without a choice.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "tree/TreeNode.h"

class ClipContentCache;
class ClipTextIndex;
class QLabel;
class QLineEdit;
class QListView;
class QuickPickModel;
struct ClipIndexEntry;

class frmQuickPick final : public QWidget
{
public:
    // The index must outlive the popup; thumbnails come from the cache (none without one).
    frmQuickPick(ClipTextIndex& index, ClipContentCache* thumbnails, QWidget* parent = nullptr);
    ~frmQuickPick() override;

    // Called once, after the popup has closed: the chosen clip, or none.
    std::function<void(const TreeNodePtr& chosen)> onClosed;

    // Shows the popup with an empty search beside the point, inside the free area of its screen.
    void ShowNear(const QPoint& globalPoint);
    // The index changed (texts read, a capture): the rows follow, the current clip stays current.
    void IndexChanged();

    int RowCount() const;
    // The clip of a row (0-based), none past the end.
    TreeNodePtr ClipAt(int row) const;
    // The choice, as Enter on that row would make it.
    void Choose(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void filter();
    void showCount();
    void finish(const TreeNodePtr& chosen);

    ClipTextIndex& index;
    QLineEdit* tbSearch;
    QListView* lvClips;
    QLabel* lblCount;
    QuickPickModel* model;
    int rowHeight = 0;
    bool finished = false;
};
