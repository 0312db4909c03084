#include "voravezivazo/NetworkMonitor.h"

namespace VoravEzivazo {

NetworkMonitor::NetworkMonitor() : m_dispatchMutex(false), m_networksMutex(false) {}

NetworkMonitor::~NetworkMonitor() {}

void NetworkMonitor::Refresh() {}

void NetworkMonitor::UpdateNetwork(Network& network, const TString<wchar_t>& name, NetworkType type,
                                   unsigned int linkQuality, bool roaming, bool hidden)
{
    network.SetName(name);
    network.SetLinkQuality(linkQuality);
    network.SetRoaming(roaming);
    network.SetHidden(hidden);
    if (type != 0)
        network.SetType(type);
    ForEachListener([&](ListenerPtr& l) { l->OnNetworkUpdated(network); });
}

void NetworkMonitor::SendNetworkFound(Network& network)
{
    ForEachListener([&](ListenerPtr& l) { l->OnNetworkFound(network); });
}

void NetworkMonitor::SendNetworkLost(Network& network)
{
    ForEachListener([&](ListenerPtr& l) { l->OnNetworkLost(network); });
}

NetworkPtr NetworkMonitor::GetNetwork(const TString<wchar_t>& key) const
{
    Toolkit::MutexLocker lock(m_networksMutex);
    NetworkMap::const_iterator it = m_networks.find(key);
    return it == m_networks.end() ? NetworkPtr() : it->second;
}

void NetworkMonitor::GetNetworks(NetworkList& networks) const
{
    Toolkit::MutexLocker lock(m_networksMutex);
    for (const auto& entry : m_networks)
        networks.push_back(entry.second);
}

void NetworkMonitor::ForgetNetwork(const TString<wchar_t>& key)
{
    NetworkPtr lost;
    {
        Toolkit::MutexLocker dispatch(m_dispatchMutex);
        Toolkit::MutexLocker lock(m_networksMutex);
        NetworkMap::iterator it = m_networks.find(key);
        if (it == m_networks.end())
            return;
        lost = it->second;
        m_networks.erase(it);
    }
    SendNetworkLost(*lost);
}

void NetworkMonitor::DoLastDispatching()
{
    NetworkList known;
    GetNetworks(known);
    Toolkit::MutexLocker lock(m_dispatchMutex);
    for (const NetworkPtr& network : known)
        SendNetworkLost(*network);
}

} // namespace VoravEzivazo
