// Network: one Wi-Fi network as a plug-in reported it (SSID, access point,
// security, link quality, the adapters that see it), and its connection:
// Connect runs the plug-in's job on the thread pool, waits for the link
// and logs in to a hotspot when the profile asks for it; Disconnect logs
// off and stops the job; UpdateStatus orders the statuses, measures the
// connection's statistic and carries stop requests back to the job.
//
// Threads: the discovery thread, the network manager's callers, the caller
// of Connect and Disconnect, and the thread-pool worker running the job
// (UpdateStatus). Locks, always in this order and the inner ones one at a
// time: the connect lock (all of Connect and of Disconnect, so the two never
// overlap), then the status lock (status, flags, statistic, byte counters,
// the job pointer), the listener list's lock, the operations count's lock
// and the data lock (descriptive fields, adapters, extended data). The
// status lock is released before listeners are called; listeners must not
// call Connect or Disconnect.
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

#include <condition_variable>
#include <mutex>
#include <set>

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

    // Records a status and tells the listeners; true when a stop has been
    // asked for (the flag stays set until the next Connect).
    bool UpdateStatus(ConnectionStatus status);
    void UpdateLimitedConnectivity(bool limited);
    // The live statistic while the connection is measured, else empty.
    ConnectionStatisticPtr GetStats() const;

    // Blocks until the link is up (and logged in to a hotspot when the
    // profile asks for it) or has failed.
    ConnectionError Connect(ConnectionProfilePtr profile);
    // Blocks until the connection has ended.
    ConnectionError Disconnect();

private:
    friend class ConnectionOperation;
    friend class NetworkManager;

    ConnectionStatus GetStatus() const;
    bool IsSecured() const;
    // Lets go of the adapters and the extended data, objects of the plug-in
    // that is about to be dropped.
    void DropPluginObjects();

    // The status as UpdateStatus stores it, with the statistic moved on;
    // under the status lock. `finished` receives a statistic to store.
    ConnectionStatus RecordStatus(ConnectionStatus status, const TString<wchar_t>& ssid,
                                  ConnectionStatisticPtr& finished);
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
    // Counts the connections: a stop asked for during one never reaches the
    // next (the job of the last may still be telling its listeners).
    unsigned long m_uConnection;
    unsigned long long m_uBytesIn;
    unsigned long long m_uBytesOut;
    ConnectionOperationPtr m_pOperation;
    SmartClientPtr m_pSmartClient;
    ExtendedNetworkDataPtr m_pExtendedData;

    // Wakes a waiter of the status at each change.
    std::mutex m_WaitMutex;
    std::condition_variable m_StatusChanged;
    unsigned long m_uStatusVersion;
};

typedef Toolkit::smart_ptr<Network, Toolkit::smart_ptr_policy> NetworkPtr;

} // namespace Wifi
