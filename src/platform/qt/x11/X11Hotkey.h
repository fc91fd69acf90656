// The real side of the session's hotkeys on X11: a key grab on the root window for the
// combination under every lock-key state (Caps Lock, Num Lock, both), and a native event filter
// that turns the key press into WM_HOTKEY for the window that registered it. A new keymap (another
// layout, a virtual keyboard's own) may put the letters on other keys: the grabs follow it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <vector>

#include "platform/Win32Types.h"

namespace platform
{

class X11Hotkey final : public QAbstractNativeEventFilter
{
public:
    // Filters the application's X events; does nothing off X11.
    X11Hotkey();
    ~X11Hotkey() override;
    X11Hotkey(const X11Hotkey&) = delete;
    X11Hotkey& operator=(const X11Hotkey&) = delete;

    bool Active() const { return active; } // on X11
    // Takes the combination on the desktop; false when someone else holds it.
    bool grab(UINT modifiers, UINT virtualKey);
    // False when the combination was not taken.
    bool release(UINT modifiers, UINT virtualKey);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        UINT modifiers = 0;
        UINT virtualKey = 0;
        std::uint16_t xModifiers = 0;
        std::vector<std::uint8_t> keycodes;
    };
    std::vector<std::uint8_t> keycodesOf(UINT virtualKey) const;
    std::uint16_t numLockMask() const;
    void ungrab(const Grab& grab);
    std::uint8_t xkbFirstEvent() const;
    bool mappingChanged(const void* event) const; // an xcb_generic_event_t
    void grabAgain();
    bool grabOnX(UINT modifiers, UINT virtualKey);

    bool active = false;
    std::uint8_t xkbEvent = 0; // the first event number of XKB; 0 without it
    std::vector<Grab> grabs;
};

} // namespace platform
