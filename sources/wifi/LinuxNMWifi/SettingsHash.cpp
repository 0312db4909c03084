#include "wifi/LinuxNMWifi/SettingsHash.h"

#include "toolkit/core/UTF8.h"

#include <dbus/dbus-glib.h>

#include <algorithm>
#include <cstring>

namespace LinuxNMWifi {

namespace {

void FreeValue(gpointer data)
{
    GValue* value = static_cast<GValue*>(data);
    g_value_unset(value);
    g_free(value);
}

GValue* NewValue(const SettingValue& setting)
{
    GValue* value = g_new0(GValue, 1);
    switch (setting.kind) {
    case SettingValue::String:
        g_value_init(value, G_TYPE_STRING);
        g_value_set_string(value, setting.text.c_str());
        break;
    case SettingValue::Boolean:
        g_value_init(value, G_TYPE_BOOLEAN);
        g_value_set_boolean(value, setting.flag);
        break;
    case SettingValue::UInt:
        g_value_init(value, G_TYPE_UINT);
        g_value_set_uint(value, setting.number);
        break;
    case SettingValue::Bytes: {
        GArray* bytes = g_array_sized_new(FALSE, TRUE, 1, static_cast<guint>(setting.bytes.size() + 1));
        if (!setting.bytes.empty())
            g_array_append_vals(bytes, setting.bytes.data(), static_cast<guint>(setting.bytes.size()));
        g_value_init(value, DBUS_TYPE_G_UCHAR_ARRAY);
        g_value_take_boxed(value, bytes);
        break;
    }
    case SettingValue::StringList: {
        gchar** list = g_new0(gchar*, setting.list.size() + 1);
        for (size_t i = 0; i < setting.list.size(); ++i)
            list[i] = g_strdup(setting.list[i].c_str());
        g_value_init(value, G_TYPE_STRV);
        g_value_take_boxed(value, list);
        break;
    }
    }
    return value;
}

} // namespace

GType SettingsHashType()
{
    return dbus_g_type_get_map("GHashTable", G_TYPE_STRING, PropertiesMapType());
}

GType PropertiesMapType()
{
    return dbus_g_type_get_map("GHashTable", G_TYPE_STRING, G_TYPE_VALUE);
}

GHashTable* NewSettingsHash(const ConnectionSettings& settings)
{
    GHashTable* hash =
        g_hash_table_new_full(g_str_hash, g_str_equal, g_free, reinterpret_cast<GDestroyNotify>(g_hash_table_destroy));
    for (const auto& setting : settings) {
        GHashTable* properties = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, FreeValue);
        for (const auto& property : setting.second)
            g_hash_table_insert(properties, g_strdup(property.first.c_str()), NewValue(property.second));
        g_hash_table_insert(hash, g_strdup(setting.first.c_str()), properties);
    }
    return hash;
}

TString<char> HashText(GHashTable* hash, const char* setting, const char* property)
{
    if (!hash)
        return TString<char>();
    GHashTable* properties = static_cast<GHashTable*>(g_hash_table_lookup(hash, setting));
    if (!properties)
        return TString<char>();
    const GValue* value = static_cast<const GValue*>(g_hash_table_lookup(properties, property));
    if (!value || !G_VALUE_HOLDS_STRING(value) || !g_value_get_string(value))
        return TString<char>();
    return TString<char>(g_value_get_string(value));
}

} // namespace LinuxNMWifi

GHashTable* gnetwork_manager_connection_get_settings(const Wifi::Network& network,
                                                     Wifi::ConnectionProfilePtr profile, TString<char>& id,
                                                     TString<char>& uuid)
{
    if (!profile)
        return nullptr;
    LinuxNMWifi::WirelessInput input;
    input.ssid = Toolkit::UTF8::ToUTF8(network.GetSSID());
    input.mode = network.GetMode();
    input.authentication = network.GetAuthenticationMode();
    input.encryption = network.GetEncryptionMode();
    input.key = Toolkit::UTF8::ToUTF8(profile->GetKey());
    uuid = LinuxNMWifi::NewUuid();
    GHashTable* hash = LinuxNMWifi::NewSettingsHash(LinuxNMWifi::BuildConnectionSettings(input, uuid, id));
    // The key's copy goes before the text is freed.
    std::fill(input.key.begin(), input.key.end(), '\0');
    return hash;
}
