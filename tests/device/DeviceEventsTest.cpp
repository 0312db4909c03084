// Device events: every sender reaches every listener on the one event
// thread, in queue order; questions travel back through the references;
// events for unknown devices reach nobody; senders are never left waiting.
#include "device/DeviceManager.h"

#include "support/ListenerListCheck.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"
#include "support/SingletonScope.h"
#include "support/Wait.h"

#include "support/Gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <thread>

using namespace Devices;

namespace {

// A manager whose device map the test fills (the port handling does it in
// the program).
class TestManager : public DeviceManager
{
public:
    void Register(DevicePtr device)
    {
        Toolkit::MutexLocker lock(m_mtxDevices);
        m_mapDevices[device->GetUid()] = device;
    }
    void Unregister(unsigned long long uid)
    {
        Toolkit::MutexLocker lock(m_mtxDevices);
        m_mapDevices.erase(uid);
    }
    void SetDropping(unsigned long long uid)
    {
        Toolkit::MutexLocker lock(m_mtxDropping);
        m_uDroppingDeviceUid = uid;
    }
    void Error(DeviceCriticalErrors error, const TString<wchar_t>& message) { NotifyError(error, message); }
    // A blocking send of an event that names its device directly.
    void SendPortLost(DevicePtr device, unsigned short port) { Send(EventPtr(new DevicePortLostEventEx(device, port))); }
};

using devtest::Gate;

// Writes one line per callback; answers the questions when told to.
class Recorder : public DeviceEvent, public kxtest::Recorder<std::string>
{
public:
    explicit Recorder(const std::string& name) : m_Name(name) {}

    void OnDeviceFound(Device& d) override { Note("Found", d); }
    void OnDeviceLost(Device& d) override { Note("Lost", d); }
    void OnDeviceUpdated(Device& d) override { Note("Updated", d); }
    void OnPortAdded(Device& d, unsigned short p) override { Note("PortAdded", d, p); }
    void OnPortLost(Device& d, unsigned short p) override
    {
        Note("PortLost", d, p);
        if (m_OnPortLost)
            m_OnPortLost();
    }
    void OnPortInitProgress(Device& d, unsigned short p, InitializationStep s) override
    {
        Note("Progress", d, p, "step" + std::to_string(s));
    }
    void OnDeviceInitCompleted(Device& d) override { Note("InitCompleted", d); }
    void OnPinCodeRequested(Device& d, SecurityCode k, unsigned int n, TString<char>& code, bool& refused,
                            bool& cancelled) override
    {
        Note("Pin", d, n, (refused ? "refused:" : "") + code);
        if (m_Gate)
            m_Gate->Pass();
        if (!m_Answer.empty())
            code = m_Answer;
        if (m_bCancel)
            cancelled = true;
    }
    void OnPukCodeRequested(Device& d, SecurityCode k, unsigned int n, TString<char>& puk, TString<char>& pin,
                            bool& refused, bool& cancelled) override
    {
        Note("Puk", d, n, puk + "/" + pin);
        if (!m_Answer.empty()) {
            puk = m_Answer + "-puk";
            pin = m_Answer + "-pin";
        }
    }
    void OnPinPukCodeRequestCancelled(Device& d) override { Note("PinPukCancelled", d); }
    void OnDeviceInformationUpdated(Device& d) override { Note("InfoUpdated", d); }
    void OnError(DeviceCriticalErrors e, const TString<wchar_t>& m) override
    {
        Add("Error " + std::to_string(e) + " " + std::string(m.begin(), m.end()));
    }
    void OnGhostDeviceFound(GhostDevice& g) override { Add("GhostFound " + std::to_string(g.m_uUid)); }
    void OnGhostDeviceLost(GhostDevice& g) override { Add("GhostLost " + std::to_string(g.m_uUid)); }
    void OnDeviceInFlightMode(Device& d, FlightMode& mode) override
    {
        Note("Flight", d, mode);
        if (m_Flight != FlightModeUnanswered)
            mode = m_Flight;
    }
    void OnDeviceInFlightModeCancelled(Device& d) override { Note("FlightCancelled", d); }
    void OnDeviceUsedFeaturesChanged(Device& d, Detection::Features f) override { Note("Features", d, f); }
    void OnDeviceFoundGate(Gate* gate) { m_FoundGate = gate; }

    std::vector<std::string> Lines() const { return All(); }
    size_t Count() const { return Size(); }
    bool AllOnThread(std::thread::id notThis) const
    {
        const std::vector<std::thread::id> threads = Threads();
        return std::find(threads.begin(), threads.end(), notThis) == threads.end();
    }

    std::string m_Answer;
    bool m_bCancel = false;
    FlightMode m_Flight = FlightModeUnanswered;
    Gate* m_Gate = nullptr;
    std::function<void()> m_OnPortLost;

private:
    template <class... A>
    void Note(const std::string& what, Device& d, A... more)
    {
        std::ostringstream os;
        os << what << " " << d.GetUid();
        ((os << " " << more), ...);
        Add(os.str());
    }
    void Add(const std::string& line) { kxtest::Recorder<std::string>::Add(m_Name + ":" + line); }

    std::string m_Name;
    Gate* m_FoundGate = nullptr;
};

typedef Toolkit::smart_ptr<Recorder, Toolkit::smart_ptr_policy> RecorderPtr;

class DeviceEventsTest : public ::testing::Test
{
protected:
    DeviceEventsTest()
        : m_pManager(new TestManager), m_Scope(m_pManager), m_Device(new Device(7)), m_Other(new Device(8)),
          m_A(new Recorder("A")), m_B(new Recorder("B"))
    {
        m_pManager->Register(m_Device);
        m_pManager->Register(m_Other);
        m_pManager->AddListener(m_A);
        m_pManager->AddListener(m_B);
    }
    // The listeners outlive the test's body: nothing they hold may point
    // into it once it has returned.
    void TearDown() override
    {
        for (const RecorderPtr& r : {m_A, m_B}) {
            r->m_Gate = nullptr;
            r->m_OnPortLost = nullptr;
        }
    }

    // Posts a marker and waits until both listeners have it, so that
    // everything posted before has been dispatched.
    void Drain()
    {
        m_pManager->SendDeviceEventDeviceLost(*m_Other);
    }

    TestManager* m_pManager;
    kxtest::SingletonScope<DeviceManager> m_Scope;
    DevicePtr m_Device;
    DevicePtr m_Other;
    RecorderPtr m_A;
    RecorderPtr m_B;
};

typedef std::vector<std::string> Lines;

Lines Both(const Lines& lines)
{
    Lines out;
    for (const std::string& l : lines) {
        out.push_back("A:" + l);
        out.push_back("B:" + l);
    }
    return out;
}

} // namespace

TEST_F(DeviceEventsTest, EverySenderReachesEveryListenerInQueueOrder)
{
    Device& d = *m_Device;
    GhostDevicePtr ghost(new GhostDevice(9, L"KX-100", 4, StepPinCodeFailed));
    TString<char> code("0000"), puk("p"), pin("n");
    bool refused = true, cancelled = false;
    FlightMode mode = FlightModeUnanswered;

    m_pManager->SendDeviceEventDeviceFound(d);
    m_pManager->SendDeviceEventDeviceUpdated(d);
    m_pManager->SendDeviceEventPortAdded(d, 3);
    m_pManager->SendDeviceEventPortLost(d, 4);
    m_pManager->SendDeviceEventPortInitProgress(d, 3, StepNetwork);
    m_pManager->SendDeviceEventDeviceInitCompleted(d);
    m_pManager->SendDeviceEventPinCodeRequested(d, SimPin, 3, code, refused, cancelled);
    m_pManager->SendDeviceEventPukCodeRequested(d, SimPuk, 10, puk, pin, refused, cancelled);
    m_pManager->SendDeviceEventPinPukCodeRequestCancelled(d);
    m_pManager->SendDeviceEventDeviceInformationUpdated(d);
    m_pManager->SendDeviceEventGhostDeviceFound(ghost);
    m_pManager->SendDeviceEventGhostDeviceLost(ghost);
    m_pManager->SendDeviceEventDeviceInFlightMode(d, mode);
    m_pManager->SendDeviceEventDeviceInFlightModeCancelled(d);
    m_pManager->SendDeviceEventDeviceUsedFeaturesChanged(d, 0x10008);
    m_pManager->SendDeviceEventDeviceLost(d);

    Lines merged;
    Lines a = m_A->Lines(), b = m_B->Lines();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        merged.push_back(a[i]);
        merged.push_back(b[i]);
    }
    const Lines expected = Both({"Found 7", "Updated 7", "PortAdded 7 3", "PortLost 7 4", "Progress 7 3 step4",
                                 "InitCompleted 7", "Pin 7 3 refused:0000", "Puk 7 10 p/n", "PinPukCancelled 7",
                                 "InfoUpdated 7", "GhostFound 9", "GhostLost 9", "Flight 7 0", "FlightCancelled 7",
                                 "Features 7 65544", "Lost 7"});
    EXPECT_EQ(expected, merged);
    EXPECT_TRUE(m_A->AllOnThread(std::this_thread::get_id())) << "callbacks run on the event thread";
}

TEST_F(DeviceEventsTest, ListenersStrictlyOneEventAfterTheOther)
{
    // B is still in the first event when A would get the second: A must wait.
    Gate gate;
    gate.Close();
    m_B->m_Gate = &gate;
    TString<char> code;
    bool refused = false, cancelled = false;
    std::thread sender([&] { m_pManager->SendDeviceEventPinCodeRequested(*m_Device, SimPin, 3, code, refused, cancelled); });
    ASSERT_TRUE(gate.WaitSomeoneWaits());
    m_pManager->SendDeviceEventDeviceUpdated(*m_Device);
    EXPECT_FALSE(kxtest::WaitFor([&] { return m_A->Count() > 1; }, std::chrono::milliseconds(300)));
    gate.Open();
    sender.join();
    Drain();
    EXPECT_EQ((Lines{"A:Pin 7 3 ", "A:Updated 7", "A:Lost 8"}), m_A->Lines());
}

TEST_F(DeviceEventsTest, QuestionsCarryTheLastAnswerBack)
{
    m_A->m_Answer = "1111";
    m_B->m_Answer = "2222";
    TString<char> code("start");
    bool refused = false, cancelled = false;
    m_pManager->SendDeviceEventPinCodeRequested(*m_Device, SimPin, 2, code, refused, cancelled);
    EXPECT_EQ("2222", code) << "the later listener wins";
    EXPECT_FALSE(cancelled);

    TString<char> puk, pin;
    m_pManager->SendDeviceEventPukCodeRequested(*m_Device, SimPuk, 9, puk, pin, refused, cancelled);
    EXPECT_EQ("2222-puk", puk);
    EXPECT_EQ("2222-pin", pin);

    m_A->m_Flight = FlightModeLeave;
    FlightMode mode = FlightModeUnanswered;
    m_pManager->SendDeviceEventDeviceInFlightMode(*m_Device, mode);
    EXPECT_EQ(FlightModeLeave, mode);

    m_A->m_Answer.clear();
    m_B->m_Answer.clear();
    m_B->m_bCancel = true;
    code = "as sent";
    m_pManager->SendDeviceEventPinCodeRequested(*m_Device, SimPin, 1, code, refused, cancelled);
    EXPECT_EQ("as sent", code) << "unanswered";
    EXPECT_TRUE(cancelled);
}

TEST_F(DeviceEventsTest, EventsForDevicesOutsideTheMapReachNobody)
{
    Device stranger(99);
    TString<char> code("kept");
    bool refused = false, cancelled = false;
    m_pManager->SendDeviceEventPinCodeRequested(stranger, SimPin, 3, code, refused, cancelled);
    EXPECT_EQ("kept", code);
    m_pManager->SendDeviceEventDeviceFound(stranger);
    m_pManager->SendDeviceEventGhostDeviceFound(GhostDevicePtr());

    m_pManager->Unregister(7);
    m_pManager->SendDeviceEventDeviceUpdated(*m_Device);
    Drain();
    EXPECT_EQ((Lines{"A:Lost 8"}), m_A->Lines());

    EXPECT_FALSE(m_pManager->GetDevice(7));
    EXPECT_TRUE(m_pManager->GetDevice(8) == m_Other);
    DeviceManager::DevicesMap copy;
    copy[1] = m_Device;
    m_pManager->GetDevicesMap(copy);
    EXPECT_EQ(1u, copy.size());
    EXPECT_TRUE(copy[8] == m_Other);
}

TEST_F(DeviceEventsTest, NoInformationUpdateForTheDeviceBeingDropped)
{
    m_pManager->SetDropping(7);
    m_pManager->SendDeviceEventDeviceInformationUpdated(*m_Device);
    m_pManager->SendDeviceEventDeviceInformationUpdated(*m_Other);
    m_pManager->SendDeviceEventPortLost(*m_Device, 2);
    m_pManager->SetDropping(0);
    m_pManager->SendDeviceEventDeviceInformationUpdated(*m_Device);
    Drain();
    EXPECT_EQ((Lines{"A:InfoUpdated 8", "A:PortLost 7 2", "A:InfoUpdated 7", "A:Lost 8"}), m_A->Lines());
}

TEST_F(DeviceEventsTest, ErrorGoesToEveryListenerOnTheCallingThread)
{
    m_pManager->Error(DeviceErrorMandatoryEntry, L"no Multiplex");
    EXPECT_EQ((Lines{"A:Error 2 no Multiplex"}), m_A->Lines());
    EXPECT_EQ((Lines{"B:Error 2 no Multiplex"}), m_B->Lines());
}

// A question asked from inside a listener (on the event thread) is answered
// in place instead of waiting for the thread it runs on.
TEST_F(DeviceEventsTest, QuestionFromInsideAListenerDoesNotWaitForItself)
{
    m_B->m_Answer = "4321";
    TString<char> answer;
    m_A->m_OnPortLost = [&] {
        TString<char> code;
        bool refused = false, cancelled = false;
        m_pManager->SendDeviceEventPinCodeRequested(*m_Device, SimPin, 3, code, refused, cancelled);
        answer = code;
    };
    m_pManager->SendDeviceEventPortLost(*m_Device, 1);
    Drain();
    EXPECT_EQ("4321", answer);
    EXPECT_EQ((Lines{"A:PortLost 7 1", "A:Pin 7 3 ", "A:Lost 8"}), m_A->Lines());
}

TEST(DeviceEventsListenerTest, ListenerListRules)
{
    DevicePtr device(new Device(5));
    class Calling : public DeviceEvent
    {
    public:
        explicit Calling(std::function<void()> f) : m_f(std::move(f)) {}
        void OnPortLost(Device&, unsigned short) override { m_f(); }
        std::function<void()> m_f;
    };
    kxtest::ListenerListCheck<TestManager, DeviceEvent> check;
    check.makeSender = [] { return std::make_unique<TestManager>(); };
    check.makeListener = [](std::function<void()> onCall) { return DeviceEventPtr(new Calling(onCall)); };
    check.send = [device](TestManager& m) { m.SendPortLost(device, 1); };
    check.Run();
}

// Shutting the manager down while a sender waits for an event still in the
// queue releases the sender; the event reaches nobody.
TEST(DeviceEventsShutdownTest, SenderOfADroppedEventIsReleased)
{
    TestManager* manager = new TestManager;
    std::unique_ptr<kxtest::SingletonScope<DeviceManager>> scope(new kxtest::SingletonScope<DeviceManager>(manager));
    DevicePtr device(new Device(7));
    manager->Register(device);
    RecorderPtr listener(new Recorder("A"));
    manager->AddListener(listener);
    Gate gate;
    gate.Close();
    listener->m_Gate = &gate;

    TString<char> first, second("unchanged");
    bool refused = false, cancelled = false, cancelled2 = false;
    std::atomic<int> done(0);
    std::thread blocked([&] {
        manager->SendDeviceEventPinCodeRequested(*device, SimPin, 3, first, refused, cancelled);
        ++done;
    });
    ASSERT_TRUE(gate.WaitSomeoneWaits());
    std::thread queued([&] {
        manager->SendDeviceEventPinCodeRequested(*device, SimPin, 2, second, refused, cancelled2);
        ++done;
    });
    ASSERT_TRUE(kxtest::WaitFor([&] { return manager->GetQueuedEventCount() == 1; }));
    // A plain send waits for its event alone (a question also gives up when
    // the manager shuts down).
    std::atomic<bool> lostDone(false);
    std::thread lost([&] {
        manager->SendDeviceEventDeviceLost(*device);
        lostDone = true;
    });
    ASSERT_TRUE(kxtest::WaitFor([&] { return manager->GetQueuedEventCount() == 2; }));

    std::thread shutdown([&] { scope.reset(); }); // the manager's last reference
    // The manager waits for the event in progress; nothing after it runs.
    ASSERT_TRUE(kxtest::WaitFor([&] { return manager->IsShuttingDown(); }));
    gate.Open();
    shutdown.join();
    blocked.join();
    queued.join();
    // Blocked for ever on a dropped event, the sender could not be joined,
    // and a thread holding this test's locals cannot be left behind.
    if (!kxtest::WaitFor([&] { return lostDone.load(); }))
        kxtest::EndHungTest("the sender of a dropped event was never released");
    lost.join();
    EXPECT_EQ(2, done.load());
    EXPECT_EQ("unchanged", second);
    EXPECT_EQ((Lines{"A:Pin 7 3 "}), listener->Lines());
}
