/*
 * Carries data between dbus-glib or libdbus and the wrapper's plain C++ types. RegisterMarshallers
 * prepares the process so that signals can reach their handlers; the Map functions then take
 * single values out of the hash tables those signals and replies bring, checking the type first
 * and leaving the output alone when it does not fit. ReadUIntProperty works below dbus-glib: it
 * sends one question and returns, and OnUIntReply later turns the reply into a UIntReading for the
 * caller's function. It relies on the calling thread being the one that dispatches the connection.
 */
#include "wifi/LinuxNMWifi/DBusGlibHelpers.h"

#include "wifi/LinuxNMWifi/SettingsHash.h"

#include <cstring>
#include <mutex>

namespace LinuxNMWifi {

namespace {

// dbus-glib keeps the registered marshallers for the whole process, and
// both builds of this plug-in may be loaded together and unloaded in any
// order: every marshaller registered must be code that stays mapped, so
// they are GLib's own (the generic one serves "uuu", "StateChanged").
const GClosureMarshal nm_marshall_VOID__UINT_UINT_UINT = g_cclosure_marshal_generic;

} // namespace

// Has to run before the first signal is connected, as dbus-glib cannot deliver a signal whose
// argument types have no marshaller. call_once lets several threads call it, and the later ones
// wait until the first is through.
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
        // An object path, a property map and a settings hash are all boxed types to GLib, so one
        // marshaller serves the three signatures; each signature still needs its own registration.
        dbus_g_object_register_marshaller(g_cclosure_marshal_VOID__BOXED, G_TYPE_NONE, DBUS_TYPE_G_OBJECT_PATH,
                                          G_TYPE_INVALID);
        dbus_g_object_register_marshaller(g_cclosure_marshal_VOID__BOXED, G_TYPE_NONE, PropertiesMapType(),
                                          G_TYPE_INVALID);
        dbus_g_object_register_marshaller(g_cclosure_marshal_VOID__BOXED, G_TYPE_NONE, SettingsHashType(),
                                          G_TYPE_INVALID);
        dbus_g_object_register_marshaller(g_cclosure_marshal_VOID__VOID, G_TYPE_NONE, G_TYPE_INVALID);
    });
}

// Frees the error and sets the caller's pointer to null, so the same variable can be used for the
// next call. GLib requires an error pointer to be null on entry.
void LogError(const char* function, GError*& error)
{
    if (!error)
        return;
    KX_LOG_AS(::Toolkit::LogError, function, "Error : " << TString<char>(error->message ? error->message : ""));
    g_clear_error(&error);
}

// A handler is found only if both its function and its data match, so data must be the pointer
// given at connection, not just an equal text.
void DisconnectHandler(DBusGProxy* proxy, GCallback callback, gpointer data)
{
    if (proxy)
        g_signal_handlers_disconnect_matched(proxy, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_FUNC | G_SIGNAL_MATCH_DATA),
                                             0, 0, nullptr, reinterpret_cast<gpointer>(callback), data);
}

// The value still belongs to the map and must not be freed or kept longer than it. A null map and
// a missing key both give null.
const GValue* MapValue(GHashTable* map, const char* key)
{
    return map ? static_cast<const GValue*>(g_hash_table_lookup(map, key)) : nullptr;
}

// Accepts both widths, since D-Bus numbers may come as a byte or as 32 bits: a byte of 70 gives
// 70. Signed values are refused.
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

// On false the output is not written, so a caller may pass a variable without a value and must
// then not read it.
bool MapBool(GHashTable* map, const char* key, bool& value)
{
    const GValue* v = MapValue(map, key);
    if (!v || !G_VALUE_HOLDS_BOOLEAN(v))
        return false;
    value = g_value_get_boolean(v) != FALSE;
    return true;
}

// A null string counts as missing, while an empty one is a text and returns true.
bool MapText(GHashTable* map, const char* key, TString<char>& value)
{
    const GValue* v = MapValue(map, key);
    if (!v || !G_VALUE_HOLDS_STRING(v) || !g_value_get_string(v))
        return false;
    value = g_value_get_string(v);
    return true;
}

// The length comes from the array and not from a closing zero, so zero bytes inside a network name
// survive. An empty array is a valid reading: true, with no bytes.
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

// dbus-glib returns the same type for the same collection and element, so the result can be
// compared with the type of a received value.
GType ObjectPathArrayType()
{
    return dbus_g_type_get_collection("GPtrArray", DBUS_TYPE_G_OBJECT_PATH);
}

// True with an empty vector means a list without entries; false means no list at all, and leaves
// paths as it was.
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

namespace {

typedef std::function<void(const UIntReading&)> ReadingDone;

// There are three outcomes. A 32-bit unsigned value sets answered, exists and value; an error sent
// by the peer counts as answered without exists; a timeout or a lost connection is not an answer.
// In each case the caller's function is called.
void OnUIntReply(DBusPendingCall* pending, void* data)
{
    UIntReading reading;
    // Stealing hands the reply over to us, hence the unref below.
    DBusMessage* reply = dbus_pending_call_steal_reply(pending);
    if (reply) {
        const int type = dbus_message_get_type(reply);
        const char* error = dbus_message_get_error_name(reply);
        // A call that timed out, whose peer went before answering, or whose
        // connection closed, tells nothing of the object.
        reading.answered = type == DBUS_MESSAGE_TYPE_METHOD_RETURN;
        if (error)
            reading.answered = std::strcmp(error, DBUS_ERROR_NO_REPLY) != 0 &&
                               std::strcmp(error, DBUS_ERROR_TIMEOUT) != 0 &&
                               std::strcmp(error, DBUS_ERROR_TIMED_OUT) != 0 &&
                               std::strcmp(error, DBUS_ERROR_DISCONNECTED) != 0;
        DBusMessageIter args, variant;
        // Get wraps the property in a variant, so the value is one level down and its type has to
        // be checked there.
        if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN && dbus_message_iter_init(reply, &args) &&
            dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_VARIANT) {
            dbus_message_iter_recurse(&args, &variant);
            if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_UINT32) {
                dbus_uint32_t value = 0;
                dbus_message_iter_get_basic(&variant, &value);
                reading.exists = true;
                reading.value = value;
            }
        }
        dbus_message_unref(reply);
    }
    (*static_cast<ReadingDone*>(data))(reading);
}

// libdbus calls this when it lets go of the pending call, so the function is freed even if no
// reply was ever handled.
void FreeReadingDone(void* data)
{
    delete static_cast<ReadingDone*>(data);
}

} // namespace

// Does not block. False means that nothing is under way and done will not be called; after true it
// is called from a later dispatch. The timeout is in milliseconds.
bool ReadUIntProperty(DBusConnection* connection, const char* destination, const char* path,
                      const char* interface, const char* name, int timeout, std::function<void(const UIntReading&)> done)
{
    if (!connection)
        return false;
    DBusMessage* call =
        dbus_message_new_method_call(destination, path, DBUS_INTERFACE_PROPERTIES, "Get");
    if (!call)
        return false;
    dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusPendingCall* pending = nullptr;
    // On a closed connection libdbus reports success but gives no pending call, so both are
    // checked.
    const bool sent = dbus_connection_send_with_reply(connection, call, &pending, timeout) && pending;
    dbus_message_unref(call);
    if (!sent)
        return false;
    // The reply cannot be read before this: only this thread dispatches.
    dbus_pending_call_set_notify(pending, &OnUIntReply, new ReadingDone(std::move(done)), &FreeReadingDone);
    // The connection keeps its own reference until the reply or the timeout, so giving up ours
    // does not cancel the call.
    dbus_pending_call_unref(pending);
    return true;
}

} // namespace LinuxNMWifi
