#include "options/ModHotKey.h"

#include "options/modOption.h"
#include "platform/Hotkey.h"

std::int32_t gHotkeyAtom = 0;

void RegisterActivationHotkey(platform::HWND window)
{
    gHotkeyAtom = platform::GlobalAddAtom(kHotkeyAtomName);
    if (gOptions.KeyActivate.empty()) return; // no letter, no key
    auto key = static_cast<unsigned char>(gOptions.KeyActivate[0]);
    // Virtual keys of letters are their capitals; a lower-case code would name another key.
    if (key >= 'a' && key <= 'z') key = static_cast<unsigned char>(key - 'a' + 'A');
    platform::RegisterHotKey(window, gHotkeyAtom, kActivationModifiers, key);
}

void UnregisterActivationHotkey(platform::HWND window)
{
    platform::UnregisterHotKey(window, gHotkeyAtom);
    platform::GlobalDeleteAtom(static_cast<platform::ATOM>(gHotkeyAtom));
    gHotkeyAtom = 0;
}
