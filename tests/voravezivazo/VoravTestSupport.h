// What the network choice's tests share: a plug-in folder of the test's
// own holding copies of the plug-ins it names, the whole library's
// environment (program folders, the thread pool, a system notification
// manager the test drives, the statistics manager and the VoravEzivazo
// manager as singletons, short delays, an empty test world), and a
// recorder of the manager's events.
#pragma once

#include "world/VoravWorld.h"

#include "voravezivazo/NetworkStatisticsManager.h"
#include "voravezivazo/VoravEzivazoEvents.h"
#include "voravezivazo/VoravEzivazoManager.h"

#include "toolkit/core/ThreadPool.h"
#include "toolkit/system/SystemNotificationManager.h"

#include "support/ProgramFoldersScope.h"
#include "support/Recorder.h"
#include "support/SingletonScope.h"
#include "support/TestNotifications.h"
#include "support/TempDir.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kxvoravtest {

// The plug-in files of the build the tests copy.
namespace Plugins {
// Test monitors of each technology, the test strategy.
extern const char* const ModemMonitor;
extern const char* const WifiMonitor;
extern const char* const Strategy;
// The real plug-ins.
extern const char* const RealModemMonitor;
extern const char* const RealWifiMonitor;
extern const char* const RealStrategy;
}

// A fresh folder with copies of the named plug-in files (test ones from the
// tests' plug-in folder, real ones from the build's).
class PluginFolder
{
public:
    explicit PluginFolder(const std::vector<std::string>& files);
    const std::string& Path() const { return m_Dir.Path(); }
    void Add(const std::string& file);

private:
    kxtest::TempDir m_Dir;
};

// Delays short enough for tests: an automatic attempt after 20 ms, the
// checks after a drop 20 ms apart, a roaming question asked every 10 ms.
VoravEzivazo::ManagerDelays FastDelays();

using kxtest::TestNotifications;

// The statistics manager and the VoravEzivazo manager as singletons, with
// short delays and an empty test world; the manager is stopped first when
// the scope ends.
class VoravSingletons
{
public:
    explicit VoravSingletons(const VoravEzivazo::ManagerDelays& delays);
    ~VoravSingletons();

    VoravEzivazo::VoravEzivazoManager& Manager() { return **VoravEzivazo::VoravEzivazoManager::s_pInstance; }
    VoravEzivazo::NetworkStatisticsManager& Statistics()
    {
        return **VoravEzivazo::NetworkStatisticsManager::s_pInstance;
    }
    World& TheWorld() { return World::Get(); }
    TestMonitor& Monitor(VoravEzivazo::NetworkTechnology technology);
    TestStrategy& Strategy();

private:
    kxtest::SingletonScope<VoravEzivazo::NetworkStatisticsManager> m_StatisticsScope;
    kxtest::SingletonScope<VoravEzivazo::VoravEzivazoManager> m_ManagerScope;
};

class VoravEnvironment
{
public:
    explicit VoravEnvironment(const std::vector<std::string>& plugins,
                              const VoravEzivazo::ManagerDelays& delays = FastDelays());

    VoravEzivazo::VoravEzivazoManager& Manager() { return m_Vorav.Manager(); }
    VoravEzivazo::NetworkStatisticsManager& Statistics() { return m_Vorav.Statistics(); }
    TestNotifications& Notifications() { return *m_pNotifications; }
    kxtest::ProgramFoldersScope& Folders() { return m_Folders; }
    PluginFolder& PluginFiles() { return m_Plugins; }
    World& TheWorld() { return World::Get(); }
    TestMonitor& Monitor(VoravEzivazo::NetworkTechnology technology) { return m_Vorav.Monitor(technology); }
    TestStrategy& Strategy() { return m_Vorav.Strategy(); }

private:
    PluginFolder m_Plugins;
    kxtest::ProgramFoldersScope m_Folders;
    kxtest::SingletonScope<Toolkit::ThreadPool> m_Pool;
    TestNotifications* m_pNotifications;
    kxtest::SingletonScope<Toolkit::SystemNotificationManager> m_NotificationsScope;
    VoravSingletons m_Vorav;
};

// The manager's events as lines: "found K", "updated K", "lost K",
// "progress K S", "connected-lost K", "auto 0|1", "lists", "roaming K",
// "profile K", "credentials K". Answers the questions as told.
class ManagerRecorder : public VoravEzivazo::VoravEzivazoEvents, public kxtest::Recorder<std::string>
{
public:
    void OnNetworkFound(VoravEzivazo::Network& n) override;
    void OnNetworkUpdated(VoravEzivazo::Network& n) override;
    void OnNetworkLost(VoravEzivazo::Network& n) override;
    void OnConnectionProgress(VoravEzivazo::Network& n, VoravEzivazo::ConnectionStatus s, bool& cancel) override;
    void OnSmartClientParametersRequested(VoravEzivazo::Network& n, TString<wchar_t>& user,
                                          TString<wchar_t>& password) override;
    void OnConnectedNetworkLost(VoravEzivazo::Network& n) override;
    void OnConnectionProfileRequested(VoravEzivazo::Network& n, TString<wchar_t>& name) override;
    void OnRoamingConnectionRequested(VoravEzivazo::Network& n, VoravEzivazo::RoamingConnectionState& s) override;
    void OnAutoConnectionEnabled(bool enabled) override;
    void OnNetworksListChanged() override;

    // The roaming answer written at the n-th question (1-based) and after;
    // 0 leaves it unanswered.
    void AnswerRoaming(VoravEzivazo::RoamingConnectionState answer, int atQuestion = 1);
    void AnswerProfile(const std::wstring& name);
    void AnswerCredentials(const std::wstring& user, const std::wstring& password);
    // Asks the attempt to stop at that status.
    void CancelAt(VoravEzivazo::ConnectionStatus status);

    std::vector<std::string> Lines() const { return All(); }
    // The lines that start with `prefix`, in order.
    std::vector<std::string> Lines(const std::string& prefix) const;
    // A whole road's steps take longer than a unit's.
    bool WaitFor(const std::string& line, size_t times = 1,
                 std::chrono::milliseconds deadline = std::chrono::milliseconds(20000)) const
    {
        return Recorder::WaitFor(line, times, deadline);
    }
    int RoamingQuestions();

private:
    std::mutex m_AnswersMutex;
    VoravEzivazo::RoamingConnectionState m_Roaming = VoravEzivazo::RoamingUnanswered;
    int m_nRoamingAt = 1;
    int m_nRoamingQuestions = 0;
    std::wstring m_strProfile;
    std::wstring m_strUser;
    std::wstring m_strPassword;
    VoravEzivazo::ConnectionStatus m_CancelAt = static_cast<VoravEzivazo::ConnectionStatus>(0);
};

typedef Toolkit::smart_ptr<ManagerRecorder, Toolkit::smart_ptr_policy> ManagerRecorderPtr;

// A TestNetwork as a network pointer; modem type 0x01000801 (WCDMA) or
// Wi-Fi 0x02008000 (802.11g) unless given.
TestNetworkPtr Modem(const std::wstring& key, unsigned int quality = 50,
                     VoravEzivazo::NetworkType type = VoravEzivazo::TechnologyModem | 0x801);
TestNetworkPtr WifiNet(const std::wstring& key, unsigned int quality = 50,
                       VoravEzivazo::NetworkType type = VoravEzivazo::TechnologyWifi | 0x8000);
// The keys of a list, in order.
std::vector<std::string> Keys(const VoravEzivazo::NetworkList& networks);
std::string Narrow(const std::wstring& text);

} // namespace kxvoravtest
