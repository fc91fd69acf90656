// Tells once, at the window's first paint (after the selected entry's information, which would
// replace it), what the desktop session leaves to the focus: in a Wayland session without data
// control the program sees the clipboard and the hotkey only through XWayland.
#pragma once

class frmMain;

void TellSessionLimits(frmMain& window);
