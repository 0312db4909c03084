// NetworkManager's settings hash (D-Bus a{sa{sv}}) as dbus-glib carries
// it: a GHashTable of setting names to GHashTables of property names to
// GValues. Made from ConnectionSettings for "AddConnection"; read back (the
// uuid, the name) from "GetSettings" and "Updated". Any thread; the tables
// are owned by whoever holds them and freed with g_hash_table_destroy.
#pragma once

#include "wifi/LinuxNMWifi/ConnectionSettings.h"

#include "wifi/ConnectionProfile.h"
#include "wifi/Network.h"

#include <glib.h>
#include <glib-object.h>

namespace LinuxNMWifi {

// The GType of an a{sa{sv}} hash and of an a{sv} map.
GType SettingsHashType();
GType PropertiesMapType();

// A new hash holding `settings`.
GHashTable* NewSettingsHash(const ConnectionSettings& settings);

// A string property of a setting in a hash; empty when absent or of
// another type.
TString<char> HashText(GHashTable* hash, const char* setting, const char* property);

} // namespace LinuxNMWifi

// The settings for connecting `network` with the profile's key, as a new
// hash (the caller frees it); null without a profile. The connection's name
// in `id`, its new uuid in `uuid`.
GHashTable* gnetwork_manager_connection_get_settings(const Wifi::Network& network,
                                                     Wifi::ConnectionProfilePtr profile, TString<char>& id,
                                                     TString<char>& uuid);
