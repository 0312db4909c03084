// The detection singletons of one test, and an in-process discovery plug-in
// whose discoverer reports the ports a test lists (the real checkers come
// from the generic plug-in of the build).
#pragma once

#include "DetectionPaths.h"
#include "detection/Checking.h"
#include "detection/DetectionModule.h"
#include "detection/Discovery.h"
#include "detection/DiscoveryControl.h"
#include "detection/DiscoveryPluginManager.h"
#include "detection/PortManager.h"
#include "detection/SqlDecorator.h"
#include "support/Recorder.h"
#include "support/Wait.h"
#include "toolkit/core/IPluginLoader.h"
#include "toolkit/core/Instance.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kxtest {

// Reports the listed ports (instance path -> node path) in list order.
class ListDiscoverer : public Detection::IDiscoverer
{
public:
    explicit ListDiscoverer(Detection::DiscoveryControl::Configuration mask = 1) : IDiscoverer(mask) {}

    void Set(const std::vector<std::pair<std::wstring, std::wstring>>& ports)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Ports = ports;
    }

    bool Begin() override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++begins;
        m_Scan = m_Ports;
        m_Next = 0;
        return true;
    }

    bool FindNext(unsigned short* port, Detection::PortStatus* status) override
    {
        *port = 0;
        if (m_Next >= m_Scan.size())
            return false;
        const auto& p = m_Scan[m_Next++];
        status->instancePath = p.first;
        status->nodePath = p.second;
        status->kind = Detection::PortKindModem;
        status->parentId = L"2-1";
        *port = (Toolkit::Instance<Detection::PortManager>())
                    ->FindFreePortInRange(Detection::PortManager::ComPortsRange, status->instancePath);
        return *port != 0;
    }

    bool End() override { return true; }

    std::atomic<int> begins{0};

private:
    std::mutex m_Mutex;
    std::vector<std::pair<std::wstring, std::wstring>> m_Ports;
    std::vector<std::pair<std::wstring, std::wstring>> m_Scan;
    size_t m_Next = 0;
};

class TestDiscoveryPlugin : public Detection::DiscoveryPlugin
{
public:
    void GetHostNotificationListeners(std::vector<Detection::HostOSNotificationListenerPtr>&) const override {}
    void GetDiscoverers(std::vector<Detection::IDiscovererPtr>& d) const override
    {
        for (auto& x : discoverers)
            d.push_back(x);
    }
    void GetCheckers(std::vector<Detection::ICheckerPtr>& c) const override
    {
        for (auto& x : checkers)
            c.push_back(x);
    }
    std::vector<Detection::IDiscovererPtr> discoverers;
    std::vector<Detection::ICheckerPtr> checkers;
};

// Records port events in arrival order ("+3" found, "-3" lost).
class PortRecorder : public Detection::DiscoveryEvent, public Recorder<std::string>
{
public:
    void OnPortFound(unsigned short port) override { Add("+" + std::to_string(port)); }
    void OnPortLost(unsigned short port) override { Add("-" + std::to_string(port)); }

    std::vector<std::string> Events() const { return All(); }
    bool WaitCount(const std::string& e, size_t n) const { return WaitFor(e, n); }
};

// Creates the detection singletons with the module and releases them at the
// end; the in-process plug-in is the only one (nothing loaded from disk
// unless LoadGenericCheckers is called).
class DetectionScope
{
public:
    DetectionScope()
    {
        DetectionModuleInstance()->Initialize();
        plugin = Toolkit::smart_ptr<TestDiscoveryPlugin>(new TestDiscoveryPlugin());
        discoverer = Toolkit::smart_ptr<ListDiscoverer>(new ListDiscoverer());
        plugin->discoverers.push_back(discoverer);
        Discovery()->SetDecorator(
            Detection::IDecoratorPtr(new Detection::SqlDecorator(kxtest::SampleDevicesDb())));
    }
    ~DetectionScope()
    {
        DetectionModuleInstance()->Release(); // again, when a test has released
        // The checkers' code lives in the generic plug-in: drop them first.
        plugin->checkers.clear();
        generic.clear();
    }

    // The AT checkers of the generic plug-in of the build.
    void LoadGenericCheckers()
    {
        int unused = 0;
        Toolkit::IPluginLoader<Detection::DiscoveryPlugin, int> loader(
            L"LinuxDeviceDiscovery.plugin", L"GetDiscoveryPlugin", unused,
            Toolkit::UTF8::ToUNICODE(kxtest::PluginDir()));
        loader.Load();
        generic = loader.m_Results;
        for (auto& g : generic)
            g->GetCheckers(plugin->checkers);
    }

    // Hands the in-process plug-in to the manager (before Start).
    void Install() { Plugins()->AddPlugin(plugin); }

    Toolkit::smart_ptr<Detection::DiscoveryControl> Control() { return Toolkit::Instance<Detection::DiscoveryControl>(); }
    Toolkit::smart_ptr<Detection::Discovery> Discovery() { return Toolkit::Instance<Detection::Discovery>(); }
    Toolkit::smart_ptr<Detection::Checking> Checking() { return Toolkit::Instance<Detection::Checking>(); }
    Toolkit::smart_ptr<Detection::PortManager> Table() { return Toolkit::Instance<Detection::PortManager>(); }
    Toolkit::smart_ptr<Detection::DiscoveryPluginManager> Plugins()
    {
        return Toolkit::Instance<Detection::DiscoveryPluginManager>();
    }

    // Asks for a scan and waits until a scan that began after the call
    // (it sees every change made before) has finished.
    bool Rescan()
    {
        const unsigned int started = Discovery()->GetScanStartedCount();
        Control()->Refresh();
        return kxtest::WaitFor([&] { return Discovery()->GetScanCount() >= started + 1; });
    }

    Toolkit::smart_ptr<TestDiscoveryPlugin> plugin;
    Toolkit::smart_ptr<ListDiscoverer> discoverer;
    std::vector<Detection::DiscoveryPluginPtr> generic;
};

} // namespace kxtest
