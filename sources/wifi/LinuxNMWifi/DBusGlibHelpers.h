// Small helpers of the D-Bus worker over dbus-glib and GLib: the signal
// marshallers, error logging, handler disconnection that also works on a
// proxy whose service has left the bus, and typed reads from property
// maps. Worker thread.
#pragma once

#include "toolkit/core/ILogger.h"
#include "toolkit/core/TString.h"

#include <dbus/dbus-glib.h>
#include <dbus/dbus.h>
#include <glib-object.h>
#include <glib.h>

#include <functional>
#include <vector>

namespace LinuxNMWifi {

// The signal signatures the plug-in listens to, registered with dbus-glib
// once per process.
void RegisterMarshallers();

// Logs "Error : " and the error's message at severity 0 under `function`,
// then frees and clears the error; nothing without an error.
void LogError(const char* function, GError*& error);

// Disconnects every handler `callback` with `data` from the proxy. Works
// also on a proxy dbus-glib destroyed when its service left the bus (which
// refuses dbus_g_proxy_disconnect_signal).
void DisconnectHandler(DBusGProxy* proxy, GCallback callback, gpointer data);

// A property of a map from names to GValues (an a{sv}); null when absent.
const GValue* MapValue(GHashTable* map, const char* key);
// Typed reads: false when absent or of another type.
bool MapUInt(GHashTable* map, const char* key, unsigned int& value);
bool MapBool(GHashTable* map, const char* key, bool& value);
bool MapText(GHashTable* map, const char* key, TString<char>& value);
// An "ay" value; false when absent or not a byte array.
bool MapBytes(GHashTable* map, const char* key, TString<char>& bytes);
// An "ao" value; false when absent or not an object-path array.
bool MapPaths(GHashTable* map, const char* key, std::vector<TString<char>>& paths);

// The collection types dbus-glib gives for "ao" and "ay".
GType ObjectPathArrayType();

// What an asynchronous property reading learnt: an answer came (else the
// call timed out or could not be sent), the object has the property (an
// error answer: it does not, or is gone), and its value.
struct UIntReading
{
    bool answered = false;
    bool exists = false;
    unsigned int value = 0;
};

// Asks `destination` for the unsigned property `name` of `interface` at
// `path` ("Get" of the properties interface) without waiting; `done` runs
// on the connection's thread when the answer is dispatched, in order with
// the signals received before it. False (and `done` never runs) when the
// call could not be sent.
bool ReadUIntProperty(DBusConnection* connection, const char* destination, const char* path,
                      const char* interface, const char* name, int timeout,
                      std::function<void(const UIntReading&)> done);

} // namespace LinuxNMWifi
