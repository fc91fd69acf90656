// Where the compositor offers no data control, XWayland hands the Wayland clipboard to X anew
// whenever an X window gets the focus: X sees a new owner with the same content again. Such a
// change is no copy of the user's; it is recognised by its types and bytes, which equal those of
// the foreign content taken just before. Content that was announced but never read (a change that
// followed at once) is no reason to skip the next one.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>

namespace platform
{

class ForeignRepeats
{
public:
    // True when the content equals the foreign content taken last (every type read for that);
    // otherwise it is the one Taken() makes the next to compare with.
    bool Repeats(const QStringList& types, const std::function<QByteArray(const QString& type)>& bytesOf);
    // Someone read the content last compared: a repeat of it is not taken again.
    void Taken();
    // The program put its own content on the clipboard: what comes next is compared with nothing.
    void Forget();

private:
    QStringList lastTypes;
    QByteArray lastDigest;
    QStringList newTypes; // of the content last compared
    QByteArray newDigest;
};

} // namespace platform
