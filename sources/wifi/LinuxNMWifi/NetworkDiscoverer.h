// NetworkDiscoverer: one enumeration pass over NetworkManager's wireless
// devices and their access points, for the library's discovery thread (its
// only user). Each request goes to the D-Bus worker and waits for it.
#pragma once

#include "wifi/Discoverer.h"
#include "wifi/Network.h"

#include "toolkit/core/TString.h"

#include <vector>

namespace LinuxNMWifi {

class NetworkDiscoverer : public Wifi::Discoverer
{
public:
    NetworkDiscoverer() : m_next(0) {}
    ~NetworkDiscoverer() override {}

    // False, with the previous pass's networks kept, when there is no
    // wireless device (or no worker).
    bool Begin(bool refresh) override;
    Wifi::NetworkPtr FindNext() override;
    // The adapter of the pass's first device; empty when there was none.
    Wifi::NetworkAdapterPtr GetFirstAdapter() override;
    bool End() override { return true; }

private:
    std::vector<TString<char>> m_interfaces;
    std::vector<Wifi::NetworkPtr> m_networks;
    size_t m_next;
};

} // namespace LinuxNMWifi
