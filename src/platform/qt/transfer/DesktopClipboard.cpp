#include "platform/qt/transfer/DesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/wayland/WaylandClipboard.h"
#include "platform/qt/x11/X11Desktop.h"

namespace platform
{

namespace
{

ClipboardSession gSession = ClipboardSession::X11;

} // namespace

ClipboardSession CurrentClipboardSession()
{
    return gSession;
}

std::unique_ptr<DesktopClipboard> DesktopClipboard::ForSession(QObject* parent)
{
    // Only beside windows on X (XWayland): an off-screen program has a clipboard of its own.
    const bool onX = QGuiApplication::platformName() == QStringLiteral("xcb");
    if (std::unique_ptr<WaylandClipboard> wayland = onX ? WaylandClipboard::Connect(parent) : nullptr) {
        gSession = ClipboardSession::WaylandDataControl;
        return wayland;
    }
    const bool wayland =
        onX && (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland");
    gSession = wayland ? ClipboardSession::XWaylandOnly : ClipboardSession::X11;
    return std::make_unique<QtDesktopClipboard>(parent);
}

QtDesktopClipboard::QtDesktopClipboard(QObject* parent) : DesktopClipboard(parent), clipboard(QGuiApplication::clipboard())
{
    connect(clipboard, &QClipboard::dataChanged, this, &DesktopClipboard::changed);
}

const QMimeData* QtDesktopClipboard::mimeData() const
{
    return clipboard->mimeData();
}

void QtDesktopClipboard::setMimeData(QMimeData* data)
{
    clipboard->setMimeData(data);
}

bool QtDesktopClipboard::ownsClipboard() const
{
    return clipboard->ownsClipboard();
}

bool QtDesktopClipboard::IsX11Selection() const
{
    return X11Connection() != nullptr;
}

} // namespace platform
