// Tells once, at the window's first paint, what the desktop session leaves to the focus: in a
// Wayland session without data control the program sees the clipboard and the hotkey only
// through XWayland. The notice is longer than the status bar at the window's usual width, so it
// stands whole in a bar of its own until the user closes it. From then on the window also tells
// in the status bar when the Wayland clipboard's connection was lost and when it holds again.
#pragma once

#include "platform/qt/session/DesktopSession.h"

class frmMain;

void TellSessionLimits(frmMain& window, platform::ClipboardSession session = platform::CurrentClipboardSession());
