#include "platform/Hotkey.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/Window.h"

namespace platform
{

namespace
{

constexpr ATOM kFirstStringAtom = 0xC000;

struct AtomEntry {
    std::string name;
    int references = 0;
};

struct Registration {
    HWND window = 0;
    int id = 0;
    UINT modifiers = 0;
    UINT virtualKey = 0;
};

struct HotkeyState {
    std::map<ATOM, AtomEntry> atoms;
    std::vector<Registration> registrations;
    HotkeyBackend* backend = nullptr;
};

HotkeyState& hotkeys()
{
    static HotkeyState state;
    return state;
}

std::string Fold(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Letters are registered by their upper-case key, as virtual keys are.
UINT KeyOf(UINT virtualKey)
{
    return (virtualKey >= 'a' && virtualKey <= 'z') ? virtualKey - 'a' + 'A' : virtualKey;
}

} // namespace

ATOM GlobalFindAtom(const std::string& name)
{
    if (name.empty()) return 0;
    const std::string folded = Fold(name);
    for (const auto& [atom, entry] : hotkeys().atoms)
        if (Fold(entry.name) == folded) return atom;
    return 0;
}

ATOM GlobalAddAtom(const std::string& name)
{
    if (name.empty() || name.size() > 255) return 0;
    HotkeyState& state = hotkeys();
    if (const ATOM known = GlobalFindAtom(name)) {
        ++state.atoms[known].references;
        return known;
    }
    for (std::uint32_t atom = kFirstStringAtom; atom <= 0xFFFF; ++atom) {
        if (state.atoms.count(static_cast<ATOM>(atom)) == 0) {
            state.atoms[static_cast<ATOM>(atom)] = AtomEntry{name, 1};
            return static_cast<ATOM>(atom);
        }
    }
    return 0;
}

ATOM GlobalDeleteAtom(ATOM atom)
{
    HotkeyState& state = hotkeys();
    const auto found = state.atoms.find(atom);
    if (found == state.atoms.end()) return atom;
    if (--found->second.references <= 0) state.atoms.erase(found);
    return 0;
}

bool RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    return TryRegisterHotKey(window, id, modifiers, virtualKey) == HotkeyResult::Registered;
}

HotkeyResult TryRegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    HotkeyState& state = hotkeys();
    if (!IsWindow(window)) return HotkeyResult::Refused;
    virtualKey = KeyOf(virtualKey);
    // A window that is gone holds no hotkeys any more.
    for (auto it = state.registrations.begin(); it != state.registrations.end();) {
        if (IsWindow(it->window)) {
            ++it;
            continue;
        }
        if (state.backend) state.backend->release(it->modifiers, it->virtualKey);
        it = state.registrations.erase(it);
    }
    for (const Registration& r : state.registrations) {
        if (r.window == window && r.id == id) return HotkeyResult::Refused;
        if (r.modifiers == modifiers && r.virtualKey == virtualKey) return HotkeyResult::Taken;
    }
    if (state.backend && !state.backend->grab(modifiers, virtualKey)) return HotkeyResult::Taken;
    state.registrations.push_back(Registration{window, id, modifiers, virtualKey});
    return HotkeyResult::Registered;
}

bool UnregisterHotKey(HWND window, int id)
{
    HotkeyState& state = hotkeys();
    const auto found = std::find_if(state.registrations.begin(), state.registrations.end(),
                                    [&](const Registration& r) { return r.window == window && r.id == id; });
    if (found == state.registrations.end()) return false;
    const Registration gone = *found;
    state.registrations.erase(found);
    if (state.backend) state.backend->release(gone.modifiers, gone.virtualKey);
    return true;
}

void SetHotkeyBackend(HotkeyBackend* backend)
{
    hotkeys().backend = backend;
}

bool PressHotKey(UINT modifiers, UINT virtualKey)
{
    virtualKey = KeyOf(virtualKey);
    for (const Registration& r : hotkeys().registrations) {
        if (r.modifiers != modifiers || r.virtualKey != virtualKey || !IsWindow(r.window)) continue;
        const auto lParam = static_cast<LPARAM>((virtualKey << 16) | (modifiers & 0xFFFF));
        SendMessage(r.window, WM_HOTKEY, static_cast<WPARAM>(r.id), lParam);
        return true;
    }
    return false;
}

} // namespace platform
