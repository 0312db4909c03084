// NetworkManager: the Wi-Fi library's front object. It loads and holds the
// Wi-Fi plug-in, runs the discovery thread with it, keeps one Network per
// SSID from what the discovery reports (a repeated sighting updates the
// stored network), and tells its listeners when a network comes into
// range, changes or goes, and in what state the adapters are. It hands out
// the plug-in's connection jobs, and suspends the discovery while the
// system sleeps or the desktop session is inactive (it hears of both from
// its first Start on, also while stopped, so that the discovery's count of
// suspensions holds across a Stop and a Start).
//
// Threads: Start and Stop on the user interface's thread, under the start
// lock (Stop waits for the discovery thread while holding it, within the
// discovery's stop wait). The
// discovery's reports arrive on the discovery thread, the power and session
// events on the system notification thread. The map lock guards the map,
// the adapter state and the plug-in pointer and is released before
// listeners are called, so they may read the networks. Lock order: the
// start lock, the discovery's lock, then the map lock or the listener
// list's lock.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/ConnectionOperation.h"
#include "wifi/ConnectionProfile.h"
#include "wifi/Network.h"
#include "wifi/NetworkAdapter.h"
#include "wifi/WifiEvents.h"
#include "wifi/WifiPlugin.h"

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/system/SystemNotificationManagerEvent.h"

#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace Wifi {

class KX_EXPORT NetworkManager : public DiscoveryEvent,
                       public Toolkit::EventNotifier<WifiEvent>,
                       public Toolkit::SystemNotificationManagerEvent
{
public:
    NetworkManager();
    // Frees the members only: its user calls Stop before.
    virtual ~NetworkManager();

    // True when the manager runs (also when it already ran); false when no
    // plug-in could be used.
    bool Start();
    // Stops the discovery, drops the networks and releases the plug-in.
    bool Stop();

    // The network of exactly that SSID; empty when none.
    NetworkPtr GetNetwork(const TString<wchar_t>& ssid) const;
    // Every network, in SSID order.
    void GetNetworks(std::vector<NetworkPtr>& networks) const;
    void RescanNetworks();
    // The plug-in's new job for `network`; empty while stopped.
    ConnectionOperationPtr GetConnectionOperation(Network& network, ConnectionProfilePtr profile) const;
    NetworkAdapter::State GetAdapterState() const;

    void OnNetworkFound(NetworkPtr found) override;
    void OnNetworkLost(const TString<wchar_t>& ssid) override;
    void OnAdapterEvent(NetworkAdapter::State state) override;

    void OnEnterSleep() override;
    void OnResume() override;
    void OnUserSessionInactive() override;
    void OnUserSessionActive() override;

    static Toolkit::smart_ptr<NetworkManager, Toolkit::smart_ptr_policy>* s_pInstance;

private:
    // The first loaded plug-in whose Initialize succeeds; the others and the
    // loader are gone when it returns.
    WifiPluginPtr LoadPlugin();
    // Listens to the discovery and to power and session events, or stops
    // listening to the discovery.
    void Link(bool link);
    // Stops listening to both.
    void Unlink();
    // Every network still listed reported lost: they hold objects of the
    // plug-in's library.
    void DropNetworks();

    // Every network the discovery reported and that still exists, wherever
    // it is held: Stop takes the plug-in's objects out of them before the
    // plug-in's library goes.
    struct Registry
    {
        std::mutex mutex;
        std::set<Network*> networks;
    };
    void Track(NetworkPtr network);
    void DropPluginObjects();

    Toolkit::Mutex m_StartLock;
    mutable Toolkit::Mutex m_MapLock;
    std::map<TString<wchar_t>, NetworkPtr> m_Networks;
    WifiPluginPtr m_pPlugin;
    NetworkAdapter::State m_AdapterState;
    // Registered with the discovery and the notification manager in this
    // object's place.
    DiscoveryEventPtr m_pDiscoveryForwarder;
    Toolkit::smart_ptr<Toolkit::SystemNotificationManagerEvent, Toolkit::smart_ptr_policy> m_pSystemForwarder;
    // Shared with the networks' release actions, which may outlive the
    // manager.
    Toolkit::smart_ptr<Registry, Toolkit::smart_ptr_policy> m_pRegistry;
};

typedef Toolkit::smart_ptr<NetworkManager, Toolkit::smart_ptr_policy> NetworkManagerPtr;

} // namespace Wifi
