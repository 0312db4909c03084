// Network: one Wi-Fi network as a plug-in reported it (SSID, access point,
// security, link quality, the adapters that see it), and its connection:
// Connect runs the plug-in's job on the thread pool, waits for the link
// and logs in to a hotspot when the profile asks for it; Disconnect logs
// off, stops the job and waits for its end; UpdateStatus orders the
// statuses, measures the connection's statistic and carries stop requests
// back to the job.
//
// Threads: the discovery thread, the network manager's callers, the caller
// of Connect and Disconnect, the thread-pool worker running the job and the
// plug-in's own threads (UpdateStatus). Locks, outer first: the connect lock
// (all of Connect and of Disconnect, so the two never overlap); the listener
// list's lock, held while listeners run; the waiters' lock, held while a
// waiter reads the status; the status lock (status, flags, statistic, byte
// counters, the job pointer, what is not yet told). The operations count's
// lock and the data lock (descriptive fields, adapters, extended data) are
// taken alone.
//
// Statuses reach the listeners in the order they were recorded: each is
// queued as it is recorded (news of limited connectivity too) and one
// reporting thread at a time tells the queue, its own statuses and those
// other threads queued meanwhile. No lock of the network but the listener
// list's is held while listeners run, and a reporting thread never waits for
// another's telling, so a listener may call back into the network from the
// telling thread. Connect and
// Disconnect wait until their own statuses are told (their listeners'
// answers count); a plug-in's report returns at once when another thread is
// telling, and the answers to it reach the job at its next report.
// Listeners must not call Connect, nor Disconnect on a thread of the
// plug-in: the job cannot end (nor a Connect waiting for it return) while
// that thread waits.
//
// Ownership: shared through smart pointers; the network manager holds one
// per SSID. The job holds the network by reference: the network's
// destruction disconnects and then waits until every job object it made is
// gone.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/ConnectionOperation.h"
#include "wifi/ConnectionProfile.h"
#include "wifi/ConnectionStatistic.h"
#include "wifi/MacAddr.h"
#include "wifi/NetworkAdapter.h"
#include "wifi/SmartClient.h"
#include "wifi/WifiEvents.h"
#include "wifi/WifiTypes.h"

#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace Wifi {

class KX_EXPORT Network : public Toolkit::EventNotifier<ConnectionEvent>, public Toolkit::OperationsStarter
{
public:
    enum NetworkMode : uint32_t
    {
        Infrastructure = 0,
        AdHoc = 1
    };
    enum NetworkType : uint32_t
    {
        Unrecognised = 0,
        Dot11a = 1,
        Dot11b = 2,
        Dot11g = 3,
        Dot11n = 4
    };
    typedef std::set<NetworkAdapterPtr, NetworkAdapterLess> AdapterSet;

    // An empty adapter leaves the set empty.
    Network(const TString<wchar_t>& ssid, const MacAddr& bssid, NetworkMode mode, NetworkType type,
            NetworkAdapterPtr adapter, bool secured, AuthenticationMode authentication, EncryptionMode encryption,
            unsigned int linkQuality, bool hidden);
    // Disconnects, then waits until every job made for this network is gone.
    virtual ~Network();

    TString<wchar_t> GetSSID() const;
    MacAddr GetMacAddress() const;
    NetworkMode GetMode() const;
    NetworkType GetType() const;
    unsigned int GetLinkQuality() const;
    bool IsHidden() const;
    AuthenticationMode GetAuthenticationMode() const;
    EncryptionMode GetEncryptionMode() const;
    ExtendedNetworkDataPtr GetExtendedData() const;
    void SetExtendedData(ExtendedNetworkDataPtr data);

    // Each stores the value and answers whether it changed.
    bool SetSSID(const TString<wchar_t>& ssid);
    bool SetLinkQuality(unsigned int quality);
    bool SetSecured(bool secured);
    bool SetAuthenticationMode(AuthenticationMode mode);
    bool SetEncryptionMode(EncryptionMode mode);
    bool SetHidden(bool hidden);

    // An empty adapter is ignored; an adapter equal to one held is not
    // added again.
    void AddAdapter(NetworkAdapterPtr adapter);
    // True when the set is empty afterwards; false for an empty adapter.
    bool RemoveAdapter(NetworkAdapterPtr adapter);
    void GetAdapters(AdapterSet& adapters) const;
    NetworkAdapterPtr GetFirstAdapter() const;

    // Records a status and has it told to the listeners; true when a stop
    // has been asked for (the flag stays set until the next Connect). When
    // another thread is telling, it tells this status too and this call
    // returns at once: a listener's stop reaches the caller at its next
    // report.
    bool UpdateStatus(ConnectionStatus status);
    // Tells the listeners in turn with the statuses (at once from inside a
    // listener on the telling thread).
    void UpdateLimitedConnectivity(bool limited);
    // The live statistic while the connection is measured, else empty.
    ConnectionStatisticPtr GetStats() const;

    // Blocks until the link is up (and logged in to a hotspot when the
    // profile asks for it) or has failed.
    ConnectionError Connect(ConnectionProfilePtr profile);
    // Blocks until the job has ended and its statuses are told, at most
    // Delays::jobEndWait (logged when reached).
    ConnectionError Disconnect();

private:
    friend class ConnectionOperation;
    friend class NetworkManager;
    friend class StatisticStoreOperation;

    ConnectionStatus GetStatus() const;
    bool IsSecured() const;
    // Lets go of the adapters and the extended data, objects of the plug-in
    // that is about to be dropped.
    void DropPluginObjects();

    // A recorded status, or news of limited connectivity, on its way to the
    // listeners.
    struct Untold
    {
        unsigned long long number = 0;
        bool limitedNews = false;
        bool limited = false;
        ConnectionStatus status = Unchanged;
        // The stop flag when it was recorded, and the connection it belongs
        // to (a stop answered for an earlier connection is not this one's).
        bool cancel = false;
        unsigned long connection = 0;
        // Told only once its statistic is stored.
        bool ready = true;
    };

    // Stores the statistic of the report `number`, then lets it be told.
    void StoreFinished(const ConnectionStatistic& statistic, unsigned long long number);
    // The same on a pool worker; false when there is no pool.
    bool StoreLater(ConnectionStatisticPtr statistic, unsigned long long number);
    // The status as UpdateStatus stores it, with the statistic moved on;
    // under the status lock. `finished` receives a statistic to store.
    ConnectionStatus RecordStatus(ConnectionStatus status, const TString<wchar_t>& ssid,
                                  ConnectionStatisticPtr& finished);
    // UpdateStatus; with `untilTold`, returns once listeners have heard
    // this status (at once when called from a listener on the telling
    // thread).
    bool Report(ConnectionStatus status, bool untilTold);
    // Connect's and Disconnect's reports: their listeners' answers count.
    bool Announce(ConnectionStatus status) { return Report(status, true); }
    // Tells the queue in order unless another thread is telling; stops at a
    // status whose statistic is still being stored (its reporter tells on).
    void TellUntold();
    void TellLimitedConnectivity(bool limited);
    // This thread is telling.
    bool IsTeller() const;
    // Nothing queued or being told by another thread.
    bool AllTold() const;
    // Wakes the waiters after a status was recorded or told.
    void Wake();
    // Waits until `done` (read under the status lock) or the deadline,
    // woken by each recorded or told status; `done` at the end.
    template <class Done>
    bool WaitUntil(std::chrono::steady_clock::time_point deadline, Done done);
    // Disconnect's wait for the job's end, bounded and logged.
    void WaitForJobEnd(const ConnectionOperation& job);
    // Starts the job of a connection; 0 when it runs, else the result.
    ConnectionError StartJob(ConnectionProfilePtr profile);
    // Waits for the job's verdict: Connected, or a result to return.
    ConnectionError WaitForLink();
    // The hotspot-login phase and the end of Connect.
    ConnectionError LogIn(ConnectionProfilePtr profile);
    // One round of asking the listeners for hotspot credentials; false when
    // none came. On success the profile and the stored profiles are
    // replaced.
    bool AskForCredentials(ConnectionProfilePtr& profile, TString<char>& user, TString<char>& password);
    ConnectionError EndOfLogin(bool loggedIn);
    void LogOff();
    // Waits up to `ms` for the status to satisfy `done`, woken by each
    // status change; the status at the end.
    template <class Done>
    ConnectionStatus WaitForStatus(unsigned int ms, Done done);
    // The status has ended and its statistic is stored.
    bool IsSettled() const;
    void SetOperation(ConnectionOperationPtr operation);

    // Descriptive data, under m_DataLock.
    TString<wchar_t> m_strSSID;
    MacAddr m_MacAddr;
    NetworkMode m_Mode;
    NetworkType m_Type;
    mutable Toolkit::Mutex m_DataLock;
    unsigned int m_uLinkQuality;
    bool m_bSecured;
    AuthenticationMode m_Authentication;
    EncryptionMode m_Encryption;
    bool m_bHidden;
    AdapterSet m_Adapters;

    Toolkit::Mutex m_ConnectLock;
    mutable Toolkit::Mutex m_StatusLock;
    ConnectionStatus m_Status;
    volatile bool m_bLimitedConnectivity;
    bool m_bCancelRequested;
    bool m_bMonitoring;
    ConnectionStatisticPtr m_pStatistic;
    // Finished statistics being stored (outside the status lock).
    unsigned int m_uStoresPending;
    // Statuses recorded and not yet told, oldest first; the thread telling
    // them; the numbers of the last recorded and the last told.
    std::deque<Untold> m_Untold;
    bool m_bTelling;
    std::thread::id m_Teller;
    unsigned long long m_uRecorded;
    unsigned long long m_uTold;
    // Counts the connections: a stop asked for during one never reaches the
    // next (the job of the last may still be telling its listeners).
    unsigned long m_uConnection;
    unsigned long long m_uBytesIn;
    unsigned long long m_uBytesOut;
    ConnectionOperationPtr m_pOperation;
    SmartClientPtr m_pSmartClient;
    ExtendedNetworkDataPtr m_pExtendedData;

    // Wakes a waiter at each status recorded or told.
    std::mutex m_WaitMutex;
    std::condition_variable m_StatusChanged;
    unsigned long m_uStatusVersion;
};

typedef Toolkit::smart_ptr<Network, Toolkit::smart_ptr_policy> NetworkPtr;

} // namespace Wifi
