// Tool tips that show what a clip holds: the first lines of its text or a small picture. Shared
// by the tree and the list; a row that is not a clip, or a clip with nothing to show, keeps the
// view's own tool tip.
#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <functional>

#include "ui/widgets/ClipContentCache.h"

class QAbstractItemView;

class ClipToolTips final : public QObject {
    Q_OBJECT

public:
    using ClipOf = std::function<ClipRef(const QModelIndex& index)>;

    // Watches the view's viewport; lives as long as the view.
    ClipToolTips(QAbstractItemView* view, ClipContentCache* cache, ClipOf clipOf);

    // The tool tip of a clip's content (rich text; the clip's own text escaped); empty when the
    // clip shows nothing.
    static QString Html(const ClipGlance& glance);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrived(const QString& key);
    void show(const QModelIndex& index, const QPoint& global, const ClipGlance* glance);

    QAbstractItemView* view;
    ClipContentCache* cache;
    ClipOf clipOf;
    // The row whose tool tip waits for its content.
    QString pendingKey;
    QPersistentModelIndex pendingIndex;
    QPoint pendingPosition;
};
