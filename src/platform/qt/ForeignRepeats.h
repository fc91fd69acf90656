// Where the compositor offers no data control, XWayland hands the Wayland clipboard to X anew
// whenever an X window gets the focus: X sees a new owner with the same content again. Such a
// change is no copy of the user's; it is recognised by its types and bytes, which equal those of
// the foreign content seen just before.
#pragma once

#include <QByteArray>
#include <QStringList>

class QMimeData;

namespace platform
{

class ForeignRepeats
{
public:
    // True when the content equals the foreign content seen last (every type read for that);
    // otherwise it becomes the one to compare the next change with.
    bool Repeats(const QMimeData& data, const QStringList& types);
    // The program put its own content on the clipboard: what comes next is compared with nothing.
    void Forget();

private:
    QStringList lastTypes;
    QByteArray lastDigest;
};

} // namespace platform
