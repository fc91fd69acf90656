// Pasting into the window of another program, as if the user pressed its paste key there: the
// window gets the focus back, and once it has it the key is pressed for it. The desktop half
// installs the real one (synthetic key presses on X11); without one nothing is pressed.
#pragma once

#include <string>
#include <vector>

#include "platform/Win32Types.h"

namespace platform {

enum class PasteKey { ControlV, ShiftInsert };

struct PasteRequest {
    HWND target = 0;                        // a window of another program, as the session names it
    PasteKey key = PasteKey::ControlV;      // for every window but the terminals below
    std::vector<std::string> terminalClasses; // window classes (any letter case) pasted into with Shift+Insert
};

class PasteBackend {
public:
    virtual ~PasteBackend() = default;
    // False when the target is no window of another program on this desktop.
    virtual bool paste(const PasteRequest& request) = 0;
};

void SetPasteBackend(PasteBackend* backend); // nullptr: nothing is pasted

// False when no backend is installed or it refuses the target.
bool PasteInto(const PasteRequest& request);

// The classes of a comma-separated list, blanks around each taken off, empty ones left out.
std::vector<std::string> SplitWindowClasses(const std::string& list);
// The key for a window of that class (instance or class name of WM_CLASS).
PasteKey PasteKeyFor(const PasteRequest& request, const std::string& instanceName, const std::string& className);

} // namespace platform
