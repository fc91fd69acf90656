// The delegate of the list's views: asks for the content of the rows it paints, and nothing else,
// so that rows off screen are never read however many the list holds; draws the content column
// from text elided and laid out once per text and width, not at every paint.
#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemView;

class ListContentDelegate final : public QStyledItemDelegate {
public:
    using Want = std::function<void(const QModelIndex&, QAbstractItemView*)>;

    // thumbnailRole: the size a row's decoration is drawn at, when it has one.
    ListContentDelegate(Want want, int contentColumn, int thumbnailRole, QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    struct LaidOut {
        int width;
        QStaticText text;
    };
    const QStaticText& laidOut(const QString& text, int width, const QStyleOptionViewItem& item) const;

    Want want;
    const int contentColumn;
    const int thumbnailRole;
    QAbstractItemView* view;
    mutable QHash<QString, LaidOut> texts;
};
