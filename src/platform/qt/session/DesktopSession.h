// Which desktop the program runs on, decided in one place. The windows always run on X (XWayland
// in a Wayland session); the clipboard runs on X or, where the compositor offers data control, on
// a Wayland connection of its own; the hotkeys are X key grabs, with the desktop portal's global
// shortcuts beside them in a Wayland session. The bridge, the exit, the status bar and
// korbalo-serve ask here instead of looking at the environment themselves.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "platform/Hotkey.h"
#include "platform/Paste.h"
#include "platform/Translate.h"
#include "platform/qt/transfer/DesktopClipboard.h"

namespace platform
{

// The Qt platform the program and its serving process run their windows and X connection on.
inline constexpr char kWindowPlatform[] = "xcb";

// Which clipboard the session has, as OpenSessionClipboard found it.
enum class ClipboardSession {
    X11,
    WaylandDataControl, // the program reads and owns the Wayland clipboard itself
    XWaylandOnly,       // Wayland without data control: only what the compositor hands to X
};
// X11 until OpenSessionClipboard has decided otherwise.
ClipboardSession CurrentClipboardSession();

// What does not work in a session of XWaylandOnly, told once in the status bar.
inline constexpr const char* kXWaylandOnlyNotice =
    QT_TRANSLATE_NOOP("DesktopSession", "Wayland ohne Zugriff auf die Zwischenablage: Automatisches Erfassen und die Tastenkombination "
    "wirken nur, solange ein X-Fenster (etwa Korbalo) den Fokus hat. Näheres in der Hilfe.");

// The Wayland clipboard's connection was dropped by the compositor (a source can make it do so)
// and, after it connected again, holds again: each told once in the status bar.
inline constexpr const char* kClipboardLostNotice =
    QT_TRANSLATE_NOOP("DesktopSession", "Die Verbindung zur Wayland-Zwischenablage ist abgerissen: Bis sie wieder besteht, wird nichts "
    "erfasst. Korbalo verbindet sich von selbst neu.");
inline constexpr const char* kClipboardRestoredNotice =
    QT_TRANSLATE_NOOP("DesktopSession", "Die Verbindung zur Wayland-Zwischenablage besteht wieder: Kopiertes wird wieder erfasst.");
// Whoever tells the user receives those notices from now on; the last one told before is handed
// over at once.
void SetClipboardNoticeHook(std::function<void(const char* notice)> hook);

// The environment names a Wayland compositor to connect to (WAYLAND_DISPLAY).
bool WaylandCompositorNamed();
// A Wayland session: a compositor is named, or the session manager says so (XDG_SESSION_TYPE).
bool IsWaylandSession();

// The clipboard of this session: the Wayland one where the compositor offers data control (only
// beside windows on X: an off-screen program has a clipboard of its own), else Qt's. Records the
// choice for CurrentClipboardSession.
std::unique_ptr<DesktopClipboard> OpenSessionClipboard(QObject* parent = nullptr);

// The session's hotkey backend, installed as such for as long as it lives: key grabs on X, and
// in a Wayland session whose desktop portal offers global shortcuts each combination bound there
// too (the grab sees a key only while an X window has the focus). Does nothing off X11.
std::unique_ptr<HotkeyBackend> OpenSessionHotkeys();

// The session's paste into another program's window, installed as such for as long as it lives:
// synthetic key presses on X (XTEST). Does nothing off X11.
std::unique_ptr<PasteBackend> OpenSessionPaste();

// A clipboard manager of the desktop may keep the program's clip after it ended. In a Wayland
// session the owner of CLIPBOARD_MANAGER is the compositor's bridge to X, which keeps nothing
// once the program is gone; the Wayland clipboard has no manager at all.
bool ClipboardManagerMayKeep();

} // namespace platform
