#include "toolkit/system/PrivateBus.h"

#include <cstdlib>

namespace Toolkit {

DBusConnection* OpenPrivateBus(DBusBusType type)
{
    DBusError error;
    dbus_error_init(&error);
    const char* address =
        std::getenv(type == DBUS_BUS_SYSTEM ? "DBUS_SYSTEM_BUS_ADDRESS" : "DBUS_SESSION_BUS_ADDRESS");
    DBusConnection* connection = nullptr;
    if (address && *address) {
        connection = dbus_connection_open_private(address, &error);
        if (connection && !dbus_bus_register(connection, &error)) {
            dbus_connection_close(connection);
            dbus_connection_unref(connection);
            connection = nullptr;
        }
    } else {
        connection = dbus_bus_get_private(type, &error);
    }
    dbus_error_free(&error);
    if (connection)
        dbus_connection_set_exit_on_disconnect(connection, FALSE);
    return connection;
}

} // namespace Toolkit
