// A scripted modem reported by port detection, initialised through the real
// pipeline by the real device manager: SIM states, the PIN and PUK dialogue
// with the user, flight mode, a missing IMSI, and the modem going away in
// the middle.
#include "support/DeviceFixture.h"
#include "support/Gate.h"
#include "comcore/ITransport.h"
#include "device/PinCodeAdapter.h"
#include "device/UserSettings.h"
#include "device/configuration/DriverManager.h"
#include "support/LogCapture.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using namespace devtest;

namespace {

const unsigned long long c_uSerial = 353270040000001ULL;

class DevicePipelinePtyTest : public ::testing::Test
{
protected:
    Devices::DevicePtr Found() { return world.Manager().GetDevice(c_uSerial); }
    void SimState(const std::string& state)
    {
        modem.WithState([&](kxtest::ModemState& st) { st.pinState = state; });
    }

    // Milliseconds from `since` to the first command line `line` the modem
    // received; -1 when none came.
    long long FirstCommandAfter(std::chrono::steady_clock::time_point since, const std::string& line)
    {
        std::string text;
        std::chrono::steady_clock::time_point begun = since;
        for (const kxtest::ReceivedByte& b : modem.Received()) {
            if (b.at < since)
                continue;
            if (text.empty())
                begun = b.at;
            if (b.byte == '\r') {
                if (text == line)
                    return std::chrono::duration_cast<std::chrono::milliseconds>(begun - since).count();
                text.clear();
            } else if (b.byte != '\n') {
                text += static_cast<char>(b.byte);
            }
        }
        return -1;
    }

    kxtest::ScriptedModem modem;
    DeviceWorld world;
};

// Holds its channel until the gate opens.
class HeldJob : public Devices::CommunicationJob
{
public:
    explicit HeldJob(Gate& gate) : Devices::CommunicationJob(0), m_Gate(gate) {}
    void DoOperation() override { m_Gate.Pass(); }
    Detection::Features GetFeatures() const override { return 0x10000; }

private:
    Gate& m_Gate;
};

TEST_F(DevicePipelinePtyTest, SimReadyDeviceIsFoundWithItsPluginsImsiAndRevision)
{
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);

    Devices::DevicePtr device = Found();
    ASSERT_TRUE(device);
    EXPECT_TRUE(world.listener->WaitFor("found " + std::to_string(c_uSerial)));
    EXPECT_EQ(1010123456789ULL, device->GetImsi());
    EXPECT_EQ(L"1.0.0", std::wstring(device->GetFirmwareRevision().c_str()));
    EXPECT_EQ(Devices::StepCompleted, device->GetInitializationStep());
    EXPECT_TRUE(device->GetInfoPlugin());
    EXPECT_TRUE(device->GetNetworkManager());
    EXPECT_TRUE(device->GetSimAdapter());
    EXPECT_TRUE(device->IsInfoPluginQueued());
    EXPECT_EQ(0x10000u, device->GetFeatures());
    EXPECT_TRUE(world.listener->Questions().empty());
    // Progress: start, the three steps, done; then the device is complete.
    for (int step : {0, 1, 2, 3, 5})
        EXPECT_TRUE(world.listener->Has("step 3 " + std::to_string(step))) << step;
    EXPECT_TRUE(world.listener->WaitFor("completed"));
    // The information job runs on the channel and its values reach the device.
    EXPECT_TRUE(kxtest::WaitFor([&] { return device->GetSignalStrength() == 55; }));
    EXPECT_TRUE(world.listener->WaitFor("info"));
    EXPECT_TRUE(device->IsChargerConnected());
}

TEST_F(DevicePipelinePtyTest, KeepAliveRunsOnASingleChannelModem)
{
    // The model has no multiplexing: one channel, whose keep-alive "AT"
    // (every 5 s) reads the unsolicited codes between information cycles.
    world.Plug(3, modem, c_uSerial);
    const auto found = std::chrono::steady_clock::now();
    world.Manager().OnPortFound(3);
    Devices::DevicePtr device = Found();
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->GetParameters()->GetDeviceSettings().m_bMultiplex);
    ASSERT_TRUE(modem.WaitForCommand("AT", 15000)) << "the keep-alive job never ran";
    // The port was just opened and talked to: the first keep-alive comes a
    // period later, not ahead of the initialisation's jobs.
    const long long period = device->GetParameters()->GetCommunicationSettings().m_uProtocolEventPeriod;
    EXPECT_GE(FirstCommandAfter(found, "AT"), period - kxtest::TickMs());
    modem.ClearRecord();
    EXPECT_TRUE(modem.WaitForCommand("AT", 15000)) << "and it runs again";
}

// The channel's first port cannot carry the keep-alive (it has no AT): the
// job goes in with the AT port that joins the channel later.
TEST_F(DevicePipelinePtyTest, KeepAliveGoesInWithTheFirstPortThatCanCarryIt)
{
    kxtest::ScriptedModem data;
    world.Plug(4, data, c_uSerial, L"KX-DEV", L"2-1", 0x1);
    world.Manager().OnPortFound(4);
    Devices::DevicePtr device = Found();
    ASSERT_TRUE(device);
    EXPECT_EQ(1u, device->GetChannelCount());
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);
    ASSERT_TRUE(device->HasPort(3));
    EXPECT_EQ(1u, device->GetChannelCount()) << "one channel without multiplexing";
    ASSERT_TRUE(modem.WaitForCommand("AT", 15000)) << "the keep-alive job never ran";
    modem.ClearRecord();
    EXPECT_TRUE(modem.WaitForCommand("AT", 15000)) << "and it runs again";
    EXPECT_TRUE(data.Commands().empty());
}

TEST_F(DevicePipelinePtyTest, WrongPinThenRightPinAsksAgainWithTheCountersReadAnew)
{
    SimState("SIM PIN");
    world.listener->Answer({"4321", ""});
    world.listener->Answer({"1234", ""});
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);

    ASSERT_TRUE(Found());
    EXPECT_EQ((std::vector<std::string>{"pin? 3", "pin? 2 refused"}), world.listener->Questions());
    EXPECT_NE(0ULL, Found()->GetImsi());
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ("READY", st.pinState); });
}

TEST_F(DevicePipelinePtyTest, PukAndNewPinUnlockTheSim)
{
    SimState("SIM PUK");
    world.listener->Answer({"87654321", "5678"});
    world.listener->Answer({"12345678", "5678"});
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);

    ASSERT_TRUE(Found());
    EXPECT_EQ((std::vector<std::string>{"puk? 10", "puk? 9 refused"}), world.listener->Questions());
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ("5678", st.pin); });
}

TEST_F(DevicePipelinePtyTest, NetworkLockKeysOfSixteenDigitsUnlockTheModem)
{
    // Control keys are longer than a SIM PIN: the 16-digit key is sent, a
    // 17-digit one is refused before the modem.
    SimState("PH-NET PIN");
    world.listener->Answer({"12345678901234567", ""});
    world.listener->Answer({"1234567890123456", ""});
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);
    ASSERT_TRUE(Found());
    EXPECT_EQ(2u, world.listener->Questions().size());
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ("READY", st.pinState); });
}

TEST_F(DevicePipelinePtyTest, NetworkLockPukOfSixteenDigitsSetsANewKey)
{
    SimState("PH-NET PUK");
    world.listener->Answer({"6543210987654321", "1111222233334444"});
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);
    ASSERT_TRUE(Found());
    EXPECT_EQ(1u, world.listener->Questions().size());
    modem.WithState([](kxtest::ModemState& st) {
        EXPECT_EQ("READY", st.pinState);
        EXPECT_EQ("1111222233334444", st.networkKey);
    });
}

TEST_F(DevicePipelinePtyTest, CodesThatAreNotDigitsNeverReachTheModem)
{
    SimState("SIM PIN");
    for (const char* bad : {"12\"4", "12a4", "123", "123456789", "1234\r\nAT+CFUN=0"})
        world.listener->Answer({bad, ""});
    world.listener->Answer({"1234", ""});
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);

    ASSERT_TRUE(Found());
    EXPECT_EQ(6u, world.listener->Questions().size());
    std::vector<std::string> entries;
    for (const auto& c : modem.Commands())
        if (c.rfind("AT+CPIN=", 0) == 0)
            entries.push_back(c);
    EXPECT_EQ((std::vector<std::string>{"AT+CPIN=\"1234\""}), entries);
}

TEST_F(DevicePipelinePtyTest, NoPinOrPukReachesTheLogOrTheStreamDump)
{
    ComCore::ITransport::EnableStreamLogs(true);
    SimState("SIM PUK");
    modem.WithState([](kxtest::ModemState& st) { st.puk = "76543210"; });
    world.listener->Answer({"76543210", "9876"});
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);
    ComCore::ITransport::EnableStreamLogs(false);

    ASSERT_TRUE(Found());
    Devices::PinCodeAdapter adapter(*Found());
    EXPECT_EQ(Devices::PinCodeOk, adapter.ChangePinCode("9876", "2468", Devices::SimPin));
    const std::wstring log = kxtest::Log().Text();
    for (const wchar_t* secret : {L"76543210", L"9876", L"2468", L"37 36 35 34", L"39 38 37 36", L"32 34 36 38"})
        EXPECT_EQ(std::wstring::npos, log.find(secret)) << secret;
    EXPECT_NE(std::wstring::npos, log.find(L"CPIN")) << "the exchange was logged";
}

TEST_F(DevicePipelinePtyTest, BlockedSimMakesAGhostWithoutAskingAndAsksForARescan)
{
    SimState("SIM BLOCKED");
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);

    EXPECT_FALSE(Found());
    EXPECT_TRUE(world.listener->WaitFor("ghost+ " + std::to_string(c_uSerial) + " 9"));
    EXPECT_TRUE(world.listener->Questions().empty());
    EXPECT_TRUE(world.table.IsFree(3)) << "the failed port's channel is gone";
    // The same modem's next failing port joins the ghost; losing both ends it.
    kxtest::ScriptedModem second(kxtest::ScriptedModem::Options(), modem.SharedState());
    world.Plug(4, second, c_uSerial);
    world.Manager().OnPortFound(4);
    world.Manager().OnPortLost(3);
    EXPECT_FALSE(world.listener->Has("ghost- " + std::to_string(c_uSerial)));
    world.Manager().OnPortLost(4);
    EXPECT_TRUE(world.listener->WaitFor("ghost- " + std::to_string(c_uSerial)));
    EXPECT_EQ(1u, world.listener->Count("ghost+ " + std::to_string(c_uSerial) + " 9"));
}

TEST_F(DevicePipelinePtyTest, UserCancellingThePinFailsThePinStep)
{
    SimState("SIM PIN");
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3); // no answer scripted: the listener cancels

    EXPECT_FALSE(Found());
    EXPECT_TRUE(world.listener->WaitFor("ghost+ " + std::to_string(c_uSerial) + " 8"));
}

// The user can no longer be asked (the device or the program stops) while
// the device waits for its PUK: the SIM step fails as before, but that is
// no fault of the device and no error line.
TEST_F(DevicePipelinePtyTest, QuestionGivenUpFailsThePinStepWithoutAnError)
{
    SimState("SIM PUK");
    world.listener->Answer({""}); // no code yet: the device asks again
    world.Plug(3, modem, c_uSerial);
    std::thread worker([&] { world.Manager().OnPortFound(3); });
    const bool asked = world.listener->WaitFor("puk? 10");
    if (Devices::DevicePtr device = Found())
        device->AbortQuestions();
    worker.join();
    ASSERT_TRUE(asked) << "no PUK question";
    EXPECT_TRUE(world.listener->WaitFor("ghost+ " + std::to_string(c_uSerial) + " 8"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Device initialization stopped for port 3 step 2"));
    EXPECT_EQ(std::vector<std::wstring>(), kxtest::Log().LinesAt(Toolkit::LogError));
}

TEST_F(DevicePipelinePtyTest, NoImsiFailsThePinStep)
{
    modem.On("AT+CIMI", kxtest::ModemReply().Error());
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);

    EXPECT_FALSE(Found());
    EXPECT_TRUE(world.listener->WaitFor("ghost+ " + std::to_string(c_uSerial) + " 8"));
}

TEST_F(DevicePipelinePtyTest, FlightModeWithAReadableSimPassesWithoutAQuestion)
{
    modem.WithState([](kxtest::ModemState& st) { st.functionality = 4; });
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);

    ASSERT_TRUE(Found());
    EXPECT_TRUE(world.listener->Questions().empty());
    // The modem stays in flight mode: the user may want it so.
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ(4, st.functionality); });
}

TEST_F(DevicePipelinePtyTest, FlightModeQuestionWhenTheSimCannotBeRead)
{
    modem.WithState([](kxtest::ModemState& st) { st.functionality = 4; });
    modem.On("AT+CPIN?", kxtest::ModemReply().CmeError(13), 1);
    world.listener->AnswerFlight(Devices::FlightModeStay);
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);

    EXPECT_FALSE(Found());
    EXPECT_EQ((std::vector<std::string>{"flight?"}), world.listener->Questions());
    EXPECT_TRUE(world.listener->WaitFor("ghost+ " + std::to_string(c_uSerial) + " 7"));
}

TEST_F(DevicePipelinePtyTest, ListenerReadsThePortsAndTheStepWhileAPinQuestionWaits)
{
    // The progress events reach the listener on the one event thread while
    // the pipeline holds the device for its PIN question: reading the
    // device there must not wait for the pipeline.
    SimState("SIM PIN");
    world.listener->Answer({"1234", ""});
    std::atomic<int> reads(0);
    world.listener->OnProgress([&](Devices::Device& d) {
        std::set<unsigned short> ports;
        d.GetPortsList(ports);
        d.HasPort();
        d.GetInitializationStep();
        ++reads;
    });
    world.Plug(3, modem, c_uSerial);
    std::thread worker([&] { world.Manager().OnPortFound(3); });
    const bool found = world.listener->WaitFor("found " + std::to_string(c_uSerial));
    if (!found && Found())
        Found()->AbortQuestions(); // let the worker go
    worker.join();
    EXPECT_TRUE(found) << "the question never reached the listener";
    EXPECT_EQ((std::vector<std::string>{"pin? 3"}), world.listener->Questions());
    EXPECT_GE(reads.load(), 4);
}

TEST_F(DevicePipelinePtyTest, UnplugWhileThePinQuestionIsOpenEndsTheQuestion)
{
    SimState("SIM PIN");
    world.listener->HoldQuestions(true);
    world.Plug(3, modem, c_uSerial);
    std::thread worker([&] { world.Manager().OnPortFound(3); });
    ASSERT_TRUE(world.listener->WaitFor("pin? 3"));
    // Port detection marks the port lost in its record (the found report
    // must not hold the record), then reports the loss on another thread
    // while the user has not answered: neither call may wait for ever.
    modem.Vanish();
    {
        Detection::PortLock record(*world.table, 3, 5000);
        EXPECT_TRUE(record) << "the port's record is held by its found report";
        if (record)
            record->status.inUse = false;
    }
    std::thread lost([&] { world.Manager().OnPortLost(3); });
    worker.join();
    lost.join();
    world.listener->HoldQuestions(false);

    EXPECT_FALSE(Found());
    EXPECT_TRUE(world.listener->WaitFor("pin cancelled"));
    Devices::DeviceManager::GhostDevicesMap ghosts;
    world.Manager().GetGhostDevicesMap(ghosts);
    EXPECT_TRUE(ghosts.empty());
}

TEST_F(DevicePipelinePtyTest, ProgramStopEndsAnOpenQuestion)
{
    SimState("SIM PIN");
    world.listener->HoldQuestions(true);
    world.Plug(3, modem, c_uSerial);
    // Port detection keeps the manager as its listener while it reports.
    Toolkit::smart_ptr<Devices::DeviceManager, Toolkit::smart_ptr_policy> manager = Toolkit::Instance<Devices::DeviceManager>();
    std::atomic<bool> returned{false};
    std::thread worker([manager, &returned] {
        manager->OnPortFound(3);
        returned = true;
    });
    manager = Toolkit::smart_ptr<Devices::DeviceManager, Toolkit::smart_ptr_policy>();
    ASSERT_TRUE(world.listener->WaitFor("pin? 3"));
    // The release (and whoever drops the manager last) waits for the
    // listener still showing the question; the port report does not.
    std::thread release([] { Devices::DeviceManager::ReleaseInstance(); });
    EXPECT_TRUE(kxtest::WaitFor([&] { return returned.load(); }));
    world.listener->HoldQuestions(false);
    worker.join();
    release.join();
    EXPECT_FALSE(Devices::DeviceManager::s_pInstance);
}

TEST_F(DevicePipelinePtyTest, UnplugInTheMiddleOfAJobEndsTheWaitingCaller)
{
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);
    Devices::DevicePtr device = Found();
    ASSERT_TRUE(device);
    modem.On("AT+CLCK=\"SC\",2", kxtest::ModemReply().Delay(300).Line("+CLCK: 1").Ok());
    Devices::PinCodeResult result = Devices::PinCodeNotDone;
    bool enabled = false;
    std::thread caller([&] { result = Devices::PinCodeAdapter(*device).IsPinRequestEnabled(enabled); });
    ASSERT_TRUE(modem.WaitForCommand("AT+CLCK=\"SC\",2", 5000));
    modem.Vanish();
    world.Manager().OnPortLost(3);
    caller.join();
    EXPECT_NE(Devices::PinCodeOk, result);
    EXPECT_FALSE(Found());
    EXPECT_TRUE(world.listener->WaitFor("lost " + std::to_string(c_uSerial)));
}

TEST_F(DevicePipelinePtyTest, CallerOfAQueuedJobIsReleasedWhenTheDeviceLosesItsChannels)
{
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);
    Devices::DevicePtr device = Found();
    ASSERT_TRUE(device);
    // A job of the channel takes the channel's port away from inside; the
    // channel then ends on another thread once that job is over, and the
    // job stays a while.
    struct HookJob : RecordingJob
    {
        HookJob() : RecordingJob(0x10000) {}
        void DoOperation() override
        {
            RecordingJob::DoOperation();
            if (m_Hook)
                m_Hook();
        }
        std::function<void()> m_Hook;
    };
    Gate start, stay;
    start.Close();
    stay.Close();
    Toolkit::smart_ptr<HookJob> holder(new HookJob());
    holder->m_pGate = &start;
    Devices::DevicePtr same = device;
    holder->m_Hook = [same, &stay] {
        same->RemovePortFromCommunicationChannel(3);
        stay.Pass();
    };
    RecordingJobPtr queued(new RecordingJob(0x10000));
    std::atomic<bool> released(false), ran(true);
    std::thread caller;
    // Whatever fails below, nothing is left waiting on this test's gates.
    std::shared_ptr<void> cleanup(nullptr, [&](void*) {
        start.Open();
        stay.Open();
        if (caller.joinable())
            caller.join();
        holder->WaitEnded(30000);
    });
    ASSERT_TRUE(device->AddOperation(holder, true));
    ASSERT_TRUE(start.WaitSomeoneWaits());
    caller = std::thread([&] {
        ran = Devices::RunJobAndWait(*device, queued, false);
        released = true;
    });
    // Queued: the caller's reference and the queue's besides this one.
    ASSERT_TRUE(kxtest::WaitFor([&] { return queued.GetRefCount() >= 3; }));
    start.Open();
    ASSERT_TRUE(stay.WaitSomeoneWaits());
    EXPECT_FALSE(device->HasChannels());
    EXPECT_TRUE(kxtest::WaitFor([&] { return released.load(); })) << "the caller waits for a channel that is gone";
    stay.Open();
    caller.join();
    EXPECT_FALSE(ran.load());
    EXPECT_EQ(0u, queued->Runs());
}

// Where the manager takes each port report: the first port of a modem
// makes its device (or its ghost), a port of a known device joins it, a
// port without a serial joins the device of its root or waits for it.
TEST(DeviceManagerRoutePtyTest, EachPortReportTakesItsRoute)
{
    const unsigned long long s = c_uSerial;
    struct Report
    {
        unsigned short port;
        unsigned long long serial;
        const wchar_t* root;
        const wchar_t* model;
    };
    struct Case
    {
        const char* name;
        const char* simState;
        std::vector<Report> reports;
        std::set<unsigned short> devicePorts;
        std::set<unsigned short> waiting;
        std::set<unsigned short> ghostPorts;
    };
    const Case cases[] = {
        {"the first port of a modem makes its device", "READY", {{3, s, L"2-1", L"KX-DEV"}}, {3}, {}, {}},
        {"a port of a known device joins it", "READY", {{3, s, L"2-1", L"KX-DEV"}, {4, s, L"2-1", L"KX-DEV"}},
         {3, 4}, {}, {}},
        {"a port without serial joins the device of its root", "READY",
         {{3, s, L"2-1", L"KX-DEV"}, {4, 0, L"2-1", L"KX-DEV"}}, {3, 4}, {}, {}},
        {"a port without serial waits for its modem's device", "READY",
         {{4, 0, L"2-1", L"KX-DEV"}, {3, s, L"2-1", L"KX-DEV"}}, {3, 4}, {}, {}},
        {"a port without serial of another modem waits", "READY",
         {{3, s, L"2-1", L"KX-DEV"}, {4, 0, L"2-2", L"KX-DEV"}}, {3}, {4}, {}},
        {"a model nobody knows makes nothing", "READY", {{3, s, L"2-1", L"KX-NOBODY"}}, {}, {}, {}},
        {"a first port that fails makes a ghost", "SIM BLOCKED",
         {{3, s, L"2-1", L"KX-DEV"}, {4, s, L"2-1", L"KX-DEV"}}, {}, {}, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::ScriptedModem first;
        first.WithState([&](kxtest::ModemState& st) { st.pinState = c.simState; });
        kxtest::ScriptedModem second(kxtest::ScriptedModem::Options(), first.SharedState());
        DeviceWorld world;
        for (const Report& r : c.reports) {
            world.Plug(r.port, r.port == 3 ? first : second, r.serial, r.model, r.root);
            world.Manager().OnPortFound(r.port);
        }
        std::set<unsigned short> ports;
        if (Devices::DevicePtr device = world.Manager().GetDevice(s))
            device->GetPortsList(ports);
        EXPECT_EQ(c.devicePorts, ports);
        EXPECT_EQ(c.waiting, world.Manager().GetWaitingPorts());
        Devices::DeviceManager::GhostDevicesMap ghosts;
        world.Manager().GetGhostDevicesMap(ghosts);
        std::set<unsigned short> ghostPorts;
        if (ghosts.count(s) != 0) {
            Toolkit::MutexLocker lock(ghosts[s]->m_mtxPorts);
            ghostPorts = ghosts[s]->m_setPorts;
        }
        EXPECT_EQ(c.ghostPorts, ghostPorts);
    }
}

TEST_F(DevicePipelinePtyTest, PortWithoutSerialWaitsAndJoinsTheDeviceOfItsRoot)
{
    kxtest::ScriptedModem second(kxtest::ScriptedModem::Options(), modem.SharedState());
    world.Plug(4, second, 0, L"KX-DEV", L"ROOT-A");
    world.Manager().OnPortFound(4);
    EXPECT_EQ(std::set<unsigned short>{4}, world.Manager().GetWaitingPorts());

    world.Plug(3, modem, c_uSerial, L"KX-DEV", L"root-a");
    world.Manager().OnPortFound(3);
    ASSERT_TRUE(Found());
    EXPECT_TRUE(world.Manager().GetWaitingPorts().empty());
    EXPECT_TRUE(world.Manager().GetPortDevice(4) == Found());
    std::set<unsigned short> ports;
    Found()->GetPortsList(ports);
    EXPECT_EQ((std::set<unsigned short>{3, 4}), ports);
    // The second AT port runs no step: only start and done.
    EXPECT_FALSE(world.listener->Has("step 4 1"));
    EXPECT_TRUE(world.listener->WaitFor("port+ 4"));
}

TEST_F(DevicePipelinePtyTest, PortWithoutSerialOfAKnownDeviceAsksTheUserWithoutHoldingTheDeviceMap)
{
    world.Plug(3, modem, c_uSerial, L"KX-DEV", L"R");
    world.Manager().OnPortFound(3);
    ASSERT_TRUE(Found());
    // The device must initialise again: its next port asks for the PIN,
    // and the listener looks the device up meanwhile.
    Found()->SetFeatures(0);
    SimState("SIM PIN");
    world.listener->Answer({"1234", ""});
    kxtest::ScriptedModem second(kxtest::ScriptedModem::Options(), modem.SharedState());
    world.Plug(4, second, 0, L"KX-DEV", L"R");
    std::thread worker([&] { world.Manager().OnPortFound(4); });
    worker.join();
    EXPECT_TRUE(world.listener->Has("pin? 3"));
    EXPECT_TRUE(world.Manager().GetPortDevice(4) == Found());
}

TEST_F(DevicePipelinePtyTest, LosingEveryPortLosesTheDeviceOnce)
{
    kxtest::ScriptedModem second(kxtest::ScriptedModem::Options(), modem.SharedState());
    world.Plug(3, modem, c_uSerial);
    world.Plug(4, second, c_uSerial);
    world.Manager().OnPortFound(3);
    world.Manager().OnPortFound(4);
    ASSERT_TRUE(Found());
    EXPECT_TRUE(world.listener->WaitFor("found " + std::to_string(c_uSerial)));
    EXPECT_EQ(1u, world.listener->Count("found " + std::to_string(c_uSerial)));
    EXPECT_EQ(1u, Found()->GetChannelCount());

    world.Manager().DropDevice(c_uSerial);
    EXPECT_FALSE(Found());
    EXPECT_EQ(1u, world.listener->Count("lost " + std::to_string(c_uSerial)));
    EXPECT_TRUE(world.table.IsFree(3));
    EXPECT_TRUE(world.table.IsFree(4));
    EXPECT_FALSE(world.Manager().ReinitializeDevice(c_uSerial));
}

TEST_F(DevicePipelinePtyTest, ReinitialisingRunsTheStepsAgain)
{
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);
    ASSERT_TRUE(Found());
    modem.ClearRecord();
    EXPECT_TRUE(world.Manager().ReinitializeDevice(c_uSerial));
    EXPECT_TRUE(modem.WaitForCommand("AT+CPIN?", 5000));
    EXPECT_TRUE(modem.WaitForCommand("AT+CIMI", 5000));
}

TEST_F(DevicePipelinePtyTest, PinAdapterTalksToTheSim)
{
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);
    ASSERT_TRUE(Found());
    Devices::PinCodeAdapter adapter(*Found());

    Devices::SecurityCode code = Devices::SimPin;
    EXPECT_EQ(Devices::PinCodeOk, adapter.GetStatus(code));
    EXPECT_EQ(Devices::SimReady, code);
    Devices::PinRetryCount counts;
    EXPECT_EQ(Devices::PinCodeOk, adapter.GetRetryCount(counts));
    EXPECT_EQ(3u, counts.m_uPin);
    EXPECT_EQ(10u, counts.m_uPuk);

    bool enabled = true;
    EXPECT_EQ(Devices::PinCodeOk, adapter.IsPinRequestEnabled(enabled));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(Devices::PinCodeOk, adapter.EnablePinRequest("1234"));
    EXPECT_EQ(Devices::PinCodeOk, adapter.IsPinRequestEnabled(enabled));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(Devices::PinCodeFailed, adapter.DisablePinRequest("9999"));
    EXPECT_EQ(Devices::PinCodeOk, adapter.DisablePinRequest("1234"));

    EXPECT_EQ(Devices::PinCodeUnchanged, adapter.ChangePinCode("1234", "1234", Devices::SimPin));
    EXPECT_EQ(Devices::PinCodeNotDone, adapter.ChangePinCode("1234", "5678", Devices::SimPuk));
    EXPECT_EQ(Devices::PinCodeOk, adapter.ChangePinCode("1234", "12345", Devices::SimPin));
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ("12345", st.pin); });

    modem.ClearRecord();
    struct
    {
        Devices::SecurityCode code;
        const char* pin;
        const char* puk;
    } refused[] = {
        {Devices::SimPin, "", ""},          {Devices::PhNetPuk, "1234", "123"},
        {Devices::PhNetPin, "12345678901234567", ""}, {Devices::SimPin, "123456789", ""},
        {Devices::SimBlocked, "1234", ""},  {Devices::SimPin, "12 4", ""},
        {Devices::SimPuk, "1234", "1234567"}, {Devices::SimPuk, "1234", "1234567x"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(Devices::PinCodeInvalidArgument, adapter.SetPinCode(r.code, r.pin, r.puk)) << r.pin;
    EXPECT_EQ(Devices::PinCodeInvalidArgument, adapter.SetFacilityLock(Devices::LockPhNet, "12\"4"));
    EXPECT_TRUE(modem.Commands().empty());

    std::map<TString<char>, bool> locks{{"XX", true}};
    modem.On("AT+CLCK=?", kxtest::ModemReply().Line("+CLCK: (\"SC\",\"PN\",\"FD\")").Ok());
    modem.On("AT+CLCK=\"PN\",2", kxtest::ModemReply().Line("+CLCK: 1").Ok());
    EXPECT_EQ(Devices::PinCodeOk, adapter.QueryFacilityLockCapacities(locks));
    EXPECT_EQ((std::map<TString<char>, bool>{{"PN", true}}), locks);
}

// A model without the retry-counter command: the adapter has nothing to
// ask, and does not wait for a busy channel to say so.
TEST_F(DevicePipelinePtyTest, RetryCountsOfAModelWithoutTheirCommandAreNotAskedFor)
{
    world.Plug(3, modem, c_uSerial, L"KX-DEV-NOCNT");
    world.Manager().OnPortFound(3);
    Devices::DevicePtr device = Found();
    ASSERT_TRUE(device);
    ASSERT_FALSE(device->GetParameters()->GetATCmdSettings().GetCommand(Devices::ATCmdId::GetRetryCount));
    Gate gate;
    gate.Close();
    Devices::CommunicationJobPtr held(new HeldJob(gate));
    // Whatever fails below, the job has left the gate before the gate ends.
    std::shared_ptr<void> cleanup(nullptr, [&](void*) {
        gate.Open();
        held->WaitEnded(30000);
    });
    ASSERT_TRUE(device->AddOperation(held, true));
    ASSERT_TRUE(gate.WaitSomeoneWaits()) << "the channel never took the job";
    modem.ClearRecord();

    Devices::PinCodeAdapter adapter(*device);
    Devices::PinRetryCount counts;
    counts.m_uPin = 7;
    Devices::PinCodeResult result = Devices::PinCodeOk;
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(5000),
                                       [&] { result = adapter.GetRetryCount(counts); }, [&] { gate.Open(); }))
        << "waited for the channel";
    gate.Open();
    EXPECT_TRUE(held->WaitEnded(kxtest::Patient(std::chrono::milliseconds(10000)).count()));
    EXPECT_EQ(Devices::PinCodeNotDone, result);
    EXPECT_EQ(7u, counts.m_uPin);
    EXPECT_TRUE(modem.Commands().empty());
}

// The generic model reads the attempts left with +CPINR (3GPP TS 27.007):
// one line per code, in any order, the default count optional, every code
// of the modem listed when none is selected. A modem that refuses the
// command, or lists no count for one of the SIM's four codes, leaves the
// counts as they were: unknown to the screens.
TEST_F(DevicePipelinePtyTest, GenericModelReadsTheAttemptsLeftWithCpinr)
{
    world.Plug(3, modem, c_uSerial, L"KX-100");
    world.Manager().OnPortFound(3);
    ASSERT_TRUE(Found());
    Devices::PinCodeAdapter adapter(*Found());
    const unsigned int u = 0xFFFFFFFF;
    const struct
    {
        const char* name;
        std::vector<std::string> lines;
        const char* final;
        Devices::PinCodeResult result;
        unsigned int pin, pin2, puk, puk2;
    } cases[] = {
        {"27.007: the SIM's codes with their defaults",
         {"+CPINR: SIM PIN,2,3", "+CPINR: SIM PUK,9,10", "+CPINR: SIM PIN2,1,3", "+CPINR: SIM PUK2,8,10"}, "OK",
         Devices::PinCodeOk, 2, 1, 9, 8},
        {"27.007: no default count, another order",
         {"+CPINR: SIM PUK2,7", "+CPINR: SIM PIN2,3", "+CPINR: SIM PUK,10", "+CPINR: SIM PIN,1"}, "OK",
         Devices::PinCodeOk, 1, 3, 10, 7},
        {"code names in quotes",
         {"+CPINR: \"SIM PIN\",3,3", "+CPINR: \"SIM PUK\",10,10", "+CPINR: \"SIM PIN2\",2,3",
          "+CPINR: \"SIM PUK2\",10,10"},
         "OK", Devices::PinCodeOk, 3, 2, 10, 10},
        {"27.007 without a selection: the phone's codes and the maker's too",
         {"+CPINR: SIM PIN,3,3", "+CPINR: PH-SIM PIN,10,10", "+CPINR: SIM PUK,10,10", "+CPINR: PH-NET PIN,10,10",
          "+CPINR: SIM PIN2,3,3", "+CPINR: SIM PUK2,10,10", "+CPINRE: \"MASTER PHONE CODE\",10,10"},
         "OK", Devices::PinCodeOk, 3, 3, 10, 10},
        {"a modem without the command: ERROR", {}, "ERROR", Devices::PinCodeFailed, u, u, u, u},
        {"the command not supported: +CME ERROR: 4", {}, "+CME ERROR: 4", Devices::PinCodeFailed, u, u, u, u},
        {"no line at all", {}, "OK", Devices::PinCodeFailed, u, u, u, u},
        {"PIN2 and PUK2 not listed", {"+CPINR: SIM PIN,3,3", "+CPINR: SIM PUK,10,10"}, "OK",
         Devices::PinCodeFailed, u, u, u, u},
        {"a count that is no number",
         {"+CPINR: SIM PIN,x,3", "+CPINR: SIM PUK,10,10", "+CPINR: SIM PIN2,3,3", "+CPINR: SIM PUK2,10,10"}, "OK",
         Devices::PinCodeFailed, u, u, u, u},
        {"a line of another command", {"+CPIN: SIM PIN", "+CPINR: SIM PIN,3,3"}, "OK", Devices::PinCodeFailed, u, u,
         u, u},
    };
    for (const auto& c : cases) {
        modem.On("AT+CPINR", kxtest::ModemReply().Lines(c.lines).Line(c.final), 1);
        Devices::PinRetryCount counts = {};
        counts.m_uPin = counts.m_uPin2 = counts.m_uPuk = counts.m_uPuk2 = u;
        EXPECT_EQ(c.result, adapter.GetRetryCount(counts)) << c.name;
        EXPECT_EQ(c.pin, counts.m_uPin) << c.name;
        EXPECT_EQ(c.pin2, counts.m_uPin2) << c.name;
        EXPECT_EQ(c.puk, counts.m_uPuk) << c.name;
        EXPECT_EQ(c.puk2, counts.m_uPuk2) << c.name;
    }
}

// A modem without counters refuses +CPINR each time the attempts left are
// read (at every PIN question): an answer, not a fault. Each device tells
// it once at info level, again once refused otherwise (the SIM gone) or
// after an answer; a second modem tells its own.
TEST_F(DevicePipelinePtyTest, RefusedAttemptsLeftAreToldOncePerDeviceAtInfoLevel)
{
    auto told = [](const std::string& reply, Toolkit::LogSeverity severity) {
        const std::wstring text = Toolkit::UTF8::ToUNICODE("SendCommand Error : AT+CPINR -> " + reply);
        size_t n = 0;
        for (const std::wstring& line : kxtest::Log().LinesAt(severity))
            n += line.find(text) != std::wstring::npos;
        return n;
    };
    modem.On("AT+CPINR", kxtest::ModemReply().Error(), 3);
    modem.On("AT+CPINR", kxtest::ModemReply().CmeError(10), 2);
    modem.On("AT+CPINR", kxtest::ModemReply().Line("+CPINR: SIM PIN,3,3").Line("+CPINR: SIM PUK,10,10")
                             .Line("+CPINR: SIM PIN2,3,3").Line("+CPINR: SIM PUK2,10,10").Ok(), 1);
    modem.On("AT+CPINR", kxtest::ModemReply().Error());
    kxtest::ScriptedModem another;
    another.On("AT+CPINR", kxtest::ModemReply().Error());
    world.Plug(3, modem, c_uSerial, L"KX-100", L"2-1");
    world.Manager().OnPortFound(3);
    ASSERT_TRUE(Found());
    const unsigned long long anotherSerial = c_uSerial + 1;
    world.Plug(4, another, anotherSerial, L"KX-100", L"2-2");
    world.Manager().OnPortFound(4);
    Devices::DevicePtr second = world.Manager().GetDevice(anotherSerial);
    ASSERT_TRUE(second);
    kxtest::Log().Clear();

    Devices::PinCodeAdapter first(*Found());
    Devices::PinCodeAdapter other(*second);
    const struct
    {
        const char* step;
        Devices::PinCodeAdapter* adapter;
        Devices::PinCodeResult result;
        size_t errors, simGone;
    } steps[] = {
        {"refused", &first, Devices::PinCodeFailed, 1, 0},
        {"refused at the next question", &first, Devices::PinCodeFailed, 1, 0},
        {"refused by a second modem", &other, Devices::PinCodeFailed, 2, 0},
        {"refused at the third question", &first, Devices::PinCodeFailed, 2, 0},
        {"the SIM gone", &first, Devices::PinCodeFailed, 2, 1},
        {"the SIM gone still", &first, Devices::PinCodeFailed, 2, 1},
        {"answered", &first, Devices::PinCodeOk, 2, 1},
        {"refused after the answer", &first, Devices::PinCodeFailed, 3, 1},
        {"refused by the second modem again", &other, Devices::PinCodeFailed, 3, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        Devices::PinRetryCount counts;
        EXPECT_EQ(step.result, step.adapter->GetRetryCount(counts));
        EXPECT_EQ(step.errors, told("ERROR", Toolkit::LogInfo)) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
        EXPECT_EQ(step.simGone, told("+CME ERROR: 10", Toolkit::LogInfo))
            << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    }
    EXPECT_EQ(0u, told("", Toolkit::LogError)) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
}

// On the generic model the modem's own +CPINR counts each refused code
// down: the dialogue says so with the count, the last wrong PIN asks for
// the PUK, and the last wrong PUK blocks the SIM.
TEST_F(DevicePipelinePtyTest, GenericModelCountsTheRefusedCodesDownToABlockedSim)
{
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PIN";
        st.pukAttempts = 2;
    });
    world.listener->Answer({"4321", ""});
    world.listener->Answer({"4322", ""});
    world.listener->Answer({"4323", ""});
    world.listener->Answer({"87654321", "5678"});
    world.listener->Answer({"87654322", "5678"});
    world.Plug(3, modem, c_uSerial, L"KX-100");
    world.Manager().OnPortFound(3);

    EXPECT_FALSE(Found());
    EXPECT_TRUE(world.listener->WaitFor("ghost+ " + std::to_string(c_uSerial) + " 9")) << "a blocked SIM";
    EXPECT_EQ((std::vector<std::string>{"pin? 3", "pin? 2 refused", "pin? 1 refused", "puk? 2 refused",
                                        "puk? 1 refused"}),
              world.listener->Questions());
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ("SIM BLOCKED", st.pinState); });
}

TEST_F(DevicePipelinePtyTest, OperatorResetToAutomaticForAnotherSimThanTheLastManualChoice)
{
    Devices::UserSettingsPtr settings = Toolkit::Instance<Devices::UserSettings>();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->SetOperatorToAutoOnRestart(false));
    modem.On("AT+COPS?", kxtest::ModemReply().Line("+COPS: 1,0,\"KX Network\",2").Ok());
    modem.On("AT+COPS=0", kxtest::ModemReply().Ok());
    // The device of this UID chose its operator by hand with another SIM.
    {
        Devices::Device previous(c_uSerial);
        Preferences::DictionaryPtr hive = previous.GetPreferences("op");
        ASSERT_TRUE(hive);
        ASSERT_TRUE(hive->Set("lms", TString<char>("999")));
    }
    // Only with the user setting on is the operator step in the list.
    ASSERT_TRUE(settings->SetOperatorToAutoOnRestart(true));
    EXPECT_TRUE(settings->IsSetOperatorToAutoOnRestart());
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);
    ASSERT_TRUE(Found());
    EXPECT_TRUE(modem.WaitForCommand("AT+COPS=0", 5000));
    EXPECT_EQ(0ULL, Found()->GetNetworkManager()->GetLastManualSimCard());
    EXPECT_TRUE(kxtest::Log().Contains(L"Resetted operator to automatic"));
}

TEST_F(DevicePipelinePtyTest, ModelRowWhosePatternDoesNotCompileIsAFailedIdentification)
{
    // A copy of the sample database with one broken row of the modem's
    // manufacturer: the search by pattern meets it.
    kxtest::TempDir config;
    const char* sample = std::getenv("KX_CONFIG_DIR");
    const std::string db = config.File("devicesParameters.db");
    ASSERT_EQ(0, kxtest::RunCommand({"cp", std::string(sample ? sample : KX_TEST_CONFIG_DIR) + "/devicesParameters.db", db}));
    ASSERT_EQ(0, kxtest::RunCommand({"sqlite3", db,
                                     "INSERT INTO Models (MUID, Name, PatternIdentification, IsRegExp) VALUES "
                                     "(90, 'KX-BAD', 'KX-(unclosed', 1);"
                                     "INSERT INTO Devices (UID, Manufacturer_Id, Model_Id, FullName) VALUES "
                                     "(90, 1, 90, 'Broken pattern');"}));
    (*Toolkit::PathManager::s_pInstance)->m_strConfigurationPath = config.WPath();
    *Devices::DriverManager::s_pInstance =
        Toolkit::smart_ptr<Devices::DriverManager, Toolkit::smart_ptr_policy>(new Devices::DriverManager());

    world.Plug(3, modem, c_uSerial, L"KX-UNKNOWN");
    world.Manager().OnPortFound(3); // returns: nothing escapes to port detection
    EXPECT_FALSE(Found());
    EXPECT_TRUE(kxtest::Log().Contains(L"DeviceManager, identification of KXTEST KX-UNKNOWN on port 3 failed : "));
    // The exact name of a good model is still found.
    world.Plug(4, modem, c_uSerial + 1);
    world.Manager().OnPortFound(4);
    EXPECT_TRUE(world.Manager().GetDevice(c_uSerial + 1));
}

TEST_F(DevicePipelinePtyTest, PluginThrowingInThePipelineIsAFailedIdentification)
{
    // The test network plug-in throws on this radio mode.
    modem.On("AT+CFUN?", kxtest::ModemReply().Line("+CFUN: 99").Ok());
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);
    EXPECT_FALSE(Found());
    EXPECT_TRUE(kxtest::Log().Contains(L"test plug-in cannot read mode 99"));
    Devices::DeviceManager::DevicesMap devices;
    world.Manager().GetDevicesMap(devices);
    EXPECT_TRUE(devices.empty());
}

TEST_F(DevicePipelinePtyTest, ExceptionDuringTheFirstPortLeavesNoPortlessDevice)
{
    ASSERT_TRUE(Toolkit::Instance<Devices::UserSettings>()->SetOperatorToAutoOnRestart(true));
    modem.On("AT+COPS?", kxtest::ModemReply().Line("+COPS: 1,0,\"missing-entry\",2").Ok(), 1);
    world.Plug(3, modem, c_uSerial);
    world.Manager().OnPortFound(3);

    EXPECT_TRUE(world.listener->Has("error 2")) << "told on the reporting thread";
    EXPECT_TRUE(kxtest::Log().Contains(L"DeviceManager, Missing configuration entry : OperatorEntry"));
    EXPECT_FALSE(Found());
    // The next report of the port makes the device.
    modem.On("AT+COPS=0", kxtest::ModemReply().Ok());
    world.Manager().OnPortFound(3);
    EXPECT_TRUE(Found());
}

} // namespace
