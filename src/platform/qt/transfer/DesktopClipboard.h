// The desktop's clipboard as the bridge sees it: what it holds (types read on request), what the
// program puts there, and a signal when it changes. On X11 and where a Wayland compositor offers
// no data control it is QClipboard (QtDesktopClipboard; on XWayland the compositor copies text
// between the two clipboards); with data control it is the Wayland clipboard itself
// (WaylandClipboard). The session chooses which (OpenSessionClipboard).
#pragma once

#include <QObject>

class QMimeData;

namespace platform
{

class DesktopClipboard : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The content; its data is read from its owner when asked for. Null when empty.
    virtual const QMimeData* mimeData() const = 0;
    // Puts the program's content there; the clipboard owns it from now on.
    virtual void setMimeData(QMimeData* data) = 0;
    virtual bool ownsClipboard() const = 0;
    // The X11 selection is this clipboard: the bridge may read and serve it over X directly.
    virtual bool IsX11Selection() const = 0;

signals:
    void changed();
};

} // namespace platform
