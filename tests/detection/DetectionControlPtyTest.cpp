// Detection control end to end in one process: an in-process discoverer
// lists the scripted modem's pseudo-terminal under a decorated instance
// path; the real discovery thread, checking pool, check jobs and AT checkers
// of the generic plug-in report it to a port listener of the control.
#include "DetectionFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedModem.h"
#include "support/SerialPty.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Detection::DiscoveryControl;
using kxtest::ModemReply;
using kxtest::PortRecorder;

const std::wstring c_Modem = L"USB\\VID_1BBB&PID_0017&MI_00\\100_ttyACM0";

class DetectionControlPtyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scope.LoadGenericCheckers();
        scope.Install();
        recorder = Toolkit::smart_ptr<PortRecorder>(new PortRecorder());
        scope.Control()->AddEventListener(recorder);
        scope.discoverer->Set({{c_Modem, modem.WPath()}});
    }

    kxtest::ScriptedModem modem;
    kxtest::DetectionScope scope;
    Toolkit::smart_ptr<PortRecorder> recorder;
};

TEST_F(DetectionControlPtyTest, CheckedPortReachesTheListenerAndSuspensionNests)
{
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    control->AddEventListener(recorder);
    EXPECT_FALSE(control->IsStarted());
    EXPECT_TRUE(control->IsSuspended()) << "created suspended";
    control->Refresh();
    EXPECT_EQ(0, scope.discoverer->begins.load()) << "a refresh before Start does nothing";

    control->Start(DiscoveryControl::All);
    ASSERT_TRUE(recorder->WaitCount("+1", 1));
    {
        Detection::PortLock p(*scope.Table(), 1);
        EXPECT_EQ(353270040000001ull, p->info.serialNumber);
        EXPECT_EQ(L"KXTEST", p->info.manufacturer);
        EXPECT_EQ(1u, p->info.transport);
    }
    EXPECT_EQ((std::vector<std::string>{"+1"}), recorder->Events()) << "one listener entry, one event";
    EXPECT_TRUE(kxtest::Log().Contains(L"Checking port 1 succeeded"));

    control->Suspend();
    control->Suspend();
    EXPECT_EQ(1u, recorder->Count("-1")) << "suspension reports the port lost";
    EXPECT_FALSE(scope.Discovery()->IsRunning());
    EXPECT_EQ(0u, scope.Checking()->GetWorkerCount());
    control->Resume();
    EXPECT_FALSE(scope.Discovery()->IsRunning()) << "one suspension is still held";
    control->Resume();
    control->Resume();
    ASSERT_TRUE(recorder->WaitCount("+1", 2)) << "found again by a new thread";
    EXPECT_FALSE(control->IsSuspended());

    control->Stop();
    EXPECT_EQ(2u, recorder->Count("-1"));
    EXPECT_FALSE(control->IsStarted());
    EXPECT_FALSE(scope.Plugins()->IsLoaded()) << "Stop unloads the plug-ins";
}

TEST_F(DetectionControlPtyTest, SuspendBeforeStartKeepsDetectionStopped)
{
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    control->Suspend();
    control->Start(DiscoveryControl::All);
    EXPECT_TRUE(control->IsStarted());
    EXPECT_TRUE(control->IsSuspended());
    EXPECT_FALSE(scope.Discovery()->IsRunning());
    control->Resume();
    ASSERT_TRUE(recorder->WaitCount("+1", 1));
}

TEST_F(DetectionControlPtyTest, SleepAndSessionNoticesSuspendAndResume)
{
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    control->Start(DiscoveryControl::All);
    ASSERT_TRUE(recorder->WaitCount("+1", 1));
    control->OnEnterSleep();
    control->OnUserSessionInactive();
    EXPECT_EQ(1u, recorder->Count("-1"));
    control->OnResume();
    EXPECT_TRUE(control->IsSuspended());
    control->OnUserSessionActive();
    ASSERT_TRUE(recorder->WaitCount("+1", 2));
}

// A listener that, while it handles a found port, waits until detection is
// being suspended and then asks for a refresh (as the device manager may).
class RefreshingListener : public Detection::DiscoveryEvent
{
public:
    explicit RefreshingListener(DiscoveryControl* control) : m_pControl(control) {}
    void OnPortFound(unsigned short) override
    {
        inside = true;
        kxtest::WaitFor([&] { return m_pControl->IsSuspended(); });
        m_pControl->Refresh();
        done = true;
    }
    void OnPortLost(unsigned short) override {}
    std::atomic<bool> inside{false}, done{false};

private:
    DiscoveryControl* m_pControl;
};

TEST_F(DetectionControlPtyTest, SuspendDoesNotDeadlockWithAListenerThatRefreshes)
{
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    Toolkit::smart_ptr<RefreshingListener> listener(new RefreshingListener(control.get()));
    control->AddEventListener(listener);
    control->Start(DiscoveryControl::All);
    ASSERT_TRUE(kxtest::WaitFor([&] { return listener->inside.load(); }));

    std::atomic<bool> suspended{false};
    std::thread t([&] {
        control->Suspend();
        suspended = true;
    });
    const bool finished = kxtest::WaitFor([&] { return suspended.load(); }, std::chrono::milliseconds(15000));
    if (!finished)
        std::abort(); // a deadlock: nothing else would end this test
    t.join();
    EXPECT_TRUE(listener->done);
    control->Stop();
}

TEST_F(DetectionControlPtyTest, PortLostDuringACheckIsNotFoundAfterwards)
{
    // The modem takes its time with the model, so the first check is still
    // under way when the port disappears.
    modem.On("AT+CGMM", ModemReply().Delay(1500).Line("SLOW").Ok(), 1);
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    control->Start(DiscoveryControl::All);
    ASSERT_TRUE(modem.WaitForCommand("AT+CGMM", 10000));
    scope.discoverer->Set({});
    ASSERT_TRUE(scope.Rescan());
    ASSERT_EQ(1u, recorder->Count("-1"));
    // Let the slow check end: it must not report the port found.
    ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::Log().Contains(L"Checking port 1 succeeded"); }));
    control->Suspend(); // joins the workers: any report has been made
    std::vector<std::string> events = recorder->Events();
    EXPECT_EQ((std::vector<std::string>{"-1"}), events);
    control->Stop();
}

TEST_F(DetectionControlPtyTest, CheckPeriodsFollowFailuresAndSuccesses)
{
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    scope.discoverer->Set({});
    control->Start(DiscoveryControl::All);

    // A port whose transport opens and never answers fails at once.
    {
        Detection::PortLock p(*scope.Table(), 20);
        p->info.features = 0x10000;
        p->info.protocol = Detection::PortProtocolAT;
        p->info.transport = Detection::TransportNull;
        p->info.serialNumber = 77;
    }
    Detection::CheckingOperationPtr job(new Detection::CheckingOperation(20, 0));
    class Sink : public Detection::CheckingOperationEvent
    {
    public:
        void OnCheckingPortFound(unsigned short) override { ++found; }
        void OnCheckingPortLost(unsigned short) override { ++lost; }
        int found = 0, lost = 0;
    };
    Toolkit::smart_ptr<Sink> sink(new Sink());
    job->AddCheckingOperationListener(sink);
    job->AddCheckingOperationListener(sink);
    for (int i = 0; i < 10; ++i) {
        job->DoOperation();
        job->UpdateLastOperationDate();
        EXPECT_EQ(5000u, job->GetRepeatInterval()) << "fast recheck " << i;
    }
    job->DoOperation();
    job->UpdateLastOperationDate();
    EXPECT_EQ(60000u, job->GetRepeatInterval()) << "fast rechecks used up";
    EXPECT_EQ(11, sink->lost) << "one listener entry, a lost report per failed run";
    job->ResetLastOperationDate(); // found again by discovery
    job->DoOperation();
    EXPECT_EQ(5000u, job->GetRepeatInterval());
    EXPECT_EQ(0u, job->GetFastRecheckCount());
    EXPECT_TRUE(kxtest::Log().Contains(L"Checking port 20 on thread "));

    // Access held by another user: the run does nothing.
    const int before = sink->lost;
    ASSERT_TRUE(scope.Table()->RequestPortAccess(20, 0));
    job->DoOperation();
    EXPECT_EQ(before, sink->lost);
    scope.Table()->ReleasePortAccess(20);

    // No checker for the protocol: found without a probe, period kept.
    {
        Detection::PortLock p(*scope.Table(), 20);
        p->info.protocol = static_cast<Detection::PortProtocol>(9);
    }
    job->SetRepeatInterval(60000);
    job->DoOperation();
    EXPECT_EQ(1, sink->found);
    EXPECT_EQ(60000u, job->GetRepeatInterval());
    EXPECT_TRUE(kxtest::Log().Contains(L"No checker for port 20"));

    // A successful check on the modem: identity stored, usual or forced period.
    {
        Detection::PortLock p(*scope.Table(), 20);
        p->info.protocol = Detection::PortProtocolAT;
        p->info.transport = Detection::TransportSerial;
        p->info.serialSettings = kxtest::RawConfiguration();
        p->status.nodePath = modem.WPath();
        p->info.forceRecheck = true;
    }
    job->DoOperation();
    EXPECT_EQ(2, sink->found);
    EXPECT_EQ(30000u, job->GetRepeatInterval());
    Detection::PortLock p(*scope.Table(), 20);
    EXPECT_EQ(353270040000001ull, p->info.serialNumber);
}

} // namespace
