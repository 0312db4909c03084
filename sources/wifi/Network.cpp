#include "wifi/Network.h"

#include "toolkit/core/Instance.h"
#include "wifi/ConnectionProfilesManager.h"
#include "wifi/ConnectionStatisticsManager.h"
#include "wifi/Delays.h"
#include "wifi/NetworkManager.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/ThreadPool.h"
#include "toolkit/core/UTF8.h"

#include <chrono>

namespace Wifi {

namespace {

const unsigned int c_uLoginTries = 3;
const unsigned int c_uLogoffTries = 3;
// The deadline of a wait without limit.
const std::chrono::steady_clock::time_point c_WaitWithoutLimit = std::chrono::steady_clock::time_point::max();

// From Disconnecting on, the link is going or gone.
bool IsDown(ConnectionStatus status)
{
    return status >= Disconnecting;
}

bool IsEnded(ConnectionStatus status)
{
    return status >= Disconnected;
}

// The phase a cancelled connection had reached, as its error status.
ConnectionStatus CancelledIn(ConnectionStatus status)
{
    switch (status) {
    case Init: return ErrorInit;
    case Associating: return ErrorAssociating;
    case Associated: return ErrorAssociated;
    case Authenticating: return ErrorAuthenticating;
    case Dissasociating: return ErrorDissasociating;
    default: return Disconnected;
    }
}

} // namespace

Network::Network(const TString<wchar_t>& ssid, const MacAddr& bssid, NetworkMode mode, NetworkType type,
                 NetworkAdapterPtr adapter, bool secured, AuthenticationMode authentication,
                 EncryptionMode encryption, unsigned int linkQuality, bool hidden)
    : m_strSSID(ssid), m_MacAddr(bssid), m_Mode(mode), m_Type(type), m_DataLock(false), m_uLinkQuality(linkQuality),
      m_bSecured(secured), m_Authentication(authentication), m_Encryption(encryption), m_bHidden(hidden),
      m_ConnectLock(false), m_StatusLock(false), m_Status(Disconnected), m_bLimitedConnectivity(false),
      m_bCancelRequested(false), m_bMonitoring(false), m_uStoresPending(0), m_bTelling(false), m_uRecorded(0),
      m_uTold(0), m_uConnection(0), m_uBytesIn(0), m_uBytesOut(0), m_uStatusVersion(0)
{
    if (adapter)
        m_Adapters.insert(adapter);
}

Network::~Network()
{
    Disconnect();
    WaitOperations();
}

#define KX_DATA_GETTER(Type, Name, member)     \
    Type Network::Name() const                 \
    {                                          \
        Toolkit::MutexLocker lock(m_DataLock); \
        return member;                         \
    }

KX_DATA_GETTER(TString<wchar_t>, GetSSID, m_strSSID)
KX_DATA_GETTER(MacAddr, GetMacAddress, m_MacAddr)
KX_DATA_GETTER(Network::NetworkMode, GetMode, m_Mode)
KX_DATA_GETTER(Network::NetworkType, GetType, m_Type)
KX_DATA_GETTER(unsigned int, GetLinkQuality, m_uLinkQuality)
KX_DATA_GETTER(bool, IsHidden, m_bHidden)
KX_DATA_GETTER(bool, IsSecured, m_bSecured)
KX_DATA_GETTER(AuthenticationMode, GetAuthenticationMode, m_Authentication)
KX_DATA_GETTER(EncryptionMode, GetEncryptionMode, m_Encryption)
KX_DATA_GETTER(ExtendedNetworkDataPtr, GetExtendedData, m_pExtendedData)

#undef KX_DATA_GETTER

#define KX_DATA_SETTER(Type, Name, member)     \
    bool Network::Name(Type value)             \
    {                                          \
        Toolkit::MutexLocker lock(m_DataLock); \
        if (member == value)                   \
            return false;                      \
        member = value;                        \
        return true;                           \
    }

KX_DATA_SETTER(const TString<wchar_t>&, SetSSID, m_strSSID)
KX_DATA_SETTER(unsigned int, SetLinkQuality, m_uLinkQuality)
KX_DATA_SETTER(bool, SetSecured, m_bSecured)
KX_DATA_SETTER(AuthenticationMode, SetAuthenticationMode, m_Authentication)
KX_DATA_SETTER(EncryptionMode, SetEncryptionMode, m_Encryption)
KX_DATA_SETTER(bool, SetHidden, m_bHidden)

#undef KX_DATA_SETTER

void Network::SetExtendedData(ExtendedNetworkDataPtr data)
{
    Toolkit::MutexLocker lock(m_DataLock);
    m_pExtendedData = data;
}

void Network::DropPluginObjects()
{
    AdapterSet adapters;
    ExtendedNetworkDataPtr data;
    {
        Toolkit::MutexLocker lock(m_DataLock);
        adapters.swap(m_Adapters);
        data = m_pExtendedData;
        m_pExtendedData = ExtendedNetworkDataPtr();
    }
}

void Network::AddAdapter(NetworkAdapterPtr adapter)
{
    if (!adapter)
        return;
    Toolkit::MutexLocker lock(m_DataLock);
    m_Adapters.insert(adapter);
}

bool Network::RemoveAdapter(NetworkAdapterPtr adapter)
{
    if (!adapter)
        return false;
    Toolkit::MutexLocker lock(m_DataLock);
    m_Adapters.erase(adapter);
    return m_Adapters.empty();
}

void Network::GetAdapters(AdapterSet& adapters) const
{
    Toolkit::MutexLocker lock(m_DataLock);
    adapters = m_Adapters;
}

NetworkAdapterPtr Network::GetFirstAdapter() const
{
    Toolkit::MutexLocker lock(m_DataLock);
    return m_Adapters.empty() ? NetworkAdapterPtr() : *m_Adapters.begin();
}

ConnectionStatus Network::GetStatus() const
{
    Toolkit::MutexLocker lock(m_StatusLock);
    return m_Status;
}

ConnectionStatisticPtr Network::GetStats() const
{
    Toolkit::MutexLocker lock(m_StatusLock);
    return m_bMonitoring ? m_pStatistic : ConnectionStatisticPtr();
}

void Network::SetOperation(ConnectionOperationPtr operation)
{
    // Swapped under the status lock: the job's thread reads it there.
    Toolkit::MutexLocker lock(m_StatusLock);
    m_pOperation = operation;
}

ConnectionStatus Network::RecordStatus(ConnectionStatus status, const TString<wchar_t>& ssid,
                                       ConnectionStatisticPtr& finished)
{
    if (status == Disconnected && m_bCancelRequested)
        status = CancelledIn(m_Status);
    ConnectionStatus effective = m_Status;
    // A finished or finishing connection never goes back.
    if (status != Unchanged && (m_Status <= SmartClientLogoff || status > m_Status))
        effective = status;
    if (effective != m_Status) {
        KX_LOG_AS(Toolkit::LogInfo, "UpdateStatus", ssid << " : " << effective);
        m_Status = effective;
    }

    if (effective == Connected) {
        if (!m_bMonitoring) {
            m_bMonitoring = true;
            if (m_pStatistic)
                m_pStatistic->BeginMonitoring();
        } else if (m_pOperation) {
            unsigned long long in = 0, out = 0;
            if (!m_pOperation->GetStats(in, out))
                in = out = 0;
            m_uBytesIn = in;
            m_uBytesOut = out;
            if (m_pStatistic)
                m_pStatistic->Update(in, out);
        }
    }
    // Stored once, at the first end of any kind: an error end too.
    if (IsEnded(effective)) {
        if (m_bMonitoring && m_pStatistic) {
            m_pStatistic->EndMonitoring();
            finished = m_pStatistic;
            ++m_uStoresPending;
        }
        m_bMonitoring = false;
    }
    return effective;
}

bool Network::UpdateStatus(ConnectionStatus status)
{
    return Report(status, false);
}

bool Network::Report(ConnectionStatus status, bool untilTold)
{
    ConnectionStatisticPtr finished;
    unsigned long connection;
    unsigned long long number;
    const TString<wchar_t> ssid = GetSSID();
    {
        Toolkit::MutexLocker lock(m_StatusLock);
        connection = m_uConnection;
        Untold report;
        report.cancel = m_bCancelRequested;
        report.connection = connection;
        report.status = RecordStatus(status, ssid, finished);
        report.number = number = ++m_uRecorded;
        report.ready = !finished;
        m_Untold.push_back(report);
    }
    Wake();
    // On a pool worker, as the library's own work: a locked or slow file
    // holds up the telling and Disconnect, never the thread that reported
    // the end (the plug-in's D-Bus worker) nor a reader of the status.
    if (finished && !StoreLater(finished, number))
        StoreFinished(*finished, number);
    TellUntold();
    // No limit, as a listener call has none: the teller is in one.
    if (untilTold)
        WaitUntil(c_WaitWithoutLimit, [&] { return m_uTold >= number || IsTeller(); });
    Toolkit::MutexLocker lock(m_StatusLock);
    if (connection != m_uConnection)
        return true;   // reported for a connection that is over
    return m_bCancelRequested;
}

class StatisticStoreOperation : public Toolkit::BackgroundOperation
{
public:
    StatisticStoreOperation(Network& network, ConnectionStatisticPtr statistic, unsigned long long number)
        : Toolkit::BackgroundOperation(0), m_Network(network), m_pStatistic(statistic), m_uNumber(number)
    {
    }
    void DoOperation() override
    {
        m_Network.StoreFinished(*m_pStatistic, m_uNumber);
    }

private:
    Network& m_Network;
    ConnectionStatisticPtr m_pStatistic;
    unsigned long long m_uNumber;
};

bool Network::StoreLater(ConnectionStatisticPtr statistic, unsigned long long number)
{
    Toolkit::smart_ptr<Toolkit::ThreadPool, Toolkit::smart_ptr_policy> pool = Toolkit::Instance<Toolkit::ThreadPool>();
    if (!pool)
        return false;
    Toolkit::BackgroundOperationPtr store(new StatisticStoreOperation(*this, statistic, number));
    // The network lives until the store has let go of it.
    OperationCreated(store);
    pool->AddOperation(store, true);
    return true;
}

void Network::StoreFinished(const ConnectionStatistic& statistic, unsigned long long number)
{
    // Whatever befalls the store, the status is told.
    Toolkit::Guarded("StoreStatistic", [&] { ConnectionStatisticsManager::StoreStatistic(statistic); });
    {
        Toolkit::MutexLocker lock(m_StatusLock);
        --m_uStoresPending;
        for (Untold& report : m_Untold)
            if (report.number == number)
                report.ready = true;
    }
    Wake();
    TellUntold();
}

void Network::TellUntold()
{
    {
        Toolkit::MutexLocker lock(m_StatusLock);
        // Another thread, or this one from inside a listener: that pass
        // tells this status in its turn.
        if (m_bTelling)
            return;
        m_bTelling = true;
        m_Teller = std::this_thread::get_id();
    }
    for (;;) {
        Untold report;
        {
            Toolkit::MutexLocker lock(m_StatusLock);
            if (m_Untold.empty() || !m_Untold.front().ready) {
                m_bTelling = false;
                m_Teller = std::thread::id();
                break;
            }
            report = m_Untold.front();
            m_Untold.pop_front();
        }
        bool cancel = report.cancel;
        if (report.limitedNews) {
            TellLimitedConnectivity(report.limited);
        } else {
            ForEachListener([&](ListenerPtr& l) {
                Toolkit::Guarded("OnConnectionProgress", [&] { l->OnConnectionProgress(report.status, cancel); });
            });
        }
        {
            Toolkit::MutexLocker lock(m_StatusLock);
            if (report.connection == m_uConnection && !m_bCancelRequested)
                m_bCancelRequested = cancel;
            m_uTold = report.number;
        }
        Wake();
    }
    Wake();
}

bool Network::IsTeller() const
{
    Toolkit::MutexLocker lock(m_StatusLock);
    return m_bTelling && m_Teller == std::this_thread::get_id();
}

bool Network::AllTold() const
{
    Toolkit::MutexLocker lock(m_StatusLock);
    return m_bTelling ? m_Teller == std::this_thread::get_id() : m_Untold.empty();
}

void Network::Wake()
{
    {
        std::lock_guard<std::mutex> lock(m_WaitMutex);
        ++m_uStatusVersion;
    }
    m_StatusChanged.notify_all();
}

void Network::UpdateLimitedConnectivity(bool limited)
{
    m_bLimitedConnectivity = limited;
    // A listener's news: a pass inside its pass, as any listener list has.
    if (IsTeller()) {
        TellLimitedConnectivity(limited);
        return;
    }
    {
        Toolkit::MutexLocker lock(m_StatusLock);
        Untold news;
        news.number = ++m_uRecorded;
        news.limitedNews = true;
        news.limited = limited;
        m_Untold.push_back(news);
    }
    TellUntold();
}

void Network::TellLimitedConnectivity(bool limited)
{
    ForEachListener([&](ListenerPtr& l) {
        Toolkit::Guarded("OnUpdateLimitedConnectivity", [&] { l->OnUpdateLimitedConnectivity(limited); });
    });
}

bool Network::IsSettled() const
{
    Toolkit::MutexLocker lock(m_StatusLock);
    return IsEnded(m_Status) && m_uStoresPending == 0;
}

template <class Done>
bool Network::WaitUntil(std::chrono::steady_clock::time_point deadline, Done done)
{
    std::unique_lock<std::mutex> lock(m_WaitMutex);
    for (;;) {
        const unsigned long version = m_uStatusVersion;
        {
            Toolkit::MutexLocker status(m_StatusLock);
            if (done())
                return true;
        }
        const auto woken = [&] { return m_uStatusVersion != version; };
        if (deadline == c_WaitWithoutLimit) {
            m_StatusChanged.wait(lock, woken);
        } else if (!m_StatusChanged.wait_until(lock, deadline, woken)) {
            Toolkit::MutexLocker status(m_StatusLock);
            return done();
        }
    }
}

template <class Done>
ConnectionStatus Network::WaitForStatus(unsigned int ms, Done done)
{
    ConnectionStatus status = Unchanged;
    WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms), [&] {
        status = m_Status;
        return done(status);
    });
    return status;
}

ConnectionError Network::Connect(ConnectionProfilePtr profile)
{
    Toolkit::MutexLocker connect(m_ConnectLock);
    m_bLimitedConnectivity = false;
    {
        Toolkit::MutexLocker lock(m_StatusLock);
        if (m_pOperation && m_Status <= Dissasociating)
            return ConnectionInProgress;
        ++m_uConnection;
        m_bCancelRequested = false;
        m_bMonitoring = false;
        m_Status = Init;
    }
    if (Announce(Init)) {
        Announce(Disconnected);
        return Cancelled;
    }
    const ConnectionError started = StartJob(profile);
    if (started != NoError)
        return started;
    const ConnectionError link = WaitForLink();
    if (link != NoError)
        return link;
    return LogIn(profile);
}

ConnectionError Network::StartJob(ConnectionProfilePtr profile)
{
    NetworkManagerPtr manager = Toolkit::Instance<NetworkManager>();
    ConnectionOperationPtr job = manager ? manager->GetConnectionOperation(*this, profile) : ConnectionOperationPtr();
    Toolkit::smart_ptr<Toolkit::ThreadPool, Toolkit::smart_ptr_policy> pool = Toolkit::Instance<Toolkit::ThreadPool>();
    if (job && !pool) {
        KX_LOG_ERROR("No thread pool to run the connection of " << GetSSID());
        job = ConnectionOperationPtr();
    }
    SetOperation(job);
    if (!job)
        return ConnectionFailed;
    OperationCreated(job);
    ConnectionStatisticPtr statistic(
        new ConnectionStatistic(GetSSID(), GetMacAddress(), 0, 0, 0, 0, 0, Toolkit::DateTime()));
    {
        Toolkit::MutexLocker lock(m_StatusLock);
        m_pStatistic = statistic;
    }
    pool->AddOperation(job, true);
    return NoError;
}

ConnectionError Network::WaitForLink()
{
    ConnectionStatus status = Init;
    do {
        // No time limit: the job bounds its own waits.
        status = WaitForStatus(Delays::Get().connectPoll,
                               [](ConnectionStatus s) { return s == Connected || IsEnded(s); });
    } while (status != Connected && !IsEnded(status));
    if (status == Connected && !Announce(Unchanged))
        return NoError;
    bool cancelled;
    {
        Toolkit::MutexLocker lock(m_StatusLock);
        cancelled = m_bCancelRequested;
    }
    Disconnect();
    return cancelled ? Cancelled : ConnectionFailed;
}

ConnectionError Network::LogIn(ConnectionProfilePtr profile)
{
    TString<char> user = Toolkit::UTF8::ToUTF8(profile ? profile->GetSmartClientUser() : TString<wchar_t>());
    TString<char> password = Toolkit::UTF8::ToUTF8(profile ? profile->GetSmartClientPassword() : TString<wchar_t>());
    m_pSmartClient = profile ? SmartClient::Create(profile->GetSmartClientType()) : SmartClientPtr();
    if (!m_pSmartClient || Announce(SmartClientLogin))
        return EndOfLogin(true);

    const Delays delays = Delays::Get();
    for (unsigned int tries = 0; tries < c_uLoginTries;) {
        if (IsDown(GetStatus()) || IsDown(WaitForStatus(delays.loginTryWait, IsDown))) {
            Disconnect();
            return SmartClientLoginFailed;
        }
        const SmartClient::Error result = m_pSmartClient->Login(*this, user, password, TString<char>());
        KX_LOG_AS(Toolkit::LogInfo, "Connect", "Smartclient login : " << result);
        switch (result) {
        case SmartClient::Success:
        case SmartClient::AlreadyLoggedIn:
        case SmartClient::NoHotspot:
            return EndOfLogin(true);
        case SmartClient::RequestCreationFailed:
        case SmartClient::RequestFailed:
            WaitForStatus(delays.loginRetryWait, IsDown);
            ++tries;
            break;
        case SmartClient::LoginRejected:
            ++tries;
            break;
        case SmartClient::InsecureLoginUrl:
            return EndOfLogin(false);
        default:
            if ((user.empty() || password.empty()) && !AskForCredentials(profile, user, password))
                return EndOfLogin(false);
            ++tries;
            break;
        }
    }
    return EndOfLogin(false);
}

bool Network::AskForCredentials(ConnectionProfilePtr& profile, TString<char>& user, TString<char>& password)
{
    TString<wchar_t> wideUser, widePassword;
    ForEachListener([&](ListenerPtr& l) {
        Toolkit::Guarded("OnSmartClientParametersRequested",
                [&] { l->OnSmartClientParametersRequested(wideUser, widePassword); });
    });
    if (wideUser.empty() && widePassword.empty())
        return false;
    user = Toolkit::UTF8::ToUTF8(wideUser);
    password = Toolkit::UTF8::ToUTF8(widePassword);
    ConnectionProfilePtr replacement(new ConnectionProfile(
        false, profile->GetSSID(), profile->GetMacAddress(), profile->GetAuthenticationMode(),
        profile->GetEncryptionMode(), profile->Is8021x(), profile->GetKeyType(), profile->GetKey(),
        profile->GetSmartClientType(), wideUser, widePassword, profile->IsHidden()));
    ConnectionProfilesManagerPtr store = Toolkit::Instance<ConnectionProfilesManager>();
    if (store) {
        store->DeleteProfile(GetMacAddress());
        store->DeleteProfile(GetSSID());
        store->CreateProfile(*replacement);
    }
    profile = replacement;
    return true;
}

ConnectionError Network::EndOfLogin(bool loggedIn)
{
    const ConnectionStatus status = GetStatus();
    if (IsDown(status)) {
        Disconnect();
        return ConnectionFailed;
    }
    if (status == SmartClientLogin)
        Announce(Connected);
    return loggedIn ? NoError : SmartClientLoginFailed;
}

void Network::LogOff()
{
    if (!m_pSmartClient || !m_pSmartClient->IsLoggedIn())
        return;
    for (unsigned int tries = 0; tries < c_uLogoffTries; ++tries) {
        const ConnectionStatus status = GetStatus();
        if (status != Connected && status != SmartClientLogoff)
            return;
        Announce(SmartClientLogoff);
        const SmartClient::Error result = m_pSmartClient->Logoff();
        KX_LOG_AS(Toolkit::LogInfo, "Disconnect", "Smartclient logoff : " << result);
        if (result == SmartClient::Success || result == SmartClient::NotLoggedIn)
            return;
        WaitForStatus(Delays::Get().logoffRetryWait, IsDown);
    }
}

ConnectionError Network::Disconnect()
{
    Toolkit::MutexLocker connect(m_ConnectLock);
    ConnectionOperationPtr job;
    {
        Toolkit::MutexLocker lock(m_StatusLock);
        job = m_pOperation;
    }
    if (!job)
        return NotConnected;
    LogOff();
    {
        Toolkit::MutexLocker lock(m_StatusLock);
        m_bCancelRequested = true;
    }
    WaitForJobEnd(*job);
    const ConnectionStatus status = GetStatus();
    SetOperation(ConnectionOperationPtr());
    m_bLimitedConnectivity = false;
    return status == Disconnected ? NoError : ConnectionFailed;
}

// A connection made next meets nothing of this job: it has ended, its end
// is recorded with the statistic stored (a reader after Disconnect finds
// it) and every status is told. Bounded: a job that ignores the stop must
// not hold the caller for ever.
void Network::WaitForJobEnd(const ConnectionOperation& job)
{
    const unsigned int bound = Delays::Get().jobEndWait;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(bound);
    const bool ended = job.WaitEnded(bound) && WaitUntil(deadline, [this] { return IsSettled(); }) &&
                       WaitUntil(deadline, [this] { return AllTold(); });
    if (!ended)
        KX_LOG_ERROR("The connection job of " << GetSSID() << " has not ended after " << bound << " ms");
}

} // namespace Wifi
