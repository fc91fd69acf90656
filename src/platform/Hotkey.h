// System-wide hotkeys and global atoms, in the shape of the Windows calls. A registered key
// combination sends WM_HOTKEY (wParam: the identifier, lParam: modifiers in the low word, the
// virtual key in the high word) to its window when it is pressed anywhere on the desktop. The
// desktop half attaches the real key grab; without one, the session keeps the registrations and
// tests press keys with PressHotKey.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Win32Types.h"

namespace platform {

using ATOM = std::uint16_t;

constexpr UINT MOD_ALT = 0x0001;
constexpr UINT MOD_CONTROL = 0x0002;
constexpr UINT MOD_SHIFT = 0x0004;

// Global atoms: one per name (compared without regard to case), counted; string atoms lie in
// 0xC000..0xFFFF. 0 on failure.
ATOM GlobalAddAtom(const std::string& name);
ATOM GlobalFindAtom(const std::string& name);
// Drops one reference; 0 on success (the atom goes with its last reference), the atom itself
// when it is unknown.
ATOM GlobalDeleteAtom(ATOM atom);

class HotkeyBackend {
public:
    virtual ~HotkeyBackend() = default;
    // Takes the combination on the desktop; false when someone else holds it.
    virtual bool grab(UINT modifiers, UINT virtualKey) = 0;
    virtual void release(UINT modifiers, UINT virtualKey) = 0;
};

// Fails for a window that does not exist, an identifier the window already uses, a
// combination that is taken (in this program or, through the backend, on the desktop).
bool RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey);
// The same, telling a combination someone else holds apart from the other failures.
enum class HotkeyResult { Registered, Taken, Refused };
HotkeyResult TryRegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey);
bool UnregisterHotKey(HWND window, int id);
void SetHotkeyBackend(HotkeyBackend* backend); // nullptr: registrations without a desktop

// The desktop reports a pressed combination: WM_HOTKEY goes to the window that registered it.
// False when nobody did.
bool PressHotKey(UINT modifiers, UINT virtualKey);

} // namespace platform
