// The desktop's text targets (X11 and freedesktop names): which targets hold text, which of an
// owner's offers the program reads its own text from, how that target's bytes are decoded, and
// how a text the program holds goes out under a target the clip has no bytes of its own for.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform
{

// The text targets every clip with text is served under.
inline const QStringList kStandardTextTargets = {QStringLiteral("text/plain;charset=utf-8"),
                                                 QStringLiteral("text/plain"), QStringLiteral("UTF8_STRING"),
                                                 QStringLiteral("STRING"), QStringLiteral("TEXT")};

bool IsDesktopTextTarget(const QString& target);
// Targets Qt answers from its "text/plain" whatever else the data offers: bytes of their own
// must be served past Qt.
bool IsRederivedByQt(const QString& target);
// The offered text targets the text is best read from, best first.
QStringList TextTargetsByPreference(const QStringList& offered);
// The text of a text target's bytes. STRING and TEXT are Latin-1 by the ICCCM, but many owners
// send UTF-8 under them; valid UTF-8 is taken as such (Latin-1 text with accents rarely is).
QString DecodeTextTarget(const QString& target, QByteArray bytes);
// A text as it goes out under a text target (UTF-8 for most; STRING and TEXT in Latin-1 where it
// holds the text exactly, in UTF-8 otherwise, as Chromium sends them).
QByteArray EncodeTextTarget(const QString& target, const QString& text);
bool IsValidUtf8(const QByteArray& bytes);

} // namespace platform
