#include "options/ModHotKey.h"

#include "options/modOption.h"
#include "platform/Hotkey.h"
#include "platform/Translate.h"

std::int32_t gHotkeyAtom = 0;
std::string gHotkeyTaken;
std::int32_t gQuickPickAtom = 0;
std::string gQuickPickTaken;

namespace {

bool RegisterLetterHotkey(platform::HWND window, const char* atomName, const std::string& letter, std::int32_t& atom,
                          std::string& taken)
{
    atom = platform::GlobalAddAtom(atomName);
    taken.clear();
    if (letter.empty()) return false; // no letter, no key
    auto key = static_cast<unsigned char>(letter[0]);
    // Virtual keys of letters are their capitals; a lower-case code would name another key.
    if (key >= 'a' && key <= 'z') key = static_cast<unsigned char>(key - 'a' + 'A');
    const platform::HotkeyResult result = platform::TryRegisterHotKey(window, atom, kActivationModifiers, key);
    if (result == platform::HotkeyResult::Taken) taken = std::string(1, static_cast<char>(key));
    return result == platform::HotkeyResult::Registered;
}

void UnregisterLetterHotkey(platform::HWND window, std::int32_t& atom)
{
    platform::UnregisterHotKey(window, atom);
    platform::GlobalDeleteAtom(static_cast<platform::ATOM>(atom));
    atom = 0;
}

} // namespace

bool RegisterActivationHotkey(platform::HWND window)
{
    return RegisterLetterHotkey(window, kHotkeyAtomName, gOptions.KeyActivate, gHotkeyAtom, gHotkeyTaken);
}

bool RegisterQuickPickHotkey(platform::HWND window)
{
    return RegisterLetterHotkey(window, kQuickPickAtomName, gOptions.KeyQuickPick, gQuickPickAtom, gQuickPickTaken);
}

void UnregisterQuickPickHotkey(platform::HWND window)
{
    UnregisterLetterHotkey(window, gQuickPickAtom);
}

std::string HotkeyCombinationName(const std::string& letter)
{
    return "ALT+STRG+" + letter;
}

std::string HotkeyTakenMessage(const std::string& letter)
{
    return TrText("ModHotKey", "Die Tastenkombination ") + HotkeyCombinationName(letter) +
           TrText("ModHotKey", " wird bereits von einem anderen Programm verwendet.");
}

std::string HotkeyCombinationNames(const std::string& letters)
{
    std::string names;
    for (const char letter : letters)
        names += (names.empty() ? "" : ", ") + HotkeyCombinationName(std::string(1, letter));
    return names;
}

std::string HotkeysTakenMessage(const std::string& letters)
{
    std::string message;
    for (const char letter : letters)
        message += (message.empty() ? "" : "\n") + HotkeyTakenMessage(std::string(1, letter));
    return message;
}

void UnregisterActivationHotkey(platform::HWND window)
{
    UnregisterLetterHotkey(window, gHotkeyAtom);
}
