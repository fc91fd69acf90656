#include "options/ModHotKey.h"

#include "options/modOption.h"
#include "platform/Hotkey.h"

std::int32_t gHotkeyAtom = 0;
std::string gHotkeyTaken;

bool RegisterActivationHotkey(platform::HWND window)
{
    gHotkeyAtom = platform::GlobalAddAtom(kHotkeyAtomName);
    gHotkeyTaken.clear();
    if (gOptions.KeyActivate.empty()) return false; // no letter, no key
    auto key = static_cast<unsigned char>(gOptions.KeyActivate[0]);
    // Virtual keys of letters are their capitals; a lower-case code would name another key.
    if (key >= 'a' && key <= 'z') key = static_cast<unsigned char>(key - 'a' + 'A');
    const platform::HotkeyResult result = platform::TryRegisterHotKey(window, gHotkeyAtom, kActivationModifiers, key);
    if (result == platform::HotkeyResult::Taken) gHotkeyTaken = std::string(1, static_cast<char>(key));
    return result == platform::HotkeyResult::Registered;
}

std::string HotkeyCombinationName(const std::string& letter)
{
    return "ALT+STRG+" + letter;
}

std::string HotkeyTakenMessage(const std::string& letter)
{
    return "Die Tastenkombination " + HotkeyCombinationName(letter) +
           " wird bereits von einem anderen Programm verwendet.";
}

void UnregisterActivationHotkey(platform::HWND window)
{
    platform::UnregisterHotKey(window, gHotkeyAtom);
    platform::GlobalDeleteAtom(static_cast<platform::ATOM>(gHotkeyAtom));
    gHotkeyAtom = 0;
}
