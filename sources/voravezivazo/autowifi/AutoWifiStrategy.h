// AutoWifiStrategy: the strategy of the network choice. A user connect
// without a choice tries the modems (best technology, then signal first);
// automatic connection tries the Wi-Fi networks that have a saved profile
// and are not hidden, the one the user chose most recently first; the user
// may force only Wi-Fi networks; automatic connection goes off at start,
// after a drop, when a dropped network stays, and when the user disconnects
// a Wi-Fi network.
//
// A network the user connects by choice gets a forced priority: the time of
// the choice as the number YYMMDDhhmm, kept in memory and in the settings
// file (key "awpk" of the hive named by the network's name). The value
// stops fitting in 32 bits in 2043; stored files rely on its form.
//
// Threads: the build and allow operations on the manager's callers under
// the manager's strategy lock; the profile store's events on the thread
// that changed the store. m_mutex guards the map; the manager is asked to
// rebuild only with it released.
#pragma once

#include "voravezivazo/VoravEzivazoStrategy.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/data/DateTime.h"
#include "wifi/ConnectionProfilesManager.h"

#include <map>

namespace VoravEzivazo {

class AutoWifiStrategy : public VoravEzivazoStrategy, public Wifi::ConnectionProfilesManagerEvent
{
public:
    struct NetworkData
    {
        bool m_hasProfile;
        unsigned int m_forcedPriority;
    };

    // Listens to the profile store from here on and reads every profile's
    // forced priority.
    AutoWifiStrategy();
    virtual ~AutoWifiStrategy();

    void BuildNetworkList(const NetworkList& all, NetworkList& first, NetworkList& second) const override;
    void BuildAutoNetworkList(const NetworkList& all, NetworkList& first, NetworkList& second) const override;
    bool AllowForcedNetwork(const Network& network) override;
    bool EnableAutoConnectionOnEvent(const Network& network, AutoConnectionEvent event) override;

    void OnProfileCreated(const Wifi::ConnectionProfile& profile) override;
    void OnProfileDeleted(const TString<wchar_t>& ssid) override;
    using Wifi::ConnectionProfilesManagerEvent::OnProfileDeleted;

    void RegisterForcedNetwork(const TString<wchar_t>& name);
    // The stored priority; 0 when none is stored or the file cannot be read.
    unsigned int GetForcedNetworkPriority(const TString<wchar_t>& name);
    // The priority in memory; 0 for a name never seen.
    unsigned int GetForcedNetworkPriorityFast(const TString<wchar_t>& name) const;

    // The priority of a choice made at `when`.
    static unsigned int PriorityOf(const Toolkit::DateTime& when);

    // Sorts a first list: forced priority, then type, then link quality,
    // each the larger first. The priorities are read once, under one lock,
    // and every network's values once, so the order is consistent while
    // the networks change.
    void SortNetworks(NetworkList& networks) const;

    static const TString<char> c_strForcedPriorityKey;

private:
    TString<char> m_forcedPriorityKey;
    Toolkit::smart_ptr<Wifi::ConnectionProfilesManagerEventSink, Toolkit::smart_ptr_policy> m_profilesSink;
    mutable Toolkit::Mutex m_mutex;
    std::map<TString<wchar_t>, NetworkData> m_networks;
};

} // namespace VoravEzivazo
