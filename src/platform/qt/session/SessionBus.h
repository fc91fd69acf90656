// The session's message bus, the road to the desktop portal. Where the environment names no bus
// and none listens in the runtime directory, libdbus would start one of its own through dbus-launch
// (it does so wherever a display is named): a bus daemon that outlives the program (and keeps
// whoever waits for the program's processes waiting), and that on activation starts portals which
// mount themselves into the runtime directory. The program settles that before anything connects:
// no bus, then none at all.
#pragma once

#include <QByteArray>

namespace platform
{

// The address that leads nowhere: libdbus knows no transport of that name, and so neither
// connects nor launches.
inline constexpr char kNoSessionBus[] = "disabled:";

// Whether a bus is there to connect to: the address names one (other than kNoSessionBus), or a
// socket of the user's own listens at RUNTIME_DIRECTORY/bus (where libdbus looks without one).
bool SessionBusFound(const QByteArray& address, const QByteArray& runtimeDirectory);

// Decides once for the process (before Qt connects to anything): where no bus is found,
// DBUS_SESSION_BUS_ADDRESS becomes kNoSessionBus, for this process and the ones it starts.
// Returns whether there is a bus, also on later calls.
bool SettleSessionBus();

} // namespace platform
