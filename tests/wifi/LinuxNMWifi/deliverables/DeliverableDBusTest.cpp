// The delivered files LinuxNM07Wifi.so.plugin and LinuxNM08Wifi.so.plugin,
// loaded as the Wi-Fi library's loader loads them: each build lets in only
// its NetworkManager, both can live in one process with their own code and
// worker, only the entry is exported, and every object a plug-in hands out
// keeps its file mapped until that object is gone.
#include "../NmWifiTestSupport.h"

#include "wifi/ConnectionOperation.h"
#include "wifi/PluginsHelper.h"
#include "wifi/WifiPlugin.h"

#include "toolkit/core/IPluginLoader.h"
#include "toolkit/core/UTF8.h"

#include "support/LoadedLibrary.h"

#include <dlfcn.h>

#include <functional>

using namespace nmtest;
using kxtest::NmAccessPoint;

namespace {

std::string PluginDir()
{
    return KX_DELIVERED_PLUGIN_DIR;
}

std::string PluginFile(const char* build)
{
    return PluginDir() + "/LinuxNM" + build + "Wifi.so.plugin";
}

class DeliverableDBusTest : public NmFixture
{
protected:
    static size_t Networks(const Wifi::WifiPluginPtr& plugin)
    {
        Wifi::DiscovererPtr discoverer = plugin->GetDiscoverer();
        size_t count = 0;
        if (discoverer->Begin(false))
            while (discoverer->FindNext())
                ++count;
        return count;
    }
};

} // namespace

TEST_F(DeliverableDBusTest, EachBuildLetsInOnlyItsNetworkManager)
{
    ASSERT_NO_FATAL_FAILURE(StartFake(Model({NmAccessPoint::Open("A")})));
    for (const char* database : {"debian-lenny.available", "debian-squeeze.available"}) {
        m_PackageDatabase.Set(Fixture(database));
        unsigned int unused = 0;
        Toolkit::IPluginLoader<Wifi::WifiPlugin, unsigned int> loader(
            Wifi::PluginsHelper::GetPluginLib(), Wifi::PluginsHelper::GetEntryPoint(), unused,
            Toolkit::UTF8::ToUNICODE(PluginDir()));
        ASSERT_EQ(2, loader.Load()) << "both files match the library's pattern";
        int initialised = 0;
        for (const Wifi::WifiPluginPtr& plugin : loader.GetResults()) {
            if (plugin->Initialize()) {
                ++initialised;
                EXPECT_EQ(1u, Networks(plugin)) << database;
                plugin->Release();
            }
        }
        EXPECT_EQ(1, initialised) << database;
    }
}

// Without a package database both builds may initialise: each must keep
// its own code, singleton and worker (both files are loaded with global
// symbols).
TEST_F(DeliverableDBusTest, BothBuildsLoadedTogetherEachWithItsOwnWorker)
{
    m_PackageDatabase.Set(m_BusFolder.File("no-database"));
    ASSERT_NO_FATAL_FAILURE(StartFake(Model({NmAccessPoint::Open("A"), NmAccessPoint::Open("B")})));
    unsigned int unused = 0;
    Toolkit::IPluginLoader<Wifi::WifiPlugin, unsigned int> loader(
        Wifi::PluginsHelper::GetPluginLib(), Wifi::PluginsHelper::GetEntryPoint(), unused,
        Toolkit::UTF8::ToUNICODE(PluginDir()));
    ASSERT_EQ(2, loader.Load());
    Wifi::WifiPluginPtr first = loader.GetResults()[0];
    Wifi::WifiPluginPtr second = loader.GetResults()[1];
    ASSERT_TRUE(first->Initialize());
    ASSERT_TRUE(second->Initialize());
    EXPECT_EQ(2u, Networks(first));
    EXPECT_EQ(2u, Networks(second));
    // The second build goes altogether: what dbus-glib keeps for the whole
    // process (the signal marshallers) must not lead into its code.
    second->Release();
    second = Wifi::WifiPluginPtr();
    Wifi::WifiPluginPtr kept = first;
    first = Wifi::WifiPluginPtr();
    loader.m_Results.clear();
    EXPECT_NE(kxtest::IsLibraryLoaded(PluginFile("07")), kxtest::IsLibraryLoaded(PluginFile("08")))
        << "one file left";
    // NetworkManager restarts: the remaining worker makes its signal
    // proxies anew, with whatever dbus-glib holds now.
    const std::string deviceRule =
        "path='" + m_pNm->DevicePath(0) + "',interface='org.freedesktop.NetworkManager.Device'";
    auto rules = [&] {
        size_t count = 0;
        for (const std::string& rule : m_pNm->Matches().Rules())
            count += rule.find(deviceRule) != std::string::npos;
        return count;
    };
    const size_t before = rules();
    ASSERT_TRUE(m_pNm->RestartService("nm"));
    ASSERT_TRUE(kxtest::WaitFor([&] { return rules() > before; }));
    ASSERT_TRUE(m_pNm->Nm("EmitDeviceState", {"uint32:8", "uint32:7", "uint32:0", "objpath:" + m_pNm->DevicePath(0)}));
    EXPECT_EQ(2u, Networks(kept)) << "the remaining build's worker handled the device's state and goes on";
    EXPECT_EQ(2u, Networks(kept));
    kept->Release();
    EXPECT_EQ(0u, Networks(kept)) << "released";
    kept = Wifi::WifiPluginPtr();

    for (const char* build : {"07", "08"}) {
        void* handle = dlopen(PluginFile(build).c_str(), RTLD_LAZY);
        ASSERT_NE(nullptr, handle);
        EXPECT_NE(nullptr, dlsym(handle, "GetWifiPlugin"));
        EXPECT_EQ(nullptr, dlsym(handle, "_ZN11LinuxNMWifi14DBusApiWrapper11GetInstanceEv")) << "hidden";
        EXPECT_EQ(nullptr, dlsym(handle, "_ZN11LinuxNMWifi14DBusApiWrapper11s_pInstanceE")) << "hidden";
        dlclose(handle);
    }
}

// Each object a plug-in hands out keeps its file mapped on its own, and
// after Release gets empty results.
TEST_F(DeliverableDBusTest, EveryObjectHandedOutKeepsTheFileMapped)
{
    ASSERT_NO_FATAL_FAILURE(StartFake(Model({NmAccessPoint::Wpa2("Home", "secret123")})));
    m_PackageDatabase.Set(Fixture("debian-squeeze.available"));
    const std::string file = PluginFile("08");
    ASSERT_FALSE(kxtest::IsLibraryLoaded(file));

    typedef std::function<std::shared_ptr<void>(Wifi::WifiPluginPtr&, Wifi::NetworkPtr&, Wifi::Network&)> Keep;
    Wifi::ConnectionProfilePtr profile(new Wifi::ConnectionProfile(false, L"Home", Wifi::MacAddr(), Wifi::Wpa2Psk,
                                                                   Wifi::Ccmp, false, 0, L"secret123",
                                                                   Wifi::NoSmartClient, L"", L"", false));
    const std::pair<std::string, Keep> kinds[] = {
        {"discoverer",
         [](Wifi::WifiPluginPtr& p, Wifi::NetworkPtr&, Wifi::Network&) {
             return std::make_shared<Wifi::DiscovererPtr>(p->GetDiscoverer());
         }},
        {"notifier",
         [](Wifi::WifiPluginPtr& p, Wifi::NetworkPtr&, Wifi::Network&) {
             return std::make_shared<Wifi::HostNotificationListenerPtr>(p->GetHostNotificationListener());
         }},
        {"adapter",
         [](Wifi::WifiPluginPtr&, Wifi::NetworkPtr& found, Wifi::Network&) {
             return std::make_shared<Wifi::NetworkAdapterPtr>(found->GetFirstAdapter());
         }},
        {"extended data",
         [](Wifi::WifiPluginPtr&, Wifi::NetworkPtr& found, Wifi::Network&) {
             return std::make_shared<Wifi::ExtendedNetworkDataPtr>(found->GetExtendedData());
         }},
        {"connection operation",
         [&](Wifi::WifiPluginPtr& p, Wifi::NetworkPtr&, Wifi::Network& own) {
             return std::make_shared<Wifi::ConnectionOperationPtr>(p->GetConnectionOperation(own, profile));
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.first);
        // A network of a hidden profile: the job gives it the plug-in's data.
        Wifi::NetworkPtr own(new Wifi::Network(L"Home", Wifi::MacAddr(), Wifi::Network::Infrastructure,
                                               Wifi::Network::Dot11g, Wifi::NetworkAdapterPtr(), true, Wifi::Wpa2Psk,
                                               Wifi::Ccmp, 50, true));
        std::shared_ptr<void> held;
        {
            unsigned int unused = 0;
            Toolkit::IPluginLoader<Wifi::WifiPlugin, unsigned int> loader(
                L"LinuxNM08Wifi.so.plugin", Wifi::PluginsHelper::GetEntryPoint(), unused,
                Toolkit::UTF8::ToUNICODE(PluginDir()));
            ASSERT_EQ(1, loader.Load());
            Wifi::WifiPluginPtr plugin = loader.GetResults()[0];
            ASSERT_TRUE(plugin->Initialize());
            Wifi::DiscovererPtr discoverer = plugin->GetDiscoverer();
            ASSERT_TRUE(discoverer->Begin(false));
            Wifi::NetworkPtr found = discoverer->FindNext();
            ASSERT_TRUE(found);
            discoverer = Wifi::DiscovererPtr();
            held = kind.second(plugin, found, *own);
            EXPECT_TRUE(own->GetExtendedData() || kind.first != "connection operation");
            own->SetExtendedData(Wifi::ExtendedNetworkDataPtr());
            plugin->Release();
        }
        EXPECT_TRUE(kxtest::IsLibraryLoaded(file)) << "the object still runs the file's code";
        if (kind.first == "discoverer") {
            Wifi::DiscovererPtr& discoverer = *std::static_pointer_cast<Wifi::DiscovererPtr>(held);
            EXPECT_FALSE(discoverer->Begin(true)) << "empty after Release";
            EXPECT_FALSE(discoverer->GetFirstAdapter());
        }
        held.reset();
        EXPECT_FALSE(kxtest::IsLibraryLoaded(file)) << "gone with the last object";
    }
}
