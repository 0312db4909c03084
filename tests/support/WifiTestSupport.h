// What the Wi-Fi library's tests share: a fast table of delays, the whole
// library's environment (program folders whose plug-in folder holds the
// test Wi-Fi plug-ins, the thread pool, a system notification manager the
// test drives, the four Wi-Fi singletons, an empty world), and recording
// listeners of the network manager and of a network's connection.
#pragma once

#include "toolkit/core/Instance.h"
#include "wifi/world/WifiWorld.h"

#include "wifi/ConnectionProfilesManager.h"
#include "wifi/ConnectionStatisticsManager.h"
#include "wifi/Delays.h"
#include "wifi/Discovery.h"
#include "wifi/Network.h"
#include "wifi/NetworkManager.h"
#include "wifi/WifiEvents.h"

#include "toolkit/core/ThreadPool.h"
#include "toolkit/system/SystemNotificationManager.h"

#include "support/ChildProcess.h"
#include "support/ProgramFoldersScope.h"
#include "support/Recorder.h"
#include "support/SingletonScope.h"
#include "support/TestNotifications.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kxwifitest {

// The delays of the library and of its NetworkManager plug-in for a scope;
// Fast() keeps every code path with waits of a few milliseconds (the
// discovery's idle wait and the plug-in worker's tick stay long, so passes
// and requests come from wake-ups unless a test shortens them).
class DelaysScope
{
public:
    explicit DelaysScope(const Wifi::Delays& delays = Fast());
    ~DelaysScope();
    static Wifi::Delays Fast();

private:
    Wifi::Delays m_Previous;
};

using kxtest::TestNotifications;

class WifiEnvironment
{
public:
    // `pluginFolder`: the test executable's folder of test Wi-Fi plug-ins
    // (its KX_WIFI_PLUGIN_DIR).
    explicit WifiEnvironment(const std::string& pluginFolder);
    // Stops the network manager, then takes everything down.
    ~WifiEnvironment();

    kxtest::ProgramFoldersScope& Folders() { return m_Folders; }
    Wifi::NetworkManager& Manager() { return *m_Manager; }
    Wifi::Discovery& Discovery() { return *m_Discovery; }
    Wifi::ConnectionProfilesManager& Profiles() { return *Toolkit::Instance<Wifi::ConnectionProfilesManager>(); }
    Wifi::ConnectionStatisticsManager& Statistics() { return *Toolkit::Instance<Wifi::ConnectionStatisticsManager>(); }
    TestNotifications& Notifications() { return *m_pNotifications; }
    World& TheWorld() { return World::Get(); }

    // The configuration folder's default profile store: the empty one the
    // build ships, filled with the sample profiles when asked. Fails the
    // test fatally when it cannot: call it in ASSERT_NO_FATAL_FAILURE.
    void InstallDefaultProfiles(bool withSamples);

private:
    DelaysScope m_Delays;
    kxtest::ProgramFoldersScope m_Folders;
    kxtest::SingletonScope<Toolkit::ThreadPool> m_Pool;
    TestNotifications* m_pNotifications;
    kxtest::SingletonScope<Toolkit::SystemNotificationManager> m_NotificationsScope;
    kxtest::SingletonScope<Wifi::Discovery> m_Discovery;
    kxtest::SingletonScope<Wifi::NetworkManager> m_Manager;
    kxtest::SingletonScope<Wifi::ConnectionProfilesManager> m_Profiles;
    kxtest::SingletonScope<Wifi::ConnectionStatisticsManager> m_Statistics;
};

// Every event of the network manager as a line: "found <ssid>",
// "lost <ssid>", "updated <ssid> <quality>", "adapter <state>".
class WifiRecorder : public Wifi::WifiEvent, public kxtest::Recorder<std::string>
{
public:
    void OnNetworkFound(Wifi::Network& network) override;
    void OnNetworkLost(Wifi::Network& network) override;
    void OnNetworkInformationUpdated(Wifi::Network& network) override;
    void OnAdapterEvent(Wifi::NetworkAdapter::State state) override;

    std::vector<std::string> Lines() const { return All(); }
};

// A network's connection listener: the statuses it heard (Distinct() folds
// repeats in a row), a stop asked for at a given status (or at the n-th
// Unchanged re-announcement), the hotspot credentials it gives when asked.
class ConnectionRecorder : public Wifi::ConnectionEvent, public kxtest::Recorder<Wifi::ConnectionStatus>
{
public:
    void OnConnectionProgress(Wifi::ConnectionStatus status, bool& cancel) override;
    void OnUpdateLimitedConnectivity(bool limited) override;
    void OnSmartClientParametersRequested(TString<wchar_t>& user, TString<wchar_t>& password) override;

    void CancelAt(Wifi::ConnectionStatus status, int occurrence = 1);
    void GiveCredentials(const std::wstring& user, const std::wstring& password);
    std::vector<Wifi::ConnectionStatus> Statuses() const { return All(); }
    int CredentialRequests();
    bool WaitForStatus(Wifi::ConnectionStatus status,
                       std::chrono::milliseconds deadline = std::chrono::milliseconds(10000)) const
    {
        return WaitFor(status, 1, deadline);
    }

private:
    std::mutex m_Mutex;
    Wifi::ConnectionStatus m_CancelAt = Wifi::Unchanged;
    int m_nCancelOccurrence = 0;
    bool m_bCancelArmed = false;
    std::wstring m_strUser;
    std::wstring m_strPassword;
    int m_nCredentialRequests = 0;
};

// A world network seen by adapter "wlan0".
WorldNetwork Seen(const std::wstring& ssid, unsigned int quality = 60,
                  const std::string& bssid = "00:11:22:33:44:55",
                  Wifi::AuthenticationMode authentication = Wifi::Wpa2Psk,
                  Wifi::EncryptionMode encryption = Wifi::Ccmp);

// A profile for `ssid` with hotspot login `type` and its credentials.
Wifi::ConnectionProfilePtr Profile(const std::wstring& ssid, Wifi::SmartClientType type = Wifi::NoSmartClient,
                                   const std::wstring& user = L"", const std::wstring& password = L"",
                                   bool hidden = false);

// A file of the source tree (KX_SOURCE_DIR).
std::string SourceFile(const std::string& relative);

// An exclusive lock on an SQLite file (made when missing), held as another
// program would hold it (a python3 process in a transaction) from Hold()
// until Release() or the end of the object.
class DatabaseLock
{
public:
    DatabaseLock(const std::string& database, const std::string& outputFile);
    ~DatabaseLock();
    // True once the lock is held.
    bool Hold();
    // True once the holder has let go and ended.
    bool Release();

    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

private:
    std::string m_strDatabase;
    std::string m_strOutput;
    kxtest::ChildProcess m_Holder;
};

} // namespace kxwifitest
