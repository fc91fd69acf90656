// The activation hotkey ALT+CTRL+letter ("KeyActivate") of the main window. Its identifier is
// the global atom "CLIPATOM".
#pragma once

#include <cstdint>

#include "platform/Win32Types.h"

inline constexpr const char* kHotkeyAtomName = "CLIPATOM";
inline constexpr platform::UINT kActivationModifiers = 3; // ALT | CTRL

// 0 while no hotkey is registered; otherwise the atom, which is also the hotkey's identifier.
extern std::int32_t gHotkeyAtom;

// A letter another program holds simply does not work: the results are not looked at.
void RegisterActivationHotkey(platform::HWND window);
void UnregisterActivationHotkey(platform::HWND window);
