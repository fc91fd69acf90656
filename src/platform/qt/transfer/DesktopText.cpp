#include "platform/qt/transfer/DesktopText.h"

#include <QStringDecoder>
#include <algorithm>

namespace platform
{

namespace
{

const QString kPlain = QStringLiteral("text/plain");

bool IsLatin1Name(const QString& target)
{
    return target == QLatin1String("STRING") || target == QLatin1String("TEXT");
}

// The charset parameter of a text/plain target; empty without one.
QString Charset(const QString& target)
{
    const qsizetype at = target.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    QString value = target.mid(at + 8);
    if (const qsizetype end = value.indexOf(u';'); end >= 0) value.truncate(end);
    value = value.trimmed();
    if (value.startsWith(u'"') && value.endsWith(u'"') && value.size() >= 2) value = value.mid(1, value.size() - 2);
    return value;
}

bool IsUtf8Charset(const QString& target)
{
    const QString charset = Charset(target);
    return charset.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0 ||
           charset.compare(QLatin1String("utf8"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool IsDesktopTextTarget(const QString& target)
{
    return target == kPlain || target.startsWith(kPlain + u';') || IsRederivedByQt(target);
}

bool IsRederivedByQt(const QString& target)
{
    return target == QLatin1String("UTF8_STRING") || IsLatin1Name(target);
}

QStringList TextTargetsByPreference(const QStringList& offered)
{
    // UTF8_STRING first: the X11 form keeps the owner's line ends, where toolkits turn those
    // of text/plain into CR LF.
    QStringList ranked;
    const auto take = [&](const auto& accepts) {
        for (const QString& target : offered)
            if (accepts(target) && !ranked.contains(target)) ranked << target;
    };
    take([](const QString& t) { return t == QLatin1String("UTF8_STRING"); });
    take([](const QString& t) { return t.startsWith(kPlain + u';') && IsUtf8Charset(t); });
    take([](const QString& t) { return t == kPlain; });
    take([](const QString& t) { return t == QLatin1String("STRING"); });
    take([](const QString& t) { return t == QLatin1String("TEXT"); });
    take([](const QString& t) {
        return t.startsWith(kPlain + u';') && QStringDecoder(Charset(t).toLatin1().constData()).isValid();
    });
    return ranked;
}

bool IsValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

QString DecodeTextTarget(const QString& target, QByteArray bytes)
{
    // A closing zero some owners send is no character of the text.
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    if (IsLatin1Name(target)) return IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    if (target.startsWith(kPlain + u';') && !IsUtf8Charset(target)) {
        QStringDecoder decoder(Charset(target).toLatin1().constData());
        if (decoder.isValid()) return decoder(bytes);
    }
    return QString::fromUtf8(bytes);
}

QByteArray EncodeTextTarget(const QString& target, const QString& text)
{
    if (IsLatin1Name(target)) {
        const bool latin1 = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
        if (latin1) return text.toLatin1();
    }
    return text.toUtf8();
}

} // namespace platform
