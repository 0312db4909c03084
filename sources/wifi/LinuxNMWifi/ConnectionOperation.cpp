/*
 * Runs one Wi-Fi connection from request to teardown, with two threads sharing its state. The
 * job's thread opens the counters, registers the forwarder, asks for activation, polls until the
 * status leaves Init, watches the link and disconnects. Meanwhile the D-Bus worker brings
 * NetworkManager's reports to the two callbacks, which drop those that belong to other connections
 * and write the status that the job's loops poll. The active connection path in the network's
 * extended data, m_monitoringEvent and m_bEnded decide which reports count. The forwarder must
 * stay registered until Disconnect returns, since its wait depends on these reports.
 */
#include "wifi/LinuxNMWifi/ConnectionOperation.h"

#include "wifi/LinuxNMWifi/LibraryReference.h"
#include "wifi/LinuxNMWifi/LinuxNMExtendedData.h"
#include "wifi/LinuxNMWifi/NetworkAdapter.h"

#include "wifi/Delays.h"

#include "comcore/NdisTransport.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"
#include "toolkit/core/UTF8.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace LinuxNMWifi {

namespace {

const char* const c_szLinkLocalPrefix = "169.254";

} // namespace

ConnectionOperation::ConnectionOperation(Wifi::Network& network, Wifi::ConnectionProfilePtr profile)
    : Wifi::ConnectionOperation(network, profile),
      m_pForwarder(new DBusApiEventForwarder(*static_cast<DBusApiEvent*>(this))),
      m_monitoringEvent(false, false),
      m_bEnded(false)
{
    // Both callbacks compare against the active connection path kept in this data. Without it they
    // would discard every report and the job would never see progress.
    if (!ExtendedData())
        network.SetExtendedData(KeepLoaded(Wifi::ExtendedNetworkDataPtr(new LinuxNMExtendedData("/"))));
}

ConnectionOperation::~ConnectionOperation() {}

Toolkit::smart_ptr<LinuxNMExtendedData, Toolkit::smart_ptr_policy> ConnectionOperation::ExtendedData() const
{
    return GetNetwork().GetExtendedData().DynamicCast<LinuxNMExtendedData>();
}

// Empty when the network has no adapter or its first one is not this plug-in's NetworkAdapter;
// DoOperation then ends with ErrorInit.
TString<char> ConnectionOperation::DevicePath() const
{
    Wifi::NetworkAdapterPtr adapter = GetNetwork().GetFirstAdapter();
    const NetworkAdapter* ours = adapter ? dynamic_cast<const NetworkAdapter*>(adapter.get()) : nullptr;
    return ours ? ours->GetDevicePath() : TString<char>();
}

void ConnectionOperation::DoOperation()
{
    // A true result from UpdateStatus is a request to stop. Nothing has been opened or registered
    // yet, so the job can end without any teardown.
    if (UpdateStatus(Wifi::Init)) {
        UpdateStatus(Wifi::Disconnected);
        return;
    }
    // The worker of this job's time, kept until the job's end.
    DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance();
    // The order of the tests matters: OpenCounters dereferences the wrapper and looks up the
    // interface by the device path, so both must be there first.
    if (!wrapper || DevicePath().empty() || !OpenCounters(*wrapper)) {
        UpdateStatus(Wifi::ErrorInit);
        KX_LOG_INFO("Wifi - End Operation");
        return;
    }
    m_monitoringEvent.Reset();
    // The network's data may still name the active connection of the job
    // before, whose end may be reported yet: it is not this job's.
    if (auto data = ExtendedData())
        data->SetActiveConnectionPath(TString<char>());
    // Registered before the request so that no early report is missed. Until the active connection
    // path is set, OnConnectionStatusChanged discards whatever arrives.
    wrapper->AddListener(m_pForwarder);
    if (!wrapper->Connect(GetNetwork(), GetProfile())) {
        UpdateStatus(Wifi::ErrorInit);
    } else {
        KX_LOG_INFO("Wifi - Connected");
        Wifi::ConnectionStatus last = WaitForProgress();
        UpdateLimitedConnectivity(false);
        // Still Init: no progress in time, or a stop; straight to the end.
        if (last != Wifi::Init)
            last = Watch();
        Disconnect(*wrapper, last);
    }
    wrapper->RemoveListener(m_pForwarder);
    {
        // GetStats may be running on another thread, so the counters are closed under the same
        // mutex it takes.
        Toolkit::MutexLocker lock(m_countersMutex);
        m_pProtocol->Close();
    }
    KX_LOG_INFO("Wifi - End Operation");
}

bool ConnectionOperation::OpenCounters(DBusApiWrapper& wrapper)
{
    // The name is looked up before the mutex is taken, so GetStats is not held up by the wrapper's
    // call.
    const TString<wchar_t> name = wrapper.GetIfaceNameForInterface(DevicePath());
    Toolkit::MutexLocker lock(m_countersMutex);
    m_pTransport = ComCore::NdisTransport::CreateInstance(name);
    m_pProtocol = new ComCore::NdisProtocol;
    m_pProtocol->lowerChannel = m_pTransport;
    return m_pProtocol->Open();
}

Wifi::ConnectionStatus ConnectionOperation::WaitForProgress()
{
    const unsigned int start = Toolkit::GetTickCount();
    Wifi::ConnectionStatus status = GetStatus();
    while (status == Wifi::Init && !m_bEnded) {
        const Wifi::Delays delays = Wifi::Delays::Get();
        // Giving up leaves the status at Init, because Unchanged sets no new one. DoOperation
        // recognises the timeout by that Init, skips Watch and goes straight to Disconnect.
        if (Toolkit::GetTickCount() - start >= delays.associationWait) {
            UpdateLimitedConnectivity(false);
            UpdateStatus(Wifi::Unchanged);
            break;
        }
        // Listeners may cancel while NetworkManager is silent.
        if (UpdateStatus(Wifi::Unchanged))
            break;
        Toolkit::Thread::Sleep(delays.initPoll);
        status = GetStatus();
    }
    return status;
}

Wifi::ConnectionStatus ConnectionOperation::Watch()
{
    Wifi::ConnectionStatus status = GetStatus();
    // Matches the false that DoOperation reported just before, so listeners hear of limited
    // connectivity only when a test differs from the one before it.
    bool previous = false;
    while (status < Wifi::Disconnected && !m_bEnded) {
        if (UpdateStatus(Wifi::Unchanged))
            break;
        const bool limited = TestLimitedConnectivity();
        if (limited != previous)
            UpdateLimitedConnectivity(limited);
        previous = limited;
        Toolkit::Thread::Sleep(Wifi::Delays::Get().watchPoll);
        status = GetStatus();
    }
    return status;
}

void ConnectionOperation::Disconnect(DBusApiWrapper& wrapper, Wifi::ConnectionStatus last)
{
    // The link may have dropped on its own since the watch last looked (a
    // stop or the job's end leaves the watch with the status it read).
    if (last < Wifi::Disconnected && GetStatus() == Wifi::Disconnected)
        last = Wifi::Disconnected;
    UpdateLimitedConnectivity(false);
    KX_LOG_INFO("Wifi - Start Disconnecting");
    if (last != Wifi::Disconnected)
        UpdateStatus(Wifi::Disconnecting);
    // Called even when the link is already down, because the registered settings still have to be
    // deleted. A failure after a reported Disconnected stays silent, so that the final status is
    // not replaced by an error.
    if (!wrapper.Disconnect(GetNetwork())) {
        if (last != Wifi::Disconnected)
            UpdateStatus(Wifi::ErrorDisconnecting);
        return;
    }
    const unsigned int start = Toolkit::GetTickCount();
    // The callbacks on the D-Bus worker end this wait by setting m_bEnded or the status. If
    // neither happens within disconnectionWait, the job reports ErrorDisconnecting instead of
    // waiting on.
    while (!m_bEnded && GetStatus() < Wifi::Disconnected) {
        const Wifi::Delays delays = Wifi::Delays::Get();
        if (Toolkit::GetTickCount() - start >= delays.disconnectionWait) {
            KX_LOG_ERROR("NetworkManager did not report the disconnection");
            UpdateStatus(Wifi::ErrorDisconnecting);
            return;
        }
        Toolkit::Thread::Sleep(delays.watchPoll);
    }
    // Reported already: the user may have connected the network again since.
    if (!m_bEnded)
        UpdateStatus(Wifi::Disconnected);
}

bool ConnectionOperation::GetStats(unsigned long long& received, unsigned long long& sent)
{
    // Zeroed before the null test, so a call made before OpenCounters returns false with both
    // counts at 0.
    received = sent = 0;
    Toolkit::MutexLocker lock(m_countersMutex);
    return m_pProtocol && m_pProtocol->GetStats(received, sent);
}

bool ConnectionOperation::TestLimitedConnectivity()
{
    DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance();
    if (!wrapper)
        return false;
    const TString<char> name = Toolkit::UTF8::ToUTF8(wrapper->GetIfaceNameForInterface(DevicePath()));
    ifaddrs* list = nullptr;
    // An address list that cannot be read counts as not limited, so a passing failure raises no
    // false report.
    if (getifaddrs(&list) != 0)
        return false;
    const bool limited = LinkLocalOnly(list, name);
    freeifaddrs(list);
    return limited;
}

bool ConnectionOperation::LinkLocalOnly(const ifaddrs* list, const TString<char>& interfaceName)
{
    bool limited = false;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name || interfaceName != entry->ifa_name || !entry->ifa_addr ||
            entry->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const sockaddr_in* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        limited = false;
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) {
            const TString<char> dotted(text);
            // The prefix has no closing dot but cannot match a longer number: an octet ends at
            // 255, so no fourth digit can follow "254".
            limited = dotted.size() > 7 && dotted.compare(0, 7, c_szLinkLocalPrefix) == 0;
        }
    }
    return limited;
}

void ConnectionOperation::OnActiveConnectionStateChanged(const TString<char>& activeConnectionPath,
                                                         ActiveConnectionStatus state)
{
    auto data = ExtendedData();
    if (!data || activeConnectionPath != data->GetActiveConnectionPath())
        return;
    KX_LOG_INFO(GetNetwork().GetSSID() << " - " << static_cast<unsigned int>(state));
    if (m_bEnded)
        return;
    switch (state) {
    case ActiveConnectionUnknown:
        // Set before the status is updated. Disconnect may see the new status at once and must
        // then find m_bEnded true, or it would report Disconnected a second time.
        m_bEnded = true;
        UpdateStatus(Wifi::Disconnected);
        break;
    case ActiveConnectionActivating:
        m_monitoringEvent.Signal();
        break;
    case ActiveConnectionActivated:
        m_monitoringEvent.Signal();
        UpdateStatus(Wifi::Connected);
        break;
    default:
        break;
    }
}

void ConnectionOperation::OnConnectionStatusChanged(const TString<char>& devicePath, Wifi::ConnectionStatus status)
{
    // The device's reports count from the activation request on, not from
    // the active connection's first report: NetworkManager waits for no one
    // and may be far on, or done, before that connection is followed.
    // Until the device has shown progress for this activation, an end it
    // reports is that of what it did before (NetworkManager ends a device's
    // former connection first).
    auto data = ExtendedData();
    const bool requested = data && !data->GetActiveConnectionPath().empty();
    const bool progress = status < Wifi::Disconnected;
    // Example: the path is set and the device first reports the end of its former connection. No
    // progress has been signalled, so that report is dropped. A later progress report signals the
    // event, and the next end is accepted, sets m_bEnded and shuts out all further reports.
    if (devicePath != DevicePath() || !requested || m_bEnded || (!progress && !m_monitoringEvent.IsSignaled())) {
        KX_LOG_INFO(GetNetwork().GetSSID() << " - discard " << static_cast<unsigned int>(status));
        return;
    }
    if (progress) {
        m_monitoringEvent.Signal();
    } else {
        KX_LOG_INFO("Suspending event monitoring");
        m_monitoringEvent.Reset();
        m_bEnded = true;
    }
    KX_LOG_INFO(GetNetwork().GetSSID() << " - update " << static_cast<unsigned int>(status));
    UpdateStatus(status);
}

} // namespace LinuxNMWifi
