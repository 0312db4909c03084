// Detection control end to end in one process: an in-process discoverer
// lists the scripted modem's pseudo-terminal under a decorated instance
// path; the real discovery thread, checking pool, check jobs and AT checkers
// of the generic plug-in report it to a port listener of the control.
#include "DetectionFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedModem.h"
#include "support/SerialPty.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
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

TEST_F(DetectionControlPtyTest, ModuleReleaseStopsDetectionDespiteAnotherUsersSuspension)
{
    EXPECT_TRUE(Detection::PortManager::s_pInstance && Detection::DiscoveryPluginManager::s_pInstance &&
                Detection::Discovery::s_pInstance && Detection::Checking::s_pInstance &&
                Detection::DiscoveryControl::s_pInstance);
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    control->Start(DiscoveryControl::All);
    ASSERT_TRUE(recorder->WaitCount("+1", 1));
    control->Suspend();
    control->Resume();
    ASSERT_TRUE(recorder->WaitCount("+1", 2));
    control->Suspend(); // held by another user, never resumed
    EXPECT_EQ(2u, recorder->Count("-1"));
    Toolkit::smart_ptr<Detection::DiscoveryPluginManager> plugins = scope.Plugins();
    control = Toolkit::smart_ptr<DiscoveryControl>();
    DetectionModuleInstance()->Release();
    EXPECT_FALSE(plugins->IsLoaded()) << "stopped: plug-ins unloaded";
    EXPECT_EQ(2u, recorder->Count("-1"));
    EXPECT_EQ(nullptr, Detection::DiscoveryControl::s_pInstance);
    EXPECT_EQ(nullptr, Detection::PortManager::s_pInstance);
    EXPECT_FALSE(scope.plugin->discoverers.empty()) << "the in-process plug-in itself is the test's";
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

TEST_F(DetectionControlPtyTest, SuspendAndStopDoNotDeadlockWithAListenerThatRefreshes)
{
    for (bool stop : {false, true}) {
        if (!scope.Plugins()->IsLoaded())
            scope.Install(); // Stop unloaded the in-process plug-in
        Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
        Toolkit::smart_ptr<RefreshingListener> listener(new RefreshingListener(control.get()));
        control->AddEventListener(listener);
        control->Start(DiscoveryControl::All);
        ASSERT_TRUE(kxtest::WaitFor([&] { return listener->inside.load(); }));

        std::atomic<bool> returned{false};
        std::thread t([&] {
            if (stop)
                control->Stop();
            else
                control->Suspend();
            returned = true;
        });
        if (!kxtest::WaitFor([&] { return returned.load(); }, std::chrono::milliseconds(15000)))
            std::abort(); // a deadlock: nothing else would end this test
        t.join();
        EXPECT_TRUE(listener->done);
        control->Stop();
        control->RemoveEventListener(listener);
        if (!stop)
            control->Resume(); // the suspension taken above
    }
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

// A port listener like the device manager during a PIN question: its
// found report waits until it hears the port's loss (or gives up).
class AskingListener : public Detection::DiscoveryEvent
{
public:
    // A stubborn listener keeps its report for a second whatever it hears.
    explicit AskingListener(bool stubborn = false) : m_bStubborn(stubborn) {}
    void OnPortFound(unsigned short) override
    {
        std::unique_lock<std::mutex> l(m_Mutex);
        m_bAsking = true;
        m_Changed.notify_all();
        if (m_bStubborn) {
            m_Changed.wait_for(l, std::chrono::seconds(1), [] { return false; });
        } else {
            m_bEndedByLoss = m_Changed.wait_for(l, std::chrono::seconds(20), [this] { return m_bLost; });
        }
        m_bAsking = false;
    }
    void OnPortLost(unsigned short) override
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_bLost = true;
        m_Changed.notify_all();
    }
    bool WaitAsking()
    {
        std::unique_lock<std::mutex> l(m_Mutex);
        return m_Changed.wait_for(l, std::chrono::seconds(20), [this] { return m_bAsking; });
    }
    bool EndedByLoss()
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        return m_bEndedByLoss;
    }

private:
    bool m_bStubborn;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_bAsking = false;
    bool m_bLost = false;
    bool m_bEndedByLoss = false;
};

TEST_F(DetectionControlPtyTest, LossReachesTheListenerWhileItsFoundReportWaits)
{
    Toolkit::smart_ptr<AskingListener> asking(new AskingListener());
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    control->AddEventListener(asking);
    control->Start(DiscoveryControl::All);
    ASSERT_TRUE(asking->WaitAsking());
    scope.discoverer->Set({});
    ASSERT_TRUE(scope.Rescan());
    control->Stop();
    EXPECT_TRUE(asking->EndedByLoss()) << "the loss waited behind the found report";
    EXPECT_EQ(1u, recorder->Count("-1"));
}

TEST_F(DetectionControlPtyTest, StopDoesNotWaitForAListenerThatAsksTheUser)
{
    // Stopping reports every port lost: the question ends, the worker
    // that reported the port is joined.
    Toolkit::smart_ptr<AskingListener> asking(new AskingListener());
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    control->AddEventListener(asking);
    control->Start(DiscoveryControl::All);
    ASSERT_TRUE(asking->WaitAsking());
    control->Stop();
    EXPECT_TRUE(asking->EndedByLoss()) << "Stop waited for the user";
}

TEST_F(DetectionControlPtyTest, ListenerThatThrowsIsLoggedAndTheOthersStillHear)
{
    class Throwing : public Detection::DiscoveryEvent
    {
    public:
        void OnPortFound(unsigned short) override { throw std::runtime_error("listener broke"); }
        void OnPortLost(unsigned short) override { throw 7; }
    };
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    control->RemoveEventListener(recorder);
    control->AddEventListener(Toolkit::smart_ptr<Throwing>(new Throwing()));
    control->AddEventListener(recorder);
    control->Start(DiscoveryControl::All);
    ASSERT_TRUE(recorder->WaitCount("+1", 1));
    scope.discoverer->Set({});
    ASSERT_TRUE(scope.Rescan());
    ASSERT_TRUE(recorder->WaitCount("-1", 1));
    control->Stop();
    EXPECT_TRUE(kxtest::Log().Contains(L"Port found listener failed for port 1 : listener broke"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Port lost listener failed for port 1"));
}

TEST_F(DetectionControlPtyTest, ResumeDuringAForcedStopLeavesDetectionStopped)
{
    // A wake-up notice (Resume) comes while the module's forced stop is
    // under way: here, while the stop reports the port lost, after its
    // suspension and before it unlinks the threads and unloads the
    // plug-ins. Once both are done, detection is stopped and no thread
    // runs over unloaded plug-ins. The resume waits for the whole stop; the
    // listener holds the stop only until the resume is waiting, or done.
    class ResumingOnLoss : public Detection::DiscoveryEvent
    {
    public:
        void OnPortFound(unsigned short) override {}
        void OnPortLost(unsigned short) override
        {
            if (m_bArmed.exchange(false))
                m_OnLoss();
        }
        std::atomic<bool> m_bArmed{false};
        std::function<void()> m_OnLoss;
    };
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    std::mutex mutex;
    std::condition_variable changed;
    bool resumeWaits = false;
    bool resumed = false;
    control->SetTransitionWaitHook([&] {
        std::lock_guard<std::mutex> lock(mutex);
        resumeWaits = true;
        changed.notify_all();
    });
    std::thread waker;
    Toolkit::smart_ptr<ResumingOnLoss> listener(new ResumingOnLoss());
    listener->m_OnLoss = [&] {
        waker = std::thread([&] {
            control->OnResume();
            std::lock_guard<std::mutex> lock(mutex);
            resumed = true;
            changed.notify_all();
        });
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return resumeWaits || resumed; });
    };
    control->AddEventListener(listener);
    // The control outlives this test: whatever fails below, it keeps no
    // hook or listener that reaches this test's locals.
    std::shared_ptr<void> cleanup(nullptr, [&](void*) {
        control->RemoveEventListener(listener);
        control->SetTransitionWaitHook(std::function<void()>());
        if (waker.joinable())
            waker.join();
    });
    control->Start(DiscoveryControl::All);
    ASSERT_TRUE(recorder->WaitCount("+1", 1));
    listener->m_bArmed = true;
    control->ForceStop();
    ASSERT_TRUE(waker.joinable()) << "the stop reported the port lost";
    waker.join();
    EXPECT_TRUE(resumeWaits) << "the resume waited for the stop";
    EXPECT_FALSE(control->IsStarted());
    EXPECT_FALSE(scope.Discovery()->IsRunning()) << "discovery restarted";
    EXPECT_EQ(0u, scope.Checking()->GetWorkerCount()) << "workers restarted";
    EXPECT_FALSE(scope.Plugins()->IsLoaded());
}

TEST_F(DetectionControlPtyTest, CheckCancelledWhileItProbesReportsNothing)
{
    // The loss cancels the port's job while it probes; the removal of the
    // job's listener is held back here, so only the cancel can keep the
    // check from reporting the port found after its loss.
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    scope.discoverer->Set({});
    control->Start(DiscoveryControl::All);
    {
        Detection::PortLock p(*scope.Table(), 30);
        p->status.nodePath = modem.WPath();
        p->info.features = 0x10000;
        p->info.protocol = Detection::PortProtocolAT;
        p->info.transport = Detection::TransportSerial;
        p->info.serialSettings = kxtest::RawConfiguration();
    }
    modem.On("AT+CGMM", ModemReply().Delay(1000).Line("SLOW").Ok(), 1);
    class Sink : public Detection::CheckingOperationEvent
    {
    public:
        void OnCheckingPortFound(unsigned short) override { ++found; }
        void OnCheckingPortLost(unsigned short) override { ++lost; }
        std::atomic<int> found{0}, lost{0};
    };
    Toolkit::smart_ptr<Sink> sink(new Sink());
    Detection::CheckingOperationPtr job(new Detection::CheckingOperation(30, 0));
    job->AddCheckingOperationListener(sink);
    std::thread check([&] { job->DoOperation(); });
    ASSERT_TRUE(modem.WaitForCommand("AT+CGMM", 10000));
    job->CancelOperation();
    check.join();
    EXPECT_EQ(0, sink->found.load());
    EXPECT_EQ(0, sink->lost.load());
    {
        Detection::PortLock p(*scope.Table(), 30);
        EXPECT_EQ(0u, p->info.serialNumber) << "a cancelled check writes nothing into the record";
    }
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

// A check job driven by hand on a port record that leads to the scripted
// modem; its reports are counted.
class StallCheck
{
public:
    class Sink : public Detection::CheckingOperationEvent
    {
    public:
        void OnCheckingPortFound(unsigned short) override { ++found; }
        void OnCheckingPortLost(unsigned short) override { ++lost; }
        std::atomic<int> found{0}, lost{0};
    };

    StallCheck(kxtest::DetectionScope& scope, kxtest::ScriptedModem& modem, unsigned short port)
        : m_Scope(scope), m_uPort(port), job(new Detection::CheckingOperation(port, 0)), sink(new Sink())
    {
        Detection::PortLock p(*scope.Table(), port);
        p->info.features = 0x10000;
        p->info.protocol = Detection::PortProtocolAT;
        p->info.transport = Detection::TransportSerial;
        p->info.serialSettings = kxtest::RawConfiguration();
        p->status.nodePath = modem.WPath();
        job->AddCheckingOperationListener(sink);
    }
    ~StallCheck()
    {
        job->CancelOperation();
        if (m_Run.joinable())
            m_Run.join();
    }
    // One run on a thread of its own; Ended tells when it is over.
    void Start()
    {
        m_bEnded = false;
        m_Run = std::thread([this] {
            job->DoOperation();
            m_bEnded = true;
        });
    }
    bool Ended(std::chrono::milliseconds bound = std::chrono::milliseconds(20000))
    {
        if (!kxtest::WaitFor([this] { return m_bEnded.load(); }, bound))
            return false;
        m_Run.join();
        return true;
    }
    std::wstring Line(const std::wstring& what) const { return L"Port " + std::to_wstring(m_uPort) + what; }
    std::wstring Identity()
    {
        Detection::PortLock p(*m_Scope.Table(), m_uPort);
        return p->info.manufacturer + L"/" + p->info.model;
    }

private:
    kxtest::DetectionScope& m_Scope;
    unsigned short m_uPort;
    std::thread m_Run;
    std::atomic<bool> m_bEnded{true};

public:
    Detection::CheckingOperationPtr job;
    Toolkit::smart_ptr<Sink> sink;
};

// A modem that stalls for longer than one probe waits (a SIM busy, a
// registration) and then answers: the check keeps probing and its port is
// not reported lost, its identity read right.
TEST_F(DetectionControlPtyTest, AStalledModemThatWakesKeepsItsPort)
{
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    scope.discoverer->Set({});
    control->Start(DiscoveryControl::All);
    StallCheck check(scope, modem, 21);
    check.Start();
    ASSERT_TRUE(check.Ended());
    ASSERT_EQ(1, check.sink->found.load());

    modem.SetReading(false);
    check.Start();
    // The first probe got no answer (the old check reported the loss
    // there), nor the next: a stall of seconds.
    ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::Log().Contains(check.Line(L" still does not answer")); }));
    modem.SetReading(true);
    ASSERT_TRUE(check.Ended(std::chrono::milliseconds(40000)));
    EXPECT_EQ(0, check.sink->lost.load());
    EXPECT_EQ(2, check.sink->found.load());
    EXPECT_TRUE(kxtest::Log().Contains(check.Line(L" answers again")));
    EXPECT_EQ(L"KXTEST/KX-100", check.Identity()) << "no late reply taken for another command's";
    control->Stop();
}

// Unplugged during the wait (its node gone): the loss is reported on the
// probe that finds it gone, not when the wait for a stalled modem runs out.
// A port that never answered, or is unplugged, is lost without that wait.
TEST_F(DetectionControlPtyTest, AnUnplugDuringTheStallWaitIsLostAtOnce)
{
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    scope.discoverer->Set({});
    control->Start(DiscoveryControl::All);
    StallCheck check(scope, modem, 22);
    check.Start();
    ASSERT_TRUE(check.Ended());
    ASSERT_EQ(1, check.sink->found.load());

    modem.SetReading(false);
    check.Start();
    ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::Log().Contains(check.Line(L" does not answer")); }));
    ASSERT_TRUE(modem.Vanish());
    ASSERT_TRUE(check.Ended(std::chrono::milliseconds(40000)));
    EXPECT_EQ(1, check.sink->lost.load());
    EXPECT_TRUE(kxtest::Log().Contains(check.Line(L" went away while its modem was waited for")));
    EXPECT_FALSE(kxtest::Log().Contains(check.Line(L" did not answer within"))) << "the loss waited for the bound";

    // Lost already: the next silence is not taken for a stall.
    ASSERT_TRUE(modem.Plug());
    StallCheck silent(scope, modem, 23);
    modem.SetReading(false);
    silent.Start();
    ASSERT_TRUE(silent.Ended());
    EXPECT_EQ(1, silent.sink->lost.load());
    EXPECT_FALSE(kxtest::Log().Contains(silent.Line(L" does not answer"))) << "a port never found was waited for";
    modem.SetReading(true);
    control->Stop();
}

// The port's loss reported by discovery cancels the job: the wait ends with
// no report of its own; so does a suspension of detection, and the device
// core taking the port back (a run soon goes on waiting, unless the device
// core then holds the port: its modem answers it).
TEST_F(DetectionControlPtyTest, TheStallWaitEndsWithoutAVerdictWhenItMust)
{
    Toolkit::smart_ptr<DiscoveryControl> control = scope.Control();
    scope.discoverer->Set({});
    control->Start(DiscoveryControl::All);
    enum Way { Cancelled, Suspended, TakenBack };
    for (Way way : {Cancelled, Suspended, TakenBack}) {
        SCOPED_TRACE(way == Cancelled ? "cancelled" : way == Suspended ? "suspended" : "taken back");
        const unsigned short port = static_cast<unsigned short>(24 + way);
        // A modem of its own: the probe cut short is answered late.
        kxtest::ScriptedModem own;
        StallCheck check(scope, own, port);
        check.Start();
        ASSERT_TRUE(check.Ended());
        ASSERT_EQ(1, check.sink->found.load());
        own.SetReading(false);
        check.Start();
        ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::Log().Contains(check.Line(L" does not answer")); }));
        if (way == Cancelled)
            check.job->CancelOperation();
        else if (way == Suspended)
            control->Suspend();
        else
            ASSERT_TRUE(scope.Table()->RequestPortAccess(port, 20000)) << "as the channel does between jobs";
        ASSERT_TRUE(check.Ended(std::chrono::milliseconds(40000)));
        EXPECT_EQ(0, check.sink->lost.load());
        EXPECT_FALSE(kxtest::Log().Contains(check.Line(L" did not answer within")));
        if (way == Suspended)
            control->Resume();
        if (way == TakenBack) {
            EXPECT_EQ(Detection::CheckingOperation::FastCheckingFrequency, check.job->GetRepeatInterval());
            check.job->DoOperation(); // the port still held
            EXPECT_EQ(Detection::CheckingOperation::UsualCheckingFrequency, check.job->GetRepeatInterval());
            EXPECT_EQ(0, check.sink->lost.load());
            scope.Table()->ReleasePortAccess(port);
        }
        own.SetReading(true);
    }
    control->Stop();
}

} // namespace

// A scan as a plug asks for it (the /dev listener's rescan, no refresh of
// the checks), waited for until it has finished.
bool PlugScan(kxtest::DetectionScope& scope)
{
    const unsigned int started = scope.Discovery()->GetScanStartedCount();
    scope.Discovery()->NeedRescan();
    return kxtest::WaitFor([&] { return scope.Discovery()->GetScanCount() >= started + 1; });
}

// A three-port modem just after detection started (12D1:1001: interface
// 00 an AT port, 01 a diagnostics port that is not probed, 02 an AT port
// whose decoration row asks for single-thread checking). The first two
// ports make workers 1 and 2; the third makes worker 3, and its job is
// pinned to worker 1, asleep by then. Whichever worker looks at the queue
// first, the port must be checked: the new worker used to take the job,
// refuse it and put it back unseen while worker 1 slept on, and the port
// was never probed. A race of each first plug: many first plugs.
TEST(DetectionPinnedPortPtyTest, APinnedPortPluggedAtStartIsAlwaysChecked)
{
    kxtest::ScriptedModem at0;
    kxtest::ScriptedModem at2(kxtest::ScriptedModem::Options(), at0.SharedState());
    kxtest::ScriptedModem diagnostics;
    const std::pair<std::wstring, std::wstring> port0{L"USB\\VID_12D1&PID_1001&MI_00\\7&2_ttyHS0", at0.WPath()};
    const std::pair<std::wstring, std::wstring> port1{L"USB\\VID_12D1&PID_1001&MI_01\\7&2_ttyHS1",
                                                      diagnostics.WPath()};
    const std::pair<std::wstring, std::wstring> port2{L"USB\\VID_12D1&PID_1001&MI_02\\7&2_ttyHS2", at2.WPath()};
    const int plugs = 30;
    for (int n = 0; n < plugs; ++n) {
        SCOPED_TRACE("first plug " + std::to_string(n));
        kxtest::DetectionScope scope;
        scope.LoadGenericCheckers();
        scope.Install();
        Toolkit::smart_ptr<PortRecorder> recorder(new PortRecorder());
        scope.Control()->AddEventListener(recorder);
        scope.Control()->Start(DiscoveryControl::All);
        scope.discoverer->Set({port0, port1});
        ASSERT_TRUE(PlugScan(scope));
        ASSERT_TRUE(recorder->WaitFor("+1") && recorder->WaitFor("+2"));
        scope.discoverer->Set({port0, port1, port2});
        ASSERT_TRUE(PlugScan(scope));
        const bool found = recorder->WaitFor("+3", 1, std::chrono::milliseconds(5000));
        {
            Detection::PortLock p(*scope.Table(), 3);
            ASSERT_TRUE(p);
            ASSERT_TRUE(p->info.singleThreadChecking) << "not the pinned row";
        }
        EXPECT_EQ(3u, scope.Checking()->GetWorkerCount());
        scope.Control()->Stop();
        ASSERT_TRUE(found) << "the pinned port was never probed";
    }
}
