// The NetworkManager plug-in against the fake NetworkManager (a private
// system bus, the fake services in python3-dbus), with the program's own
// delays: a request wakes the D-Bus worker at once, the one-second tick is
// only the fall-back.
//  - a discovery pass over one device with 50 access points (the
//    plug-in's discoverer, as the library's discovery thread runs it);
//  - a connection to status 6 through the Wi-Fi library: settings
//    registered, NewConnection heard, activation requested, NetworkManager's
//    reports followed (its device and active connection states, sent as
//    NetworkManager activates, at the fake's "fast" speed). With a tick per
//    request it would take several seconds.
#include "support/WifiTestSupport.h"

#include "wifi/LinuxNMWifi/Plugin.h"

#include "wifi/Delays.h"
#include "wifi/PluginsHelper.h"

#include "support/NetworkManagerFake.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// The program's delays and the package database of NetworkManager 0.8, for
// a benchmark's length.
class Setting
{
public:
    Setting() : m_Delays(Wifi::Delays::Get())
    {
        Wifi::Delays::Set(Wifi::Delays());
        Wifi::PluginsHelper::SetPackageDatabase(std::string(KX_BENCH_SOURCE_DIR) +
                                                "/tests/data/nmwifi/debian-squeeze.available");
    }
    ~Setting()
    {
        Wifi::Delays::Set(m_Delays);
        Wifi::PluginsHelper::SetPackageDatabase(std::string());
    }

private:
    Wifi::Delays m_Delays;
};

kxtest::NmModel Model(int accessPoints)
{
    kxtest::NmModel model;
    std::vector<kxtest::NmAccessPoint> aps;
    for (int i = 0; i < accessPoints; ++i)
        aps.push_back(kxtest::NmAccessPoint::Wpa2("Net" + std::to_string(i), "secret123"));
    model.devices.push_back(kxtest::NmDevice::Wireless("wlan0", aps));
    return model;
}

void BM_DiscoveryPass50AccessPoints(benchmark::State& state)
{
    kxtest::ProgramFoldersScope folders;
    Setting setting;
    kxtest::TempDir bus;
    kxtest::NetworkManagerFake nm(bus.Path(), Model(50));
    folders.Environment().Env().Set("DBUS_SYSTEM_BUS_ADDRESS", nm.Address());
    LinuxNMWifi::Plugin plugin;
    if (!nm.Start() || !plugin.Initialize() ||
        !nm.Matches().WaitForRule({"path='" + nm.DevicePath(0) + "'"})) {
        state.SkipWithError("the fake NetworkManager did not start");
        return;
    }
    size_t found = 0;
    for (auto _ : state) {
        Wifi::DiscovererPtr discoverer = plugin.GetDiscoverer();
        discoverer->Begin(false);
        for (Wifi::NetworkPtr n = discoverer->FindNext(); n; n = discoverer->FindNext())
            ++found;
        discoverer->End();
    }
    plugin.Release();
    state.counters["networks"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DiscoveryPass50AccessPoints)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ConnectToStatus6(benchmark::State& state)
{
    kxtest::TempDir bus;
    kxtest::NetworkManagerFake nm(bus.Path(), Model(1));
    kxwifitest::WifiEnvironment environment(KX_WIFI_PLUGIN_DIR);
    Setting setting;
    environment.Folders().Environment().Env().Set("DBUS_SYSTEM_BUS_ADDRESS", nm.Address());
    Toolkit::smart_ptr<kxwifitest::WifiRecorder> found(new kxwifitest::WifiRecorder);
    environment.Manager().AddListener(found);
    if (!nm.Start() || !environment.Manager().Start() || !found->WaitFor("found Net0")) {
        state.SkipWithError("the fake NetworkManager or the plug-in did not start");
        return;
    }
    Wifi::NetworkPtr network = environment.Manager().GetNetwork(L"Net0");
    Wifi::ConnectionProfilePtr profile(new Wifi::ConnectionProfile(false, L"Net0", Wifi::MacAddr(), Wifi::Wpa2Psk,
                                                                   Wifi::Ccmp, false, 0, L"secret123",
                                                                   Wifi::NoSmartClient, L"", L"", false));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool connected = network->Connect(profile) == Wifi::NoError;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        network->Disconnect();
        if (!connected) {
            state.SkipWithError("the connection did not come up");
            break;
        }
    }
    environment.Manager().RemoveListener(found);
}
BENCHMARK(BM_ConnectToStatus6)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
