#include "support/WholeRoad.h"

#include "detection/DetectionModule.h"
#include "detection/Discovery.h"
#include "detection/DiscoveryControl.h"
#include "detection/DiscoveryPluginManager.h"
#include "detection/PortManager.h"
#include "detection/SqlDecorator.h"
#include "device/DeviceManager.h"
#include "toolkit/core/UTF8.h"

#include "support/SqliteCli.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kxtest {

void DeviceController::OnPortFound(unsigned short port)
{
    Add("+" + std::to_string(port));
    (*Devices::DeviceManager::s_pInstance)->OnPortFound(port);
}

void DeviceController::OnPortLost(unsigned short port)
{
    Add("-" + std::to_string(port));
    (*Devices::DeviceManager::s_pInstance)->OnPortLost(port);
}

bool DeviceController::Has(const std::string& event)
{
    std::lock_guard<std::mutex> l(m_Mutex);
    return std::find(m_Events.begin(), m_Events.end(), event) != m_Events.end();
}

std::vector<std::string> DeviceController::Events()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    return m_Events;
}

void DeviceController::Add(const std::string& event)
{
    std::lock_guard<std::mutex> l(m_Mutex);
    m_Events.push_back(event);
}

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

void SkipInside(const std::string& why)
{
    fprintf(stderr, "unshare failed: %s\n", why.c_str());
    fflush(stderr);
    _exit(77);
}

std::vector<int> OwnChildren()
{
    std::vector<int> children;
    DIR* proc = opendir("/proc");
    if (!proc)
        return children;
    while (dirent* entry = readdir(proc)) {
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0)
            continue;
        // A process that ends while it is read gives what came, or nothing,
        // never an exception (the walk and its closedir go on).
        const std::string text = ReadFile(std::string("/proc/") + entry->d_name + "/stat");
        // "pid (name) state ppid ...": the name may hold blanks.
        const size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        int ppid = 0;
        if (sscanf(text.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid())
            children.push_back(pid);
    }
    closedir(proc);
    return children;
}

bool SendToPppPeer()
{
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(9);
    ::inet_pton(AF_INET, "10.64.64.2", &to.sin_addr);
    // The counters are what the tests read, not the send's result.
    ::sendto(s, "x", 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    ::close(s);
    return true;
}

Connection::ConnectionProfilePtr DialProfile(const std::wstring& apn, const std::wstring& user,
                                             const std::wstring& password)
{
    Connection::ConnectionProfilePtr profile(new Connection::ConnectionProfile(L"dial"));
    profile->SetAPN(apn);
    profile->SetUser(user);
    profile->SetPassword(password);
    return profile;
}

namespace {

std::string BuildPlugins()
{
    const char* plugins = std::getenv("KX_PLUGIN_DIR");
    return plugins ? plugins : KX_TEST_PLUGIN_DIR;
}

} // namespace

RoadWorld::RoadWorld(const std::string& plugins, const std::string& netns)
    : m_Box("cdc-acm-modem"), m_Folders(plugins.empty() ? BuildPlugins() : plugins),
      m_strPlugins(plugins.empty() ? BuildPlugins() : plugins),
      m_Statistics(Connection::ConnectionStatisticsManager::Create()), m_pListener(new devtest::RecordingListener),
      m_pController(new DeviceController)
{
    const char* config = std::getenv("KX_CONFIG_DIR");
    const std::string sample = config ? config : KX_TEST_CONFIG_DIR;
    const std::string devices = m_Folders.ConfigFile("devicesParameters.db");
    EXPECT_EQ(0, RunCommand({"cp", sample + "/devicesParameters.db", devices}));
    EXPECT_EQ(0, RunCommand({"cp", sample + "/profils.db", m_Folders.ConfigFile("profils.db")}));
    m_Fakes.SetNetns(netns);

    EXPECT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_Peer));
    m_Modem.SetDataPeer(m_Peer[0]);
    m_Box.SetDevNumber("ttyACM0", m_Modem.Path());
    m_Box.SetDevNumber("ttyS0", m_Builtin.Path());
    Sandbox::Plug("ttyS0", m_Builtin.Path());

    m_pDevices.reset(new Devices::DeviceModule);
    m_pDevices->Initialize();
    (*Devices::DeviceManager::s_pInstance)->AddListener(m_pListener);
}

RoadWorld::~RoadWorld()
{
    if (m_bDetection) {
        Detection::DiscoveryControl& control = **Detection::DiscoveryControl::s_pInstance;
        control.Stop();
        control.RemoveEventListener(m_pController);
        DetectionModuleInstance()->Release();
    }
    (*Devices::DeviceManager::s_pInstance)->RemoveListener(m_pListener);
    m_pDevices->Release();
    m_Modem.SetDataPeer(-1);
    for (int fd : m_Peer)
        if (fd >= 0)
            ::close(fd);
    EXPECT_TRUE(m_Builtin.Commands().empty()) << "no AT text to the built-in port";
}

bool RoadWorld::Start()
{
    DetectionModuleInstance()->Initialize();
    m_bDetection = true;
    Detection::DiscoveryControl& control = **Detection::DiscoveryControl::s_pInstance;
    Detection::Discovery& discovery = **Detection::Discovery::s_pInstance;
    (*Detection::DiscoveryPluginManager::s_pInstance)->SetFolder(Toolkit::UTF8::ToUNICODE(m_strPlugins));
    discovery.SetDecorator(Detection::IDecoratorPtr(new Detection::SqlDecorator(
        Toolkit::UTF8::ToUNICODE(m_Folders.ConfigFile("devicesParameters.db")))));
    control.AddEventListener(m_pController);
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
    return WaitFor([&] { return m_pController->Has("-" + std::to_string(port)); }) &&
           WaitFor([&] { return !(*Devices::DeviceManager::s_pInstance)->GetDevice(c_uSerial); });
}

Devices::DevicePtr RoadWorld::Device()
{
    return (*Devices::DeviceManager::s_pInstance)->GetDevice(c_uSerial);
}

} // namespace kxtest
