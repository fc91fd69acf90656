// The desktop's clipboard as the bridge sees it: what it holds (types read on request), what the
// program puts there, and a signal when it changes. On X11 and where a Wayland compositor offers
// no data control it is QClipboard (on XWayland the compositor copies text between the two
// clipboards); with data control it is the Wayland clipboard itself (WaylandClipboard).
#pragma once

#include <QObject>
#include <memory>

class QClipboard;
class QMimeData;

namespace platform
{

// Which clipboard the session has, as DesktopClipboard::ForSession found it.
enum class ClipboardSession {
    X11,
    WaylandDataControl, // the program reads and owns the Wayland clipboard itself
    XWaylandOnly,       // Wayland without data control: only what the compositor hands to X
};
ClipboardSession CurrentClipboardSession();

// What does not work in a session of XWaylandOnly, told once in the status bar.
inline constexpr const char* kXWaylandOnlyNotice =
    "Wayland ohne Zugriff auf die Zwischenablage: Automatisches Erfassen und die Tastenkombination "
    "wirken nur, solange ein X-Fenster (etwa Korbalo) den Fokus hat. Näheres in der Hilfe.";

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

    // The clipboard of this session: the Wayland one where the compositor offers data control.
    static std::unique_ptr<DesktopClipboard> ForSession(QObject* parent = nullptr);

signals:
    void changed();
};

class QtDesktopClipboard final : public DesktopClipboard
{
public:
    explicit QtDesktopClipboard(QObject* parent = nullptr);
    const QMimeData* mimeData() const override;
    void setMimeData(QMimeData* data) override;
    bool ownsClipboard() const override;
    bool IsX11Selection() const override;

private:
    QClipboard* clipboard;
};

} // namespace platform
