// Tells once, at the window's first paint (after the selected entry's information, which would
// replace it), what the desktop session leaves to the focus: in a Wayland session without data
// control the program sees the clipboard and the hotkey only through XWayland. From then on the
// window also tells when the Wayland clipboard's connection was lost and when it holds again.
#pragma once

class frmMain;

void TellSessionLimits(frmMain& window);
