#include "platform/qt/session/SessionHotkeys.h"

#include <QDBusConnection>
#include <cstdio>

#include "platform/Translate.h"
#include "platform/qt/session/DesktopSession.h"
#include "platform/qt/session/SessionBus.h"
#include "platform/qt/wayland/PortalShortcuts.h"
#include "platform/qt/x11/X11Desktop.h"

namespace platform
{

SessionHotkeys::SessionHotkeys()
{
    if (keys.Active() && WaylandCompositorNamed()) {
        if (!SettleSessionBus()) {
            std::fprintf(stderr, "%s\n", TrText("SessionHotkeys", kNoPortalNotice).c_str());
        } else if (PortalShortcuts::Offered(QDBusConnection::sessionBus())) {
            portal = std::make_unique<PortalShortcuts>(QDBusConnection::sessionBus());
            // The portal's activation is pressed as the grab's key press is.
            portal->beforePress = [] { NoteActiveDesktopWindow(); };
        }
    }
    // Off X11 the session keeps the registrations without a desktop.
    if (keys.Active()) SetHotkeyBackend(this);
}

SessionHotkeys::~SessionHotkeys()
{
    if (keys.Active()) SetHotkeyBackend(nullptr);
}

bool SessionHotkeys::grab(UINT modifiers, UINT virtualKey)
{
    if (!keys.grab(modifiers, virtualKey)) return false;
    if (portal) portal->Bind(modifiers, virtualKey);
    return true;
}

void SessionHotkeys::release(UINT modifiers, UINT virtualKey)
{
    if (keys.release(modifiers, virtualKey) && portal) portal->Unbind(modifiers, virtualKey);
}

} // namespace platform
