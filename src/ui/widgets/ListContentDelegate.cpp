#include "ui/widgets/ListContentDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {
// Enough for the rows of several screens; the texts are at most a line each.
constexpr int kMaxLaidOut = 2000;
} // namespace

ListContentDelegate::ListContentDelegate(Want want, int contentColumn, int thumbnailRole, QAbstractItemView* view)
    : QStyledItemDelegate(view), want(std::move(want)), contentColumn(contentColumn), thumbnailRole(thumbnailRole),
      view(view)
{
}

void ListContentDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The first cell or the content cell: either may be scrolled out of a narrow pane.
    if (index.column() == 0 || index.column() == contentColumn)
        want(index, view);
    if (index.column() != contentColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The style draws the cell without its text, then the text laid out before: the same place,
    // eliding and colours as the style's own.
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    const QString text = item.text;
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    if (text.isEmpty())
        return;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    textRect.adjust(margin, 0, -margin, 0);
    const QStaticText& shown = laidOut(text, textRect.width(), item);
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                              : QPalette::Inactive;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                      : QPalette::Text));
    painter->setClipRect(textRect, Qt::IntersectClip);
    const int top = textRect.top() + (textRect.height() - item.fontMetrics.height()) / 2;
    painter->drawStaticText(textRect.left(), top, shown);
    painter->restore();
}

void ListContentDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (const QVariant size = index.data(thumbnailRole); size.isValid())
        option->decorationSize = size.toSize();
}

const QStaticText& ListContentDelegate::laidOut(const QString& text, int width, const QStyleOptionViewItem& item) const
{
    auto it = texts.find(text);
    if (it == texts.end() || it->width != width) {
        if (it == texts.end() && texts.size() >= kMaxLaidOut)
            texts.clear();
        QStaticText shown(item.fontMetrics.elidedText(text, item.textElideMode, width));
        shown.setTextFormat(Qt::PlainText);
        shown.prepare(QTransform(), item.font);
        it = texts.insert(text, LaidOut{width, shown});
    }
    return it->text;
}
