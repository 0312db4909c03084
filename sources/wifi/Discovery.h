// Discovery: the Wi-Fi library's scanning thread. It asks the plug-in's
// Discoverer for the visible networks every 30 s or when woken, adds a
// network for every hidden profile the user saved, keeps the SSIDs it has
// reported, and tells its listeners (the network manager) which networks
// appeared, which disappeared and in what state the adapters are. The
// plug-in steers it through its host notifier (refresh, drop every
// network, scan complete, scan failed); the network manager starts, stops,
// suspends and resumes it.
//
// Threads: the loop runs on the discovery thread, which alone calls the
// discoverer and the listeners (under the list's lock). Host notifications
// and Refresh come from any thread and only touch event objects. Start,
// Stop, Suspend and Resume take the discovery's lock (Stop and Suspend wait
// for the thread's end while holding it, at most Delays::discoveryStopWait;
// the loop never takes it). Listeners must not call Start, Stop, Suspend or
// Resume.
//
// Suspensions (a sleep, an inactive session) are counted apart from
// Start and Stop: the thread runs while started with none left, and what
// began before a Stop still holds it back after the next Start.
//
// Ownership: the discoverer and the host notifier come from the plug-in's
// library; Stop lets go of them (also while suspended) so the plug-in can
// be dropped, and the loop never runs without a discoverer. The thread
// holds its own reference to the discoverer: a thread that Stop stopped
// waiting for ends once the plug-in, released, lets its pass go.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/Discoverer.h"
#include "wifi/HostNotificationListener.h"
#include "wifi/Network.h"
#include "wifi/WifiEvents.h"
#include "wifi/WifiPlugin.h"

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/Thread.h"

#include <map>

namespace Wifi {

class KX_EXPORT Discovery : public Toolkit::Thread,
                  public Toolkit::EventNotifier<DiscoveryEvent>,
                  public HostNotificationEvent
{
public:
    Discovery();
    virtual ~Discovery();

    // Takes the plug-in's discoverer and notifier and runs the thread
    // (unless suspended); only wakes it when it runs. False for an empty
    // plug-in.
    bool Start(WifiPluginPtr plugin);
    // Ends the thread (every known network reported lost), lets go of the
    // plug-in's objects and makes the discovery ready for the next Start;
    // the suspensions stay counted.
    bool Stop();
    // Counts a suspension; the first ends the thread (every known network
    // reported lost) and returns once it has, or at the stop wait (logged).
    void Suspend();
    // Counts a suspension off (none counted: nothing changes); at none left
    // a started discovery runs again with a rescan. True when it started.
    bool Resume();
    // The next pass runs at once, asking the plug-in to scan anew.
    void Refresh();
    void SendAdapterEvent(NetworkAdapter::State state);

    void OnRefreshNeeded() override;
    void OnNetworksDropRequested() override;
    void OnScanComplete() override;
    void OnScanFailed() override;

    // The suspensions, and one more while stopped.
    unsigned int GetSuspendCount() const;

    static Toolkit::smart_ptr<Discovery, Toolkit::smart_ptr_policy>* s_pInstance;

protected:
    int DoWork() override;

private:
    // Runs the thread with the discoverer (after the previous one has
    // ended); false when it does not run.
    bool StartThread();
    // Asks the thread to end and waits for it, at most the stop wait; true
    // when it ended.
    bool EndThread();
    // Step 1 of the loop: the wait for a wake or the idle time-outs.
    void WaitForWake(Discoverer& discoverer, unsigned int& idleTimeouts);
    // One enumeration pass with its reports.
    void Pass(Discoverer& discoverer);
    void AddHiddenProfiles(NetworkAdapterPtr adapter);
    void ReportFound(NetworkPtr network);
    void ReportLost(const TString<wchar_t>& ssid);
    void ReportAllLost();
    void ReportUnseenLost();
    void ReleasePluginObjects();

    mutable Toolkit::Mutex m_Lock;
    // Sleeps and inactive sessions not yet over.
    unsigned int m_uSuspensions;
    // Between Start and Stop.
    bool m_bStarted;
    Toolkit::EventObject m_Wake;
    Toolkit::EventObject m_Stop;
    Toolkit::EventObject m_Refresh;
    Toolkit::EventObject m_Drop;
    Toolkit::EventObject m_ScanComplete;
    // Set while no thread runs (manual reset).
    Toolkit::EventObject m_Ended;
    DiscovererPtr m_pDiscoverer;
    // The running thread's discoverer: set before it starts, let go of by
    // it as it ends.
    DiscovererPtr m_pPassDiscoverer;
    HostNotificationListenerPtr m_pHostNotifier;
    // Registered with the host notifier in this object's place.
    HostNotificationEventPtr m_pForwarder;
    // SSID -> not seen in the pass running.
    std::map<TString<wchar_t>, bool> m_Known;
};

typedef Toolkit::smart_ptr<Discovery, Toolkit::smart_ptr_policy> DiscoveryPtr;

} // namespace Wifi
