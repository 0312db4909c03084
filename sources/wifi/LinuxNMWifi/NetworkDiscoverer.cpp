#include "wifi/LinuxNMWifi/NetworkDiscoverer.h"

#include "wifi/LinuxNMWifi/DBusApiWrapper.h"
#include "wifi/LinuxNMWifi/LibraryReference.h"
#include "wifi/LinuxNMWifi/NetworkAdapter.h"

#include "toolkit/core/UTF8.h"

namespace LinuxNMWifi {

bool NetworkDiscoverer::Begin(bool refresh)
{
    DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance();
    m_interfaces.clear();
    if (wrapper)
        wrapper->GetInterfaces(m_interfaces);
    if (m_interfaces.empty())
        return false;
    m_networks.clear();
    for (const TString<char>& device : m_interfaces) {
        wrapper->ScanNetworks(device, refresh);
        wrapper->EnumerateNetworks(device, m_networks);
    }
    m_next = 0;
    return true;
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
    const TString<char> name = Toolkit::UTF8::ToUTF8(wrapper->GetIfaceNameForInterface(m_interfaces.front()));
    return KeepLoaded(Wifi::NetworkAdapterPtr(new NetworkAdapter(m_interfaces.front(), name)));
}

} // namespace LinuxNMWifi
