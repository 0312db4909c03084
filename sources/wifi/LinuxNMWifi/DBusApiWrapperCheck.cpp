// The start-up check: does the NetworkManager of this system speak the
// version this build was made for? The package database answers when it
// exists. Without it the bus is asked once, on a short-lived connection
// with bounded calls: a NetworkManager that names its "Version" (0.9 and
// later do) must carry this build's prefix; one that names none counts
// when its settings service runs.
#include "wifi/LinuxNMWifi/DBusApiWrapper.h"

#include "wifi/LinuxNMWifi/BuildVersion.h"
#include "wifi/LinuxNMWifi/PackageDatabase.h"

#include "wifi/Delays.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/system/PrivateBus.h"

#include <fstream>

namespace LinuxNMWifi {

namespace {

enum class BusAnswer
{
    NoBus,            // nothing to ask
    Version,          // NetworkManager named its version
    SettingsService,  // no version, but the settings service runs
    Nothing           // neither
};

// NetworkManager's "Version" property; false when it has none (or does not
// answer in time).
bool ReadVersionProperty(DBusConnection* connection, int timeout, TString<char>& version)
{
    DBusMessage* call = dbus_message_new_method_call(DBusApiWrapper::c_szDbusNetworkManagerDest,
                                                     DBusApiWrapper::c_szDbusNetworkManagerObject,
                                                     DBusApiWrapper::c_szDbusPropertiesInterface,
                                                     DBusApiWrapper::c_szDbusGetMethod);
    if (!call)
        return false;
    const char* interface = DBusApiWrapper::c_szDbusNetworkManagerInterface;
    const char* property = "Version";
    dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID);
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, call, timeout, &error);
    dbus_message_unref(call);
    dbus_error_free(&error);
    if (!reply)
        return false;
    bool found = false;
    DBusMessageIter args, variant;
    if (dbus_message_iter_init(reply, &args) && dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_VARIANT) {
        dbus_message_iter_recurse(&args, &variant);
        if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_STRING) {
            const char* text = nullptr;
            dbus_message_iter_get_basic(&variant, &text);
            version = text ? text : "";
            found = true;
        }
    }
    dbus_message_unref(reply);
    return found;
}

bool HasOwner(DBusConnection* connection, const char* name, int timeout)
{
    DBusMessage* call =
        dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "NameHasOwner");
    if (!call)
        return false;
    dbus_message_append_args(call, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, call, timeout, &error);
    dbus_message_unref(call);
    dbus_bool_t has = FALSE;
    if (reply && !dbus_message_get_args(reply, &error, DBUS_TYPE_BOOLEAN, &has, DBUS_TYPE_INVALID))
        has = FALSE;
    dbus_error_free(&error);
    if (reply)
        dbus_message_unref(reply);
    return has;
}

BusAnswer AskBus(TString<char>& version)
{
    DBusConnection* connection = Toolkit::OpenPrivateBus(DBUS_BUS_SYSTEM);
    if (!connection)
        return BusAnswer::NoBus;
    const int timeout = static_cast<int>(Wifi::Delays::Get().versionProbeTimeout);
    BusAnswer answer = BusAnswer::Nothing;
    if (ReadVersionProperty(connection, timeout, version))
        answer = BusAnswer::Version;
    else if (HasOwner(connection, DBusApiWrapper::c_szDbusNetworkManagerSystemSettingsDest, timeout))
        answer = BusAnswer::SettingsService;
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return answer;
}

} // namespace

bool DBusApiWrapper::CheckAPI()
{
    const std::string path = PackageDatabasePath();
    std::ifstream database(path);
    if (database.is_open())
        return FirstNetworkManagerRecordHasVersion(database, c_szBuildVersionPrefix);

    TString<char> version;
    switch (AskBus(version)) {
    case BusAnswer::NoBus:
    case BusAnswer::SettingsService:
        return true;
    case BusAnswer::Version:
        if (version.compare(0, std::char_traits<char>::length(c_szBuildVersionPrefix), c_szBuildVersionPrefix) == 0)
            return true;
        KX_LOG_WARNING("NetworkManager " << version << " is not the version " << TString<char>(c_szBuildVersionPrefix)
                                         << " of this plug-in");
        return false;
    case BusAnswer::Nothing:
        break;
    }
    KX_LOG_WARNING("Neither NetworkManager's version nor its settings service "
                   << TString<char>(c_szDbusNetworkManagerSystemSettingsDest) << " found");
    return false;
}

} // namespace LinuxNMWifi
