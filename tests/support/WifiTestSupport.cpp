/*
 * Prepares a Wi-Fi test's surroundings and records what the library reports. WifiEnvironment
 * shortens the delays, installs the singletons and empties the shared World; the test then fills
 * that world and attaches recorders. Library callbacks become recorded entries, and
 * ConnectionRecorder can also answer them with a cancel or credentials set beforehand, guarded by
 * its own mutex. DatabaseLock stands apart: it uses a second process to keep an SQLite file
 * locked.
 */
#include "support/WifiTestSupport.h"

#include "support/TempDir.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kxwifitest {

// The current delays are saved before the body replaces them. The table is shared by the process,
// so nested scopes must end in reverse order to restore the right values.
DelaysScope::DelaysScope(const Wifi::Delays& delays) : m_Previous(Wifi::Delays::Get())
{
    Wifi::Delays::Set(delays);
}

DelaysScope::~DelaysScope()
{
    Wifi::Delays::Set(m_Previous);
}

Wifi::Delays DelaysScope::Fast()
{
    // Fields not set below keep their default-constructed values. The worker tick of 60000
    // outlasts WaitFor's default 10000 ms even when tripled for sanitizers, so a default wait
    // cannot pass thanks to a tick.
    Wifi::Delays fast;
    fast.connectPoll = 20;
    fast.jobEndWait = 10000;
    fast.loginTryWait = 10;
    fast.loginRetryWait = 20;
    fast.logoffRetryWait = 10;
    fast.gatewayDelayPerMille = 10;
    fast.discoveryPassWait = 20000;
    fast.discoveryStopWait = 20000;
    // The NetworkManager plug-in's: every wait short, the tick long (so a
    // request that ran was woken, not ticked).
    fast.workerTick = 60000;
    fast.workerStartWait = 20000;
    fast.callTimeout = 10000;
    fast.versionProbeTimeout = 2000;
    fast.reconnectPause = 100;
    fast.registrationWait = 4000;
    fast.associationWait = 1500;
    fast.initPoll = 20;
    fast.watchPoll = 20;
    fast.disconnectionWait = 1500;
    return fast;
}

// Members are built in declaration order: the fast delays come first, so the singletons are
// created with them in force. m_pNotifications must stay declared before the scope that receives
// it, or an uninitialised pointer would be handed over.
WifiEnvironment::WifiEnvironment(const std::string& pluginFolder)
    : m_Folders(pluginFolder), m_Pool(new Toolkit::ThreadPool()), m_pNotifications(new TestNotifications()),
      m_NotificationsScope(m_pNotifications), m_Discovery(new Wifi::Discovery()),
      m_Manager(new Wifi::NetworkManager()), m_Profiles(Wifi::ConnectionProfilesManager::Create()),
      m_Statistics(Wifi::ConnectionStatisticsManager::Create())
{
    World::Get().Reset();
}

WifiEnvironment::~WifiEnvironment()
{
    // Stopped while all members still exist: the statistics and profiles are destroyed before the
    // manager, so it must not be working by then.
    m_Manager->Stop();
}

void WifiEnvironment::InstallDefaultProfiles(bool withSamples)
{
    const std::string built = std::string(KX_TEST_CONFIG_DIR) + "/wprofiles.kxf";
    const std::string target = m_Folders.ConfigFile("wprofiles.kxf");
    ASSERT_EQ(0, kxtest::RunCommand({"cp", built, target}));
    if (withSamples) {
        // Filling comes before the chmod, since sqlite3 has to write to the file. With -bail it
        // stops at the first failing statement instead of carrying on.
        ASSERT_EQ(0, kxtest::RunCommand({"sqlite3", "-bail", target,
                                         ".read " + SourceFile("tests/data/wifi/sample-profiles.sql")}));
    }
    ASSERT_EQ(0, kxtest::RunCommand({"chmod", "0444", target}));
}

namespace {

std::string Narrow(const TString<wchar_t>& text)
{
    // Each wide character is cut to one char, with no UTF-8 encoding: U+00E9 becomes the single
    // byte 0xE9. Plain ASCII names come out unchanged.
    return std::string(text.begin(), text.end());
}

} // namespace

void WifiRecorder::OnNetworkFound(Wifi::Network& network)
{
    Add("found " + Narrow(network.GetSSID()));
}

void WifiRecorder::OnNetworkLost(Wifi::Network& network)
{
    Add("lost " + Narrow(network.GetSSID()));
}

void WifiRecorder::OnNetworkInformationUpdated(Wifi::Network& network)
{
    Add("updated " + Narrow(network.GetSSID()) + " " + std::to_string(network.GetLinkQuality()));
}

void WifiRecorder::OnAdapterEvent(Wifi::NetworkAdapter::State state)
{
    // The state appears as its enumerator's number, so expected lines depend on the order of that
    // enum.
    Add("adapter " + std::to_string(static_cast<int>(state)));
}

void ConnectionRecorder::OnConnectionProgress(Wifi::ConnectionStatus status, bool& cancel)
{
    // Recorded before the cancel decision, so the status that triggers a stop is in Statuses()
    // too.
    Add(status);
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The counter drops only while armed and on a matching status. CancelAt(status, 3) goes 3, 2,
    // 1, 0 and cancels on the third match; an occurrence of 0 or less cancels on the first.
    // Disarming makes it fire once.
    if (m_bCancelArmed && status == m_CancelAt && --m_nCancelOccurrence <= 0) {
        cancel = true;
        m_bCancelArmed = false;
    }
}

void ConnectionRecorder::OnUpdateLimitedConnectivity(bool) {}

void ConnectionRecorder::OnSmartClientParametersRequested(TString<wchar_t>& user, TString<wchar_t>& password)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Requests count even if no credentials were given; both answers are then empty. The lock
    // keeps user and password from the same GiveCredentials() call.
    ++m_nCredentialRequests;
    user = m_strUser;
    password = m_strPassword;
}

void ConnectionRecorder::CancelAt(Wifi::ConnectionStatus status, int occurrence)
{
    // Replaces any earlier request and counts from now on: statuses already recorded do not count.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CancelAt = status;
    m_nCancelOccurrence = occurrence;
    m_bCancelArmed = true;
}

void ConnectionRecorder::GiveCredentials(const std::wstring& user, const std::wstring& password)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_strUser = user;
    m_strPassword = password;
}

int ConnectionRecorder::CredentialRequests()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nCredentialRequests;
}

WorldNetwork Seen(const std::wstring& ssid, unsigned int quality, const std::string& bssid,
                  Wifi::AuthenticationMode authentication, Wifi::EncryptionMode encryption)
{
    // Values are matched by position, and bssid comes before quality here, unlike in the parameter
    // list.
    return WorldNetwork{ssid, bssid, quality, authentication, encryption, "wlan0"};
}

Wifi::ConnectionProfilePtr Profile(const std::wstring& ssid, Wifi::SmartClientType type, const std::wstring& user,
                                   const std::wstring& password, bool hidden)
{
    // Security is fixed to the modes that Seen() uses by default; a test that passes Seen() other
    // modes gets a network that differs from this profile.
    return Wifi::ConnectionProfilePtr(new Wifi::ConnectionProfile(false, ssid, Wifi::MacAddr(), Wifi::Wpa2Psk,
                                                                  Wifi::Ccmp, false, 0, L"secret key", type, user,
                                                                  password, hidden));
}

DatabaseLock::DatabaseLock(const std::string& database, const std::string& outputFile)
    : m_strDatabase(database), m_strOutput(outputFile)
{
}

DatabaseLock::~DatabaseLock()
{
    Release();
}

// BEGIN EXCLUSIVE takes the lock at once, not at the first write. The script flushes "locked"
// because it then blocks on its input, and buffered text would not reach the output file. If the
// lock cannot be taken, that word never appears and the wait below ends in false.
bool DatabaseLock::Hold()
{
    // Holds the transaction until its standard input ends.
    if (!m_Holder.Start({"/usr/bin/python3", "-c",
                         "import sqlite3, sys\n"
                         "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                         "c.execute('BEGIN EXCLUSIVE')\n"
                         "print('locked', flush=True)\n"
                         "sys.stdin.read()\n"
                         "c.execute('COMMIT')\n",
                         m_strDatabase},
                        {}, m_strOutput, true))
        return false;
    return kxtest::WaitFor([&] { return kxtest::ReadFile(m_strOutput).find("locked") != std::string::npos; });
}

bool DatabaseLock::Release()
{
    if (m_Holder.Pid() <= 0)
        return true;
    // End of input is the signal to commit and exit, so it must come before the wait; otherwise
    // both processes would wait for each other. A failed commit raises an exception in the script,
    // giving a non-zero exit code and false here.
    m_Holder.CloseStdin();
    return m_Holder.WaitExitCode() == 0;
}

std::string SourceFile(const std::string& relative)
{
    return std::string(KX_TEST_SOURCE_DIR) + "/" + relative;
}

} // namespace kxwifitest
