/*
 * Checks how the notification manager turns desktop events into listener calls, event objects and
 * log lines. The plain tests call the Send operations directly. The D-Bus tests start two private
 * buses, a script that plays the desktop services, and then the real manager: the script is told
 * to emit a signal, the manager reacts, and the recorder or the script's call file shows the
 * result. The order matters, since a bus does not keep signals for later subscribers: the services
 * must own their names and the manager's match rules must be in place before a signal is emitted.
 */
#include "toolkit/system/SystemNotificationManager.h"

#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/internal/LinuxSystemNotificationManager.h"

#include "support/SystemTestEnvironment.h"
#include "support/DBusBus.h"
#include "support/ListenerListCheck.h"
#include "support/LogCapture.h"
#include "support/LogLine.h"
#include "support/Recorder.h"
#include "support/SingletonScope.h"
#include "support/SourceTree.h"
#include "support/TestNotifications.h"
#include "support/Wait.h"

#include <gtest/gtest.h>
#include <glib.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <stdexcept>

using Toolkit::PathManager;
using Toolkit::SystemNotificationManager;
using Toolkit::SystemNotificationManagerEvent;

namespace {

typedef SystemNotificationManager::ListenerPtr ListenerPtr;

// Records every event with the state of the manager's event objects at
// the time of the call.
class Recorder : public SystemNotificationManagerEvent, public kxtest::Recorder<std::string>
{
public:
    explicit Recorder(SystemNotificationManager* manager = nullptr, std::function<void()> onInactive = {})
        : m_pManager(manager), m_OnInactive(std::move(onInactive))
    {
    }
    void OnRequestSleep(bool& allow) override
    {
        Add("RequestSleep");
        // Flips the flag instead of setting it, so the final value shows whether each listener
        // received what the one before it had left.
        allow = !allow;
    }
    void OnRequestSleepDenied() override { Add("RequestSleepDenied"); }
    void OnEnterSleep() override { Add("EnterSleep"); }
    void OnResume() override { Add("Resume"); }
    void OnUserSessionInactive() override
    {
        // Runs before the event is added, so a test that sees SessionInactive in the list knows
        // that the callback has finished.
        if (m_OnInactive)
            m_OnInactive();
        Add("SessionInactive");
    }
    void OnUserSessionActive() override { Add("SessionActive"); }

private:
    SystemNotificationManager* m_pManager;
    std::function<void()> m_OnInactive;
};

// The manager's own part, without a platform behind it.
using PlainManager = kxtest::TestNotifications;

// Reacts to EnterSleep alone and runs the given function there. The tests use it to throw from
// inside a listener and to report calls to the shared list check.
class NotifyingListener : public SystemNotificationManagerEvent
{
public:
    explicit NotifyingListener(std::function<void()> f) : m_Call(std::move(f)) {}
    void OnEnterSleep() override { m_Call(); }

private:
    std::function<void()> m_Call;
};

typedef std::vector<std::string> Events;

TEST(SystemNotificationManagerTest, SendOperationsSetTheEventsAndCallTheListeners)
{
    PlainManager manager;
    // The raw pointer is kept for reading the events. The ListenerPtr given to the manager owns
    // the recorder, so the pointer must not be used after the manager has gone.
    auto* recorder = new Recorder;
    manager.AddListener(ListenerPtr(recorder));

    // Wait(0) serves to read the state of an event without blocking. Entering sleep sets the sleep
    // event and resuming clears it; the session event follows the inactive and active calls in the
    // same way.
    EXPECT_FALSE(manager.m_SleepEvent.Wait(0));
    manager.SendEnterSleep();
    EXPECT_TRUE(manager.m_SleepEvent.Wait(0));
    EXPECT_TRUE(manager.m_SleepEvent.Wait(0)) << "manual reset";
    manager.SendResume();
    EXPECT_FALSE(manager.m_SleepEvent.Wait(0));

    manager.SendUserSessionInactive();
    EXPECT_TRUE(manager.m_SessionInactiveEvent.Wait(0));
    manager.SendUserSessionActive();
    EXPECT_FALSE(manager.m_SessionInactiveEvent.Wait(0));
    manager.SendRequestSleepDenied();

    EXPECT_EQ((Events{"EnterSleep", "Resume", "SessionInactive", "SessionActive", "RequestSleepDenied"}),
              recorder->All());
    for (const wchar_t* line : {L"Power EnterSleep", L"Power Resume", L"Session inactive", L"Session active",
                                L"Power RequestSleepDenied"})
        EXPECT_TRUE(kxtest::Log().Contains(line)) << line;
}

TEST(SystemNotificationManagerTest, RequestSleepHandsTheFlagOnAndLogsItsFinalValue)
{
    PlainManager manager;
    manager.AddListener(ListenerPtr(new Recorder));
    manager.AddListener(ListenerPtr(new Recorder));
    // Two listeners turn true into false and back into true, so the first log line ends in 1. The
    // third listener makes an odd number of flips, which leaves false and a line ending in 0.
    bool allow = true;
    manager.SendRequestSleep(allow);
    EXPECT_TRUE(allow) << "each listener flipped it";
    EXPECT_TRUE(kxtest::Log().Contains(L"Power RequestSleep: 1"));
    manager.AddListener(ListenerPtr(new Recorder));
    manager.SendRequestSleep(allow);
    EXPECT_FALSE(allow);
    EXPECT_TRUE(kxtest::Log().Contains(L"Power RequestSleep: 0"));
}

// The notification thread runs the listeners inside GLib's loop: one that
// throws is logged there and the others are still told (the throw used to
// pass through GLib and end the process).
TEST(SystemNotificationManagerTest, AListenerThatThrowsIsLoggedAndTheOthersAreTold)
{
    PlainManager manager;
    // Added ahead of the recorder: with listeners called in that order, a single catch around the
    // whole round would leave the recorder empty, while a catch around each call lets it hear the
    // event.
    manager.AddListener(ListenerPtr(new NotifyingListener([] { throw std::runtime_error("listener failed"); })));
    auto* recorder = new Recorder;
    manager.AddListener(ListenerPtr(recorder));
    manager.SendEnterSleep();
    EXPECT_EQ((Events{"EnterSleep"}), recorder->All());
    EXPECT_TRUE(kxtest::Log().Contains(L"Failed in OnEnterSleep : listener failed"));
}

TEST(SystemNotificationManagerTest, ListenerList)
{
    // The rules for adding and removing listeners are checked by a shared helper that needs only a
    // way to make a manager, to make a listener and to send. It sends EnterSleep because
    // NotifyingListener ignores the other events.
    kxtest::ListenerListCheck<SystemNotificationManager, SystemNotificationManagerEvent> check;
    check.makeSender = [] { return std::unique_ptr<SystemNotificationManager>(new PlainManager); };
    check.makeListener = [](std::function<void()> onCall) { return ListenerPtr(new NotifyingListener(onCall)); };
    check.send = [](SystemNotificationManager& s) { s.SendEnterSleep(); };
    check.Run();
}

// Without any bus the thread still runs its loop, and the manager goes
// promptly, also right after its creation.
TEST(SystemNotificationManagerTest, WithoutBusesTheManagerStartsAndStops)
{
    kxtest::SystemTestEnvironment env;
    kxtest::SingletonScope<PathManager> paths(new PathManager);
    // Each round ends the manager almost as soon as it exists, so over twenty rounds the stop
    // request can meet the thread at different points of its start. The inner block makes the
    // measured time include the destruction. The limit of 10000 ms is there to tell a hang from a
    // stop, not to measure speed.
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        {
            auto manager = SystemNotificationManager::Create();
            // The returned interface does not tell that the object is also a thread, hence the
            // cast before its state can be asked.
            auto* thread = dynamic_cast<Toolkit::Thread*>(manager.get());
            ASSERT_NE(nullptr, thread);
            EXPECT_TRUE(thread->IsRunning());
        }
        EXPECT_LT(kxtest::ElapsedMs(start), 10000);
    }
}

// The desktop services on private buses.
class SystemNotificationDBusTest : public ::testing::Test
{
protected:
    SystemNotificationDBusTest()
        : m_System(m_Env.Tmp().Path(), "system"), m_Session(m_Env.Tmp().Path(), "session")
    {
        // The D-Bus library takes the bus addresses from these variables, so they must be set
        // before a manager is created. Otherwise it could connect to the buses of the real
        // desktop.
        m_Env.Env().Set("DBUS_SYSTEM_BUS_ADDRESS", m_System.Address());
        m_Env.Env().Set("DBUS_SESSION_BUS_ADDRESS", m_Session.Address());
    }

    void SetUp() override
    {
        // These checks are in SetUp and not in the constructor because a fatal assertion can only
        // be used in a function that returns void.
        ASSERT_TRUE(m_System.IsRunning());
        ASSERT_TRUE(m_Session.IsRunning());
        m_pPaths.reset(new kxtest::SingletonScope<PathManager>(new PathManager));
        // The watchers have to be listening before the manager connects. Rules added earlier would
        // go unseen and the waits in StartManager would run out.
        m_pSystemMatches.reset(new kxtest::MatchWatcher(m_System.Address()));
        m_pSessionMatches.reset(new kxtest::MatchWatcher(m_Session.Address()));
        ASSERT_TRUE(m_pSystemMatches->IsWatching());
        ASSERT_TRUE(m_pSessionMatches->IsWatching());
    }

    void TearDown() override
    {
        // The manager goes first, while the services, the buses and this fixture still exist. Its
        // recorder has a callback that writes to m_CallsAtInactive, which must not run once the
        // members are being destroyed.
        m_pManager = nullptr;
        m_Desktop.Stop();
    }

    // Starts the fake services (all but `without`) and waits for their names.
    void StartDesktop(const std::vector<std::string>& without = {}, bool refuseUnregister = false)
    {
        // The script notes the method calls it receives in the --calls file. WaitForCall and the
        // recorder's callback read them from there.
        std::vector<std::string> args{"--system", m_System.Address(), "--session", m_Session.Address(), "--calls",
                                      Calls()};
        for (const auto& w : without) {
            args.push_back("--without");
            args.push_back(w);
        }
        if (refuseUnregister)
            args.push_back("--refuse-unregister");
        ASSERT_TRUE(m_Desktop.Start(kxtest::SourceTreeFile("tests/toolkit/dbus/fake_desktop.py"), args,
                                    m_Env.Tmp().File("desktop.log")));
        // True for a service that was not left out. Only those names are waited for, since the
        // others would never appear on the bus.
        auto has = [&](const std::string& s) { return std::find(without.begin(), without.end(), s) == without.end(); };
        if (has("nm")) {
            ASSERT_TRUE(kxtest::WaitForName(m_System.Address(), "org.freedesktop.NetworkManager")) << DesktopLog();
        }
        if (has("ck")) {
            ASSERT_TRUE(kxtest::WaitForName(m_System.Address(), "org.freedesktop.ConsoleKit")) << DesktopLog();
        }
        if (has("sm")) {
            ASSERT_TRUE(kxtest::WaitForName(m_Session.Address(), "org.gnome.SessionManager")) << DesktopLog();
        }
    }

    // Creates the manager and waits until it listens to every service that
    // runs (its match rules are in place on the buses).
    void StartManager(const std::vector<std::string>& without = {})
    {
        // The callback keeps a copy of the call file as it is when the session becomes inactive,
        // so a test can tell what had been answered by then. The recorder is owned through the
        // ListenerPtr below, so m_pRecorder is valid only as long as the manager holds it.
        m_pRecorder = new Recorder(nullptr, [this] { m_CallsAtInactive.push_back(kxtest::ReadFile(Calls())); });
        m_pManager = SystemNotificationManager::Create();
        m_pManager->AddListener(ListenerPtr(m_pRecorder));
        auto has = [&](const std::string& s) { return std::find(without.begin(), without.end(), s) == without.end(); };
        if (has("nm")) {
            ASSERT_TRUE(m_pSystemMatches->WaitForRule({"path='/org/freedesktop/NetworkManager'"}));
        }
        if (has("ck")) {
            // The session's path is the answer to GetCurrentSession and the client's path below
            // comes from the registration, so waiting for these rules also waits for those calls
            // to finish.
            ASSERT_TRUE(m_pSystemMatches->WaitForRule({"path='/org/freedesktop/ConsoleKit/Session1'"}));
        }
        if (has("sm")) {
            ASSERT_TRUE(m_pSessionMatches->WaitForRule({"path='/org/gnome/SessionManager/Client1'"}));
        }
    }

    // The call only makes the script emit something. The manager handles the signal later on its
    // own thread, so a test has to wait for the recorder or the call file before it checks the
    // outcome.
    bool Control(kxtest::PrivateBus& bus, const std::string& name, const std::string& path,
                 const std::string& method, const std::vector<std::string>& args = {})
    {
        return kxtest::DBusSend(bus.Address(), name, path, "org.kxtest.Control." + method, args);
    }
    // The argument carries its D-Bus type in front, as in "uint32:1". An empty string sends the
    // method without an argument.
    bool EmitState(const std::string& arg, const std::string& method = "EmitState")
    {
        return Control(m_System, "org.freedesktop.NetworkManager", "/org/freedesktop/NetworkManager", method,
                       arg.empty() ? std::vector<std::string>{} : std::vector<std::string>{arg});
    }
    bool EmitActive(bool active)
    {
        return Control(m_System, "org.freedesktop.ConsoleKit", "/org/freedesktop/ConsoleKit/Session1", "EmitActive",
                       {active ? "boolean:true" : "boolean:false"});
    }
    bool EmitClient(const std::string& method)
    {
        return Control(m_Session, "org.gnome.SessionManager", "/org/gnome/SessionManager/Client1", method);
    }

    std::string Calls() const { return m_Env.Tmp().File("calls"); }
    // The newline ties the text to the end of a line, so a line that is half written or goes on
    // with more text does not match.
    bool WaitForCall(const std::string& line)
    {
        return kxtest::WaitFor([&] { return kxtest::ReadFile(Calls()).find(line + "\n") != std::string::npos; });
    }
    std::string DesktopLog() const { return kxtest::ReadFile(m_Env.Tmp().File("desktop.log")); }
    Events RecordedEvents() { return m_pRecorder->All(); }

    // Declared before the buses because both take their folder from it in the initialiser list.
    // Everything declared after it is destroyed before it.
    kxtest::SystemTestEnvironment m_Env;
    kxtest::PrivateBus m_System;
    kxtest::PrivateBus m_Session;
    std::unique_ptr<kxtest::SingletonScope<PathManager>> m_pPaths;
    std::unique_ptr<kxtest::MatchWatcher> m_pSystemMatches;
    std::unique_ptr<kxtest::MatchWatcher> m_pSessionMatches;
    kxtest::FakeService m_Desktop;
    Toolkit::smart_ptr<SystemNotificationManager> m_pManager;
    Recorder* m_pRecorder = nullptr;
    std::vector<std::string> m_CallsAtInactive;
};

TEST_F(SystemNotificationDBusTest, RegistersAsAClientOfTheSessionManager)
{
    StartDesktop();
    StartManager();
    EXPECT_TRUE(WaitForCall("GetCurrentSession"));
    // The registration carries two names, first the executable's and then the instance's. Both are
    // taken from the PathManager that is in place during the test.
    EXPECT_TRUE(WaitForCall("RegisterClient " + Toolkit::UTF8::ToUTF8((*m_pPaths)->m_strExecutableName) + " " +
                            Toolkit::UTF8::ToUTF8((*m_pPaths)->m_strInstanceName)));
}

TEST_F(SystemNotificationDBusTest, SleepAndResumeFromNetworkManager)
{
    StartDesktop();
    StartManager();
    // A signal that should do nothing cannot be waited for. It is followed by one that has an
    // effect, and the list then shows whether the silent one added an event: a Resume from this
    // state 3 would stand at the front of the final list.
    ASSERT_TRUE(EmitState("uint32:3")) << "awake: nothing to resume from";
    ASSERT_TRUE(EmitState("uint32:1"));
    ASSERT_TRUE(m_pRecorder->WaitForSize(1));
    EXPECT_TRUE(m_pManager->m_SleepEvent.Wait(0));
    // A repeated sleep state is announced again, which takes the recorder from one event to two. A
    // repeated awake state, tried further down, is not.
    ASSERT_TRUE(EmitState("uint32:1"));
    ASSERT_TRUE(m_pRecorder->WaitForSize(2));
    ASSERT_TRUE(EmitState("", "EmitWithoutState"));
    // If the text "1" were read as a number, the third event would be another EnterSleep instead
    // of the Resume expected below.
    ASSERT_TRUE(EmitState("string:1", "EmitStateText"));
    ASSERT_TRUE(EmitState("uint32:3"));
    ASSERT_TRUE(m_pRecorder->WaitForSize(3));
    EXPECT_FALSE(m_pManager->m_SleepEvent.Wait(0));
    ASSERT_TRUE(EmitState("uint32:3"));
    ASSERT_TRUE(EmitState("uint32:1"));
    ASSERT_TRUE(m_pRecorder->WaitForSize(4));
    EXPECT_EQ((Events{"EnterSleep", "EnterSleep", "Resume", "EnterSleep"}), RecordedEvents())
        << "a second state 3 resumes nothing; a map without a numeric State changes nothing";
}

TEST_F(SystemNotificationDBusTest, SessionActivityFromConsoleKit)
{
    StartDesktop();
    StartManager();
    ASSERT_TRUE(EmitActive(false));
    ASSERT_TRUE(m_pRecorder->WaitForSize(1));
    EXPECT_TRUE(m_pManager->m_SessionInactiveEvent.Wait(0));
    ASSERT_TRUE(EmitActive(true));
    ASSERT_TRUE(m_pRecorder->WaitForSize(2));
    EXPECT_FALSE(m_pManager->m_SessionInactiveEvent.Wait(0));
    EXPECT_EQ((Events{"SessionInactive", "SessionActive"}), RecordedEvents());

    size_t inactiveLines = 0;
    // The comparison adds 1 for a line that contains the text and 0 for any other.
    for (const auto& line : kxtest::Log().Lines())
        inactiveLines += line.find(L": Session inactive") != std::wstring::npos;
    EXPECT_EQ(2u, inactiveLines) << "from the handler and from the send operation";
}

// Only the service's owner speaks for it: the same signal from another
// connection is ignored.
TEST_F(SystemNotificationDBusTest, SignalFromAConnectionThatDoesNotOwnTheNameIsIgnored)
{
    StartDesktop();
    StartManager();
    ASSERT_TRUE(kxtest::DBusSendSignal(m_System.Address(), "/org/freedesktop/ConsoleKit/Session1",
                                       "org.freedesktop.ConsoleKit.Session.ActiveChanged", {"boolean:false"}));
    // The genuine signal is sent after the foreign one. Once SessionActive has been recorded, a
    // missing SessionInactive is no longer a matter of waiting longer.
    ASSERT_TRUE(EmitActive(true));
    ASSERT_TRUE(m_pRecorder->WaitForSize(1));
    EXPECT_EQ((Events{"SessionActive"}), RecordedEvents());
    EXPECT_FALSE(m_pManager->m_SessionInactiveEvent.Wait(0));
}

TEST_F(SystemNotificationDBusTest, QueryEndSessionIsAnsweredAtOnce)
{
    StartDesktop();
    StartManager();
    ASSERT_TRUE(EmitClient("EmitQueryEndSession"));
    EXPECT_TRUE(WaitForCall("EndSessionResponse True ''"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Query end session"));
    // The query is answered without telling the listeners. Only the end of the session itself
    // reaches them, as the next test shows.
    EXPECT_TRUE(RecordedEvents().empty());
}

TEST_F(SystemNotificationDBusTest, EndSessionAnnouncesTheInactiveSessionBeforeAnswering)
{
    StartDesktop();
    StartManager();
    ASSERT_TRUE(EmitClient("EmitEndSession"));
    // Once the answer is in the call file, the listeners have been told as well, so no separate
    // wait for the recorder is needed. The copy taken in the callback then proves the order: it
    // exists exactly once and does not contain the answer yet.
    ASSERT_TRUE(WaitForCall("EndSessionResponse True ''"));
    EXPECT_EQ((Events{"SessionInactive"}), RecordedEvents());
    ASSERT_EQ(1u, m_CallsAtInactive.size());
    EXPECT_EQ(std::string::npos, m_CallsAtInactive[0].find("EndSessionResponse"));
    EXPECT_TRUE(kxtest::Log().Contains(L"End session"));
}

// Atomic because the signal may be handled on any thread while the test reads the count, and
// because a signal handler may do little more than change such a value.
std::atomic<int> g_nTerms{0};
void OnTerm(int)
{
    ++g_nTerms;
}

// The desktop stops the program: the client unregisters and the process
// receives SIGTERM, also when unregistering fails.
class SystemNotificationStopDBusTest : public SystemNotificationDBusTest
{
protected:
    void SetUp() override
    {
        SystemNotificationDBusTest::SetUp();
        g_nTerms = 0;
        struct sigaction action = {};
        // With the default action SIGTERM would end the whole test program. SA_RESTART lets many
        // system calls that the signal interrupts carry on instead of failing with EINTR.
        action.sa_handler = OnTerm;
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, &m_Previous);
    }
    void TearDown() override
    {
        // The base class stops the manager first, so a SIGTERM raised up to that point still meets
        // OnTerm. Only then is the former action put back.
        SystemNotificationDBusTest::TearDown();
        sigaction(SIGTERM, &m_Previous, nullptr);
    }
    struct sigaction m_Previous = {};
};

TEST_F(SystemNotificationStopDBusTest, StopUnregistersAndRaisesSigterm)
{
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "unregistering refused" : "unregistering accepted");
        // The second round must not be satisfied by what the first one left. The old manager and
        // services go first, and then the log, the call file and the counter start empty.
        m_pManager = nullptr;
        m_Desktop.Stop();
        // Fresh watchers, so that the next manager's rules are waited for.
        m_pSystemMatches.reset(new kxtest::MatchWatcher(m_System.Address()));
        m_pSessionMatches.reset(new kxtest::MatchWatcher(m_Session.Address()));
        kxtest::Log().Clear();
        std::remove(Calls().c_str());
        g_nTerms = 0;
        StartDesktop({}, refuse);
        StartManager();
        ASSERT_TRUE(EmitClient("EmitStop"));
        EXPECT_TRUE(WaitForCall("UnregisterClient /org/gnome/SessionManager/Client1"));
        // The signal must arrive in both rounds. A refusal to unregister may add an error to the
        // log but must not keep the program from being told to stop.
        EXPECT_TRUE(kxtest::WaitFor([] { return g_nTerms.load() == 1; }));
        EXPECT_TRUE(kxtest::Log().Contains(L"Session request stop"));
        if (refuse) {
            EXPECT_TRUE(kxtest::WaitFor([] { return kxtest::Log().Contains(L"Error : refused by the test"); }));
        }
    }
}

// Each service is watched on its own: whichever of the others is missing,
// its signal reaches the listeners (the session manager's end of session
// as an inactive session, answered).
TEST_F(SystemNotificationDBusTest, EachServiceIsWatchedWhicheverOthersAreMissing)
{
    // Each row names the services that are left out: the empty row is the complete desktop, and
    // {"nm", "ck"} leaves only the session manager.
    const std::vector<std::vector<std::string>> rows = {{}, {"nm"}, {"ck"}, {"sm"}, {"nm", "ck"}, {"ck", "sm"}};
    for (const std::vector<std::string>& without : rows) {
        SCOPED_TRACE(::testing::PrintToString(without));
        m_pManager = nullptr;
        m_Desktop.Stop();
        m_pSystemMatches.reset(new kxtest::MatchWatcher(m_System.Address()));
        m_pSessionMatches.reset(new kxtest::MatchWatcher(m_Session.Address()));
        // An EndSessionResponse from an earlier row would otherwise satisfy this row's wait.
        std::remove(Calls().c_str());
        StartDesktop(without);
        StartManager(without);
        auto has = [&](const char* s) { return std::find(without.begin(), without.end(), s) == without.end(); };
        // Grows with each signal, and its size is the count waited for, so one signal has been
        // handled before the next is emitted. With all three services it ends as EnterSleep,
        // SessionInactive, SessionInactive.
        Events expected;
        if (has("nm")) {
            ASSERT_TRUE(EmitState("uint32:1"));
            expected.push_back("EnterSleep");
            ASSERT_TRUE(m_pRecorder->WaitForSize(expected.size()));
        }
        if (has("ck")) {
            ASSERT_TRUE(EmitActive(false));
            expected.push_back("SessionInactive");
            ASSERT_TRUE(m_pRecorder->WaitForSize(expected.size()));
        }
        if (has("sm")) {
            ASSERT_TRUE(EmitClient("EmitEndSession"));
            expected.push_back("SessionInactive");
            EXPECT_TRUE(WaitForCall("EndSessionResponse True ''"));
            ASSERT_TRUE(m_pRecorder->WaitForSize(expected.size()));
        }
        EXPECT_EQ(expected, RecordedEvents());
    }
}

TEST_F(SystemNotificationDBusTest, WithoutASessionManagerTheSystemServicesStillWork)
{
    StartDesktop({"sm"});
    StartManager({"sm"});
    ASSERT_TRUE(EmitState("uint32:1"));
    ASSERT_TRUE(EmitActive(false));
    ASSERT_TRUE(m_pRecorder->WaitForSize(2));
    EXPECT_EQ((Events{"EnterSleep", "SessionInactive"}), RecordedEvents());
    EXPECT_EQ(std::string::npos, kxtest::ReadFile(Calls()).find("RegisterClient"));
    // A desktop without a session manager is normal: one line, no error.
    std::vector<std::wstring> told;
    for (const std::wstring& text : kxtest::Log().Lines()) {
        kxtest::LogLine line;
        if (text.find(L"org.gnome.SessionManager") != std::wstring::npos && kxtest::ParseLogLine(text, line))
            told.push_back(line.severity);
    }
    // Comparing the whole list checks two things at once: exactly one parsed line names the
    // session manager, and its severity is 2.
    EXPECT_EQ(std::vector<std::wstring>{L"2"}, told) << kxtest::Log().Text();
}

// The session bus goes away and comes back: the manager drops and reopens
// both connections and listens to the system services again through new
// proxies.
TEST_F(SystemNotificationDBusTest, AfterALostBusTheSystemServicesAreHeardAgain)
{
    StartDesktop();
    StartManager();
    // Counts the rules the watcher reports for a path. The system bus is not restarted, so the
    // rules of the first connection are still among them: one before the loss and at least two
    // afterwards mean that the manager has subscribed again.
    const auto rulesFor = [this](const std::string& path) {
        size_t count = 0;
        for (const std::string& rule : m_pSystemMatches->Rules())
            count += rule.find("path='" + path + "'") != std::string::npos;
        return count;
    };
    ASSERT_EQ(1u, rulesFor("/org/freedesktop/ConsoleKit/Session1"));

    ASSERT_TRUE(m_Session.Restart());
    // An address that is not null is logged with 0x in front, so this text stands for a connection
    // that was really opened.
    ASSERT_TRUE(kxtest::WaitFor([] { return kxtest::Log().Contains(L"New connection : 0x"); },
                                std::chrono::milliseconds(30000)))
        << kxtest::Log().Text();
    EXPECT_TRUE(kxtest::Log().Contains(L"Loop connection lost, reconnecting"));
    // The new system connection asks for the current session again and
    // subscribes anew.
    ASSERT_TRUE(kxtest::WaitFor([&] {
        // Both paths have to be subscribed again before the signals below are emitted, or the
        // first of them could be lost.
        return rulesFor("/org/freedesktop/NetworkManager") >= 2 && rulesFor("/org/freedesktop/ConsoleKit/Session1") >= 2;
    }));

    ASSERT_TRUE(EmitState("uint32:1"));
    ASSERT_TRUE(EmitActive(false));
    ASSERT_TRUE(m_pRecorder->WaitForSize(2));
    EXPECT_EQ((Events{"EnterSleep", "SessionInactive"}), RecordedEvents());
}

// Counts the criticals and warnings GLib and its libraries report (a
// library's own assertions) while it exists.
class GLibComplaints
{
public:
    // GLib keeps one default handler for the whole process and calls it with this object's
    // address, so the former handler must be back in place before the object goes.
    GLibComplaints() : m_Previous(g_log_set_default_handler(&GLibComplaints::Handler, this)) {}
    ~GLibComplaints() { g_log_set_default_handler(m_Previous, nullptr); }
    int Count() const { return m_nCount.load(); }

private:
    static void Handler(const gchar*, GLogLevelFlags level, const gchar* message, gpointer data)
    {
        // The level can carry flags for recursion or a fatal message beside the severity, so the
        // bits are tested and not the whole value.
        if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_ERROR)) {
            ++static_cast<GLibComplaints*>(data)->m_nCount;
            std::fprintf(stderr, "GLib: %s\n", message ? message : "");
        }
    }
    // Atomic because the manager's thread can report a message while the test reads the count.
    std::atomic<int> m_nCount{0};
    GLogFunc m_Previous;
};

// Both buses go away: the manager tries five times, 500 ms apart, then
// goes on without them; its loop keeps running and it stops promptly.
// The services went first, so dbus-glib had already destroyed the proxies:
// releasing them must not misuse them.
TEST_F(SystemNotificationDBusTest, LostBusesAreRetriedFiveTimes)
{
    // Created before the manager and read after its release, so that messages caused by giving up
    // the proxies are counted too.
    GLibComplaints complaints;
    StartDesktop();
    StartManager();
    m_Desktop.Stop();
    const auto start = std::chrono::steady_clock::now();
    m_System.Kill();
    m_Session.Kill();
    ASSERT_TRUE(kxtest::WaitFor([] { return kxtest::Log().Contains(L"New connection : 0"); },
                                std::chrono::milliseconds(30000)));
    // Five pauses of 500 ms make 2500 ms. The bound of 2400 leaves some room for timing and still
    // fails if one of the pauses is left out.
    EXPECT_GE(kxtest::ElapsedMs(start), 2400);
    EXPECT_TRUE(kxtest::Log().Contains(L"Disconnected from peer"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Loop connection lost, reconnecting"));
    const auto stop = std::chrono::steady_clock::now();
    m_pManager = nullptr;
    // Stopping must work without either bus. The limit only has to tell a prompt stop from a
    // thread that hangs.
    EXPECT_LT(kxtest::ElapsedMs(stop), 10000);
    EXPECT_EQ(0, complaints.Count());
}

} // namespace
