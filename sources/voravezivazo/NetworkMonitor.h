// NetworkMonitor: the base of a monitor plug-in, the source of the networks
// of one technology. It keeps the map of the networks the monitor knows
// (by key) and sends their found, updated and lost events to its listener,
// the VoravEzivazo manager. A subclass fills the map from its source and
// reports every network of its source in DoFirstDispatching.
//
// Threads: the subclass's source (device events, Wi-Fi discovery) and the
// manager's callers. m_dispatchMutex is held while a batch of found or lost
// events goes out, so a batch and an event of the source do not
// interleave; m_networksMutex guards the map. Order: m_dispatchMutex, then
// m_networksMutex. Listeners are called under the listener list's lock.
//
// Owned through a smart pointer; the plug-in library stays loaded while it
// lives.
#pragma once

#include "voravezivazo/Network.h"
#include "voravezivazo/NetworkStatistic.h"
#include "voravezivazo/VoravEzivazoEvents.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <map>

namespace VoravEzivazo {

class KX_EXPORT NetworkMonitor : public Toolkit::EventNotifier<VoravEzivazoEvents>
{
public:
    NetworkMonitor();
    virtual ~NetworkMonitor();

    // Reports every network of the source as found, then follows it.
    virtual void DoFirstDispatching() = 0;
    // Looks for networks again; the base does nothing.
    virtual void Refresh();
    // The statistics provider of the monitor's technology (a new object).
    virtual NetworkStatisticsManagerStubPtr GetStatisticsManagerStub() const = 0;

    // Refreshes the descriptive fields (the type only when not 0) and tells
    // the listeners, also when nothing changed.
    void UpdateNetwork(Network& network, const TString<wchar_t>& name, NetworkType type, unsigned int linkQuality,
                       bool roaming, bool hidden);
    void SendNetworkFound(Network& network);
    void SendNetworkLost(Network& network);
    // A new reference, or empty.
    NetworkPtr GetNetwork(const TString<wchar_t>& key) const;
    // Appends every known network in key order.
    void GetNetworks(NetworkList& networks) const;
    // Reports every known network lost (the map stays).
    void DoLastDispatching();
    // A network the source lost: out of the map and reported lost (after
    // both locks are released); nothing for a key the map does not hold.
    void ForgetNetwork(const TString<wchar_t>& key);

protected:
    typedef std::map<TString<wchar_t>, NetworkPtr> NetworkMap;

    Toolkit::Mutex m_dispatchMutex;
    mutable Toolkit::Mutex m_networksMutex;
    NetworkMap m_networks;
};

typedef Toolkit::smart_ptr<NetworkMonitor, Toolkit::smart_ptr_policy> NetworkMonitorPtr;

} // namespace VoravEzivazo
