// The connect plug-in as the tests run it (the program's shell over the
// sample pack on the tests' private display, the plug-in made from its
// object core over the real network choice): a connect request to ATD at
// the scripted modem beside the connection module's own connect to ATD,
// interleaved in one run, and the plug-in's again as soon as its
// disconnection is over (the modem's whole road in a private mount and
// network namespace: the program re-runs itself under unshare when root);
// a progress status to its event handled on the GUI thread; 200 Wi-Fi
// networks found into the list; the resident memory over 100 connect
// rounds on the network choice's test monitors; the main screen slid in
// to painted; the statistics of one billing period of 10,000 stored
// records beside sqlite3 summing the same rows of the same file; the
// mobile panel's 500 ms tick over those records (GUI-thread time).
#include "wifi3gconnect/ConnectFixture.h"

#include "UI/plugins/wifi3gconnect/MainScreen.h"
#include "UI/plugins/wifi3gconnect/MobileNetworkPanelView.h"
#include "UI/plugins/wifi3gconnect/StatisticsScreen.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "connection/ConnectionStatisticsManager.h"

#include "connection/ConnectionEvent.h"
#include "connection/ConnectionModule.h"
#include "connection/ConnectionProfilesManager.h"
#include "toolkit/system/SystemNotificationManager.h"

#include "support/ConnectionPluginsSupport.h"
#include "support/NetNamespace.h"
#include "support/ResidentMemory.h"
#include "support/SqliteCli.h"
#include "support/TestNotifications.h"
#include "support/WholeRoad.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <condition_variable>
#include <ctime>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using kxvoravtest::TestNetwork;
using kxvoravtest::TestNetworkPtr;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The shell, the network choice and the plug-in, as the tests' fixture
// starts them; with a road, on the road's program folders and with the
// plug-ins already in its folder, else with the test monitors. The
// application object comes first (the program folders need it) and goes
// last; End stops the rest.
class ConnectShell
{
public:
    ConnectShell() {}
    ~ConnectShell()
    {
        End();
        m_pNav.reset();
    }

    // The navigation fixture's program folders (a road's come over them).
    bool Prepare()
    {
        if (!m_pNav && kxtest::GuiSession::Get().Ok())
            m_pNav.reset(new kxtest::NavigationFixture);
        return static_cast<bool>(m_pNav);
    }
    void Start(kxtest::RoadWorld* road = nullptr)
    {
        if (!Prepare())
            return;
        kxtest::ProgramFoldersScope& folders = road ? road->Folders() : m_pNav->Folders();
        const std::string appearances = m_pNav->Folders().Environment().Tmp().File("appearances");
        if (road)
            folders.Paths().m_strAppearancesPath = Toolkit::UTF8::ToUNICODE(appearances);
        kxtest::WriteFile(appearances + "/nav.ar/wifi3gconnect.xml", kxtest::ConnectDescription(true));
        if (!road)
            for (const char* plugin : {kxvoravtest::Plugins::ModemMonitor, kxvoravtest::Plugins::WifiMonitor,
                                       kxvoravtest::Plugins::Strategy})
                kxtest::RunCommand({"cp", std::string(KX_VORAV_TEST_PLUGIN_DIR) + "/" + plugin,
                                    folders.Plugins() + "/" + plugin});
        kxtest::RunCommand({"cp", KX_COMCTRLS_PLUGIN, folders.Plugins() + "/CommonCtrls.plugin"});
        kxtest::WriteFile(folders.ConfigFile("quorrel.cdf"),
                          "[MainBundle]\nEntry=Core\n\n[Bundle.Core]\nGipDep=CommonCtrls.plugin\n");
        m_pSavedDashboard = UIKit::App::m_pDashboard;
        UIKit::App::m_pDashboard = nullptr;
        m_bStarted = true;
        if (!m_App.ApplicationDidInit())
            return;
        wxWindow* dashboard = dynamic_cast<wxWindow*>(UIKit::App::m_pDashboard);
        if (!dashboard || !kxtest::PumpUntil([&] { return dashboard->IsShownOnScreen(); }))
            return;
        Toolkit::Instance<UIKit::CtrlFactory>()->AddGenerator(
            L"Wifi3GConnect::WifiProfileEditScreen", UIKit::CtrlFactoryGeneratorPtr(new UIKit::ScreenCtrlGenerator));
        m_pPool.reset(new kxtest::SingletonScope<Toolkit::ThreadPool>(new Toolkit::ThreadPool()));
        m_pSettings.reset(new kxtest::SingletonScope<Connection::UserSettings>(new Connection::UserSettings()));
        m_pProfiles.reset(
            new kxtest::SingletonScope<Wifi::ConnectionProfilesManager>(Wifi::ConnectionProfilesManager::Create()));
        m_pVorav.reset(new kxvoravtest::VoravSingletons(kxvoravtest::FastDelays()));
        kxvoravtest::StrategyConfig manual;
        for (bool& answer : manual.answers)
            answer = false;
        kxvoravtest::World::Get().SetStrategy(manual);
        m_Module.Initialize();
        m_pPlugin.reset(new Wifi3GConnect::Wifi3GPlugin(Wifi3GConnect::c_szPluginName));
        m_bActive = m_pPlugin->Activate() && m_pPlugin->LoadItems(Wifi3GConnect::c_szPluginName);
    }
    void End()
    {
        m_bActive = false;
        if (m_pPlugin) {
            m_pPlugin->Deactivate();
            m_Module.Release();
            m_pPlugin.reset();
        }
        m_pVorav.reset();
        m_pProfiles.reset();
        m_pSettings.reset();
        m_pPool.reset();
        if (!m_bStarted)
            return;
        m_bStarted = false;
        wxWeakRef<wxWindow> dashboard(dynamic_cast<wxWindow*>(UIKit::App::m_pDashboard));
        if (dashboard) {
            dashboard->Destroy();
            kxtest::PumpUntil([&] { return !dashboard; });
        }
        UIKit::App::m_pDashboard = m_pSavedDashboard;
        m_pSavedDashboard = nullptr;
        if (Toolkit::smart_ptr<UIKit::MainSettingsController> settings =
                Toolkit::Instance<UIKit::MainSettingsController>())
            settings->UnloadSettingItemFromPlugins();
    }

    bool Ok() const { return m_bActive && Main(); }
    kxtest::ProgramFoldersScope& Folders() { return m_pNav->Folders(); }
    Wifi3GConnect::MainControllerPtr Main() const { return Wifi3GConnect::CurrentMainController(); }
    Wifi3GConnect::VoravEzivazoControllerPtr Vorav() const { return Wifi3GConnect::CurrentVoravEzivazoController(); }
    VoravEzivazo::VoravEzivazoManager& Manager() { return m_pVorav->Manager(); }
    kxvoravtest::TestMonitor& Monitor(VoravEzivazo::NetworkTechnology technology)
    {
        return m_pVorav->Monitor(technology);
    }

    ConnectShell(const ConnectShell&) = delete;
    ConnectShell& operator=(const ConnectShell&) = delete;

private:
    std::unique_ptr<kxtest::NavigationFixture> m_pNav;
    UITandle::App m_App;
    UIKit::IDashboard* m_pSavedDashboard = nullptr;
    std::unique_ptr<kxtest::SingletonScope<Toolkit::ThreadPool>> m_pPool;
    std::unique_ptr<kxtest::SingletonScope<Connection::UserSettings>> m_pSettings;
    std::unique_ptr<kxtest::SingletonScope<Wifi::ConnectionProfilesManager>> m_pProfiles;
    std::unique_ptr<kxvoravtest::VoravSingletons> m_pVorav;
    Wifi3GConnect::LibModule m_Module;
    std::unique_ptr<Wifi3GConnect::Wifi3GPlugin> m_pPlugin;
    bool m_bActive = false;
    bool m_bStarted = false;
};

// When the views' handler on the GUI thread got each progress event.
class ProgressArrivals : public wxEvtHandler
{
public:
    explicit ProgressArrivals(UIKit::EventDispatcher& dispatcher) : m_Dispatcher(dispatcher)
    {
        Connect(Wifi3GConnect::ConnectionProgressEvent::EVENT, wxCommandEventHandler(ProgressArrivals::OnEvent));
        m_Dispatcher.AddListener(this);
    }
    ~ProgressArrivals() override { m_Dispatcher.RemoveListener(this); }
    size_t Count() const { return m_Times.size(); }
    Clock::time_point Last() const { return m_Times.back(); }

private:
    void OnEvent(wxCommandEvent&) { m_Times.push_back(Clock::now()); }
    UIKit::EventDispatcher& m_Dispatcher;
    std::vector<Clock::time_point> m_Times;
};

// A status from the network choice's side (a thread of its own, as the
// manager's) to the views' handler on the GUI thread; statuses alternate
// so none is folded as a repeat. Median and 90th percentile in µs.
void BM_ProgressStatusToGuiHandler(benchmark::State& state)
{
    ConnectShell shell;
    shell.Start();
    if (!shell.Ok()) {
        state.SkipWithError("no shell (display or plug-in missing)");
        return;
    }
    TestNetworkPtr modem(new TestNetwork(L"modem-b", VoravEzivazo::TechnologyModem | 0x801, 50, false));
    shell.Monitor(VoravEzivazo::TechnologyModem).Add(modem);
    ProgressArrivals arrivals(*shell.Vorav());
    std::vector<double> samples;
    int n = 0;
    for (auto _ : state) {
        const size_t before = arrivals.Count();
        const VoravEzivazo::ConnectionStatus status = (n++ % 2) ? VoravEzivazo::Dialing : VoravEzivazo::Init;
        Clock::time_point sent;
        std::thread sender([&] {
            bool cancel = false;
            sent = Clock::now();
            shell.Vorav()->OnConnectionProgress(*modem, status, cancel);
        });
        const bool got = kxtest::PumpUntil([&] { return arrivals.Count() > before; }, std::chrono::milliseconds(5000));
        sender.join();
        if (!got) {
            state.SkipWithError("the event never reached the handler");
            break;
        }
        const double us = Ms(arrivals.Last() - sent) * 1000.0;
        samples.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    std::vector<double> sorted(samples);
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_us"] = Median(samples);
    state.counters["p90_us"] = sorted.empty() ? 0 : sorted[sorted.size() * 9 / 10];
}
BENCHMARK(BM_ProgressStatusToGuiHandler)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// 200 Wi-Fi networks announced by the monitor until the list's data
// source counts them all (the GUI thread pumping).
void BM_TwoHundredWifiNetworksIntoTheList(benchmark::State& state)
{
    ConnectShell shell;
    shell.Start();
    if (!shell.Ok()) {
        state.SkipWithError("no shell (display or plug-in missing)");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        std::vector<TestNetworkPtr> networks;
        state.PauseTiming();
        for (int i = 0; i < 200; ++i) {
            const std::wstring ssid = L"net-" + std::to_wstring(round) + L"-" + std::to_wstring(i);
            networks.push_back(TestNetworkPtr(new TestNetwork(L"wifi-" + ssid, VoravEzivazo::TechnologyWifi | 0x8000,
                                                              static_cast<unsigned>(i % 100), false, false, ssid)));
        }
        ++round;
        state.ResumeTiming();
        for (const TestNetworkPtr& network : networks)
            shell.Monitor(VoravEzivazo::TechnologyWifi).Add(network);
        if (!kxtest::PumpUntil([&] { return shell.Main()->getRowCount() >= 200; }, std::chrono::milliseconds(30000))) {
            state.SkipWithError("the list never held 200 networks");
            break;
        }
        state.PauseTiming();
        for (const TestNetworkPtr& network : networks)
            shell.Monitor(VoravEzivazo::TechnologyWifi).Remove(std::wstring(network->GetKey()));
        kxtest::PumpUntil([&] { return shell.Main()->getRowCount() == 0; }, std::chrono::milliseconds(30000));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TwoHundredWifiNetworksIntoTheList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A connect request and a disconnection, until the views heard both ends.
bool ConnectRound(ConnectShell& shell, TestNetworkPtr modem)
{
    if (!shell.Main()->Request3GConnection() ||
        !kxtest::PumpUntil([&] { return modem->IsConnected(); }, std::chrono::milliseconds(10000)))
        return false;
    return shell.Main()->RequestDisconnection() &&
           kxtest::PumpUntil([&] { return !modem->IsConnected() && shell.Manager().GetOperationCount() == 0; },
                             std::chrono::milliseconds(10000));
}

// The resident set over 100 connect rounds, after 10 rounds of warm-up
// (kB; no growth expected).
void BM_MemoryOver100ConnectRounds(benchmark::State& state)
{
    ConnectShell shell;
    shell.Start();
    if (!shell.Ok()) {
        state.SkipWithError("no shell (display or plug-in missing)");
        return;
    }
    TestNetworkPtr modem(new TestNetwork(L"modem-m", VoravEzivazo::TechnologyModem | 0x801, 50, false));
    shell.Monitor(VoravEzivazo::TechnologyModem).Add(modem);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            if (!ConnectRound(shell, modem)) {
                state.SkipWithError("a warm-up round did not end");
                return;
            }
        const long before = kxtest::ResidentKb();
        for (int i = 0; i < 100; ++i)
            if (!ConnectRound(shell, modem)) {
                state.SkipWithError("a round did not end");
                return;
            }
        kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
        state.counters["rss_before_kb"] = static_cast<double>(before);
        state.counters["rss_growth_kb"] = static_cast<double>(kxtest::ResidentKb() - before);
    }
}
BENCHMARK(BM_MemoryOver100ConnectRounds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

class ConnectedSignal : public Connection::ConnectionEvent
{
public:
    void OnConnectionProgress(Connection::ConnectionStatus status, bool&) override
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_uStatus = status;
        m_Changed.notify_all();
    }
    bool WaitFor(Connection::ConnectionStatus status)
    {
        std::unique_lock<std::mutex> l(m_Mutex);
        return m_Changed.wait_for(l, std::chrono::seconds(30), [&] { return m_uStatus == status; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    Connection::ConnectionStatus m_uStatus = 0;
};

// A connect request of the plug-in to ATD at the modem, beside the
// connection module's own ConnectAsync to ATD on the same device, one of
// each per iteration (so the machine's load weighs on both alike), then a
// second plug-in request as soon as its disconnection is over. The time is
// the plug-in's first; module_ms, plugin_ms, ratio, again_ms and
// again_ratio (the second against the module's) are medians.
void BM_ConnectRequestToAtdBesideTheModule(benchmark::State& state)
{
    if (!kxtest::InDetectionNamespace() || ::access("/usr/sbin/chat", X_OK) != 0) {
        state.SkipWithError("needs root (private mount and network namespaces) and chat");
        return;
    }
    kxtest::NetNamespace ns("w3gbench");
    if (!ns.Available() || !ns.Enter()) {
        state.SkipWithError("network namespaces are not available here");
        return;
    }
    {
        ConnectShell shell;
        shell.Prepare();
        kxvoravtest::PluginFolder plugins({"LinuxDeviceDiscovery.plugin", "LinuxVPortsDiscovery.plugin",
                                           "LinuxNdisDiscovery.plugin", "DeviceInfoLib.plugin",
                                           "LinuxPPPConnection.plugin", kxvoravtest::Plugins::RealModemMonitor,
                                           kxvoravtest::Plugins::Strategy});
        kxtest::RoadWorld road(plugins.Path(), ns.Name());
        Connection::ConnectionModule::SetDefaultProgramPaths(road.Fakes().Programs());
        kxtest::SingletonScope<Toolkit::SystemNotificationManager> notifications(new kxtest::TestNotifications);
        kxtest::SingletonScope<Connection::ConnectionProfilesManager> profiles(
            Connection::ConnectionProfilesManager::Create());
        {
            shell.Start(&road);
            const std::wstring key = std::to_wstring(kxtest::RoadWorld::c_uSerial);
            if (!shell.Ok() || !road.Start() || road.Plug() == 0 ||
                !kxtest::PumpUntil([&] { return static_cast<bool>(shell.Manager().GetNetwork(key)); },
                                   std::chrono::milliseconds(30000))) {
                state.SkipWithError("the road or the shell did not start");
            } else {
                (*Connection::ConnectionProfilesManager::s_pInstance)->CreateUserProfile(kxtest::DialProfile());
                VoravEzivazo::NetworkPtr network = shell.Manager().GetNetwork(key);
                network->SetProfileName(L"dial");
                Connection::ConnectionModule module(*road.Device());
                Toolkit::smart_ptr<ConnectedSignal, Toolkit::smart_ptr_policy> signal(new ConnectedSignal);
                module.AddListener(signal);
                auto atdOf = [&]() {
                    for (const std::string& c : road.Modem().Commands())
                        if (c.compare(0, 3, "ATD") == 0)
                            return c;
                    return std::string();
                };
                // The dial-up programs ended (the display server stays).
                auto childrenGone = [&] {
                    return kxtest::PumpUntil(
                        [] {
                            for (int pid : kxtest::OwnChildren()) {
                                const std::vector<std::string> args = kxtest::ProcessCmdline(pid);
                                if (args.empty() || args[0].find("Xvfb") == std::string::npos)
                                    return false;
                            }
                            return true;
                        },
                        std::chrono::milliseconds(30000));
                };
                // One module round first: the dial text the chat script sends.
                road.Modem().ClearRecord();
                module.ConnectAsync(kxtest::DialProfile());
                const bool warm = signal->WaitFor(Connection::c_uStatusConnected);
                const std::string atd = atdOf();
                module.Disconnect();
                const bool gone = childrenGone();
                if (!warm || atd.empty() || !gone) {
                    std::fprintf(stderr, "warm-up: connected %d, dial text \"%s\", children gone %d\n", warm,
                                 atd.c_str(), gone);
                    state.SkipWithError("the module's warm-up connection failed");
                } else {
                    // The plug-in's connection up, then its disconnection
                    // over (the views told, the dial-up programs ended).
                    auto connectedThenDisconnected = [&] {
                        return kxtest::PumpUntil(
                                   [&] { return network->GetCurrentConnectionStatus() == VoravEzivazo::Connected; },
                                   std::chrono::milliseconds(30000)) &&
                               shell.Main()->RequestDisconnection() &&
                               kxtest::PumpUntil(
                                   [&] {
                                       return network->GetCurrentConnectionStatus() != VoravEzivazo::Connected &&
                                              shell.Manager().GetOperationCount() == 0;
                                   },
                                   std::chrono::milliseconds(30000)) &&
                               childrenGone();
                    };
                    std::vector<double> moduleMs, pluginMs, againMs;
                    for (auto _ : state) {
                        road.Modem().ClearRecord();
                        Clock::time_point start = Clock::now();
                        module.ConnectAsync(kxtest::DialProfile());
                        bool ok = road.Modem().WaitForCommand(atd, 30000);
                        moduleMs.push_back(Ms(Clock::now() - start));
                        ok = ok && signal->WaitFor(Connection::c_uStatusConnected);
                        module.Disconnect();
                        ok = ok && childrenGone();

                        road.Modem().ClearRecord();
                        start = Clock::now();
                        ok = ok && shell.Main()->Request3GConnection() && road.Modem().WaitForCommand(atd, 30000);
                        const double plugin = Ms(Clock::now() - start);
                        pluginMs.push_back(plugin);
                        state.SetIterationTime(plugin / 1000.0);
                        ok = ok && connectedThenDisconnected();

                        // Again as soon as the disconnection is seen over,
                        // as a user who connects again would.
                        road.Modem().ClearRecord();
                        start = Clock::now();
                        ok = ok && shell.Main()->Request3GConnection() && road.Modem().WaitForCommand(atd, 30000);
                        againMs.push_back(Ms(Clock::now() - start));
                        ok = ok && connectedThenDisconnected();
                        if (!ok) {
                            state.SkipWithError("a round did not reach ATD or did not end");
                            break;
                        }
                    }
                    const double m = Median(moduleMs), p = Median(pluginMs), a = Median(againMs);
                    state.counters["module_ms"] = m;
                    state.counters["plugin_ms"] = p;
                    state.counters["ratio"] = m > 0 ? p / m : 0;
                    state.counters["again_ms"] = a;
                    state.counters["again_ratio"] = m > 0 ? a / m : 0;
                }
                module.RemoveListener(signal);
                network = VoravEzivazo::NetworkPtr();
            }
            shell.End();
        }
        Connection::ConnectionModule::SetDefaultProgramPaths(Connection::ProgramPaths());
    }
    ns.Leave();
}
BENCHMARK(BM_ConnectRequestToAtdBesideTheModule)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The main screen as the toolbar's button brings it, waited for on screen.
Wifi3GConnect::MainScreen* SlideInMain(ConnectShell& shell)
{
    shell.Main()->SetVisible(true);
    shell.Main()->doMakeScreenAndDisplay(nullptr);
    Wifi3GConnect::MainScreen* screen = nullptr;
    kxtest::PumpUntil([&] {
        screen = dynamic_cast<Wifi3GConnect::MainScreen*>(
            Toolkit::Instance<UIKit::ScreenManager>()->Get(L"Wifi3GConnect::MainScreen"));
        return screen && screen->IsShownOnScreen();
    });
    return screen && screen->IsShownOnScreen() ? screen : nullptr;
}

// The main screen slid in until painted (its paint done at once), then
// taken back out; the median of the rounds in ms.
void BM_MainScreenSlidInToPainted(benchmark::State& state)
{
    ConnectShell shell;
    shell.Start();
    if (!shell.Ok()) {
        state.SkipWithError("no shell (display or plug-in missing)");
        return;
    }
    std::vector<double> rounds;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Wifi3GConnect::MainScreen* screen = SlideInMain(shell);
        if (!screen) {
            state.SkipWithError("the main screen did not show");
            break;
        }
        screen->Refresh();
        screen->Update();
        const double ms = Ms(Clock::now() - start);
        rounds.push_back(ms);
        state.SetIterationTime(ms / 1000);
        shell.Main()->doFlush();
        kxtest::PumpUntil([&] { return !screen->IsShownOnScreen(); }, std::chrono::milliseconds(5000));
    }
    state.counters["median_ms"] = Median(rounds);
}
BENCHMARK(BM_MainScreenSlidInToPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// 10,000 records of 1 s to 2.8 h into the statistics file of the user
// folder, all in the billing period that starts this month (billing day
// 1): one through the store (its own date format), the rest copied from it
// by sqlite3 with the date moved on a second each. The period's bounds as
// the store writes them.
bool FillStatistics(ConnectShell& shell, std::string& file, std::string& from, std::string& to)
{
    Connection::ConnectionStatisticsManagerPtr store = Toolkit::Instance<Connection::ConnectionStatisticsManager>();
    if (!store)
        return false;
    const Toolkit::DateTime now;
    const Toolkit::DateTime first(now.GetYear(), now.GetMonth(), 1, 0, 0, 1);
    Connection::ConnectionStatistic statistic(1, L"Modem", 262011234567890ull, L"Internet", false,
                                              Devices::NetworkTypeWcdma, false, 1000, 2048, 1024, 0, 0, first, 1000,
                                              1000);
    if (store->RegisterStatistic(statistic) != 0)
        return false;
    file = shell.Folders().UserFile("statistics.kxf");
    const std::string sql =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
        "INSERT INTO ConnectionStatistics SELECT replace(datetime(s.\"Date\", '+' || n.i || ' seconds'), ' ', "
        "substr(s.\"Date\", 11, 1)), Imei, Device, Imsi, Profile, User, Type, Duration + n.i, BytesIn + n.i, "
        "BytesOut, SpeedInMax, SpeedOutMax, Roaming, ActiveDurationIn, ActiveDurationOut "
        "FROM ConnectionStatistics s, n;";
    kxtest::SqliteQuery(file, sql);
    if (kxtest::SqliteQuery(file, "SELECT count(*) FROM ConnectionStatistics;").find("10000") != 0)
        return false;
    Toolkit::DateTime start, end;
    if (Toolkit::smart_ptr<Connection::UserSettings> settings = Toolkit::Instance<Connection::UserSettings>())
        settings->GetBillingPeriod(now, start, end, 1);
    TString<char> text;
    start.GetIsoString(text, false);
    from = text.c_str();
    end.GetIsoString(text, false);
    to = text.c_str();
    return true;
}

// The statistics screen's summing of one period (its worker's run, here on
// this thread: the store's records read and added up) beside sqlite3
// summing the same rows of the same file, interleaved; medians in ms and
// their ratio.
void BM_StatisticsOfAPeriodBesideSqlite(benchmark::State& state)
{
    ConnectShell shell;
    shell.Start();
    if (!shell.Ok()) {
        state.SkipWithError("no shell (display or plug-in missing)");
        return;
    }
    kxtest::SingletonScope<Connection::ConnectionStatisticsManager> store(
        Connection::ConnectionStatisticsManager::Create());
    std::string file, from, to;
    if (!FillStatistics(shell, file, from, to)) {
        state.SkipWithError("the statistics could not be stored");
        return;
    }
    wxWindow* dashboard = dynamic_cast<wxWindow*>(UIKit::App::m_pDashboard);
    UIGsmConnect::StatisticsScreen* screen = new UIGsmConnect::StatisticsScreen(dashboard, wxID_ANY, wxRect(0, 0, 10, 10));
    const std::string sum = "SELECT count(*), sum(Duration), sum(BytesIn), sum(BytesOut) FROM ConnectionStatistics "
                            "WHERE \"Date\" >= '" + from + "' AND \"Date\" <= '" + to + "';";
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        screen->OnDoWork();
        kxtest::PumpUntil([&] { return screen->GetFigures().connections == 10000; }, std::chrono::milliseconds(30000));
        ours.push_back(Ms(Clock::now() - start));
        state.SetIterationTime(ours.back() / 1000);
        if (screen->GetFigures().connections != 10000) {
            state.SkipWithError("the screen did not count the 10,000 records");
            break;
        }
        start = Clock::now();
        const std::string answer = kxtest::SqliteQuery(file, sum);
        theirs.push_back(Ms(Clock::now() - start));
        if (answer.find("10000|") != 0) {
            state.SkipWithError(("sqlite3 did not sum the 10,000 records: " + answer).c_str());
            break;
        }
        // The next run counts anew.
        UIGsmConnect::StatisticsScreen::RefreshEvent empty;
        screen->OnRefreshNeeded(empty);
    }
    screen->Destroy();
    state.counters["screen_ms"] = Median(ours);
    state.counters["sqlite3_ms"] = Median(theirs);
    state.counters["ratio"] = Median(theirs) > 0 ? Median(ours) / Median(theirs) : 0;
}
BENCHMARK(BM_StatisticsOfAPeriodBesideSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The mobile panel's 500 ms tick (the billing period's sums read and shown
// against the limits) with 10,000 stored records: GUI-thread CPU time per
// tick, median in ms (its budget: 5 ms, 1% of the period).
void BM_MobilePanelTickOverStoredRecords(benchmark::State& state)
{
    ConnectShell shell;
    shell.Start();
    if (!shell.Ok()) {
        state.SkipWithError("no shell (display or plug-in missing)");
        return;
    }
    kxtest::SingletonScope<Connection::ConnectionStatisticsManager> store(
        Connection::ConnectionStatisticsManager::Create());
    std::string file, from, to;
    if (!FillStatistics(shell, file, from, to)) {
        state.SkipWithError("the statistics could not be stored");
        return;
    }
    Wifi3GConnect::MainScreen* screen = SlideInMain(shell);
    Wifi3GConnect::MobileNetworkPanelView* panel =
        screen ? UIKit::Util::FindControl<Wifi3GConnect::MobileNetworkPanelView>(screen, L"3GView", true) : nullptr;
    if (!panel) {
        state.SkipWithError("no mobile panel");
        return;
    }
    std::vector<double> ticks;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        panel->UpdateConnectionStatistics(VoravEzivazo::NetworkStatisticPtr());
        ticks.push_back(ThreadCpuMs() - start);
        state.SetIterationTime(ticks.back() / 1000);
    }
    state.counters["median_ms"] = Median(ticks);
}
BENCHMARK(BM_MobilePanelTickOverStoredRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

// As root, the program runs again in a private mount namespace (the road's
// fake /dev and sysfs); elsewhere the road's benchmark skips.
int main(int argc, char** argv)
{
    if (!kxtest::InDetectionNamespace() && ::geteuid() == 0 && ::access("/usr/bin/unshare", X_OK) == 0) {
        static char self[4096] = {0};
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
        std::vector<char*> args;
        static char unshare[] = "unshare", m[] = "-m", propagation[] = "--propagation", priv[] = "private";
        for (char* a : {unshare, m, propagation, priv, self})
            args.push_back(a);
        for (int i = 1; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        ::setenv("KX_DETECTION_NS", "1", 1);
        if (n > 0)
            ::execv("/usr/bin/unshare", args.data());
        ::unsetenv("KX_DETECTION_NS");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
