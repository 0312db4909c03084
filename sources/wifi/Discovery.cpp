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

Discovery::Discovery()
    : m_Lock(false), m_uSuspendCount(1), m_Wake(true, false), m_Stop(true, false), m_Refresh(true, false),
      m_Drop(false, false), m_ScanComplete(false, true), m_pForwarder(new HostForwarder(this))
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
    if (m_pHostNotifier)
        m_pHostNotifier->RemoveListener(m_pForwarder);
}

bool Discovery::Start(WifiPluginPtr plugin)
{
    if (!plugin)
        return false;
    Toolkit::MutexLocker lock(m_Lock);
    m_Wake.Signal();
    if (IsRunning())
        return true;
    ReleasePluginObjects();
    m_pDiscoverer = plugin->GetDiscoverer();
    m_pHostNotifier = plugin->GetHostNotificationListener();
    if (m_pHostNotifier)
        m_pHostNotifier->AddListener(m_pForwarder);
    // A thread that cannot start gives the plug-in's objects back; a
    // suspended one keeps them for its Resume.
    if (ResumeLocked() == NotStarted)
        ReleasePluginObjects();
    return true;
}

bool Discovery::Stop()
{
    Toolkit::MutexLocker lock(m_Lock);
    if (IsRunning()) {
        Suspend();
        ReportAllLost();
    }
    ReleasePluginObjects();
    m_uSuspendCount = 1;
    return true;
}

void Discovery::ReleasePluginObjects()
{
    if (m_pHostNotifier)
        m_pHostNotifier->RemoveListener(m_pForwarder);
    m_pHostNotifier = HostNotificationListenerPtr();
    m_pDiscoverer = DiscovererPtr();
}

void Discovery::Suspend()
{
    Toolkit::MutexLocker lock(m_Lock);
    if (m_uSuspendCount++ != 0)
        return;
    m_Stop.Signal();
    m_Wake.Signal();
    Wait();
}

bool Discovery::Resume()
{
    Toolkit::MutexLocker lock(m_Lock);
    return ResumeLocked() == Started;
}

Discovery::ResumeResult Discovery::ResumeLocked()
{
    if (m_uSuspendCount > 0 && --m_uSuspendCount > 0)
        return StillSuspended;
    // Nothing to scan with: the plug-in has been let go of.
    if (!m_pDiscoverer)
        return NotStarted;
    m_Stop.Reset();
    if (!Run()) {
        KX_LOG_ERROR("Unable to start the Wi-Fi discovery thread");
        return NotStarted;
    }
    Refresh();
    return Started;
}

unsigned int Discovery::GetSuspendCount() const
{
    Toolkit::MutexLocker lock(m_Lock);
    return m_uSuspendCount;
}

void Discovery::Refresh()
{
    m_Refresh.Signal();
    m_Wake.Signal();
}

void Discovery::OnRefreshNeeded()
{
    m_Drop.Reset();
    m_Wake.Signal();
}

void Discovery::OnNetworksDropRequested()
{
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
    m_ScanComplete.Reset();
}

void Discovery::SendAdapterEvent(NetworkAdapter::State state)
{
    ForEachListener([&](ListenerPtr& l) {
        Toolkit::Guarded("OnAdapterEvent", [&] { l->OnAdapterEvent(state); });
    });
}

void Discovery::WaitForWake(unsigned int& idleTimeouts)
{
    for (;;) {
        if (!m_pDiscoverer->EnableAutoRefresh()) {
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
    unsigned int idleTimeouts = 0;
    for (;;) {
        WaitForWake(idleTimeouts);
        if (m_Stop.Wait(0)) {
            ReportAllLost();
            SendAdapterEvent(NetworkAdapter::Unavailable);
            return 0;
        }
        idleTimeouts = 0;
        if (!m_ScanComplete.IsSignaled())
            continue;
        if (m_Drop.IsSignaled()) {
            ReportAllLost();
            continue;
        }
        try {
            Pass();
        } catch (const std::exception& e) {
            KX_LOG_ERROR("Wi-Fi discovery pass failed : " << e.what());
        } catch (...) {
            KX_LOG_ERROR("Wi-Fi discovery pass failed");
        }
        idleTimeouts = 1;
    }
}

void Discovery::Pass()
{
    for (auto& known : m_Known)
        known.second = true;
    if (m_pDiscoverer->IsManagedByThirdPartyTool()) {
        SendAdapterEvent(NetworkAdapter::ThirdPartyManaged);
    } else if (!m_pDiscoverer->Begin(m_Refresh.Wait(0))) {
        SendAdapterEvent(NetworkAdapter::Unavailable);
    } else {
        SendAdapterEvent(NetworkAdapter::Available);
        if (m_ScanComplete.IsSignaled())
            for (NetworkPtr network = m_pDiscoverer->FindNext(); network; network = m_pDiscoverer->FindNext())
                ReportFound(network);
        NetworkAdapterPtr adapter = m_pDiscoverer->GetFirstAdapter();
        if (adapter)
            AddHiddenProfiles(adapter);
        m_pDiscoverer->End();
    }
    if (m_ScanComplete.IsSignaled())
        ReportUnseenLost();
}

void Discovery::AddHiddenProfiles(NetworkAdapterPtr adapter)
{
    ConnectionProfilesManagerPtr store = Toolkit::Instance<ConnectionProfilesManager>();
    if (!store)
        return;
    ConnectionProfilesManager::ProfileList hidden;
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
