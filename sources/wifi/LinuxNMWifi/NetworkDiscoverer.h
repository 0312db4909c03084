// NetworkDiscoverer: one enumeration pass over NetworkManager's wireless
// devices and their access points, for the library's discovery thread (its
// only user). Each request goes to the D-Bus worker and waits for it; a
// pass has one deadline for all of them (Wifi::Delays::discoveryPassWait):
// a NetworkManager that stopped answering would hold each request up to a
// call's own limit.
#pragma once

#include "wifi/LinuxNMWifi/Deadline.h"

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
    // wireless device (or no worker); false with none kept when the pass's
    // deadline came first (logged).
    bool Begin(bool refresh) override;
    Wifi::NetworkPtr FindNext() override;
    // The adapter of the pass's first device; empty when there was none
    // (or the pass's deadline has passed).
    Wifi::NetworkAdapterPtr GetFirstAdapter() override;
    bool End() override { return true; }

private:
    bool GiveUp();

    Deadline m_deadline;
    std::vector<TString<char>> m_interfaces;
    std::vector<Wifi::NetworkPtr> m_networks;
    size_t m_next;
};

} // namespace LinuxNMWifi
