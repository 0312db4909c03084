// The wrapper's view of NetworkManager's devices and access points: the
// wireless devices, their interface names, and one Wifi::Network per
// access point. Queued forms for the library's threads, Do... forms on the
// worker; every call is a synchronous method call on a proxy made and
// released within the operation.
#include "wifi/LinuxNMWifi/DBusApiWrapper.h"

#include "wifi/LinuxNMWifi/AccessPointReading.h"
#include "wifi/LinuxNMWifi/BuildVersion.h"
#include "wifi/LinuxNMWifi/DBusGlibHelpers.h"
#include "wifi/LinuxNMWifi/DBusOperation.h"
#include "wifi/LinuxNMWifi/LibraryReference.h"
#include "wifi/LinuxNMWifi/LinuxNMExtendedData.h"
#include "wifi/LinuxNMWifi/NetworkAdapter.h"
#include "wifi/LinuxNMWifi/SettingsHash.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

namespace LinuxNMWifi {

namespace {

// Reads the string property `name` of `interface` at `path` through the
// properties interface; empty when there is none.
TString<char> GetStringProperty(DBusApiWrapper& wrapper, DBusGConnection* connection, const TString<char>& path,
                                const char* interface, const char* name, const char* function)
{
    DBusGProxy* proxy = wrapper.CreateProxy(connection, DBusApiWrapper::c_szDbusNetworkManagerDest, path.c_str(),
                                            DBusApiWrapper::c_szDbusPropertiesInterface);
    if (!proxy)
        return TString<char>();
    GError* error = nullptr;
    GValue value = G_VALUE_INIT;
    TString<char> text;
    if (dbus_g_proxy_call(proxy, DBusApiWrapper::c_szDbusGetMethod, &error, G_TYPE_STRING, interface, G_TYPE_STRING,
                          name, G_TYPE_INVALID, G_TYPE_VALUE, &value, G_TYPE_INVALID)) {
        if (G_VALUE_HOLDS_STRING(&value) && g_value_get_string(&value))
            text = g_value_get_string(&value);
        g_value_unset(&value);
    }
    LogError(function, error);
    wrapper.DeleteProxy(proxy);
    return text;
}

// HAL's "net.interface" of the object at `halPath`; false when HAL does
// not answer.
bool GetHalInterface(DBusApiWrapper& wrapper, DBusGConnection* connection, const TString<char>& halPath,
                     TString<char>& name)
{
    DBusGProxy* proxy = wrapper.CreateProxy(connection, DBusApiWrapper::c_szDbusHalDest, halPath.c_str(),
                                            DBusApiWrapper::c_szDbusHalDeviceInterface);
    if (!proxy)
        return false;
    GError* error = nullptr;
    char* text = nullptr;
    const bool ok = dbus_g_proxy_call(proxy, DBusApiWrapper::c_szDbusHalDeviceGetStringPropertyMethod, &error,
                                      G_TYPE_STRING, DBusApiWrapper::c_szHalIfaceProperty, G_TYPE_INVALID,
                                      G_TYPE_STRING, &text, G_TYPE_INVALID);
    if (ok && text)
        name = text;
    g_free(text);
    LogError("DoGetIfaceNameForInterface", error);
    wrapper.DeleteProxy(proxy);
    return ok && text;
}

} // namespace

bool DBusApiWrapper::GetInterfaces(std::vector<TString<char>>& out, const Deadline& deadline)
{
    out.clear();
    Toolkit::smart_ptr<DBusGetInterfacesOperation> job(new DBusGetInterfacesOperation);
    if (!DoOperation(DBusOperationPtr(job), deadline))
        return false;
    out = job->m_result;
    return true;
}

bool DBusApiWrapper::ScanNetworks(const TString<char>& devicePath, bool refresh, const Deadline& deadline)
{
    return DoOperation(DBusOperationPtr(new DBusScanNetworksOperation(devicePath, refresh)), deadline);
}

bool DBusApiWrapper::EnumerateNetworks(const TString<char>& devicePath, std::vector<Wifi::NetworkPtr>& out,
                                       const Deadline& deadline)
{
    Toolkit::smart_ptr<DBusEnumerateNetworksOperation> job(new DBusEnumerateNetworksOperation(devicePath, deadline));
    if (!DoOperation(DBusOperationPtr(job), deadline))
        return false;
    out.insert(out.end(), job->m_result.begin(), job->m_result.end());
    return true;
}

TString<wchar_t> DBusApiWrapper::GetIfaceNameForInterface(const TString<char>& devicePath, const Deadline& deadline)
{
    Toolkit::smart_ptr<DbusGetIfaceNameForInterfaceOperation> job(new DbusGetIfaceNameForInterfaceOperation(devicePath));
    if (!DoOperation(DBusOperationPtr(job), deadline))
        return TString<wchar_t>();
    return job->m_result;
}

void DBusApiWrapper::DoGetInterfaces(std::vector<TString<char>>& out)
{
    out.clear();
    DBusGProxy* proxy = NetworkManagerProxy();
    if (!proxy) {
        KX_LOG_WARNING("no proxy");
        return;
    }
    GError* error = nullptr;
    GPtrArray* devices = nullptr;
    if (!dbus_g_proxy_call(proxy, "GetDevices", &error, G_TYPE_INVALID, ObjectPathArrayType(), &devices,
                           G_TYPE_INVALID)) {
        KX_LOG_WARNING("proxy error");
    } else if (devices) {
        for (guint i = 0; i < devices->len; ++i) {
            const TString<char> path(static_cast<const char*>(g_ptr_array_index(devices, i)));
            if (GetInterfaceType(path) == c_uWirelessDeviceType)
                out.push_back(path);
        }
        g_boxed_free(ObjectPathArrayType(), devices);
    }
    LogError("DoGetInterfaces", error);
    DeleteProxy(proxy);
}

unsigned int DBusApiWrapper::GetInterfaceType(const TString<char>& devicePath)
{
    DBusGProxy* proxy =
        CreateProxy(m_pConnection, c_szDbusNetworkManagerDest, devicePath.c_str(), c_szDbusPropertiesInterface);
    if (!proxy)
        return 0;
    GError* error = nullptr;
    GValue value = G_VALUE_INIT;
    unsigned int type = 0;
    if (dbus_g_proxy_call(proxy, c_szDbusGetMethod, &error, G_TYPE_STRING, c_szDbusNetworkManagerDeviceInterface,
                          G_TYPE_STRING, "DeviceType", G_TYPE_INVALID, G_TYPE_VALUE, &value, G_TYPE_INVALID)) {
        if (G_VALUE_HOLDS_UINT(&value))
            type = g_value_get_uint(&value);
        g_value_unset(&value);
    }
    LogError("GetInterfaceType", error);
    DeleteProxy(proxy);
    return type;
}

void DBusApiWrapper::GetAccessPointsObjects(const TString<char>& devicePath, std::vector<TString<char>>& out)
{
    out.clear();
    DBusGProxy* proxy = CreateProxy(m_pConnection, c_szDbusNetworkManagerDest, devicePath.c_str(),
                                    c_szDbusNetworkManagerDeviceWifiInterface);
    if (!proxy)
        return;
    GError* error = nullptr;
    GPtrArray* paths = nullptr;
    if (dbus_g_proxy_call(proxy, "GetAccessPoints", &error, G_TYPE_INVALID, ObjectPathArrayType(), &paths,
                          G_TYPE_INVALID) &&
        paths) {
        for (guint i = 0; i < paths->len; ++i)
            out.push_back(static_cast<const char*>(g_ptr_array_index(paths, i)));
        g_boxed_free(ObjectPathArrayType(), paths);
    }
    LogError("GetAccessPointsObjects", error);
    DeleteProxy(proxy);
}

TString<wchar_t> DBusApiWrapper::DoGetIfaceNameForInterface(const TString<char>& devicePath)
{
    TString<char> name;
    if (c_bInterfaceFromHal) {
        // NetworkManager 0.7 names HAL's object in the device's "Udi"; HAL's
        // paths are not NetworkManager's. The device's own path is asked
        // when it names none, or HAL does not know it.
        const TString<char> udi = GetStringProperty(*this, m_pConnection, devicePath,
                                                    c_szDbusNetworkManagerDeviceInterface,
                                                    c_szDbusNetworkManagerDeviceUdiProperty, "DoGetIfaceNameForInterface");
        if (udi.empty() || !GetHalInterface(*this, m_pConnection, udi, name))
            GetHalInterface(*this, m_pConnection, devicePath, name);
    } else {
        name = GetStringProperty(*this, m_pConnection, devicePath, c_szDbusNetworkManagerDeviceInterface,
                                 c_szDbusNetworkManagerDeviceInterfaceProperty, "DoGetIfaceNameForInterface");
    }
    return Toolkit::UTF8::ToUNICODE(name);
}

Wifi::NetworkPtr DBusApiWrapper::BuildNetworkFromAccessPoint(const TString<char>& accessPointPath,
                                                             Wifi::NetworkAdapterPtr adapter)
{
    DBusGProxy* proxy =
        CreateProxy(m_pConnection, c_szDbusNetworkManagerDest, accessPointPath.c_str(), c_szDbusPropertiesInterface);
    if (!proxy)
        return Wifi::NetworkPtr();
    GError* error = nullptr;
    GHashTable* properties = nullptr;
    Wifi::NetworkPtr network;
    if (dbus_g_proxy_call(proxy, c_szDbusGetAllMethod, &error, G_TYPE_STRING,
                          c_szDbusNetworkManagerAccessPointInterface, G_TYPE_INVALID, PropertiesMapType(), &properties,
                          G_TYPE_INVALID)) {
        AccessPointProperties ap;
        ap.hasSsid = MapBytes(properties, "Ssid", ap.ssid);
        ap.hasHwAddress = MapText(properties, "HwAddress", ap.hwAddress);
        MapUInt(properties, "Mode", ap.mode);
        MapUInt(properties, "Strength", ap.strength);
        MapUInt(properties, "Flags", ap.flags);
        MapUInt(properties, "WpaFlags", ap.wpaFlags);
        MapUInt(properties, "RsnFlags", ap.rsnFlags);
        MapUInt(properties, "Frequency", ap.frequency);
        NetworkDescription description;
        if (DescribeAccessPoint(ap, description)) {
            network = Wifi::NetworkPtr(new Wifi::Network(description.ssid, description.bssid, description.mode,
                                                         description.type, adapter, description.secured,
                                                         description.authentication, description.encryption,
                                                         description.linkQuality, false));
            network->SetExtendedData(KeepLoaded(Wifi::ExtendedNetworkDataPtr(new LinuxNMExtendedData(accessPointPath))));
        } else {
            KX_LOG_INFO("Access point left out : " << accessPointPath);
        }
    }
    if (properties)
        g_hash_table_destroy(properties);
    LogError("BuildNetworkFromAccessPoint", error);
    DeleteProxy(proxy);
    return network;
}

void DBusApiWrapper::DoEnumerateNetworks(const TString<char>& devicePath, std::vector<Wifi::NetworkPtr>& out,
                                         const Deadline& deadline)
{
    if (GetInterfaceType(devicePath) != c_uWirelessDeviceType)
        return;
    std::vector<TString<char>> paths;
    GetAccessPointsObjects(devicePath, paths);
    const TString<char> name = Toolkit::UTF8::ToUTF8(DoGetIfaceNameForInterface(devicePath));
    Wifi::NetworkAdapterPtr adapter = KeepLoaded(Wifi::NetworkAdapterPtr(new NetworkAdapter(devicePath, name)));
    for (const TString<char>& path : paths) {
        // Nobody waits for the rest (each read may take a call's whole
        // limit when NetworkManager stopped answering).
        if (deadline.Passed() || StopRequested())
            return;
        if (Wifi::NetworkPtr network = BuildNetworkFromAccessPoint(path, adapter))
            out.push_back(network);
    }
}

void DBusApiWrapper::DoScanNetworks(const TString<char>&, bool)
{
    // NetworkManager scans on its own; its current list is what is read.
}

} // namespace LinuxNMWifi
