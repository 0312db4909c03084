// The D-Bus worker's queue and life: requests run in the order queued and
// wake the worker at once; no request waits without limit for a worker that
// never started, cannot reach NetworkManager, or is stopping; the bus
// connection is rebuilt when the bus goes and comes back; the version check
// asks the bus when there is no package database.
#include "NmWifiTestSupport.h"

#include "wifi/LinuxNMWifi/DBusOperation.h"
#include "wifi/LinuxNMWifi/PackageDatabase.h"

#include "support/LogCapture.h"

#include <atomic>
#include <thread>

using namespace nmtest;
using kxtest::NmAccessPoint;

namespace {

// A job that records that it ran, and may hold the worker until released.
class TestJob : public LinuxNMWifi::DBusOperation
{
public:
    TestJob(kxtest::Recorder<int>& order, int index, Toolkit::EventObject* hold, Toolkit::EventObject* started)
        : m_order(order), m_nIndex(index), m_pHold(hold), m_pStarted(started)
    {
    }
    void DoOperation() override
    {
        if (m_pStarted)
            m_pStarted->Signal();
        if (m_pHold)
            m_pHold->Wait(Toolkit::c_uWaitForever);
        m_order.Add(m_nIndex);
    }

private:
    kxtest::Recorder<int>& m_order;
    int m_nIndex;
    Toolkit::EventObject* m_pHold;
    Toolkit::EventObject* m_pStarted;
};

class WorkerDBusTest : public NmFixture
{
protected:
    std::vector<int> Order() const { return m_Order.All(); }
    void Queue(int index, Toolkit::EventObject* hold = nullptr)
    {
        Wrapper().DoOperation(LinuxNMWifi::DBusOperationPtr(new TestJob(m_Order, index, hold, &m_Started)));
    }
    // The worker runs a job that holds it until `hold` is signalled.
    void HoldWorker(std::vector<std::thread>& threads, Toolkit::EventObject& hold)
    {
        m_Started.Reset();
        threads.emplace_back([&] { Queue(-1, &hold); });
        ASSERT_TRUE(m_Started.Wait(10000));
    }

    Toolkit::EventObject m_Started{false, false};

    kxtest::Recorder<int> m_Order;
};

} // namespace

TEST_F(WorkerDBusTest, RequestsRunInTheOrderQueuedAndWakeTheWorker)
{
    ASSERT_NO_FATAL_FAILURE(StartFake(Model({NmAccessPoint::Open("A")})));
    ASSERT_NO_FATAL_FAILURE(StartPlugin());
    // The tick is a minute long here: a request that runs was woken.
    const auto start = std::chrono::steady_clock::now();
    std::vector<TString<char>> devices;
    Wrapper().GetInterfaces(devices);
    EXPECT_EQ(1u, devices.size());
    EXPECT_LT(kxtest::ElapsedMs(start), 5000);

    Toolkit::EventObject hold(false, false);
    std::vector<std::thread> threads;
    HoldWorker(threads, hold);
    for (int i = 0; i < 10; ++i) {
        threads.emplace_back([this, i] { Queue(i); });
        ASSERT_TRUE(kxtest::WaitFor([&] { return Wrapper().QueueLength() == static_cast<size_t>(i + 1); }));
    }
    hold.Signal();
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ((std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), Order());
}

TEST_F(WorkerDBusTest, StopWakesACallerWaitingOnAQueuedJobWithItsJobUnrun)
{
    ASSERT_NO_FATAL_FAILURE(StartFake(Model({NmAccessPoint::Open("A")})));
    ASSERT_NO_FATAL_FAILURE(StartPlugin());
    Toolkit::EventObject hold(false, false);
    std::vector<std::thread> threads;
    HoldWorker(threads, hold);
    std::thread waiting([&] { Queue(1); });
    ASSERT_TRUE(kxtest::WaitFor([&] { return Wrapper().QueueLength() == 1; }));

    LinuxNMWifi::DBusApiWrapper::Ptr wrapper = LinuxNMWifi::DBusApiWrapper::GetInstance();
    std::thread stopping([&] { wrapper->Stop(); });
    // Stop has begun: it waits for the running job only.
    ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::Log().Contains(L"Stopping the D-Bus worker"); }));
    ASSERT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(5000), [&] { Queue(2); })) << "refused at once";
    hold.Signal();
    stopping.join();
    waiting.join();
    threads.front().join();
    EXPECT_EQ(std::vector<int>{-1}, Order()) << "the queued job was dropped, the late one refused";
}

// Nothing waits without limit for a worker that never ran its loop.
TEST_F(WorkerDBusTest, RequestsToAWorkerThatNeverStartedReturnAtOnce)
{
    LinuxNMWifi::DBusApiWrapper::Ptr wrapper(new LinuxNMWifi::DBusApiWrapper);
    LinuxNMWifi::DBusApiWrapper::SetInstance(wrapper);
    std::vector<TString<char>> devices;
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(5000), [&] { wrapper->GetInterfaces(devices); }));
    EXPECT_TRUE(devices.empty());
    wrapper->Stop();
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(5000), [&] { wrapper->GetInterfaces(devices); }));
    LinuxNMWifi::DBusApiWrapper::SetInstance(LinuxNMWifi::DBusApiWrapper::Ptr());
}

TEST_F(WorkerDBusTest, WithoutNetworkManagerTheWorkerEndsAndRequestsReturnAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartFake(Model({NmAccessPoint::Open("A")}), {"settings", "hal"}));
    ASSERT_TRUE(m_Plugin.Initialize());
    ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::Log().Contains(L"CreateProxy : Error : "); }));
    Wifi::DiscovererPtr discoverer = m_Plugin.GetDiscoverer();
    EXPECT_TRUE(
        kxtest::FinishesWithin(std::chrono::milliseconds(5000), [&] { EXPECT_FALSE(discoverer->Begin(false)); }));
    ASSERT_TRUE(m_pNm->StartService("nm"));
    EXPECT_FALSE(discoverer->Begin(false)) << "nothing retried";
}

TEST_F(WorkerDBusTest, WithoutASystemBusTheWorkerSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(StartFake(Model({NmAccessPoint::Open("A")})));
    m_Folders.Environment().Env().Set("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + m_BusFolder.File("no-bus"));
    ASSERT_TRUE(m_Plugin.Initialize());
    ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::Log().Contains(L"DoWork : No DBUS connection"); }));
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(5000),
                                       [&] { EXPECT_FALSE(m_Plugin.GetDiscoverer()->Begin(false)); }));
}

// The bus goes and comes back: the worker opens it again, and follows
// NetworkManager once its services are back on it.
TEST_F(WorkerDBusTest, TheBusGoesAndComesBack)
{
    Wifi::Delays delays = DelaysScope::Fast();
    delays.reconnectPause = 2000;
    DelaysScope slowReconnect(delays);
    ASSERT_NO_FATAL_FAILURE(StartFake(Model({NmAccessPoint::Open("A")})));
    ASSERT_NO_FATAL_FAILURE(StartPlugin());
    EventRecorderPtr events = Record();

    m_pNm->Bus().Kill();
    ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::Log().Contains(L"Loop connection lost, reconnecting"); }));
    ASSERT_TRUE(m_pNm->RestartBus());
    m_pNm->SetModel(Model({NmAccessPoint::Open("B")}));
    ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::Log().Contains(L"New connection : "); },
                                std::chrono::milliseconds(20000)));
    ASSERT_TRUE(m_pNm->Start()) << m_pNm->Log();
    ASSERT_TRUE(WaitForDevice(0)) << "subscribed once the services came";

    Wifi::DiscovererPtr discoverer = m_Plugin.GetDiscoverer();
    ASSERT_TRUE(discoverer->Begin(false));
    Wifi::NetworkPtr network = discoverer->FindNext();
    ASSERT_TRUE(network);
    EXPECT_EQ(L"B", network->GetSSID());
    ASSERT_TRUE(m_pNm->Nm("SetWirelessEnabled", {"boolean:false"}));
    ASSERT_TRUE(events->WaitForCount(1));
    EXPECT_EQ("drop", events->Lines().back());
}

TEST_F(WorkerDBusTest, TheBusGoneForGood)
{
    ASSERT_NO_FATAL_FAILURE(StartFake(Model({NmAccessPoint::Open("A")})));
    ASSERT_NO_FATAL_FAILURE(StartPlugin());
    m_pNm->Bus().Kill();
    ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::Log().Contains(L"New connection : "); }));
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(5000),
                                       [&] { EXPECT_FALSE(m_Plugin.GetDiscoverer()->Begin(false)); }));
}

// Without a package database the check asks the bus, once, within bounds.
TEST_F(WorkerDBusTest, TheVersionCheckAsksTheBusWithoutAPackageDatabase)
{
    m_PackageDatabase.Set(m_BusFolder.File("no-such-database"));
    const bool is07 = KX_NM_BUILD == 7;
    const struct
    {
        const char* name;
        std::string versionProperty;
        std::vector<std::string> services;
        bool accepted;
        const wchar_t* logged;
    } rows[] = {
        {"NetworkManager 0.9 names its version", "0.9.10", {"nm", "settings"}, false, L"NetworkManager 0.9.10 is not"},
        {"a 0.8 version", "0.8.4", {"nm"}, !is07, is07 ? L"NetworkManager 0.8.4 is not" : L""},
        {"a 0.7 version", "0.7.2", {"nm"}, is07, is07 ? L"" : L"NetworkManager 0.7.2 is not"},
        {"no version, the settings service runs", "", {"nm", "settings"}, true, L""},
        {"no version, no settings service", "", {"nm"}, false, L"Neither NetworkManager's version"},
    };
    for (const auto& row : rows) {
        kxtest::Log().Clear();
        kxtest::NmModel model = Model({});
        model.versionProperty = row.versionProperty;
        m_pNm.reset();
        ASSERT_NO_FATAL_FAILURE(StartFake(model, row.services));
        LinuxNMWifi::DBusApiWrapper wrapper;
        EXPECT_EQ(row.accepted, wrapper.CheckAPI()) << row.name;
        if (*row.logged) {
            EXPECT_EQ(1u, LogCount(row.logged)) << row.name;
        } else {
            EXPECT_EQ(0u, LogCount(L"NetworkManager")) << row.name;
        }
    }
    m_Folders.Environment().Env().Set("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + m_BusFolder.File("no-bus"));
    LinuxNMWifi::DBusApiWrapper wrapper;
    EXPECT_TRUE(wrapper.CheckAPI()) << "no bus to ask: the check passes as without a database";
}
