#include "wifi/LinuxNMWifi/DBusOperation.h"

#include "wifi/LinuxNMWifi/DBusApiWrapper.h"

namespace LinuxNMWifi {

// Each body reaches the wrapper through the singleton: a job runs only on
// the worker of the instance that queued it, which Release stops before the
// singleton goes.

void DBusGetInterfacesOperation::DoOperation()
{
    if (DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance())
        wrapper->DoGetInterfaces(m_result);
}

void DBusScanNetworksOperation::DoOperation()
{
    if (DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance())
        wrapper->DoScanNetworks(m_devicePath, m_bRefresh);
}

void DBusEnumerateNetworksOperation::DoOperation()
{
    if (DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance())
        wrapper->DoEnumerateNetworks(m_devicePath, m_result, m_deadline);
}

void DbusGetIfaceNameForInterfaceOperation::DoOperation()
{
    if (DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance())
        m_result = wrapper->DoGetIfaceNameForInterface(m_devicePath);
}

void DBusRegisterSystemSettingOperation::DoOperation()
{
    if (DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance())
        m_bResult = wrapper->DoRegisterSystemSetting(m_network, m_pProfile);
}

void DBusUnregisterSystemSettingOperation::DoOperation()
{
    if (DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance())
        wrapper->DoUnregisterSystemSetting(m_path);
}

void DBusConnectOperation::DoOperation()
{
    if (DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance())
        m_bResult = wrapper->DoConnect(m_network, m_settingPath);
}

void DBusDisconnectOperation::DoOperation()
{
    if (DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance())
        m_bResult = wrapper->DoDisconnect(m_path);
}

void DBusDisconnectNetworkOperation::DoOperation()
{
    if (DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance())
        m_bResult = wrapper->DoDisconnect(m_network);
}

} // namespace LinuxNMWifi
