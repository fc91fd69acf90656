#include "ui/main/CaptureNaming.h"

#include <QDateTime>
#include <QFileInfo>

#include "formatsets/modFormatSet.h"
#include "options/modOption.h"

bool IsKnownFormatSet(int set)
{
    return set >= 1 && set < static_cast<int>(gFormatSetTable.Sets.size());
}

std::string FormatSetClipName(int set)
{
    return IsKnownFormatSet(set) ? gFormatSetTable.Sets[static_cast<std::size_t>(set)].Name : gOptions.UnknownSet;
}

std::string ClipFileTimeText(const std::string& file)
{
    const QDateTime modified = QFileInfo(QString::fromStdString(file)).lastModified();
    if (!modified.isValid())
        return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toStdString();
    return modified.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toStdString();
}

std::string TextBeforeZero(const std::string& text)
{
    const std::size_t zero = text.find('\0');
    return zero == std::string::npos ? text : text.substr(0, zero);
}

std::string CaptureClipName(const std::string& setName, const std::string& unicodeText, const std::string& text)
{
    if (!unicodeText.empty())
        return unicodeText;
    if (!text.empty())
        return text;
    return setName;
}
