/*
 * Builds a running device manager and port detection around scripted modems, in the test's own
 * process, and takes them down again. The constructor lays out databases, device links and the
 * device module; Start() puts detection on top; Plug() and Unplug() then change the fake hardware
 * and wait until the change has come through. Detection calls DeviceController, which passes port
 * numbers on to the DeviceManager singleton. Setup problems in the constructor are non-fatal
 * expectations, so the test body still runs after one.
 */
#include "support/WholeRoad.h"

#include "detection/DetectionModule.h"
#include "detection/Discovery.h"
#include "detection/DiscoveryControl.h"
#include "detection/DiscoveryPluginManager.h"
#include "detection/PortManager.h"
#include "detection/SqlDecorator.h"
#include "device/DeviceManager.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

#include "support/SqliteCli.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <unistd.h>

namespace kxtest {

void DeviceController::OnPortFound(unsigned short port)
{
    // Recorded before the manager is told: a test that sees "+3" cannot yet assume that the
    // manager has handled port 3.
    Add("+" + std::to_string(port));
    Toolkit::Instance<Devices::DeviceManager>()->OnPortFound(port);
}

void DeviceController::OnPortLost(unsigned short port)
{
    Add("-" + std::to_string(port));
    Toolkit::Instance<Devices::DeviceManager>()->OnPortLost(port);
}

size_t ThreadCount()
{
    size_t n = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        // Skips "." and "..": with three threads the folder lists five entries and the result is
        // 3. If it cannot be opened, the result is 0.
        while (dirent* e = readdir(dir))
            n += e->d_name[0] != '.';
        closedir(dir);
    }
    return n;
}

unsigned short PortOfNode(const std::wstring& node)
{
    Detection::PortManager& table = *Toolkit::Instance<Detection::PortManager>();
    for (unsigned short n = 1; n < 500; ++n) {
        // The lock object lives for one pass of the loop, so it is gone before the next record is
        // looked at. Numbers start at 1, which leaves 0 free for "none".
        Detection::PortLock p(table, n);
        if (p->status.inUse && p->status.nodePath == node)
            return n;
    }
    return 0;
}

void SkipInside(const std::string& why)
{
    fprintf(stderr, "unshare failed: %s\n", why.c_str());
    // _exit neither flushes stdio nor runs destructors, so the message is pushed out first.
    fflush(stderr);
    _exit(77);
}

namespace {

std::string BuildPlugins()
{
    const char* plugins = std::getenv("KX_PLUGIN_DIR");
    return plugins ? plugins : KX_TEST_PLUGIN_DIR;
}

} // namespace

// m_Folders is declared before m_strPlugins and so initialised first; it cannot read that member,
// hence the folder is worked out twice. m_Modem must likewise stay declared before m_Peer, which
// is given it.
RoadWorld::RoadWorld(const std::string& plugins, const std::string& netns)
    : m_Box("cdc-acm-modem"), m_Folders(plugins.empty() ? BuildPlugins() : plugins),
      m_strPlugins(plugins.empty() ? BuildPlugins() : plugins),
      m_Statistics(Connection::ConnectionStatisticsManager::Create()), m_Peer(m_Modem),
      m_pListener(new devtest::RecordingListener), m_pController(new DeviceController)
{
    const char* config = std::getenv("KX_CONFIG_DIR");
    const std::string sample = config ? config : KX_TEST_CONFIG_DIR;
    const std::string devices = m_Folders.ConfigFile("devicesParameters.db");
    EXPECT_EQ(0, RunCommand({"cp", sample + "/devicesParameters.db", devices}));
    EXPECT_EQ(0, RunCommand({"cp", sample + "/profils.db", m_Folders.ConfigFile("profils.db")}));
    m_Fakes.SetNetns(netns);

    EXPECT_TRUE(m_Peer.Ok());
    // The modem only gets its device number here, and its node waits for Plug(). The built-in port
    // is plugged at once, so it is there for the first scan.
    m_Box.SetDevNumber("ttyACM0", m_Modem.Path());
    m_Box.SetDevNumber("ttyS0", m_Builtin.Path());
    Sandbox::Plug("ttyS0", m_Builtin.Path());

    m_pDevices.reset(new Devices::DeviceModule);
    m_pDevices->Initialize();
    Toolkit::Instance<Devices::DeviceManager>()->AddListener(m_pListener);
}

RoadWorld::~RoadWorld()
{
    // Detection goes first, because its controller calls into the device manager; only then is the
    // device module released. Without a Start() there is nothing of it to stop.
    if (m_bDetection) {
        Detection::DiscoveryControl& control = *Toolkit::Instance<Detection::DiscoveryControl>();
        control.Stop();
        control.RemoveEventListener(m_pController);
        DetectionModuleInstance()->Release();
    }
    Toolkit::Instance<Devices::DeviceManager>()->RemoveListener(m_pListener);
    m_pDevices->Release();
    EXPECT_TRUE(m_Builtin.Commands().empty())
        << "no AT text to the built-in port: " << ::testing::PrintToString(m_Builtin.Commands());
}

bool RoadWorld::Start()
{
    DetectionModuleInstance()->Initialize();
    // Set before the scan is waited for, so the destructor stops detection even when Start()
    // returns false.
    m_bDetection = true;
    Detection::DiscoveryControl& control = *Toolkit::Instance<Detection::DiscoveryControl>();
    Detection::Discovery& discovery = *Toolkit::Instance<Detection::Discovery>();
    Toolkit::Instance<Detection::DiscoveryPluginManager>()->SetFolder(Toolkit::UTF8::ToUNICODE(m_strPlugins));
    discovery.SetDecorator(Detection::IDecoratorPtr(new Detection::SqlDecorator(
        Toolkit::UTF8::ToUNICODE(m_Folders.ConfigFile("devicesParameters.db")))));
    control.AddEventListener(m_pController);
    // The plug-in folder, decorator and listener are in place by now, so the first scan already
    // uses them. The wait below lasts at most 10 s, or 30 s with a patience of 3.
    control.Start(Detection::DiscoveryControl::All);
    return WaitFor([&] { return discovery.GetScanCount() >= 1; });
}

unsigned short RoadWorld::Plug()
{
    Sandbox::Plug("ttyACM0", m_Modem.Path());
    if (!m_pListener->WaitFor("completed")) {
        ADD_FAILURE() << "not initialised: " << ::testing::PrintToString(m_pListener->Events());
        return 0;
    }
    return PortOfNode(L"/dev/ttyACM0");
}

bool RoadWorld::Unplug(unsigned short port)
{
    m_Box.HideClassDevice("ttyACM0");
    Sandbox::Unplug("ttyACM0");
    m_Modem.Vanish();
    // "-N" is recorded before the manager hears of the loss, so a second wait checks that the
    // device is gone. Each wait has its own deadline; the second is skipped if the first fails.
    return WaitFor([&] { return m_pController->Has("-" + std::to_string(port)); }) &&
           WaitFor([&] { return !Toolkit::Instance<Devices::DeviceManager>()->GetDevice(c_uSerial); });
}

Devices::DevicePtr RoadWorld::Device()
{
    return Toolkit::Instance<Devices::DeviceManager>()->GetDevice(c_uSerial);
}

} // namespace kxtest
