#include "wifi/LinuxNMWifi/DBusGlibHelpers.h"

#include "wifi/LinuxNMWifi/SettingsHash.h"

#include <mutex>

namespace LinuxNMWifi {

namespace {

// dbus-glib keeps the registered marshallers for the whole process, and
// both builds of this plug-in may be loaded together and unloaded in any
// order: every marshaller registered must be code that stays mapped, so
// they are GLib's own (the generic one serves "uuu", "StateChanged").
const GClosureMarshal nm_marshall_VOID__UINT_UINT_UINT = g_cclosure_marshal_generic;

} // namespace

void RegisterMarshallers()
{
    static std::once_flag s_Once;
    std::call_once(s_Once, [] {
        dbus_g_thread_init();
        // Registers dbus-glib's value types, which a private connection does
        // not; the empty address never opens.
        DBusGConnection* unused = dbus_g_connection_open("", nullptr);
        if (unused)
            dbus_g_connection_unref(unused);
        dbus_g_object_register_marshaller(nm_marshall_VOID__UINT_UINT_UINT, G_TYPE_NONE, G_TYPE_UINT, G_TYPE_UINT,
                                          G_TYPE_UINT, G_TYPE_INVALID);
        dbus_g_object_register_marshaller(g_cclosure_marshal_VOID__BOXED, G_TYPE_NONE, DBUS_TYPE_G_OBJECT_PATH,
                                          G_TYPE_INVALID);
        dbus_g_object_register_marshaller(g_cclosure_marshal_VOID__BOXED, G_TYPE_NONE, PropertiesMapType(),
                                          G_TYPE_INVALID);
        dbus_g_object_register_marshaller(g_cclosure_marshal_VOID__BOXED, G_TYPE_NONE, SettingsHashType(),
                                          G_TYPE_INVALID);
        dbus_g_object_register_marshaller(g_cclosure_marshal_VOID__VOID, G_TYPE_NONE, G_TYPE_INVALID);
    });
}

void LogError(const char* function, GError*& error)
{
    if (!error)
        return;
    KX_LOG_AS(::Toolkit::LogError, function, "Error : " << TString<char>(error->message ? error->message : ""));
    g_clear_error(&error);
}

void DisconnectHandler(DBusGProxy* proxy, GCallback callback, gpointer data)
{
    if (proxy)
        g_signal_handlers_disconnect_matched(proxy, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_FUNC | G_SIGNAL_MATCH_DATA),
                                             0, 0, nullptr, reinterpret_cast<gpointer>(callback), data);
}

const GValue* MapValue(GHashTable* map, const char* key)
{
    return map ? static_cast<const GValue*>(g_hash_table_lookup(map, key)) : nullptr;
}

bool MapUInt(GHashTable* map, const char* key, unsigned int& value)
{
    const GValue* v = MapValue(map, key);
    if (v && G_VALUE_HOLDS_UINT(v)) {
        value = g_value_get_uint(v);
        return true;
    }
    if (v && G_VALUE_HOLDS_UCHAR(v)) {
        value = g_value_get_uchar(v);
        return true;
    }
    return false;
}

bool MapBool(GHashTable* map, const char* key, bool& value)
{
    const GValue* v = MapValue(map, key);
    if (!v || !G_VALUE_HOLDS_BOOLEAN(v))
        return false;
    value = g_value_get_boolean(v) != FALSE;
    return true;
}

bool MapText(GHashTable* map, const char* key, TString<char>& value)
{
    const GValue* v = MapValue(map, key);
    if (!v || !G_VALUE_HOLDS_STRING(v) || !g_value_get_string(v))
        return false;
    value = g_value_get_string(v);
    return true;
}

bool MapBytes(GHashTable* map, const char* key, TString<char>& bytes)
{
    const GValue* v = MapValue(map, key);
    if (!v || !G_VALUE_HOLDS(v, DBUS_TYPE_G_UCHAR_ARRAY))
        return false;
    const GArray* array = static_cast<const GArray*>(g_value_get_boxed(v));
    bytes.clear();
    if (array && array->len > 0)
        bytes.assign(array->data, array->len);
    return true;
}

GType ObjectPathArrayType()
{
    return dbus_g_type_get_collection("GPtrArray", DBUS_TYPE_G_OBJECT_PATH);
}

bool MapPaths(GHashTable* map, const char* key, std::vector<TString<char>>& paths)
{
    const GValue* v = MapValue(map, key);
    if (!v || !G_VALUE_HOLDS(v, ObjectPathArrayType()))
        return false;
    const GPtrArray* array = static_cast<const GPtrArray*>(g_value_get_boxed(v));
    paths.clear();
    for (guint i = 0; array && i < array->len; ++i)
        if (const char* path = static_cast<const char*>(g_ptr_array_index(array, i)))
            paths.push_back(path);
    return true;
}

} // namespace LinuxNMWifi
