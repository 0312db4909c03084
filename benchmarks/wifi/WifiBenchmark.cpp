// The Wi-Fi library's costs: one discovery pass of 200 networks to the
// network manager's listeners (from the wake-up, and the manager's share
// alone), reading WISPr replies, looking a profile up among 1,000 saved
// ones, and summing a period over 100,000 statistics rows, on real files in
// a temporary folder.
#include "wifi/Discovery.h"
#include "wifi/NetworkManager.h"
#include "wifi/SQLStatisticsAdapter.h"
#include "wifi/SqlConnectionProfilesManager.h"
#include "wifi/WisprResponse.h"

#include "support/ProgramFoldersScope.h"
#include "support/SingletonScope.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Ties three things together: the networks one discoverer pass yields, the reports a benchmark
// waits for, and the items counted per iteration. A wait for more than a pass reports would block
// forever.
const int c_nNetworks = 200;

class BenchAdapter : public Wifi::NetworkAdapter
{
public:
    // False for any pair is still a valid ordering: it makes all adapters compare equivalent.
    bool operator<(const Wifi::NetworkAdapter&) const override { return false; }
    Toolkit::smart_ptr<Wifi::MacAddr, Toolkit::smart_ptr_policy> GetMacAddress() const override
    {
        return Toolkit::smart_ptr<Wifi::MacAddr, Toolkit::smart_ptr_policy>(new Wifi::MacAddr());
    }
};

// A pass of 200 networks whose link quality changes at every pass.
class BenchDiscoverer : public Wifi::Discoverer
{
public:
    bool EnableAutoRefresh() const override { return false; }
    bool Begin(bool) override
    {
        // Raised before the pass, so the 200 networks of one pass share a value and the next pass
        // differs by one. Names and addresses stay the same, so later passes show known networks
        // with a new quality.
        ++m_uQuality;
        m_nNext = 0;
        return true;
    }
    Wifi::NetworkPtr FindNext() override
    {
        // The empty pointer ends the pass, and further calls keep returning it until Begin sets
        // the position back to 0.
        if (m_nNext >= c_nNetworks)
            return Wifi::NetworkPtr();
        const int i = m_nNext++;
        // The index is split over the last two address bytes so that addresses stay distinct
        // beyond 256 networks: 199 gives 0 and 199, 300 would give 1 and 44.
        return Wifi::NetworkPtr(new Wifi::Network(L"Network " + std::to_wstring(i),
                                                  Wifi::MacAddr(2, 0, 0, 0, i >> 8, i & 0xFF),
                                                  Wifi::Network::Infrastructure, Wifi::Network::Dot11g, m_pAdapter,
                                                  true, Wifi::Wpa2Psk, Wifi::Ccmp, m_uQuality, false));
    }
    Wifi::NetworkAdapterPtr GetFirstAdapter() override { return m_pAdapter; }
    bool End() override { return true; }

private:
    Wifi::NetworkAdapterPtr m_pAdapter{new BenchAdapter()};
    unsigned int m_uQuality = 0;
    int m_nNext = 0;
};

class BenchPlugin : public Wifi::WifiPlugin
{
public:
    bool Initialize() override { return true; }
    bool Release() override { return true; }
    // A new discoverer starts again at quality 0, so the quality changes between passes only while
    // the caller keeps the same one.
    Wifi::DiscovererPtr GetDiscoverer() const override { return Wifi::DiscovererPtr(new BenchDiscoverer()); }
    Wifi::HostNotificationListenerPtr GetHostNotificationListener() const override
    {
        return Wifi::HostNotificationListenerPtr(new Wifi::HostNotificationListener());
    }
    Wifi::ConnectionOperationPtr GetConnectionOperation(Wifi::Network&, Wifi::ConnectionProfilePtr) const override
    {
        return Wifi::ConnectionOperationPtr();
    }
};

// Counts the manager's reports and wakes a waiter at each.
class Counter : public Wifi::WifiEvent
{
public:
    // New and updated networks count alike, so a waiter need not know which kind of report a
    // sighting causes.
    void OnNetworkFound(Wifi::Network&) override { Count(); }
    void OnNetworkInformationUpdated(Wifi::Network&) override { Count(); }
    void WaitFor(int count)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        // The count is tested under the lock before sleeping, so reports that came before the call
        // are not missed. There is no timeout.
        m_Changed.wait(lock, [&] { return m_nCount >= count; });
    }
    void Reset()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_nCount = 0;
    }

private:
    void Count()
    {
        {
            // The inner block releases the mutex before the notification, so a woken waiter does
            // not run straight into a lock still held here.
            std::lock_guard<std::mutex> lock(m_Mutex);
            ++m_nCount;
        }
        m_Changed.notify_all();
    }
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_nCount = 0;
};

// From the wake-up to the 200th report: includes the discovery's event wait
// (the toolkit's event objects test their flag every 200 ms).
void BM_DiscoveryPassOf200NetworksToListeners(benchmark::State& state)
{
    kxtest::ProgramFoldersScope folders;
    kxtest::SingletonScope<Wifi::ConnectionProfilesManager> profiles(nullptr);
    kxtest::SingletonScope<Wifi::Discovery> discovery(new Wifi::Discovery());
    Wifi::NetworkManager manager;
    // Ownership goes to the smart pointer given to the manager; this raw pointer serves Reset and
    // WaitFor and is valid only while the manager keeps the listener.
    Counter* counter = new Counter();
    manager.AddListener(Wifi::WifiEventPtr(counter));
    struct Forward : Wifi::DiscoveryEvent
    {
        // Holds the manager by reference without owning it, so it must be off the discovery's list
        // before the manager is destroyed.
        explicit Forward(Wifi::NetworkManager& m) : manager(m) {}
        void OnNetworkFound(Wifi::NetworkPtr n) override { manager.OnNetworkFound(n); }
        Wifi::NetworkManager& manager;
    };
    Wifi::DiscoveryEventPtr forwarder(new Forward(manager));
    discovery->AddListener(forwarder);
    discovery->Start(Wifi::WifiPluginPtr(new BenchPlugin()));
    // Waits out a first pass before timing, so the measured passes meet networks the manager
    // already knows.
    counter->WaitFor(c_nNetworks);
    for (auto _ : state) {
        // Must come before Refresh: a reset after it could wipe reports of the new pass, and the
        // wait for 200 would then never end.
        counter->Reset();
        discovery->Refresh();
        counter->WaitFor(c_nNetworks);
    }
    // The manager is declared after the discovery scope and so is destroyed first; stopping and
    // unhooking the forwarder here keeps sightings from reaching a dead manager.
    discovery->Stop();
    discovery->RemoveListener(forwarder);
}
// Wall time is used because this thread sleeps while it waits, so its CPU time would show little
// of the pass.
BENCHMARK(BM_DiscoveryPassOf200NetworksToListeners)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The manager's share of a pass: 200 sightings merged into its networks and
// announced.
void BM_ManagerMergesAPassOf200Networks(benchmark::State& state)
{
    Wifi::NetworkManager manager;
    manager.AddListener(Wifi::WifiEventPtr(new Counter()));
    BenchDiscoverer discoverer;
    for (auto _ : state) {
        discoverer.Begin(false);
        // Sightings go in directly on this thread, with no event wait. The time includes building
        // the network objects, and the first iteration, which adds the networks, is measured too.
        for (Wifi::NetworkPtr n = discoverer.FindNext(); n; n = discoverer.FindNext())
            manager.OnNetworkFound(n);
    }
    state.SetItemsProcessed(state.iterations() * c_nNetworks);
}
BENCHMARK(BM_ManagerMergesAPassOf200Networks)->Unit(benchmark::kMicrosecond);

// The XML sits inside an HTML comment, so the reader has to find the block within the page first.
const char* const c_szPage =
    "<html><head><title>Hotspot</title></head><body>\n"
    "<!--<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<WISPAccessGatewayParam xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<Redirect><AccessProcedure>1.0</AccessProcedure><AccessLocation>cafe</AccessLocation>"
    "<LocationName>Test Cafe</LocationName><LoginURL>https://gw.example/login</LoginURL>"
    "<AbortLoginURL>https://gw.example/abort</AbortLoginURL><MessageType>100</MessageType>"
    "<ResponseCode>0</ResponseCode></Redirect></WISPAccessGatewayParam>-->\n</body></html>\n";

void BM_WisprReplyOfAGatewayPage(benchmark::State& state)
{
    const TString<char> page(c_szPage);
    for (auto _ : state) {
        // Built anew in each iteration because the construction is what is measured; the page text
        // is made once, outside the loop.
        Wifi::WisprResponse reply(page);
        benchmark::DoNotOptimize(reply.m_iMessageType);
    }
}
BENCHMARK(BM_WisprReplyOfAGatewayPage)->Unit(benchmark::kMicrosecond);

// The block at the end of a 1 MiB page (the most the HTTP client takes).
void BM_WisprReplyAtTheEndOfAOneMebibytePage(benchmark::State& state)
{
    // The padding is 1,048,576 bytes less the page's length, so the total is exactly 1 MiB and the
    // spaces come before the block.
    const TString<char> page(std::string(1024 * 1024 - std::string(c_szPage).size(), ' ') + c_szPage);
    for (auto _ : state) {
        Wifi::WisprResponse reply(page);
        benchmark::DoNotOptimize(reply.m_iMessageType);
    }
}
BENCHMARK(BM_WisprReplyAtTheEndOfAOneMebibytePage)->Unit(benchmark::kMicrosecond);

void BM_ProfileBySsidAmong1000(benchmark::State& state)
{
    kxtest::ProgramFoldersScope folders;
    // Made before sqlite3 runs, since the script only inserts and needs the tables to exist
    // already.
    Wifi::SqlConnectionProfilesManager store;
    std::ostringstream sql;
    // One transaction for the 2,000 inserts; otherwise SQLite would commit each on its own, which
    // is far slower.
    sql << "BEGIN;\n";
    // IdParam links each SSID row to its parameters row: Network 0 to row 1, Network 999 to row
    // 1000.
    for (int i = 0; i < 1000; ++i)
        sql << "INSERT INTO Parameters VALUES(" << i + 1 << ", 5, 3, 0, 0, 'key " << i << "', 0, '', '');\n"
            << "INSERT INTO SSID(SSID, Hex, IdParam, Hidden) VALUES('Network " << i << "', NULL, " << i + 1
            << ", 0);\n";
    sql << "COMMIT;\n";
    const std::string script = folders.UserFile("profiles.sql");
    kxtest::WriteFile(script, sql.str());
    kxtest::RunCommand({"sqlite3", folders.UserFile("wprofiles.kxf"), ".read " + script});
    Wifi::ConnectionProfilesManager::ProfileList found;
    int i = 0;
    for (auto _ : state) {
        store.GetProfiles(TString<wchar_t>(L"Network " + std::to_wstring(i++ % 1000)), found);
        benchmark::DoNotOptimize(found.size());
    }
    // Checks the last lookup. As the list is reused, matches left over from earlier lookups would
    // fail this too.
    if (found.size() != 1)
        state.SkipWithError("lookup found no profile");
}
BENCHMARK(BM_ProfileBySsidAmong1000)->Unit(benchmark::kMicrosecond);

void BM_StatisticsSumOver100000Rows(benchmark::State& state)
{
    kxtest::ProgramFoldersScope folders;
    Wifi::SQLStatisticsAdapter store;
    // Stored through the adapter before sqlite3 adds rows to the same table. Its 2020 date keeps
    // it out of the period summed below.
    store.RegisterStatistic(Wifi::ConnectionStatistic(L"Seed", Wifi::MacAddr(), 1, 1, 1, 1, 1,
                                                      Toolkit::DateTime(2020, 1, 1, 0, 0, 0)));
    const std::string db = folders.UserFile("wstatistics.kxf");
    // Row i is dated i minutes after the start of 2024; the last, at 100,000 minutes, falls on 10
    // March 2024 at 10:40, inside the period.
    kxtest::RunCommand({"sqlite3", db,
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                        "INSERT INTO ConnectionStatistics SELECT datetime('2024-01-01', '+' || i || ' minutes'), "
                        "'Network ' || (i % 50), '00.11.22.33.44.55', 60000, i, i / 10, 1000, 100 FROM n;"});
    Wifi::ConnectionStatisticPtr total;
    for (auto _ : state) {
        store.GetStatistic(total, Toolkit::DateTime(2024, 1, 1, 0, 0, 0), Toolkit::DateTime(2025, 1, 1, 0, 0, 0));
        benchmark::DoNotOptimize(total);
    }
    // The expected 6,000,000,000 does not fit in 32 bits, hence the ULL factor.
    if (!total || total->GetDuration() != 100000ULL * 60000)
        state.SkipWithError("the sum is not over 100,000 rows");
}
BENCHMARK(BM_StatisticsSumOver100000Rows)->Unit(benchmark::kMillisecond);

} // namespace
