/*
 * Turns the plug-in's enumerations into reports of networks found, networks lost and adapter
 * state. Other threads steer the loop through event objects: they set the one that tells what is
 * wanted, then m_Wake. After each wake DoWork looks at the stop first, then at the scan state,
 * then at a requested drop, and only then runs a pass. m_Known belongs to the loop while a thread
 * runs, and Stop touches it only after that thread has ended.
 */
#include "wifi/Discovery.h"

#include "toolkit/core/Instance.h"
#include "wifi/ConnectionProfilesManager.h"
#include "wifi/Delays.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"

#include <vector>

namespace Wifi {

Toolkit::smart_ptr<Discovery, Toolkit::smart_ptr_policy>* Discovery::s_pInstance = nullptr;

namespace {

// Passes host notifications on to the discovery, which is not itself held
// by a smart pointer of the notifier's kind.
class HostForwarder : public HostNotificationEvent
{
public:
    explicit HostForwarder(HostNotificationEvent* target) : m_pTarget(target) {}
    void OnRefreshNeeded() override { m_pTarget->OnRefreshNeeded(); }
    void OnNetworksDropRequested() override { m_pTarget->OnNetworksDropRequested(); }
    void OnScanComplete() override { m_pTarget->OnScanComplete(); }
    void OnScanFailed() override { m_pTarget->OnScanFailed(); }

private:
    HostNotificationEvent* m_pTarget;
};

} // namespace

// m_Wake, m_Stop and m_Refresh are used up by the wait that sees them; m_Drop, m_ScanComplete and
// m_Ended hold until reset. m_ScanComplete begins set so that passes can run before any scan
// notification, and m_Ended begins set so that the first start has no earlier thread to wait for.
Discovery::Discovery()
    : m_Lock(false), m_uSuspensions(0), m_bStarted(false), m_Wake(true, false), m_Stop(true, false),
      m_Refresh(true, false), m_Drop(false, false), m_ScanComplete(false, true), m_Ended(false, true),
      m_pForwarder(new HostForwarder(this))
{
}

Discovery::~Discovery()
{
    // Stop or Suspend ended the thread before, as a rule; never wait for a
    // loop nobody asked to end.
    if (IsRunning()) {
        m_Stop.Signal();
        m_Wake.Signal();
    }
    Wait();
    // The forwarder keeps a plain pointer to this object, so the notifier must drop it before the
    // object is gone.
    if (m_pHostNotifier)
        m_pHostNotifier->RemoveListener(m_pForwarder);
}

bool Discovery::Start(WifiPluginPtr plugin)
{
    if (!plugin)
        return false;
    Toolkit::MutexLocker lock(m_Lock);
    m_Wake.Signal();
    if (m_bStarted)
        return true;
    m_bStarted = true;
    ReleasePluginObjects();
    m_pDiscoverer = plugin->GetDiscoverer();
    m_pHostNotifier = plugin->GetHostNotificationListener();
    if (m_pHostNotifier)
        m_pHostNotifier->AddListener(m_pForwarder);
    // A sleep or an inactive session may still hold the thread back: its
    // Resume starts it with these objects. A thread that cannot start gives
    // them back.
    if (m_uSuspensions == 0 && !StartThread())
        ReleasePluginObjects();
    // True also while a suspension holds the thread back.
    return true;
}

bool Discovery::Stop()
{
    Toolkit::MutexLocker lock(m_Lock);
    // The suspensions stay counted: a sleep or an inactive session that
    // began before the stop still holds the thread back after the next
    // Start.
    if (m_bStarted) {
        m_bStarted = false;
        // While suspended there is no thread to end. If EndThread gives up, m_Known is still the
        // running loop's and must not be touched here.
        if (m_uSuspensions == 0 && EndThread())
            ReportAllLost();
    }
    ReleasePluginObjects();
    return true;
}

void Discovery::ReleasePluginObjects()
{
    if (m_pHostNotifier)
        m_pHostNotifier->RemoveListener(m_pForwarder);
    m_pHostNotifier = HostNotificationListenerPtr();
    m_pDiscoverer = DiscovererPtr();
}

// Only the first suspension ends the thread; later ones just count. If the thread outlasts the
// wait, StartThread waits for it again at the resume.
void Discovery::Suspend()
{
    Toolkit::MutexLocker lock(m_Lock);
    if (m_uSuspensions++ == 0 && m_bStarted)
        EndThread();
}

bool Discovery::EndThread()
{
    // Stop is set before the wake: the loop tests m_Stop only after waking, so the other order
    // could use up the wake and leave the stop unseen in an endless wait.
    m_Stop.Signal();
    m_Wake.Signal();
    const unsigned int bound = Delays::Get().discoveryStopWait;
    if (!m_Ended.Wait(bound)) {
        KX_LOG_ERROR("The Wi-Fi discovery thread has not ended after " << bound
                                                                       << " ms : it ends once the plug-in lets its pass go");
        return false;
    }
    Wait();
    return true;
}

// After two suspensions the first call brings the count from 2 to 1 and returns false; the second
// reaches 0 and starts the thread. The test for zero comes before the decrement, which keeps the
// unsigned count from wrapping. The count also goes down while stopped.
bool Discovery::Resume()
{
    Toolkit::MutexLocker lock(m_Lock);
    // A resume without its suspension changes nothing.
    if (m_uSuspensions == 0 || --m_uSuspensions > 0 || !m_bStarted)
        return false;
    return StartThread();
}

bool Discovery::StartThread()
{
    // Nothing to scan with: the plug-in has been let go of.
    if (!m_pDiscoverer)
        return false;
    // A thread left to end on its own still owns the stop signal.
    const unsigned int bound = Delays::Get().discoveryStopWait;
    if (!m_Ended.Wait(bound)) {
        KX_LOG_ERROR("The previous Wi-Fi discovery thread has not ended after " << bound << " ms");
        return false;
    }
    Wait();
    m_pPassDiscoverer = m_pDiscoverer;
    // EndThread may have signalled a stop when no thread ran; left set, it would end the new
    // thread at its first wake. m_Ended is reset before Run, since a reset afterwards could wipe
    // out the signal of a thread that ended quickly.
    m_Stop.Reset();
    m_Ended.Reset();
    if (!Run()) {
        m_pPassDiscoverer = DiscovererPtr();
        m_Ended.Signal();
        KX_LOG_ERROR("Unable to start the Wi-Fi discovery thread");
        return false;
    }
    Refresh();
    return true;
}

unsigned int Discovery::GetSuspendCount() const
{
    Toolkit::MutexLocker lock(m_Lock);
    // A stopped discovery counts as suspended once more.
    return m_uSuspensions + (m_bStarted ? 0 : 1);
}

void Discovery::Refresh()
{
    // Set before the wake, so that the pass it causes finds the request. If that wake runs no
    // pass, the request stays set for a later one.
    m_Refresh.Signal();
    m_Wake.Signal();
}

void Discovery::OnRefreshNeeded()
{
    // Lifts an earlier drop request. m_Refresh is left alone, so this alone does not ask for a new
    // scan.
    m_Drop.Reset();
    m_Wake.Signal();
}

void Discovery::OnNetworksDropRequested()
{
    // Stays set until OnRefreshNeeded: until then a wake reports the known networks lost and runs
    // no pass.
    m_Drop.Signal();
    m_Wake.Signal();
}

void Discovery::OnScanComplete()
{
    m_ScanComplete.Signal();
    m_Wake.Signal();
}

void Discovery::OnScanFailed()
{
    // Holds passes back until OnScanComplete. No wake is needed, as there is nothing to do; the
    // known networks stay reported.
    m_ScanComplete.Reset();
}

void Discovery::SendAdapterEvent(NetworkAdapter::State state)
{
    ForEachListener([&](ListenerPtr& l) {
        Toolkit::Guarded("OnAdapterEvent", [&] { l->OnAdapterEvent(state); });
    });
}

// Returns on a wake, or on the time-out that finds the count already at 2. From 0 that takes three
// idle waits, from 1 only two: 45 s and 30 s at 15000 ms each.
void Discovery::WaitForWake(Discoverer& discoverer, unsigned int& idleTimeouts)
{
    for (;;) {
        if (!discoverer.EnableAutoRefresh()) {
            m_Wake.Wait(Toolkit::c_uWaitForever);
            return;
        }
        if (m_Wake.Wait(Delays::Get().discoveryIdleWait) || idleTimeouts >= 2)
            return;
        ++idleTimeouts;
    }
}

int Discovery::DoWork()
{
    // The thread's own reference: Stop may let go of the plug-in's objects
    // while a pass it gave up waiting for still runs.
    DiscovererPtr discoverer = m_pPassDiscoverer;
    unsigned int idleTimeouts = 0;
    for (;;) {
        WaitForWake(*discoverer, idleTimeouts);
        if (m_Stop.Wait(0)) {
            ReportAllLost();
            SendAdapterEvent(NetworkAdapter::Unavailable);
            // Both references go before m_Ended is set: from then on Stop may let the plug-in go,
            // and StartThread may write m_pPassDiscoverer for the next thread.
            m_pPassDiscoverer = DiscovererPtr();
            discoverer = DiscovererPtr();
            m_Ended.Signal();
            return 0;
        }
        idleTimeouts = 0;
        if (!m_ScanComplete.IsSignaled())
            continue;
        if (m_Drop.IsSignaled()) {
            ReportAllLost();
            continue;
        }
        // An exception leaving the loop would skip m_Ended, and later stops and starts would run
        // into their time limit.
        try {
            Pass(*discoverer);
        } catch (const std::exception& e) {
            KX_LOG_ERROR("Wi-Fi discovery pass failed : " << e.what());
        } catch (...) {
            KX_LOG_ERROR("Wi-Fi discovery pass failed");
        }
        idleTimeouts = 1;
    }
}

void Discovery::Pass(Discoverer& discoverer)
{
    // Marks every known SSID unseen; ReportFound clears the mark. With A and B known and B and C
    // found, only A is still marked at the end and is reported lost.
    for (auto& known : m_Known)
        known.second = true;
    if (discoverer.IsManagedByThirdPartyTool()) {
        SendAdapterEvent(NetworkAdapter::ThirdPartyManaged);
    } else if (!discoverer.Begin(m_Refresh.Wait(0))) {
        SendAdapterEvent(NetworkAdapter::Unavailable);
    } else {
        SendAdapterEvent(NetworkAdapter::Available);
        // Asked again after Begin, because a notification may have changed the scan state
        // meanwhile.
        if (m_ScanComplete.IsSignaled())
            for (NetworkPtr network = discoverer.FindNext(); network; network = discoverer.FindNext())
                ReportFound(network);
        NetworkAdapterPtr adapter = discoverer.GetFirstAdapter();
        if (adapter)
            AddHiddenProfiles(adapter);
        discoverer.End();
    }
    // Without a complete scan, an unseen network is no proof that it is gone, so the marks are
    // left for the next pass to set anew.
    if (m_ScanComplete.IsSignaled())
        ReportUnseenLost();
}

void Discovery::AddHiddenProfiles(NetworkAdapterPtr adapter)
{
    ConnectionProfilesManagerPtr store = Toolkit::Instance<ConnectionProfilesManager>();
    if (!store)
        return;
    ConnectionProfilesManager::ProfileList hidden;
    // Reading the store in each pass keeps saved hidden networks marked as seen; one whose profile
    // was deleted goes unseen and is then reported lost.
    store->GetHiddenProfiles(hidden);
    for (const ConnectionProfilePtr& profile : hidden) {
        const bool secured = profile->GetAuthenticationMode() != Open && profile->GetEncryptionMode() != None;
        ReportFound(NetworkPtr(new Network(profile->GetSSID(), MacAddr(), Network::Infrastructure,
                                           Network::Unrecognised, adapter, secured, profile->GetAuthenticationMode(),
                                           profile->GetEncryptionMode(), 0xFFFFFFFFu, true)));
    }
}

void Discovery::ReportFound(NetworkPtr network)
{
    // Adds a new SSID or clears the mark of a known one. Listeners are told in both cases, so they
    // hear of the same network again in later passes.
    m_Known[network->GetSSID()] = false;
    ForEachListener([&](ListenerPtr& l) {
        Toolkit::Guarded("OnNetworkFound", [&] { l->OnNetworkFound(network); });
    });
}

void Discovery::ReportLost(const TString<wchar_t>& ssid)
{
    ForEachListener([&](ListenerPtr& l) {
        Toolkit::Guarded("OnNetworkLost", [&] { l->OnNetworkLost(ssid); });
    });
}

void Discovery::ReportAllLost()
{
    for (const auto& known : m_Known)
        ReportLost(known.first);
    m_Known.clear();
}

void Discovery::ReportUnseenLost()
{
    // Collected first, because erasing from m_Known while looping over it would invalidate the
    // loop's iterator.
    std::vector<TString<wchar_t>> lost;
    for (const auto& known : m_Known)
        if (known.second)
            lost.push_back(known.first);
    for (const TString<wchar_t>& ssid : lost) {
        ReportLost(ssid);
        m_Known.erase(ssid);
    }
}

} // namespace Wifi
