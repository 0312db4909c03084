// The whole road from a plugged modem to a data connection, without a
// window: the scripted modem (the generic model of the sample database)
// appears through the real discovery path (the build's discovery plug-ins,
// a fake sysfs tree, a private /dev watched with inotify), becomes a device
// of the real device manager listening to the discovery control as the
// program's device controller does, is initialised by the real pipeline,
// reports signal and operator through DeviceInfoLib.plugin, connects over
// PPP through the connection module and LinuxPPPConnection.plugin (fake
// pppd, real chat, ppp0 in a network namespace of the test's own), counts
// bytes into the statistics database, disconnects and is unplugged.
// The case runs again in a private mount namespace (root).
#include "ConnectionPluginsSupport.h"

#include "detection/DetectionModule.h"
#include "detection/Discovery.h"
#include "detection/DiscoveryControl.h"
#include "detection/DiscoveryPluginManager.h"
#include "detection/PortManager.h"
#include "detection/SqlDecorator.h"
#include "support/DeviceFixture.h"
#include "support/LogCapture.h"
#include "support/Sandbox.h"
#include "support/SqliteCli.h"
#include "support/Wait.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const unsigned long long c_uSerial = 353270040000001ULL;

// What the program's device controller does: hands the ports port detection
// finds and loses to the device manager; records them too.
class DeviceController : public Detection::DiscoveryEvent
{
public:
    void OnPortFound(unsigned short port) override
    {
        Add("+" + std::to_string(port));
        (*Devices::DeviceManager::s_pInstance)->OnPortFound(port);
    }
    void OnPortLost(unsigned short port) override
    {
        Add("-" + std::to_string(port));
        (*Devices::DeviceManager::s_pInstance)->OnPortLost(port);
    }
    bool Has(const std::string& e)
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        return std::find(m_Events.begin(), m_Events.end(), e) != m_Events.end();
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        return m_Events;
    }

private:
    void Add(const std::string& e)
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_Events.push_back(e);
    }
    std::mutex m_Mutex;
    std::vector<std::string> m_Events;
};

size_t ThreadCount()
{
    size_t n = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* e = readdir(dir))
            n += e->d_name[0] != '.';
        closedir(dir);
    }
    return n;
}

unsigned short PortOfNode(const std::wstring& node)
{
    Detection::PortManager& table = **Detection::PortManager::s_pInstance;
    for (unsigned short n = 1; n < 500; ++n) {
        Detection::PortLock p(table, n);
        if (p->status.inUse && p->status.nodePath == node)
            return n;
    }
    return 0;
}

// Skips from inside the namespace: the parent reads 77 as a skip.
[[noreturn]] void SkipInside(const std::string& why)
{
    fprintf(stderr, "unshare failed: %s\n", why.c_str());
    fflush(stderr);
    _exit(77);
}

} // namespace

TEST(WholeRoadRootTest, PlugInitialiseConnectCountDisconnectUnplug)
{
    if (::access("/usr/sbin/chat", X_OK) != 0)
        GTEST_SKIP() << "chat is not installed (package ppp, scripts/setup)";
    bool inside = false;
    kxtest::RunInMountNamespace(inside, std::chrono::milliseconds(180000));
    if (!inside)
        return;

    kxtest::NetNamespace ns("road");
    if (!ns.Available())
        SkipInside("network namespaces are not available here (ip netns add failed)");
    // Before any thread of the road starts: the discovery, device and
    // channel threads are all made in the namespace, where ppp0 appears.
    ASSERT_TRUE(ns.Enter());
    const size_t threadsBefore = ThreadCount();
    {
        kxtest::Sandbox box("cdc-acm-modem");
        kxtest::ConnectionFolders folders;
        const char* config = std::getenv("KX_CONFIG_DIR");
        const std::string sample = config ? config : KX_TEST_CONFIG_DIR;
        ASSERT_EQ(0, kxtest::RunCommand({"cp", sample + "/devicesParameters.db", folders.ConfigFile("devicesParameters.db")}));
        // The sample decoration gives the single-port cdc_acm modem's port
        // AT commands only; here it carries the data call too (0x1).
        kxtest::RunSql(folders.ConfigFile("devicesParameters.db"),
                       "UPDATE DecorationDeviceInformation SET features = 65537 WHERE id = 1;");
        folders.CopySampleOperatorDatabase();
        const char* plugins = std::getenv("KX_PLUGIN_DIR");
        const std::string pluginDir = plugins ? plugins : KX_TEST_PLUGIN_DIR;
        (*Toolkit::PathManager::s_pInstance)->m_strPluginsPath = Toolkit::UTF8::ToUNICODE(pluginDir);
        kxtest::SingletonScope<Connection::ConnectionStatisticsManager> statistics(
            Connection::ConnectionStatisticsManager::Create());
        kxtest::DialupFakes fakes;
        fakes.SetNetns(ns.Name());

        kxtest::ScriptedModem modem;
        kxtest::ScriptedModem builtin;
        int peer[2] = {-1, -1};
        ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, peer));
        modem.SetDataPeer(peer[0]);
        box.SetDevNumber("ttyACM0", modem.Path());
        box.SetDevNumber("ttyS0", builtin.Path());
        kxtest::Sandbox::Plug("ttyS0", builtin.Path());

        Devices::DeviceModule devices;
        devices.Initialize();
        devtest::RecordingListenerPtr listener(new devtest::RecordingListener);
        (*Devices::DeviceManager::s_pInstance)->AddListener(listener);
        Toolkit::smart_ptr<DeviceController> controller(new DeviceController);

        DetectionModuleInstance()->Initialize();
        Detection::DiscoveryControl& control = **Detection::DiscoveryControl::s_pInstance;
        Detection::Discovery& discovery = **Detection::Discovery::s_pInstance;
        (*Detection::DiscoveryPluginManager::s_pInstance)->SetFolder(Toolkit::UTF8::ToUNICODE(pluginDir));
        discovery.SetDecorator(Detection::IDecoratorPtr(
            new Detection::SqlDecorator(Toolkit::UTF8::ToUNICODE(folders.ConfigFile("devicesParameters.db")))));
        control.AddEventListener(controller);
        control.Start(Detection::DiscoveryControl::All);
        ASSERT_TRUE(kxtest::WaitFor([&] { return discovery.GetScanCount() >= 1; }));

        // Plug: the node appears in /dev; the port is probed and decorated,
        // the manager makes the device and the pipeline initialises it.
        kxtest::Sandbox::Plug("ttyACM0", modem.Path());
        ASSERT_TRUE(listener->WaitFor("completed")) << ::testing::PrintToString(listener->Events());
        const unsigned short port = PortOfNode(L"/dev/ttyACM0");
        ASSERT_NE(0, port);
        EXPECT_TRUE(controller->Has("+" + std::to_string(port)));
        Devices::DevicePtr device = (*Devices::DeviceManager::s_pInstance)->GetDevice(c_uSerial);
        ASSERT_TRUE(device);
        const std::string uid = std::to_string(device->GetUid());
        EXPECT_TRUE(listener->Has("found " + uid));
        EXPECT_EQ(L"KX-100", device->GetModel());

        // Signal and operator through DeviceInfoLib.plugin.
        ASSERT_TRUE(device->GetInfoPlugin()) << "DeviceInfoLib.plugin loaded";
        ASSERT_TRUE(kxtest::WaitFor([&] {
            Devices::OperatorPtr op = device->GetOperator();
            return device->GetSignalStrength() > 0 && op && op->GetName() == "KX Network";
        }));
        EXPECT_TRUE(listener->WaitFor("info"));

        // Connect over PPP: the generic model names LinuxPPPConnection.plugin.
        {
            Connection::ConnectionModule module(*device);
            kxtest::StatusRecorderPtr recorder(new kxtest::StatusRecorder);
            module.AddListener(recorder);
            ASSERT_EQ(0u, module.Connect(kxtest::DialProfile()));
            EXPECT_EQ(6u, module.GetStatus());
            const std::vector<std::string> sent = modem.Commands();
            EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), "AT+CGDCONT=1,\"IP\",\"internet\""));
            EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), "ATD*99***1#"));

            // A datagram to the peer goes out on ppp0.
            ASSERT_TRUE(kxtest::SendToPppPeer());
            ASSERT_TRUE(kxtest::WaitFor([&] {
                Connection::ConnectionStatisticPtr stats = module.GetStats();
                return stats && stats->GetBytesOut() > 0;
            }));

            EXPECT_EQ(0u, module.Disconnect());
            EXPECT_EQ(8u, module.GetStatus());
            EXPECT_EQ(8u, recorder->Distinct().back());
            EXPECT_TRUE(kxtest::WaitFor([&] { return kxtest::OwnChildren().empty(); }))
                << "pppd, chat or sudo left running";
        }

        // The row in the statistics database, read from outside.
        const std::string file = folders.UserFile("statistics.kxf");
        const std::string rows = kxtest::SqliteQuery(file, "SELECT Imei || '|' || (BytesOut > 0) FROM ConnectionStatistics;");
        EXPECT_EQ(std::to_string(c_uSerial) + "|1\n", rows);

        // Unplug: the node and the class device go, the modem vanishes.
        box.HideClassDevice("ttyACM0");
        kxtest::Sandbox::Unplug("ttyACM0");
        modem.Vanish();
        ASSERT_TRUE(kxtest::WaitFor([&] { return controller->Has("-" + std::to_string(port)); }));
        EXPECT_TRUE(listener->WaitFor("lost " + uid));
        EXPECT_TRUE(listener->Has("port- " + std::to_string(port)));
        device = Devices::DevicePtr();
        EXPECT_TRUE(kxtest::WaitFor([&] { return !(*Devices::DeviceManager::s_pInstance)->GetDevice(c_uSerial); }))
            << "the device is still known";

        control.Stop();
        control.RemoveEventListener(controller);
        DetectionModuleInstance()->Release();
        (*Devices::DeviceManager::s_pInstance)->RemoveListener(listener);
        devices.Release();
        modem.SetDataPeer(-1);
        for (int fd : peer)
            ::close(fd);
        EXPECT_TRUE(builtin.Commands().empty()) << "no AT text to the built-in port";
    }
    EXPECT_TRUE(kxtest::OwnChildren().empty());
    EXPECT_TRUE(kxtest::WaitFor([&] { return ThreadCount() <= threadsBefore; }))
        << ThreadCount() << " threads, " << threadsBefore << " before";
    ns.Leave();
}
