#include "platform/qt/session/DesktopSession.h"

#include <QGuiApplication>
#include <utility>

#include "platform/qt/session/SessionHotkeys.h"
#include "platform/qt/wayland/WaylandClipboard.h"
#include "platform/qt/x11/QtDesktopClipboard.h"
#include "platform/qt/x11/X11Paste.h"
#include "platform/qt/x11/X11SelectionReader.h"

namespace platform
{

namespace
{

ClipboardSession gSession = ClipboardSession::X11;
std::function<void(const char*)> gNoticeHook;
const char* gPendingNotice = nullptr;

void TellClipboardNotice(const char* notice)
{
    if (!gNoticeHook) {
        gPendingNotice = notice;
        return;
    }
    gNoticeHook(notice);
}

} // namespace

void SetClipboardNoticeHook(std::function<void(const char* notice)> hook)
{
    gNoticeHook = std::move(hook);
    if (gNoticeHook && gPendingNotice) gNoticeHook(std::exchange(gPendingNotice, nullptr));
}

ClipboardSession CurrentClipboardSession()
{
    return gSession;
}

bool WaylandCompositorNamed()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool IsWaylandSession()
{
    return WaylandCompositorNamed() || qgetenv("XDG_SESSION_TYPE") == "wayland";
}

namespace {
constexpr int kBridgeFirstAnswerMs = 20000;
} // namespace

std::unique_ptr<DesktopClipboard> OpenSessionClipboard(QObject* parent)
{
    const bool onX = QGuiApplication::platformName() == QLatin1String(kWindowPlatform);
    if (std::unique_ptr<WaylandClipboard> wayland = onX ? WaylandClipboard::Connect(parent) : nullptr) {
        gSession = ClipboardSession::WaylandDataControl;
        wayland->onConnection = [](bool connected) {
            TellClipboardNotice(connected ? kClipboardRestoredNotice : kClipboardLostNotice);
        };
        return wayland;
    }
    gSession = onX && IsWaylandSession() ? ClipboardSession::XWaylandOnly : ClipboardSession::X11;
    // The compositor's bridge owns the X clipboard for every Wayland copy: its window says nothing
    // of whether the copying program will answer (a bridge that lost a transfer never does), so a
    // first answer is awaited for a while, long enough for a busy bridge, not for ever.
    if (gSession == ClipboardSession::XWaylandOnly) X11SelectionReader::SetFirstAnswerLimit(kBridgeFirstAnswerMs);
    return std::make_unique<QtDesktopClipboard>(parent);
}

std::unique_ptr<HotkeyBackend> OpenSessionHotkeys()
{
    return std::make_unique<SessionHotkeys>();
}

std::unique_ptr<PasteBackend> OpenSessionPaste()
{
    return std::make_unique<X11Paste>();
}

bool ClipboardManagerMayKeep()
{
    return CurrentClipboardSession() == ClipboardSession::X11;
}

} // namespace platform
