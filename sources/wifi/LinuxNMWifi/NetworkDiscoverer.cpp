#include "wifi/LinuxNMWifi/NetworkDiscoverer.h"

#include "wifi/LinuxNMWifi/DBusApiWrapper.h"
#include "wifi/LinuxNMWifi/LibraryReference.h"
#include "wifi/LinuxNMWifi/NetworkAdapter.h"

#include "wifi/Delays.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

namespace LinuxNMWifi {

bool NetworkDiscoverer::Begin(bool refresh)
{
    m_deadline = Deadline(Wifi::Delays::Get().discoveryPassWait);
    DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance();
    m_interfaces.clear();
    if (wrapper && !wrapper->GetInterfaces(m_interfaces, m_deadline))
        return GiveUp();
    if (m_interfaces.empty())
        return false;
    m_networks.clear();
    for (const TString<char>& device : m_interfaces)
        if (!wrapper->ScanNetworks(device, refresh, m_deadline) ||
            !wrapper->EnumerateNetworks(device, m_networks, m_deadline) || m_deadline.Passed())
            return GiveUp();
    m_next = 0;
    return true;
}

bool NetworkDiscoverer::GiveUp()
{
    KX_LOG_ERROR("Wi-Fi pass given up after " << m_deadline.Length() << " ms : NetworkManager does not answer");
    m_interfaces.clear();
    m_networks.clear();
    m_next = 0;
    return false;
}

Wifi::NetworkPtr NetworkDiscoverer::FindNext()
{
    if (m_next >= m_networks.size())
        return Wifi::NetworkPtr();
    return m_networks[m_next++];
}

Wifi::NetworkAdapterPtr NetworkDiscoverer::GetFirstAdapter()
{
    DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance();
    if (!wrapper || m_interfaces.empty())
        return Wifi::NetworkAdapterPtr();
    if (m_deadline.Passed())
        return Wifi::NetworkAdapterPtr();
    const TString<char> name =
        Toolkit::UTF8::ToUTF8(wrapper->GetIfaceNameForInterface(m_interfaces.front(), m_deadline));
    return KeepLoaded(Wifi::NetworkAdapterPtr(new NetworkAdapter(m_interfaces.front(), name)));
}

} // namespace LinuxNMWifi
