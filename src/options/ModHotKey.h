// The activation hotkey ALT+CTRL+letter ("KeyActivate") of the main window. Its identifier is
// the global atom "CLIPATOM".
#pragma once

#include <cstdint>
#include <string>

#include "platform/Win32Types.h"

inline constexpr const char* kHotkeyAtomName = "CLIPATOM";
inline constexpr platform::UINT kActivationModifiers = 3; // ALT | CTRL

// 0 while no hotkey is registered; otherwise the atom, which is also the hotkey's identifier.
extern std::int32_t gHotkeyAtom;

// The letter (upper case) whose combination another program held at the last registration;
// "" when that registration worked or failed for another reason.
extern std::string gHotkeyTaken;

// True when the combination is the program's now; a held one sets gHotkeyTaken.
bool RegisterActivationHotkey(platform::HWND window);
void UnregisterActivationHotkey(platform::HWND window);

// The quick pick's hotkey ALT+CTRL+"KeyQuickPick", for the same window; its identifier is the
// global atom "QUICKPICKATOM". No letter registers none.
inline constexpr const char* kQuickPickAtomName = "QUICKPICKATOM";
extern std::int32_t gQuickPickAtom;
extern std::string gQuickPickTaken; // as gHotkeyTaken
bool RegisterQuickPickHotkey(platform::HWND window);
void UnregisterQuickPickHotkey(platform::HWND window);

// "ALT+STRG+L", as the German keyboard names the keys.
std::string HotkeyCombinationName(const std::string& letter);
// The sentence that tells the user the combination is held by another program.
std::string HotkeyTakenMessage(const std::string& letter);
// For one letter or more (each one combination): "ALT+STRG+L, ALT+STRG+V", and one sentence each.
std::string HotkeyCombinationNames(const std::string& letters);
std::string HotkeysTakenMessage(const std::string& letters);
