// The whole road of a Wi-Fi connection against the fake NetworkManager:
// the Wi-Fi library loads this build of the plug-in through its loader (a
// test module of the same object core, which reads the library's delays),
// its discovery finds the networks, Network::Connect runs the plug-in's job
// on the thread pool, and Network::Disconnect ends it. NetworkManager
// activates on its own, at the model's speed. Each test asserts what
// NetworkManager and its settings service received, in order, and the
// statuses the network's listeners heard.
#include "NmWifiTestSupport.h"

#include "support/WifiTestSupport.h"

#include "wifi/LinuxNMWifi/OwnedConnections.h"

#include "support/LogCapture.h"
#include "support/NetNamespace.h"
#include "support/SqliteCli.h"
#include "support/Wait.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <regex>

using namespace nmtest;
using kxtest::NmAccessPoint;
using Wifi::ConnectionStatus;

namespace {

typedef std::vector<ConnectionStatus> Statuses;
typedef std::vector<std::string> Lines;

class RoadDBusTest : public ::testing::Test
{
protected:
    ~RoadDBusTest() override { m_Env.Manager().RemoveListener(m_pFound); }

    // The fake with one wireless device and these access points, activating
    // at `speed`; the network manager started on it, its networks found.
    void Start(const std::vector<NmAccessPoint>& accessPoints, const std::string& speed = "fast")
    {
        kxtest::NmModel model;
        model.version = BuildVersion();
        model.speed = speed;
        model.devices.push_back(kxtest::NmDevice::Wireless("wlan0", accessPoints));
        m_pNm.reset(new kxtest::NetworkManagerFake(m_BusFolder.Path(), model));
        m_Env.Folders().Environment().Env().Set("DBUS_SYSTEM_BUS_ADDRESS", m_pNm->Address());
        ASSERT_TRUE(m_pNm->Start()) << m_pNm->Log();
        m_Env.Manager().AddListener(m_pFound);
        ASSERT_TRUE(m_Env.Manager().Start());
        ASSERT_TRUE(m_pNm->Matches().WaitForRule({"path='" + m_pNm->DevicePath(0) + "'",
                                                  "interface='org.freedesktop.NetworkManager.Device'"}));
        for (const NmAccessPoint& ap : accessPoints)
            ASSERT_TRUE(m_pFound->WaitFor("found " + ap.ssid)) << ::testing::PrintToString(m_pFound->Lines());
    }

    Wifi::NetworkPtr Network(const std::wstring& ssid)
    {
        Wifi::NetworkPtr network = m_Env.Manager().GetNetwork(ssid);
        if (network)
            network->AddListener(m_pStatuses);
        return network;
    }

    static Wifi::ConnectionProfilePtr Profile(const std::wstring& ssid, const std::wstring& key)
    {
        return Wifi::ConnectionProfilePtr(new Wifi::ConnectionProfile(false, ssid, Wifi::MacAddr(), Wifi::Wpa2Psk,
                                                                      Wifi::Ccmp, false, 0, key, Wifi::NoSmartClient,
                                                                      L"", L"", false));
    }

    // Connect on a thread of its own, bounded.
    Wifi::ConnectionError Connect(Wifi::Network& network, const std::wstring& key)
    {
        std::future<Wifi::ConnectionError> result =
            std::async(std::launch::async, [&] { return network.Connect(Profile(network.GetSSID(), key)); });
        return kxtest::ResultWithin(result, std::chrono::seconds(60), "Connect");
    }

    // The calls of the road, without the reads of devices and access points:
    // an activation whole, the others by their kind.
    Lines RoadCalls()
    {
        Lines road;
        for (const std::string& call : m_pNm->Calls()) {
            if (call.compare(0, 22, "nm ActivateConnection ") == 0)
                road.push_back(call);
            for (const char* kind : {"settings AddConnection", "settings Delete", "nm DeactivateConnection"})
                if (call.compare(0, std::string(kind).size(), kind) == 0)
                    road.push_back(kind);
        }
        return road;
    }

    std::string Activation(size_t setting = 1, size_t accessPoint = 1)
    {
        return "nm ActivateConnection org.freedesktop.NetworkManagerSystemSettings "
               "/org/freedesktop/NetworkManagerSettings/" +
               std::to_string(setting) + " " + m_pNm->DevicePath(0) + " /org/freedesktop/NetworkManager/AccessPoint/" +
               std::to_string(accessPoint);
    }

    std::set<TString<char>> Owned()
    {
        return LinuxNMWifi::OwnedConnections(m_Env.Folders().UserFile(LinuxNMWifi::OwnedConnections::c_szFileName))
            .All();
    }

    static size_t LogLines(const std::wstring& text)
    {
        size_t n = 0;
        for (const std::wstring& line : kxtest::Log().Lines())
            n += line.find(text) != std::wstring::npos;
        return n;
    }

    // No log line holds any of the texts.
    void ExpectNotLogged(const std::vector<std::string>& secrets)
    {
        for (const std::wstring& line : kxtest::Log().Lines())
            for (const std::string& secret : secrets)
                EXPECT_EQ(std::wstring::npos, line.find(std::wstring(secret.begin(), secret.end())))
                    << "a secret in the log: " << std::string(line.begin(), line.end());
    }

    // The manager stops (and the module's worker with it) before the bus
    // goes.
    PackageDatabaseScope m_PackageDatabase{OwnPackageDatabase()};
    kxtest::TempDir m_BusFolder;
    std::unique_ptr<kxtest::NetworkManagerFake> m_pNm;
    kxwifitest::WifiEnvironment m_Env{KX_WIFI_PLUGIN_DIR};
    Toolkit::smart_ptr<kxwifitest::WifiRecorder> m_pFound{new kxwifitest::WifiRecorder};
    Toolkit::smart_ptr<kxwifitest::ConnectionRecorder> m_pStatuses{new kxwifitest::ConnectionRecorder};
};

} // namespace

TEST_F(RoadDBusTest, Wpa2ConnectsAndDisconnects)
{
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Wpa2("Home", "secret123")}));
    Wifi::NetworkPtr home = Network(L"Home");
    ASSERT_TRUE(home);
    ASSERT_EQ(Wifi::NoError, Connect(*home, L"secret123"));
    // NetworkManager asks for the key (need auth), then goes on.
    EXPECT_EQ((Statuses{Wifi::Init, Wifi::Associating, Wifi::Authenticating, Wifi::Associating, Wifi::Connected}),
              m_pStatuses->Distinct());
    EXPECT_EQ(1u, m_pNm->Calls("settings GetSecrets /org/freedesktop/NetworkManagerSettings/1 "
                               "802-11-wireless-security").size());
    const std::string hash = m_pNm->AddedHash(1);
    const std::string psk = KX_NM_BUILD == 7 ? kxtest::ReferencePsk("secret123", "Home") : "secret123";
    EXPECT_NE(std::string::npos, hash.find("\"psk\":[\"s\",\"" + psk + "\"]")) << hash;
    EXPECT_EQ(1u, Owned().size()) << "the connection noted while it exists";

    EXPECT_EQ(Wifi::NoError, home->Disconnect());
    // Listeners hear a status right after the waiting Disconnect does.
    ASSERT_TRUE(m_pStatuses->WaitForStatus(Wifi::Disconnected));
    EXPECT_EQ((Statuses{Wifi::Init, Wifi::Associating, Wifi::Authenticating, Wifi::Associating, Wifi::Connected,
                        Wifi::Disconnecting, Wifi::Disconnected}),
              m_pStatuses->Distinct());
    EXPECT_EQ((Lines{"settings AddConnection", Activation(), "nm DeactivateConnection",
                     "settings Delete"}),
              RoadCalls());
    EXPECT_TRUE(kxtest::WaitFor([&] { return Owned().empty(); }));
    ExpectNotLogged({"secret123", psk});
}

TEST_F(RoadDBusTest, OpenAndWepNetworks)
{
    NmAccessPoint wep = NmAccessPoint::Wep("Old", "abcdefghijklm");
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Open("Cafe"), wep}));
    const struct
    {
        std::wstring ssid;
        std::wstring key;
        std::string security;
    } rows[] = {
        {L"Cafe", L"", ""},
        {L"Old", L"abcdefghijklm",
         "\"802-11-wireless-security\":{\"auth-alg\":[\"s\",\"open\"],\"key-mgmt\":[\"s\",\"none\"],"
         "\"wep-key0\":[\"s\",\"6162636465666768696a6b6c6d\"],\"wep-tx-keyidx\":[\"u\",0]}"},
    };
    size_t n = 0;
    for (const auto& row : rows) {
        ++n;
        Wifi::NetworkPtr network = Network(row.ssid);
        ASSERT_TRUE(network);
        ASSERT_EQ(Wifi::NoError, Connect(*network, row.key));
        const std::string hash = m_pNm->AddedHash(n);
        if (row.security.empty()) {
            EXPECT_EQ(std::string::npos, hash.find("security")) << hash;
        } else {
            EXPECT_NE(std::string::npos, hash.find(row.security)) << hash;
        }
        EXPECT_EQ(Wifi::NoError, network->Disconnect());
    }
    ExpectNotLogged({"abcdefghijklm", "6162636465666768696a6b6c6d"});
}

// NetworkManager fails the link: without the right key, or for 802.1X
// without credentials. The job reports the error and still deletes its
// settings.
TEST_F(RoadDBusTest, AWrongKeyAndAnEnterpriseNetworkFail)
{
    NmAccessPoint corp = NmAccessPoint::Wpa2Enterprise("Corp");
    corp.outcome = "wrong-key";
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Wpa2("Home", "secret123"), corp}));
    size_t n = 0;
    for (const std::wstring ssid : {L"Home", L"Corp"}) {
        ++n;
        Wifi::NetworkPtr network = Network(ssid);
        ASSERT_TRUE(network);
        EXPECT_EQ(Wifi::ConnectionFailed, Connect(*network, L"wrong key"));
        // Listeners hear a status right after the waiting Connect does.
        EXPECT_TRUE(m_pStatuses->WaitForStatus(Wifi::Error));
        const Statuses seen = m_pStatuses->Distinct();
        EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), Wifi::Authenticating));
        EXPECT_TRUE(kxtest::WaitFor([&] { return m_pNm->Calls("settings Delete ").size() == n; }));
    }
    EXPECT_NE(std::string::npos, m_pNm->AddedHash(2).find("\"802-1x\":{\"eap\":[\"as\",[\"ttls\"]],"
                                                           "\"identity\":[\"s\",\"\"],\"phase2-auth\":[\"s\",\"mschapv2\"]}"));
    EXPECT_TRUE(kxtest::WaitFor([&] { return Owned().empty(); }));
    ExpectNotLogged({"wrong key"});
}

TEST_F(RoadDBusTest, NoProgressEndsAfterTheAssociationWait)
{
    NmAccessPoint silent = NmAccessPoint::Wpa2("Home", "secret123");
    silent.outcome = "silent";
    ASSERT_NO_FATAL_FAILURE(Start({silent}));
    Wifi::NetworkPtr home = Network(L"Home");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Wifi::ConnectionFailed, Connect(*home, L"secret123"));
    // The plug-in measures the wait in ticks.
    EXPECT_GE(kxtest::ElapsedMs(start) + kxtest::TickMs(),
              static_cast<long long>(DelaysScope::Fast().associationWait));
    ASSERT_TRUE(m_pStatuses->WaitForStatus(Wifi::Disconnected));
    EXPECT_EQ((Lines{"settings AddConnection", Activation(), "nm DeactivateConnection", "settings Delete"}),
              RoadCalls());
    const Statuses seen = m_pStatuses->Distinct();
    EXPECT_EQ(Wifi::Disconnecting, seen[seen.size() - 2]);
    EXPECT_EQ(Wifi::Disconnected, seen.back());
}

// While NetworkManager is silent the job still asks whether to stop.
TEST_F(RoadDBusTest, AListenerCancelsWhileNetworkManagerIsSilent)
{
    Wifi::Delays delays = DelaysScope::Fast();
    delays.associationWait = 60000;
    Wifi::Delays::Set(delays);
    NmAccessPoint silent = NmAccessPoint::Wpa2("Home", "secret123");
    silent.outcome = "silent";
    ASSERT_NO_FATAL_FAILURE(Start({silent}));
    Wifi::NetworkPtr home = Network(L"Home");
    m_pStatuses->CancelAt(Wifi::Init, 4);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Wifi::Cancelled, Connect(*home, L"secret123"));
    EXPECT_LT(kxtest::ElapsedMs(start), 30000) << "long before the association wait";
    EXPECT_TRUE(kxtest::WaitFor([&] { return m_pNm->Calls("settings Delete ").size() == 1; }));
}

TEST_F(RoadDBusTest, ActivationRefusedWhileNetworkManagerSleeps)
{
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Wpa2("Home", "secret123")}));
    Wifi::NetworkPtr home = Network(L"Home");
    ASSERT_TRUE(m_pNm->Nm("SetState", {"uint32:1"}));
    EXPECT_TRUE(m_pFound->WaitFor("lost Home")) << "asleep: every network dropped";
    EXPECT_EQ(Wifi::ConnectionFailed, Connect(*home, L"secret123"));
    EXPECT_TRUE(m_pStatuses->WaitForStatus(Wifi::ErrorInit));
    EXPECT_EQ((Lines{"settings AddConnection", Activation(), "settings Delete"}), RoadCalls())
        << "the settings of a refused activation are deleted";
    EXPECT_TRUE(kxtest::Log().Contains(L"DoConnect : Error : NetworkManager is asleep"));
}

TEST_F(RoadDBusTest, TheDeviceGoesWhileConnected)
{
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Wpa2("Home", "secret123")}));
    Wifi::NetworkPtr home = Network(L"Home");
    ASSERT_EQ(Wifi::NoError, Connect(*home, L"secret123"));
    ASSERT_TRUE(m_pNm->Nm("RemoveDevice", {"objpath:" + m_pNm->DevicePath(0)}));
    EXPECT_TRUE(m_pStatuses->WaitForStatus(Wifi::Disconnected));
    EXPECT_TRUE(m_pFound->WaitFor("lost Home"));
    EXPECT_TRUE(kxtest::WaitFor([&] { return m_pNm->Calls("settings Delete ").size() == 1; }));
    const Statuses seen = m_pStatuses->Distinct();
    EXPECT_EQ((Statuses{Wifi::Init, Wifi::Associating, Wifi::Authenticating, Wifi::Associating, Wifi::Connected,
                        Wifi::Disconnected}),
              seen)
        << "the link dropped on its own: no Disconnecting, and a failed deactivation is no error";
}

TEST_F(RoadDBusTest, TheNewConnectionIsNeverAnnounced)
{
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Wpa2("Home", "secret123")}));
    ASSERT_TRUE(m_pNm->Settings("SetSilent", {"boolean:true"}));
    Wifi::NetworkPtr home = Network(L"Home");
    EXPECT_EQ(Wifi::ConnectionFailed, Connect(*home, L"secret123"));
    EXPECT_TRUE(m_pStatuses->WaitForStatus(Wifi::ErrorInit));
    EXPECT_TRUE(kxtest::Log().Contains(L"Profile creation timeout"));
    EXPECT_EQ(Lines{"settings AddConnection"}, RoadCalls()) << "nothing activated";
    ASSERT_TRUE(m_pNm->Settings("Announce", {"objpath:/org/freedesktop/NetworkManagerSettings/1"}));
    EXPECT_TRUE(kxtest::WaitFor([&] { return m_pNm->Calls("settings Delete ").size() == 1; }))
        << "deleted when it appeared after all";
    EXPECT_TRUE(kxtest::WaitFor([&] { return Owned().empty(); }));
}

TEST_F(RoadDBusTest, NetworkManagerNeverReportsTheDisconnection)
{
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Wpa2("Home", "secret123")}));
    Wifi::NetworkPtr home = Network(L"Home");
    ASSERT_EQ(Wifi::NoError, Connect(*home, L"secret123"));
    ASSERT_TRUE(m_pNm->Nm("SetError", {"string:deactivation-silent", "string:yes"}));
    std::future<Wifi::ConnectionError> result = std::async(std::launch::async, [&] { return home->Disconnect(); });
    EXPECT_EQ(Wifi::ConnectionFailed, kxtest::ResultWithin(result, std::chrono::seconds(30), "Disconnect"));
    EXPECT_TRUE(m_pStatuses->WaitForStatus(Wifi::ErrorDisconnecting));
    EXPECT_TRUE(kxtest::Log().Contains(L"NetworkManager did not report the disconnection"));
    EXPECT_EQ(1u, m_pNm->Calls("settings Delete ").size());
}

// The user connects again at once: NetworkManager's last report of the
// first connection (its active connection gone, after the device said so)
// must end neither the second connection nor reach its job.
TEST_F(RoadDBusTest, ConnectingAgainAtOnce)
{
    Wifi::Delays delays = DelaysScope::Fast();
    delays.registrationWait = 30000;
    Wifi::Delays::Set(delays);
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Wpa2("Home", "secret123")}));
    ASSERT_TRUE(m_pNm->Nm("SetDeactivationDelay", {"uint32:3000"}));
    Wifi::NetworkPtr home = Network(L"Home");
    ASSERT_EQ(Wifi::NoError, Connect(*home, L"secret123"));
    ASSERT_EQ(Wifi::NoError, home->Disconnect());
    // The first active connection's state follows its device's at once; it
    // leaves NetworkManager's list 3 s later.
    const std::wstring firstEnded =
        L"SendActiveConnectionStateChanged : /org/freedesktop/NetworkManager/ActiveConnection/1, 0";
    ASSERT_TRUE(kxtest::WaitFor([&] { return LogLines(firstEnded) == 1; }));

    // The second connection's settings wait for their announcement while
    // the end of the first active connection is reported.
    ASSERT_TRUE(m_pNm->Settings("SetSilent", {"boolean:true"}));
    std::future<Wifi::ConnectionError> second =
        std::async(std::launch::async, [&] { return home->Connect(Profile(L"Home", L"secret123")); });
    ASSERT_TRUE(m_pNm->WaitForCall("settings AddConnection ", 2));
    ASSERT_EQ(1u, LogLines(firstEnded)) << "the second job listens before the first connection leaves the list";
    ASSERT_TRUE(kxtest::WaitFor([&] { return LogLines(firstEnded) == 2; }));
    ASSERT_TRUE(m_pNm->Settings("Announce", {"objpath:/org/freedesktop/NetworkManagerSettings/2"}));
    EXPECT_EQ(Wifi::NoError, kxtest::ResultWithin(second, std::chrono::seconds(30), "the second Connect"))
        << ::testing::PrintToString(m_pStatuses->Statuses());
    ASSERT_TRUE(kxtest::WaitFor([&] { return LogLines(L"Wifi - End Operation") == 1; })) << "the first job ended";
    EXPECT_EQ(Wifi::Connected, m_pStatuses->Statuses().back()) << ::testing::PrintToString(m_pStatuses->Statuses());
    EXPECT_EQ(Wifi::NoError, home->Disconnect());
}

// Between two connections NetworkManager and then its settings service
// restart: the second connection is heard as the first was.
TEST_F(RoadDBusTest, ConnectingAgainAfterNetworkManagerAndItsSettingsRestarted)
{
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Wpa2("Home", "secret123")}));
    Wifi::NetworkPtr home = Network(L"Home");
    ASSERT_EQ(Wifi::NoError, Connect(*home, L"secret123"));
    ASSERT_EQ(Wifi::NoError, home->Disconnect());
    const std::string deviceRule =
        "path='" + m_pNm->DevicePath(0) + "',interface='org.freedesktop.NetworkManager.Device'";
    auto rules = [&](const std::string& part) {
        size_t count = 0;
        for (const std::string& rule : m_pNm->Matches().Rules())
            count += rule.find(part) != std::string::npos;
        return count;
    };
    for (const char* service : {"nm", "settings"}) {
        SCOPED_TRACE(service);
        const size_t before = rules(deviceRule);
        ASSERT_TRUE(m_pNm->RestartService(service));
        ASSERT_TRUE(kxtest::WaitFor([&] { return rules(deviceRule) > before; })) << "subscribed anew";
        ASSERT_EQ(Wifi::NoError, Connect(*home, L"secret123"));
        ASSERT_EQ(Wifi::NoError, home->Disconnect());
    }
}

// NetworkManager restarts in the middle of an activation: the attempt ends
// (the active connection went with the old NetworkManager), and the next
// one, whose active connection the new NetworkManager numbers from the
// start again (the same path), connects and is followed to its end.
TEST_F(RoadDBusTest, NetworkManagerRestartsDuringAConnection)
{
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Wpa2("Home", "secret123")}, "slow"));
    Wifi::NetworkPtr home = Network(L"Home");
    std::future<Wifi::ConnectionError> first = std::async(std::launch::async, [&] { return Connect(*home, L"secret123"); });
    ASSERT_TRUE(m_pStatuses->WaitForStatus(Wifi::Associating));
    ASSERT_TRUE(m_pNm->RestartService("nm"));
    const bool ended = first.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // A watched attempt that does not end stops at its next report.
    if (!ended)
        m_pStatuses->CancelAt(Wifi::Associating);
    EXPECT_TRUE(ended) << "the interrupted attempt ends";
    EXPECT_EQ(Wifi::ConnectionFailed, first.get());
    EXPECT_TRUE(kxtest::WaitFor([&] { return m_pNm->Calls("settings Delete ").size() == 1; }));

    ASSERT_TRUE(m_pNm->Nm("SetSpeed", {"string:fast"}));
    m_pStatuses->Clear();
    ASSERT_EQ(Wifi::NoError, Connect(*home, L"secret123"));
    ASSERT_EQ(2u, m_pNm->Calls("nm Activated ").size());
    EXPECT_EQ(m_pNm->ActivePath(1), m_pNm->ActivePath(2)) << "numbered from the start again";
    ASSERT_TRUE(m_pNm->Nm("DropActive", {"objpath:" + m_pNm->ActivePath(2)}));
    EXPECT_TRUE(m_pStatuses->WaitForStatus(Wifi::Disconnected));
    EXPECT_EQ(Wifi::NoError, home->Disconnect());
}

// NetworkManager waits for no one: with an activation that is over before
// the reply to ActivateConnection is read, the job still learns the
// outcome at once, from the device's reports and a reading of the states.
TEST_F(RoadDBusTest, AnActivationOverBeforeItsReply)
{
    // Well beyond what the test waits: reaching it is the fault.
    Wifi::Delays delays = DelaysScope::Fast();
    delays.associationWait = 60000;
    Wifi::Delays::Set(delays);
    NmAccessPoint wrong = NmAccessPoint::Wpa2("Other", "secret123");
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Wpa2("Home", "secret123"), wrong}, "instant"));

    Wifi::NetworkPtr home = Network(L"Home");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Wifi::NoError, Connect(*home, L"secret123"));
    EXPECT_LT(kxtest::ElapsedMs(start), 10000) << "long before the association wait";
    EXPECT_EQ(Wifi::Connected, m_pStatuses->Statuses().back());
    EXPECT_EQ(Wifi::NoError, home->Disconnect());

    // The failure of the device is heard, not a plain disconnection.
    Wifi::NetworkPtr other = Network(L"Other");
    m_pStatuses->Clear();
    // Connect returns once every status of the attempt is told.
    EXPECT_EQ(Wifi::ConnectionFailed, Connect(*other, L"wrong key"));
    const Statuses seen = m_pStatuses->Distinct();
    EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), Wifi::Error)) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen.end(), std::find(seen.begin(), seen.end(), Wifi::Disconnected)) << ::testing::PrintToString(seen);
    // NetworkManager dropped the active connection: its deactivation fails.
    EXPECT_EQ(Wifi::ErrorDisconnecting, seen.back());
}

// The settings service refuses the connection (no privileges; an invalid
// key): the attempt ends at once as failed, nothing is activated, and no
// connection of it is noted as this program's.
TEST_F(RoadDBusTest, TheSettingsServiceRefusesTheConnection)
{
    Wifi::Delays delays = DelaysScope::Fast();
    delays.registrationWait = 60000;
    Wifi::Delays::Set(delays);
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Wpa2("Home", "secret123")}));
    Wifi::NetworkPtr home = Network(L"Home");
    ASSERT_TRUE(m_pNm->Settings("SetRefusing", {"boolean:true"}));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Wifi::ConnectionFailed, Connect(*home, L"secret123"));
    EXPECT_LT(kxtest::ElapsedMs(start), 20000) << "no wait for a connection refused";
    EXPECT_TRUE(m_pStatuses->WaitForStatus(Wifi::ErrorInit));
    EXPECT_EQ(Lines{"settings AddConnection"}, RoadCalls());
    EXPECT_EQ(1u, m_pNm->Calls("settings Refused not privileged").size());
    EXPECT_TRUE(kxtest::Log().Contains(L"Error : Insufficient privileges."));
    EXPECT_TRUE(Owned().empty());
    EXPECT_EQ("[]", m_pNm->StoredConnections());
    ExpectNotLogged({"secret123"});
}

// Another program locks the statistics file as NetworkManager ends the
// link: the statistic is stored on the library's own thread, while the
// plug-in's D-Bus worker goes on answering (a discovery pass runs).
TEST_F(RoadDBusTest, ALockedStatisticsFileHoldsUpNoRequest)
{
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Wpa2("Home", "secret123")}));
    Wifi::NetworkPtr home = Network(L"Home");
    ASSERT_EQ(Wifi::NoError, Connect(*home, L"secret123"));
    const std::string statistics = m_Env.Folders().UserFile("wstatistics.kxf");
    kxwifitest::DatabaseLock lock(statistics, m_BusFolder.File("lock.txt"));
    ASSERT_TRUE(lock.Hold());
    ASSERT_TRUE(m_pNm->Nm("DropActive", {"objpath:" + m_pNm->ActivePath(1)}));
    // The worker has passed the end on: the statistic is to be stored.
    ASSERT_TRUE(kxtest::WaitFor([] { return kxtest::Log().Contains(L"Home - update 11"); }));

    const auto passes = [&] {
        const Lines lines = m_pFound->Lines();
        return std::count(lines.begin(), lines.end(), "adapter 0");
    };
    const auto before = passes();
    m_Env.Manager().RescanNetworks();
    EXPECT_TRUE(kxtest::WaitFor([&] { return passes() > before; }, std::chrono::milliseconds(15000)))
        << "a pass needs the worker";
    EXPECT_FALSE(m_pStatuses->WaitForStatus(Wifi::Disconnected, std::chrono::milliseconds(0)))
        << "told once stored";

    ASSERT_TRUE(lock.Release());
    EXPECT_TRUE(m_pStatuses->WaitForStatus(Wifi::Disconnected));
    EXPECT_EQ("1\n", kxtest::SqliteQuery(statistics, "select count(*) from ConnectionStatistics"));
    EXPECT_EQ(Wifi::NoError, home->Disconnect());
}

// NetworkManager stops answering in the middle of a pass: Stop keeps to
// its own deadline (the pass ends once the plug-in is released), and a
// later Start finds the networks again.
TEST_F(RoadDBusTest, StopWhileNetworkManagerDoesNotAnswer)
{
    Wifi::Delays delays = DelaysScope::Fast();
    delays.callTimeout = 2000;
    delays.discoveryPassWait = 60000;
    delays.discoveryStopWait = 1000;
    Wifi::Delays::Set(delays);
    std::vector<NmAccessPoint> aps;
    for (int i = 0; i < 8; ++i)
        aps.push_back(NmAccessPoint::Open("Net" + std::to_string(i)));
    ASSERT_NO_FATAL_FAILURE(Start(aps));
    ASSERT_TRUE(m_pNm->Nm("SetHanging", {"string:GetAll", "boolean:true"}));
    const size_t reads = m_pNm->Calls("nm GetAll ").size();
    m_Env.Manager().RescanNetworks();
    ASSERT_TRUE(m_pNm->WaitForCall("nm GetAll ", reads + 1)) << "the pass waits for NetworkManager";

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(m_Env.Manager().Stop());
    // The stop wait, then the worker's call in progress.
    EXPECT_LT(kxtest::ElapsedMs(start), 1000 + 2000 + 3000) << "the pass alone would take 8 calls' time";
    EXPECT_TRUE(kxtest::Log().Contains(L"The Wi-Fi discovery thread has not ended after 1000 ms"));

    ASSERT_TRUE(m_pNm->Nm("SetHanging", {"string:GetAll", "boolean:false"}));
    m_pFound->Clear();
    ASSERT_TRUE(m_Env.Manager().Start());
    for (const NmAccessPoint& ap : aps)
        EXPECT_TRUE(m_pFound->WaitFor("found " + ap.ssid));
}

namespace {

// Enters a network namespace of the test's own before anything of the
// road starts a thread: every thread the road makes (the pool's workers,
// the D-Bus worker) is made in it, where the device's interface is a veth.
class EnteredNamespace
{
public:
    EnteredNamespace() : m_Namespace("nmwifi"), m_Peer("nmwifipeer")
    {
        m_bEntered = m_Namespace.Available() && m_Peer.Available() && m_Namespace.Enter();
    }
    bool Entered() const { return m_bEntered; }
    kxtest::NetNamespace& Namespace() { return m_Namespace; }
    // Where the other end of the device's veth lies.
    kxtest::NetNamespace& Peer() { return m_Peer; }

private:
    kxtest::NetNamespace m_Namespace;
    kxtest::NetNamespace m_Peer;
    bool m_bEntered = false;
};

// The statuses, and the limited-connectivity reports when they change.
class LimitedRecorder : public kxwifitest::ConnectionRecorder
{
public:
    void OnUpdateLimitedConnectivity(bool limited) override { m_Changes.AddChange(limited); }
    std::vector<bool> Changes() const { return m_Changes.All(); }

private:
    kxtest::Recorder<bool> m_Changes;
};

class LinkRootTest : public EnteredNamespace, public RoadDBusTest
{
protected:
    void SetUp() override
    {
        if (!Entered())
            GTEST_SKIP() << "network namespaces are not available here (root, ip netns)";
        kxtest::NetNamespace& ns = Namespace();
        ASSERT_EQ(0, ns.Ip({"link", "add", "wlan0", "type", "veth", "peer", "name", "wlan0p"}));
        ASSERT_EQ(0, ns.Ip({"addr", "add", "169.254.10.2/16", "dev", "wlan0"}));
        ASSERT_EQ(0, ns.Ip({"link", "set", "wlan0", "up"}));
        ASSERT_EQ(0, ns.Ip({"link", "set", "wlan0p", "netns", Peer().Name()}));
        ASSERT_EQ(0, Peer().Ip({"link", "set", "wlan0p", "up"}));
    }

    // Datagrams out of the device's interface to its peer.
    static bool SendToPeer(const char* address, size_t bytes)
    {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in peer = {};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(9);
        inet_pton(AF_INET, address, &peer.sin_addr);
        const std::string payload(bytes, 'x');
        const bool sent = fd >= 0 && sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&peer),
                                            sizeof peer) == static_cast<ssize_t>(payload.size());
        if (fd >= 0)
            close(fd);
        return sent;
    }
};

} // namespace

// The interface has only a link-local address: limited connectivity, told
// once; a routable address ends it; the job measures the bytes it carries.
TEST_F(LinkRootTest, LimitedConnectivityAndTheInterfacesByteCounters)
{
    ASSERT_NO_FATAL_FAILURE(Start({NmAccessPoint::Wpa2("Home", "secret123")}));
    Wifi::NetworkPtr home = Network(L"Home");
    Toolkit::smart_ptr<LimitedRecorder> limited(new LimitedRecorder);
    home->AddListener(limited);
    ASSERT_EQ(Wifi::NoError, Connect(*home, L"secret123"));
    ASSERT_TRUE(kxtest::WaitFor([&] { return limited->Changes() == std::vector<bool>{false, true}; }))
        << ::testing::PrintToString(limited->Changes());

    ASSERT_EQ(0, Namespace().Ip({"addr", "del", "169.254.10.2/16", "dev", "wlan0"}));
    ASSERT_EQ(0, Namespace().Ip({"addr", "add", "10.77.0.2/24", "dev", "wlan0"}));
    ASSERT_EQ(0, Peer().Ip({"addr", "add", "10.77.0.3/24", "dev", "wlan0p"}));
    ASSERT_TRUE(kxtest::WaitFor([&] { return limited->Changes() == std::vector<bool>{false, true, false}; }))
        << ::testing::PrintToString(limited->Changes());

    ASSERT_TRUE(SendToPeer("10.77.0.3", 3000));
    EXPECT_TRUE(kxtest::WaitFor([&] {
        Wifi::ConnectionStatisticPtr statistic = home->GetStats();
        return statistic && statistic->GetBytesOut() >= 3000;
    })) << "the counters of wlan0 since the job opened them";

    EXPECT_EQ(Wifi::NoError, home->Disconnect());
    EXPECT_EQ(false, limited->Changes().back());
}
