// The program's last clip outlives the program on the desktop clipboard. Where a clipboard
// manager runs, the bridge's HandOver leaves it the complete content; where none runs, the
// content goes to the serving process, which offers it until another application takes the
// clipboard.
#pragma once

namespace platform
{
class ClipboardBridge;
}

// At exit, after the main window unloaded (everything owed is rendered): hands the program's
// own content on the desktop clipboard to the serving process when no clipboard manager runs.
// True when the serving process owns the clipboard now; false when there is nothing of the
// program's to keep, a clipboard manager takes it, or the serving process could not start.
bool HandOverToServingProcess(platform::ClipboardBridge& bridge);
