#include "ui/widgets/ClipToolTips.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QHelpEvent>
#include <QToolTip>

#include "platform/qt/shell/PlainText.h"

ClipToolTips::ClipToolTips(QAbstractItemView* view, ClipContentCache* cache, ClipOf clipOf)
    : QObject(view), view(view), cache(cache), clipOf(std::move(clipOf))
{
    view->viewport()->installEventFilter(this);
    connect(cache, &ClipContentCache::ready, this, &ClipToolTips::arrived);
}

QString ClipToolTips::Html(const ClipGlance& glance)
{
    if (glance.pictureSize.isValid()) {
        QString html;
        if (!glance.thumbnail.isNull()) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            glance.thumbnail.save(&buffer, "PNG");
            html = QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\"><br>")
                       .arg(QString::fromLatin1(png.toBase64()))
                       .arg(glance.thumbnail.width())
                       .arg(glance.thumbnail.height());
        }
        return html + ClipContentCache::ContentText(glance).toHtmlEscaped();
    }
    if (glance.lines.isEmpty())
        return {};
    return platform::RichTextOf(glance.lines);
}

bool ClipToolTips::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view->viewport())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Leave) {
        pendingKey.clear();
        return false;
    }
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = view->indexAt(help->pos());
    const ClipRef clip = index.isValid() ? clipOf(index) : ClipRef{};
    pendingKey.clear();
    if (clip.isNull())
        return false;
    if (const ClipGlance* glance = cache->Find(clip)) {
        if (Html(*glance).isEmpty())
            return false;
        show(index, help->globalPos(), glance);
        return true;
    }
    // The file is read in the background; the tip appears when it arrives, if still wanted.
    pendingKey = clip.key();
    pendingIndex = index;
    pendingPosition = help->globalPos();
    QToolTip::hideText();
    cache->Request(clip);
    return true;
}

void ClipToolTips::arrived(const QString& key)
{
    if (key != pendingKey)
        return;
    pendingKey.clear();
    if (!pendingIndex.isValid())
        return;
    const ClipRef clip = clipOf(pendingIndex);
    show(pendingIndex, pendingPosition, cache->Find(clip));
}

void ClipToolTips::show(const QModelIndex& index, const QPoint& global, const ClipGlance* glance)
{
    QString text = glance ? Html(*glance) : QString();
    if (text.isEmpty())
        text = index.data(Qt::ToolTipRole).toString();
    if (text.isEmpty())
        return;
    QToolTip::showText(global, text, view->viewport(), view->visualRect(index));
}
