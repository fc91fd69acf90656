// The session's hotkeys: the X key grab, and the desktop portal's global shortcuts beside it in a
// Wayland session whose portal offers them (through XWayland the grab sees a key only while an X
// window has the focus, the portal's shortcut everywhere).
#pragma once

#include <memory>

#include "platform/Hotkey.h"
#include "platform/Translate.h"
#include "platform/qt/x11/X11Hotkey.h"

namespace platform
{

class PortalShortcuts;

// Told once on standard error where a Wayland session has no bus, and so no portal.
inline constexpr char kNoPortalNotice[] =
    QT_TRANSLATE_NOOP("SessionHotkeys", "Korbalo: Keine D-Bus-Sitzung, also kein Desktop-Portal: Die Tastenkombination wirkt nur, solange "
    "ein X-Fenster den Fokus hat.");

class SessionHotkeys final : public HotkeyBackend
{
public:
    // Becomes the session's hotkey backend.
    SessionHotkeys();
    ~SessionHotkeys() override;
    SessionHotkeys(const SessionHotkeys&) = delete;
    SessionHotkeys& operator=(const SessionHotkeys&) = delete;

    bool grab(UINT modifiers, UINT virtualKey) override;
    void release(UINT modifiers, UINT virtualKey) override;

private:
    X11Hotkey keys;
    std::unique_ptr<PortalShortcuts> portal;
};

} // namespace platform
