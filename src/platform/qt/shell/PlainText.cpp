#include "platform/qt/shell/PlainText.h"

#include <QTextDocument>

namespace platform
{

QString RichTextOf(const QString& text)
{
    return QStringLiteral("<p style=\"white-space:pre\">") +
           text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</p>");
}

QString PlainToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? RichTextOf(text) : text;
}

QString PlainMenuText(const QString& text)
{
    QString entry = text;
    return entry.replace(QLatin1Char('&'), QStringLiteral("&&")).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

} // namespace platform
