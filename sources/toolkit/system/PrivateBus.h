// A private connection of this process's own to the system or session bus
// (libdbus), for a thread that drives it on a main context of its own. The
// bus address in the environment (DBUS_SYSTEM_BUS_ADDRESS,
// DBUS_SESSION_BUS_ADDRESS) is read at every open, not only at libdbus's
// first use, so a bus that comes back at another address is found on
// reconnection. Any thread; stateless.
#pragma once

#include "toolkit/core/Export.h"

#include <dbus/dbus.h>

namespace Toolkit {

// A registered private connection that does not end the process when the
// bus goes away; null when the bus cannot be reached. The caller closes and
// unrefs it.
KX_EXPORT DBusConnection* OpenPrivateBus(DBusBusType type);

} // namespace Toolkit
