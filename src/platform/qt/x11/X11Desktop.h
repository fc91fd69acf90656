// The X11 desktop through Qt's native interface and xcb: which window is active (EWMH
// _NET_ACTIVE_WINDOW) and activating a window, ours or another application's. Every call is a
// no-op answering "nothing" when the program does not run on X11 (Wayland without XWayland,
// off-screen tests).
#pragma once

#include <cstdint>
#include <string>

#include "platform/Win32Types.h"

class QWidget;
struct xcb_connection_t;

namespace platform
{

xcb_connection_t* X11Connection(); // nullptr when not on X11
// The display of Qt's connection (also where it was named by the -display option rather than by
// DISPLAY), for connections of our own and processes we start; empty when not on X11.
std::string X11DisplayName();
std::uint32_t X11RootWindow();
std::uint32_t X11Atom(const char* name); // interned; 0 when not on X11

// Reads the desktop's active window and reports it to the session (NoteForegroundWindow): one of
// our windows by its handle, a window of another application by a session window that stands
// for it (one per X window, reused), so that SetForegroundWindow on that handle activates the X
// window again. Returns the handle; 0 when the desktop names none. Called when the program
// reacts (clipboard change, hotkey, tray click); nothing polls.
HWND NoteActiveDesktopWindow();
// How one of our top-level widgets finds its session handle: the window handles of the shell
// install it (InstallWindowHandles); until then our windows are reported as none.
using OwnWindowHandle = HWND (*)(QWidget* widget);
void SetOwnWindowHandle(OwnWindowHandle handleOf);

// Asks the window manager to activate the window, as a pager would (source indication 2), so
// that it comes to the front even when another application is in front. False when not on X11.
bool ActivateX11Window(std::uint32_t window);
// The same for one of our top-level widgets (which must be shown).
bool ActivateWidgetOnDesktop(QWidget* widget);

// The desktop's active window (_NET_ACTIVE_WINDOW); 0 when it names none or not on X11.
std::uint32_t X11ActiveWindow();
// The X window of another application that NoteActiveDesktopWindow reported under this handle;
// 0 for our own windows and handles it never gave.
std::uint32_t X11WindowOfHandle(HWND handle);

} // namespace platform
