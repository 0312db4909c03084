// The Wi-Fi plug-in of the tests (never installed), built twice under file
// names matching the library's pattern (KX_BUILD names the build). It plays
// the world of WifiWorld.h the way the NetworkManager plug-in plays the
// system's: its discoverer lists the world's networks per adapter, its host
// notifier is told what the world sends, its connection job reports the
// statuses of the network's script on a thread-pool worker, polls for a
// stop with Unchanged while the link is up, and ends with Disconnecting
// and Disconnected, waiting at the world's gates on the way. Every object
// it hands out counts itself, so a test can see that none is left when the
// library goes.
#include "../world/WifiWorld.h"

#include "wifi/ConnectionOperation.h"
#include "wifi/Network.h"
#include "wifi/WifiPlugin.h"

#include "toolkit/core/Thread.h"
#include "toolkit/core/UTF8.h"

#include <atomic>
#include <string>
#include <vector>

namespace {

using kxwifitest::World;

std::atomic<int> s_nAlive(0);

// Counts an object of this library from birth to death.
struct Counted
{
    Counted()
    {
        ++s_nAlive;
        World::Get().ObjectMade(KX_BUILD);
    }
    ~Counted()
    {
        --s_nAlive;
        World::Get().ObjectGone(KX_BUILD);
    }
};

struct UnloadWatch
{
    ~UnloadWatch() { World::Get().LibraryUnloaded(KX_BUILD, s_nAlive.load()); }
} s_UnloadWatch;

class TestAdapter : public Wifi::NetworkAdapter, private Counted
{
public:
    explicit TestAdapter(const std::string& name) : m_strName(name) {}
    bool operator<(const Wifi::NetworkAdapter& other) const override
    {
        return m_strName < static_cast<const TestAdapter&>(other).m_strName;
    }
    Toolkit::smart_ptr<Wifi::MacAddr, Toolkit::smart_ptr_policy> GetMacAddress() const override
    {
        const unsigned char last = static_cast<unsigned char>(m_strName.empty() ? 0 : m_strName.back());
        return Toolkit::smart_ptr<Wifi::MacAddr, Toolkit::smart_ptr_policy>(
            new Wifi::MacAddr(0x02, 0, 0, 0, 0, last));
    }

private:
    std::string m_strName;
};

class TestExtendedData : public Wifi::ExtendedNetworkData, private Counted
{
};

class TestDiscoverer : public Wifi::Discoverer, private Counted
{
public:
    bool EnableAutoRefresh() const override { return World::Get().AutoRefresh(); }
    bool IsManagedByThirdPartyTool() const override { return World::Get().ThirdPartyManaged(); }

    bool Begin(bool rescan) override
    {
        World& world = World::Get();
        world.CountPass(rescan);
        m_Adapters = world.Adapters();
        if (m_Adapters.empty())
            return false;
        m_Networks.clear();
        m_uNext = 0;
        // Each device's networks in turn, as NetworkManager lists them.
        for (const std::string& adapter : m_Adapters) {
            Wifi::NetworkAdapterPtr device(new TestAdapter(adapter));
            for (const kxwifitest::WorldNetwork& n : world.Networks()) {
                if (n.adapter != adapter)
                    continue;
                Wifi::NetworkPtr network(new Wifi::Network(
                    n.ssid, Wifi::MacAddr(Toolkit::UTF8::ToUNICODE(n.bssid), L":"), Wifi::Network::Infrastructure,
                    Wifi::Network::Dot11g, device, n.encryption != Wifi::None, n.authentication, n.encryption,
                    n.quality, false));
                network->SetExtendedData(Wifi::ExtendedNetworkDataPtr(new TestExtendedData()));
                m_Networks.push_back(network);
            }
        }
        return true;
    }

    Wifi::NetworkPtr FindNext() override
    {
        return m_uNext < m_Networks.size() ? m_Networks[m_uNext++] : Wifi::NetworkPtr();
    }

    Wifi::NetworkAdapterPtr GetFirstAdapter() override
    {
        return m_Adapters.empty() ? Wifi::NetworkAdapterPtr() : Wifi::NetworkAdapterPtr(new TestAdapter(m_Adapters[0]));
    }

    bool End() override { return true; }

private:
    std::vector<std::string> m_Adapters;
    std::vector<Wifi::NetworkPtr> m_Networks;
    size_t m_uNext = 0;
};

class TestNotifier : public Wifi::HostNotificationListener, private Counted
{
public:
    TestNotifier() { World::Get().AddNotifier(this); }
    ~TestNotifier() { World::Get().RemoveNotifier(this); }
};

class TestJob : public Wifi::ConnectionOperation, private Counted
{
public:
    TestJob(Wifi::Network& network, Wifi::ConnectionProfilePtr profile)
        : Wifi::ConnectionOperation(network, profile), m_Script(World::Get().Job(network.GetSSID()))
    {
    }
    ~TestJob() { World::Get().CountCall("job gone"); }

    void DoOperation() override
    {
        World::Get().CountCall("job");
        Run();
        World::Get().EndGate().Pass();
        if (m_Script.lateReport != Wifi::Unchanged)
            UpdateStatus(m_Script.lateReport);
        World::Get().CountCall("job end");
    }

    bool GetStats(unsigned long long& bytesIn, unsigned long long& bytesOut) override
    {
        bytesIn = bytesOut = 0;
        if (m_Script.stats.empty())
            return false;
        const auto& pair = m_Script.stats[m_uStatsCalls < m_Script.stats.size() ? m_uStatsCalls
                                                                                : m_Script.stats.size() - 1];
        ++m_uStatsCalls;
        bytesIn = pair.first;
        bytesOut = pair.second;
        return true;
    }

private:
    // The steps, the watch and the end.
    void Run()
    {
        if (UpdateStatus(Wifi::Init)) {
            UpdateStatus(Wifi::Disconnected);
            return;
        }
        bool stop = false;
        for (const kxwifitest::JobScript::Step& step : m_Script.steps) {
            if (step.pauseMs)
                Toolkit::Thread::Sleep(step.pauseMs);
            if (UpdateStatus(step.status)) {
                stop = true;
                break;
            }
        }
        Watch(stop);
        // The end, as NetworkManager's job takes the link down.
        if (m_Script.limitedNewsAtEnd)
            UpdateLimitedConnectivity(false);
        if (GetStatus() != Wifi::Disconnected)
            UpdateStatus(Wifi::Disconnecting);
        UpdateStatus(Wifi::Disconnected);
    }

    // While the link is up: a stop asked for, or the link dropped.
    void Watch(bool stop)
    {
        if (stop || !m_Script.watch)
            return;
        const std::wstring ssid = GetNetwork().GetSSID();
        while (GetStatus() < Wifi::Disconnected) {
            World::Get().PollGate().Pass();
            if (World::Get().TakeLinkDrop(ssid)) {
                UpdateStatus(Wifi::Disconnected);
                return;
            }
            const bool stopped = UpdateStatus(Wifi::Unchanged);
            World::Get().CountCall("poll");
            if (stopped)
                return;
            Toolkit::Thread::Sleep(m_Script.pollMs);
        }
    }

    kxwifitest::JobScript m_Script;
    size_t m_uStatsCalls = 0;
};

class TestPlugin : public Wifi::WifiPlugin, private Counted
{
public:
    bool Initialize() override
    {
        World::Get().CountCall(std::string("initialize ") + KX_BUILD);
        return !World::Get().Refused(KX_BUILD);
    }
    bool Release() override
    {
        World::Get().CountCall(std::string("release ") + KX_BUILD);
        return true;
    }
    Wifi::DiscovererPtr GetDiscoverer() const override { return Wifi::DiscovererPtr(new TestDiscoverer()); }
    Wifi::HostNotificationListenerPtr GetHostNotificationListener() const override
    {
        return Wifi::HostNotificationListenerPtr(new TestNotifier());
    }
    Wifi::ConnectionOperationPtr GetConnectionOperation(Wifi::Network& network,
                                                        Wifi::ConnectionProfilePtr profile) const override
    {
        if (World::Get().NoJob())
            return Wifi::ConnectionOperationPtr();
        return Wifi::ConnectionOperationPtr(new TestJob(network, profile));
    }
};

} // namespace

extern "C" bool GetWifiPlugin(Toolkit::smart_ptr<Wifi::WifiPlugin, Toolkit::smart_ptr_policy>& plugin, unsigned int&)
{
    plugin = Toolkit::smart_ptr<Wifi::WifiPlugin, Toolkit::smart_ptr_policy>(new TestPlugin());
    return true;
}
