// The real side of the session's hotkeys on X11: a key grab on the root window for the
// combination under every lock-key state (Caps Lock, Num Lock, both), and a native event filter
// that turns the key press into WM_HOTKEY for the window that registered it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <vector>

#include "platform/Hotkey.h"

namespace platform
{

class X11Hotkey final : public HotkeyBackend, public QAbstractNativeEventFilter
{
public:
    // Becomes the session's hotkey backend and filters the application's X events; does
    // nothing off X11.
    X11Hotkey();
    ~X11Hotkey() override;
    X11Hotkey(const X11Hotkey&) = delete;
    X11Hotkey& operator=(const X11Hotkey&) = delete;

    bool grab(UINT modifiers, UINT virtualKey) override;
    void release(UINT modifiers, UINT virtualKey) override;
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

    bool active = false;
    std::vector<Grab> grabs;
};

} // namespace platform
