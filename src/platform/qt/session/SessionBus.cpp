#include "platform/qt/session/SessionBus.h"

#include <QtGlobal>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

bool SessionBusFound(const QByteArray& address, const QByteArray& runtimeDirectory)
{
    if (!address.isEmpty()) return address != kNoSessionBus;
    if (runtimeDirectory.isEmpty()) return false;
    // libdbus takes this socket only when it is the user's own; so does the check.
    struct stat socket = {};
    const QByteArray path = runtimeDirectory + "/bus";
    return ::stat(path.constData(), &socket) == 0 && S_ISSOCK(socket.st_mode) && socket.st_uid == ::getuid();
}

bool SettleSessionBus()
{
    static const bool present = [] {
        if (SessionBusFound(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("XDG_RUNTIME_DIR"))) return true;
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);
        return false;
    }();
    return present;
}

} // namespace platform
