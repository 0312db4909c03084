// The device controller between the real device core and the GUI: scripted
// modems (the sample database's KX-100) initialised by the real pipeline
// with the shipped AT plug-in, the controller as the device manager's
// listener, its events run on the GUI thread, the request screens as recording states reached through the
// sequence manager's wildcard events, and the test as the user who types
// the codes into them. Also the selection across two modems, Stop during a
// question, the answers kept per device, and (root) the whole road from a
// modem plugged through the real discovery path to the GUI handlers.
#include "uitoolkit/NavigationFixture.h"

#include "UI/toolkit/device/DCControler.h"
#include "detection/DetectionModule.h"
#include "detection/Discovery.h"
#include "detection/DiscoveryControl.h"
#include "detection/DiscoveryPluginManager.h"
#include "detection/SqlDecorator.h"
#include "device/configuration/DriverManager.h"
#include "support/DeviceFixture.h"
#include "support/LogCapture.h"
#include "support/ProgramFoldersScope.h"
#include "support/Sandbox.h"
#include "support/SingletonScope.h"
#include "support/Wait.h"
#include "support/WxGui.h"
#include "support/WxInit.h"

#include <map>
#include <thread>

namespace {

using kxtest::RecordingStatePtr;
using UIKit::DCControler;

const unsigned long long c_uA = 353270040000001ULL;
const unsigned long long c_uB = 353270040000002ULL;

// The request screens of the common UI plug-in, as its description names
// them: from anywhere, in sequences of their own.
const char* const c_szQuestions = R"(<?xml version="1.0" encoding="utf-8"?>
<Dashboard>
  <Events sequence="*">
    <Event state="*" id="ID_PINCODE_STATE" sequence="PinCode" transition="UITest::TPin"/>
    <Event state="*" id="ID_PUKCODE_STATE" sequence="PukCode" transition="UITest::TPuk"/>
    <Event state="*" id="ID_FLIGHTMODE_STATE" sequence="FlightMode" transition="UITest::TFlight"/>
    <Event state="*" id="ID_SIMINITERROR_STATE" sequence="InitError" transition="UITest::TInitError"/>
  </Events>
</Dashboard>
)";

// The controller's GUI events as a GUI handler receives them: "<kind> <id>"
// ("sequence <ui event>" for the navigation requests). GUI thread only.
class GuiRecorder : public wxEvtHandler
{
public:
    GuiRecorder()
    {
        for (const auto& type : Names())
            Connect(type.first, wxCommandEventHandler(GuiRecorder::OnAny));
    }
    void OnAny(wxCommandEvent& event)
    {
        std::string text = Names()[event.GetEventType()];
        if (auto* request = dynamic_cast<UIKit::SequenceDoEventEvent*>(&event))
            text += " " + std::to_string(request->m_nEventId);
        else if (auto* device = dynamic_cast<UIKit::DeviceEvent*>(&event))
            text += " " + std::to_string(device->GetDeviceId());
        events.push_back(text);
        event.Skip();
    }
    size_t Count(const std::string& text) const { return std::count(events.begin(), events.end(), text); }
    bool Has(const std::string& text) const { return Count(text) > 0; }

    std::vector<std::string> events;

private:
    static std::map<wxEventType, std::string>& Names()
    {
        static std::map<wxEventType, std::string> names = {
            {DCControler::EVT_DEVICE_FOUND, "found"},
            {DCControler::EVT_DEVICE_LOST, "lost"},
            {DCControler::EVT_DEVICE_UPDATED, "updated"},
            {DCControler::EVT_DEVICE_INFO, "info"},
            {DCControler::EVT_DEVICE_GHOST_FOUND, "ghost+"},
            {DCControler::EVT_DEVICE_GHOST_LOST, "ghost-"},
            {DCControler::EVT_DEVICE_PIN_REQUESTED, "pin?"},
            {DCControler::EVT_DEVICE_PUK_REQUESTED, "puk?"},
            {DCControler::EVT_DEVICE_PIN_PUK_CANCELLED, "pin cancelled"},
            {DCControler::EVT_DEVICE_INIT_PROGRESS, "step"},
            {DCControler::EVT_SEQUENCE_DO_EVENT, "sequence"},
            {DCControler::EVT_SEQUENCE_PREVIOUS_SEQUENCE, "previous"},
            {DCControler::EVT_DEVICE_IN_FLIGHT_MODE, "flight?"},
            {DCControler::EVT_DEVICE_IN_FLIGHT_MODE_CANCELLED, "flight cancelled"},
            {DCControler::EVT_DEVICE_USED_FEATURES_CHANGED, "features"},
        };
        return names;
    }
};

std::string Id(unsigned long long id)
{
    return std::to_string(id);
}

class DeviceControllerGuiTest : public ::testing::Test
{
protected:
    DeviceControllerGuiTest() : f(std::map<std::string, std::string>{{"questions.xml", c_szQuestions}}) {}

    void SetUp() override
    {
        KX_REQUIRE_GUI();
        f.LoadEvents(L"questions");
        pin = f.AddState(L"UITest::TPin", L"PinCode", L"UITest::PinCode");
        puk = f.AddState(L"UITest::TPuk", L"PukCode", L"UITest::PukCode");
        flight = f.AddState(L"UITest::TFlight", L"FlightMode", L"UITest::FlightMode");
        f.AddState(L"UITest::TInitError", L"InitError", L"UITest::InitError");
        f.AddState(L"UITest::TSettings", L"Settings", L"UITest::Settings");
        controller = Toolkit::Instance<DCControler>();
        ASSERT_TRUE(controller);
        controller->AddListener(&gui);
        controller->Start();
    }
    void TearDown() override
    {
        if (controller) {
            // Releases every device thread still asking.
            EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(8000), [&] { controller->Stop(); }));
            controller->RemoveListener(&gui);
        }
        for (std::thread& t : threads)
            t.join();
    }

    // Port detection reports the modem's port; the pipeline (and its
    // questions) runs on a thread of its own, as on detection's worker.
    void Plug(unsigned short port, kxtest::ScriptedModem& modem, unsigned long long serial,
              const std::wstring& root = L"2-1")
    {
        world.Plug(port, modem, serial, L"KX-100", root);
        threads.emplace_back([this, port] { world.Manager().OnPortFound(port); });
    }
    static void SimState(kxtest::ScriptedModem& modem, const std::string& state)
    {
        modem.WithState([&](kxtest::ModemState& st) { st.pinState = state; });
    }
    // What a request screen does on confirm: gives the answer, leaves.
    void TypePin(unsigned long long id, const char* code)
    {
        controller->ProvidePINCode(id, code);
        f.Sequences().PreviousSequence(4);
    }
    bool Pump(const std::function<bool()>& condition)
    {
        return kxtest::PumpUntil(condition, std::chrono::milliseconds(20000));
    }
    template <class Parameter>
    Toolkit::smart_ptr<Parameter> Shown(const RecordingStatePtr& state)
    {
        return state->lastParameter.DynamicCast<Parameter>();
    }

    // The display before the fixture: the module's objects then find
    // wxWidgets with its GUI.
    const bool m_bGui = kxtest::GuiSession::Get().Ok();
    kxtest::NavigationFixture f;
    devtest::DeviceWorld world;
    GuiRecorder gui;
    UIKit::DCControlerPtr controller;
    RecordingStatePtr pin, puk, flight;
    std::vector<std::thread> threads;
};

TEST_F(DeviceControllerGuiTest, WrongThenRightPinTypedIntoTheScreenUnlocksTheSim)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PIN";
        st.pin = "8642";
    });
    Plug(3, modem, c_uA);

    ASSERT_TRUE(Pump([&] { return pin->activations == 1; }));
    auto shown = Shown<UIKit::SecurityCodeRequiredParameter>(pin);
    ASSERT_TRUE(shown);
    EXPECT_EQ(c_uA, shown->m_device);
    EXPECT_EQ(Devices::SimPin, shown->m_code);
    EXPECT_FALSE(shown->m_bInvalidCode);
    // The device asks again while the user types: no second screen.
    ASSERT_TRUE(Pump([&] { return gui.Count("pin? " + Id(c_uA)) >= 2; }));
    EXPECT_EQ(1u, gui.Count("sequence 8010"));
    // One question, one line, however often the device repeats it.
    auto questionsLogged = [] {
        size_t n = 0;
        for (const std::wstring& line : kxtest::Log().Lines())
            n += line.find(L"OnPinCodeRequested") != std::wstring::npos;
        return n;
    };
    EXPECT_EQ(1u, questionsLogged());

    TypePin(c_uA, "9753");
    ASSERT_TRUE(Pump([&] { return pin->activations == 2; })) << "the rejected code asks for the screen again";
    shown = Shown<UIKit::SecurityCodeRequiredParameter>(pin);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->m_bInvalidCode);

    TypePin(c_uA, "8642");
    ASSERT_TRUE(Pump([&] { return gui.Has("found " + Id(c_uA)) && gui.Has("info " + Id(c_uA)); }));
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ("READY", st.pinState); });
    EXPECT_EQ(2u, gui.Count("sequence 8010"));
    EXPECT_EQ(2u, questionsLogged()) << "the first question and the one after the wrong PIN";
    EXPECT_EQ(DCControler::DevicePtr(controller->GetSelectedDevice())->GetUid(), c_uA);

    const std::wstring log = kxtest::Log().Text();
    for (const wchar_t* secret : {L"8642", L"9753"})
        EXPECT_EQ(std::wstring::npos, log.find(secret)) << "a PIN in the log";
    EXPECT_NE(std::wstring::npos, log.find(L" : pin ")) << "the questions are logged";
}

TEST_F(DeviceControllerGuiTest, PukAndNewPinTypedIntoTheScreenUnblockTheSim)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PUK";
        st.puk = "76543210";
    });
    Plug(3, modem, c_uA);

    ASSERT_TRUE(Pump([&] { return puk->activations == 1; }));
    auto shown = Shown<UIKit::SecurityCodeRequiredParameter>(puk);
    ASSERT_TRUE(shown);
    EXPECT_EQ(Devices::SimPuk, shown->m_code);
    controller->ProvidePUKCode(c_uA, "76543210", "9876");
    f.Sequences().PreviousSequence(4);

    ASSERT_TRUE(Pump([&] { return gui.Has("found " + Id(c_uA)); }));
    modem.WithState([](kxtest::ModemState& st) {
        EXPECT_EQ("READY", st.pinState);
        EXPECT_EQ("9876", st.pin);
    });
    EXPECT_EQ(1u, gui.Count("sequence 8011"));
    EXPECT_EQ(0u, gui.Count("sequence 8010"));
    const std::wstring log = kxtest::Log().Text();
    for (const wchar_t* secret : {L"76543210", L"9876"})
        EXPECT_EQ(std::wstring::npos, log.find(secret)) << "a code in the log";
    EXPECT_NE(std::wstring::npos, log.find(L" : puk "));
}

// An answer is taken once: when the same device asks again later, the
// user is asked again rather than given the old answer.
TEST_F(DeviceControllerGuiTest, FlightModeAnswerServesOneQuestionOnly)
{
    kxtest::ScriptedModem modem;
    auto inFlightWithUnreadableSim = [&] {
        modem.WithState([](kxtest::ModemState& st) { st.functionality = 4; });
        modem.On("AT+CPIN?", kxtest::ModemReply().CmeError(13), 1);
    };
    inFlightWithUnreadableSim();
    Plug(3, modem, c_uA);

    ASSERT_TRUE(Pump([&] { return flight->activations == 1; })) << ::testing::PrintToString(gui.events);
    auto shown = Shown<UIKit::DeviceNameParameter>(flight);
    ASSERT_TRUE(shown);
    EXPECT_EQ(c_uA, shown->m_device);
    controller->ProvideFlightMode(c_uA, Devices::FlightModeLeave);
    f.Sequences().PreviousSequence(4);
    ASSERT_TRUE(Pump([&] { return gui.Has("found " + Id(c_uA)); }));
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ(1, st.functionality); });
    threads.back().join();
    threads.pop_back();

    inFlightWithUnreadableSim();
    threads.emplace_back([this] { world.Manager().ReinitializeDevice(c_uA); });
    ASSERT_TRUE(Pump([&] { return flight->activations == 2; })) << "the first answer was handed over again";
    controller->ProvideFlightMode(c_uA, Devices::FlightModeStay);
    f.Sequences().PreviousSequence(4);
    ASSERT_TRUE(Pump([&] { return gui.Count("flight? " + Id(c_uA)) >= 2; }));
}

// The SIM no longer asks (unlocked elsewhere): the request is withdrawn, and
// only the device's own code screen would be left; what the user opened
// over it stays.
TEST_F(DeviceControllerGuiTest, WithdrawnRequestLeavesWhatTheUserOpenedOverThePinScreen)
{
    kxtest::ScriptedModem modem;
    SimState(modem, "SIM PIN");
    Plug(3, modem, c_uA);
    ASSERT_TRUE(Pump([&] { return pin->activations == 1; }));
    ASSERT_EQ(L"PinCode/UITest::PinCode", f.Current());
    ASSERT_TRUE(f.Sequences().DoTransition(L"Settings", L"UITest::TSettings", UIKit::IStateParameterPtr()));

    SimState(modem, "READY");
    ASSERT_TRUE(Pump([&] { return gui.Has("previous " + Id(c_uA)) && gui.Has("found " + Id(c_uA)); }));
    EXPECT_TRUE(gui.Has("pin cancelled " + Id(c_uA)));
    EXPECT_EQ(L"Settings/UITest::Settings", f.Current());
}

TEST_F(DeviceControllerGuiTest, StopDuringAQuestionReleasesTheDeviceThread)
{
    kxtest::ScriptedModem modem;
    SimState(modem, "SIM PIN");
    Plug(3, modem, c_uA);
    ASSERT_TRUE(Pump([&] { return pin->activations == 1; }));

    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(8000), [&] { controller->Stop(); }));
    EXPECT_TRUE(world.listener->WaitFor("ghost+ " + Id(c_uA) + " 8")) << "the pipeline gave up its PIN step";
    controller->ProvidePINCode(c_uA, "1234");
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ("SIM PIN", st.pinState); });
}

// Selection: the most recently found modem is selected, the one before
// comes back when it goes; the GUI hears of the selected device only.
TEST_F(DeviceControllerGuiTest, SelectionAcrossTwoModems)
{
    ASSERT_TRUE(Pump([&] { return gui.Has("info 0"); }));
    EXPECT_EQ(std::vector<std::string>{"info 0"}, gui.events) << "Start with no modem";
    devtest::RecordingListenerPtr plugins(new devtest::RecordingListener);
    controller->Register(plugins);

    kxtest::ScriptedModem a, b;
    Plug(3, a, c_uA);
    ASSERT_TRUE(Pump([&] { return gui.Has("found " + Id(c_uA)) && gui.Has("info " + Id(c_uA)); }));
    Plug(4, b, c_uB, L"2-2");
    ASSERT_TRUE(Pump([&] { return gui.Has("found " + Id(c_uB)); }));
    EXPECT_FALSE(gui.Has("lost " + Id(c_uA))) << "a switch is no loss for the GUI";
    EXPECT_TRUE(plugins->Has("lost " + Id(c_uA))) << "the plug-ins' listeners hear the switch";
    EXPECT_EQ(c_uB, controller->GetSelectedDevice()->GetUid());
    EXPECT_TRUE(controller->IsSelectedDevice(c_uB));
    EXPECT_FALSE(controller->CanDispatchDeviceEvent(c_uA));

    world.Manager().OnPortLost(4);
    ASSERT_TRUE(Pump([&] { return gui.Count("found " + Id(c_uA)) == 2; })) << "A restored";
    EXPECT_EQ(c_uA, controller->GetSelectedDevice()->GetUid());
    EXPECT_FALSE(gui.Has("lost " + Id(c_uB)));

    world.Manager().OnPortLost(3);
    ASSERT_TRUE(Pump([&] { return gui.Has("lost " + Id(c_uA)); }));
    EXPECT_FALSE(controller->GetSelectedDevice());
    controller->Unregister(plugins);
}

// The callbacks as the device manager's event thread makes them, for two
// modems: each device's answer and request mark are its own.
TEST_F(DeviceControllerGuiTest, AnswersAndRequestsBelongToTheirDevice)
{
    Devices::Device a(c_uA), b(c_uB);
    auto askPin = [&](Devices::Device& device, bool& cancel) {
        TString<char> code;
        bool invalid = false;
        cancel = false;
        controller->OnPinCodeRequested(device, Devices::SimPin, 3, code, invalid, cancel);
        return std::string(code.c_str());
    };
    bool cancel = false;
    EXPECT_EQ("", askPin(a, cancel));
    ASSERT_TRUE(Pump([&] { return pin->activations == 1; }));

    // B's request is withdrawn: A's screen stays asked for and on top.
    controller->OnPinPukCodeRequestCancelled(b);
    EXPECT_EQ("", askPin(a, cancel));
    ASSERT_TRUE(Pump([&] { return gui.Has("previous " + Id(c_uB)) && gui.Count("pin? " + Id(c_uA)) == 2; }));
    EXPECT_EQ(1u, gui.Count("sequence 8010")) << "a second PIN screen for A";
    EXPECT_EQ(L"PinCode/UITest::PinCode", f.Current());

    // B's code goes to B only, A's to A.
    controller->ProvidePINCode(c_uB, "1111");
    EXPECT_EQ("", askPin(a, cancel));
    controller->ProvidePINCode(c_uA, "2222");
    EXPECT_EQ("1111", askPin(b, cancel));
    EXPECT_EQ("2222", askPin(a, cancel));

    // A's own withdrawal leaves its screen.
    controller->OnPinPukCodeRequestCancelled(a);
    ASSERT_TRUE(Pump([&] { return gui.Has("previous " + Id(c_uA)); }));
    ASSERT_TRUE(Pump([&] { return f.Current() != L"PinCode/UITest::PinCode"; }));

    // An answer left for a device that went away is not handed to it when
    // it comes back (another SIM would spend an attempt on it).
    controller->ProvidePINCode(c_uA, "3333");
    controller->OnDeviceLost(a);
    EXPECT_EQ("", askPin(a, cancel));

    // After Stop every question gives up, whatever waits.
    controller->ProvidePINCode(c_uB, "4444");
    controller->ProvideFlightMode(c_uA, Devices::FlightModeLeave);
    controller->Stop();
    EXPECT_EQ("", askPin(b, cancel));
    EXPECT_TRUE(cancel);
    EXPECT_EQ("", std::string(controller->GetPINCode(c_uB).c_str())) << "a code kept past Stop";
    Devices::FlightMode mode = Devices::FlightModeUnanswered;
    controller->OnDeviceInFlightMode(a, mode);
    EXPECT_EQ(Devices::FlightModeStay, mode);
}

// A code handed to a device keeps its screen until the modem has judged
// it: the device's next question comes in its place, and a step after the
// SIM's (the SIM step is over) leaves it, but for the SIM error, whose
// screen takes its place. Without a code taken nothing is left.
TEST_F(DeviceControllerGuiTest, ATakenCodeIsSettledByTheStepAfterTheSims)
{
    const struct
    {
        const char* name;
        bool taken;
        bool asksAgain;
        Devices::InitializationStep step;
        bool leaves;
    } cases[] = {
        {"the SIM's step again", true, false, Devices::StepPinCode, false},
        {"the next step", true, false, Devices::StepDevicePlugins, true},
        {"initialised", true, false, Devices::StepCompleted, true},
        {"failed", true, false, Devices::StepFailed, true},
        {"SIM blocked", true, false, Devices::StepSimBlocked, false},
        {"asked again first", true, true, Devices::StepCompleted, false},
        {"no code taken", false, false, Devices::StepCompleted, false},
    };
    unsigned long long id = c_uA + 100;
    for (const auto& c : cases) {
        Devices::Device device(++id);
        TString<char> code;
        bool invalid = false;
        bool cancel = false;
        if (c.taken) {
            controller->ProvidePINCode(id, "1234");
            controller->OnPinCodeRequested(device, Devices::SimPin, 3, code, invalid, cancel);
            EXPECT_EQ("1234", std::string(code.c_str())) << c.name;
        }
        if (c.asksAgain) {
            invalid = true;
            controller->OnPinCodeRequested(device, Devices::SimPin, 2, code, invalid, cancel);
        }
        controller->OnPortInitProgress(device, 3, c.step);
        // Events keep their order: once the marker's is in, any of the
        // device's would be too.
        Devices::Device marker(id + 1000);
        controller->OnPinPukCodeRequestCancelled(marker);
        ASSERT_TRUE(Pump([&] { return gui.Has("previous " + Id(id + 1000)); })) << c.name;
        EXPECT_EQ(c.leaves, gui.Has("previous " + Id(id))) << c.name;
    }
    EXPECT_EQ(1u, gui.Count("sequence 8013")) << "the blocked SIM's error screen";
}

// A code is the answer to the request it was typed for. When the device
// gives that request up (withdrawn, its initialisation failed or started
// anew, also when the code came in just after the withdrawal), the code
// goes with it: the device's next question gets no code and asks for the
// screen again.
TEST_F(DeviceControllerGuiTest, ACodeTypedForAGivenUpRequestIsNotTheNextOnes)
{
    enum GiveUp { Nothing, Withdrawn, WithdrawnThenTyped, Step };
    const struct
    {
        const char* name;
        GiveUp giveUp;
        Devices::InitializationStep step;
    } cases[] = {
        {"nothing given up", Nothing, Devices::StepStart},
        {"withdrawn", Withdrawn, Devices::StepStart},
        {"typed after the withdrawal, then failed", WithdrawnThenTyped, Devices::StepFailed},
        {"typed after the withdrawal, then started anew", WithdrawnThenTyped, Devices::StepStart},
        {"flight mode refused", Step, Devices::StepDeviceInitFailed},
        {"SIM step failed", Step, Devices::StepPinCodeFailed},
        {"SIM blocked", Step, Devices::StepSimBlocked},
    };
    const struct
    {
        const char* name;
        Devices::SecurityCode code;
        const char* screen;
    } kinds[] = {{"PIN", Devices::SimPin, "sequence 8010"}, {"PUK", Devices::SimPuk, "sequence 8011"}};
    unsigned long long id = c_uA + 200;
    for (const auto& kind : kinds)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            const bool isPin = kind.code == Devices::SimPin;
            Devices::Device device(++id);
            auto ask = [&] {
                TString<char> code, newPin;
                bool invalid = false;
                bool cancel = false;
                if (isPin)
                    controller->OnPinCodeRequested(device, kind.code, 3, code, invalid, cancel);
                else
                    controller->OnPukCodeRequested(device, kind.code, 10, code, newPin, invalid, cancel);
                return std::string(code.c_str()) + "/" + newPin.c_str();
            };
            auto type = [&] {
                if (isPin)
                    controller->ProvidePINCode(id, "1234");
                else
                    controller->ProvidePUKCode(id, "12345678", "1234");
            };
            const size_t screens = gui.Count(kind.screen);
            EXPECT_EQ("/", ask());
            if (c.giveUp != WithdrawnThenTyped)
                type();
            if (c.giveUp == Withdrawn || c.giveUp == WithdrawnThenTyped)
                controller->OnPinPukCodeRequestCancelled(device);
            if (c.giveUp == WithdrawnThenTyped)
                type();
            if (c.giveUp == Step || c.giveUp == WithdrawnThenTyped)
                controller->OnPortInitProgress(device, 3, c.step);
            if (c.giveUp == Nothing) {
                EXPECT_EQ(isPin ? "1234/" : "12345678/1234", ask());
                ASSERT_TRUE(Pump([&] { return gui.Count(kind.screen) == screens + 1; }));
            } else {
                EXPECT_EQ("/", ask());
                EXPECT_TRUE(Pump([&] { return gui.Count(kind.screen) == screens + 2; })) << "no screen asked again";
            }
            // Idle again for the next case: one screen at a time.
            controller->OnPinPukCodeRequestCancelled(device);
        }
}

// A Start after a Stop runs the controller anew: its questions are
// answered again, not given up as during the Stop.
TEST_F(DeviceControllerGuiTest, AStartAfterAStopAnswersQuestionsAgain)
{
    Devices::Device a(c_uA);
    controller->Stop();
    controller->Start();
    controller->ProvidePINCode(c_uA, "1234");
    TString<char> code;
    bool invalid = false;
    bool cancel = false;
    controller->OnPinCodeRequested(a, Devices::SimPin, 3, code, invalid, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ("1234", std::string(code.c_str()));
    controller->ProvideFlightMode(c_uA, Devices::FlightModeLeave);
    Devices::FlightMode mode = Devices::FlightModeUnanswered;
    controller->OnDeviceInFlightMode(a, mode);
    EXPECT_EQ(Devices::FlightModeLeave, mode);
}

} // namespace

namespace {

// A model that asks to leave the network when the program closes, on a
// modem that takes its time: Stop, and with it the program's exit, waits
// for the bound only.
TEST_F(DeviceControllerGuiTest, StopDetachesTheSelectedModemWithinABound)
{
    kxtest::TempDir config;
    const char* sample = std::getenv("KX_CONFIG_DIR");
    ASSERT_EQ(0, kxtest::RunCommand({"cp", std::string(sample ? sample : KX_TEST_CONFIG_DIR) + "/devicesParameters.db",
                                     config.File("devicesParameters.db")}));
    ASSERT_EQ(0, kxtest::RunCommand({"sqlite3", config.File("devicesParameters.db"),
                                     "UPDATE DeviceSettings SET Value = 1 WHERE DeviceIndex = 1 AND KeyIdx = "
                                     "(SELECT KeyIndex FROM devicesettingskey WHERE KeyName = 'DisableDeviceOnExit');"}));
    world.m_Paths->m_strConfigurationPath = config.WPath();
    kxtest::SingletonScope<Devices::DriverManager> models(new Devices::DriverManager);
    kxtest::ScriptedModem modem;
    Plug(3, modem, c_uA);
    ASSERT_TRUE(Pump([&] { return gui.Has("found " + Id(c_uA)); }));
    threads.back().join();
    threads.pop_back();
    modem.WaitIdle(2000);
    modem.ClearRecord();
    modem.OnMatch("AT\\+(CFUN|COPS)=.*", [](const kxtest::ModemCommand&, kxtest::ModemState&) {
        return kxtest::ModemReply().Delay(9000).Ok();
    });

    ASSERT_TRUE(controller->GetSelectedDevice()->GetParameters()->GetDeviceSettings().m_bDisableDeviceOnExit);
    const auto start = std::chrono::steady_clock::now();
    controller->Stop();
    const long long took = kxtest::ElapsedMs(start);
    EXPECT_GE(took, 4500);
    EXPECT_LT(took, 8000) << "Stop waited for the modem";
    EXPECT_TRUE(kxtest::Log().Contains(L"did not leave the network")) << ::testing::PrintToString(modem.Commands());
}

} // namespace

// The whole road to the GUI without a display: Start makes the device
// manager port detection's listener and the controller the device
// manager's; a scripted modem plugged through the real discovery path (a
// fake sysfs tree and a private /dev) reaches the GUI handlers as found,
// and as lost when unplugged; Stop unwires it all. Runs again in a private
// mount namespace (root).

namespace {

// Skips from inside the namespace: the parent reads 77 as a skip.
[[noreturn]] void SkipInside(const std::string& why)
{
    fprintf(stderr, "unshare failed: %s\n", why.c_str());
    fflush(stderr);
    _exit(77);
}

TEST(DeviceControllerRootTest, StartWiresDetectionToTheGuiAndStopUnwires)
{
    bool inside = false;
    kxtest::RunInMountNamespace(inside, std::chrono::milliseconds(120000));
    if (!inside)
        return;
    kxtest::WxScope wx;
    std::unique_ptr<wxEventLoopBase> loop = kxtest::NewConsoleLoop();
    if (!loop)
        SkipInside("no event loop");
    wxEventLoopActivator active(loop.get());
    auto pump = [&](const std::function<bool()>& condition) {
        return kxtest::WaitFor([&] {
            kxtest::Dispatch(*loop, 5);
            return condition();
        }, std::chrono::milliseconds(30000));
    };
    {
        kxtest::Sandbox box("cdc-acm-modem");
        kxtest::ProgramFoldersScope folders;
        const char* config = std::getenv("KX_CONFIG_DIR");
        ASSERT_EQ(0, kxtest::RunCommand({"mkdir", "-p", folders.Config()}));
        ASSERT_EQ(0, kxtest::RunCommand({"cp", std::string(config ? config : KX_TEST_CONFIG_DIR) + "/devicesParameters.db",
                                         folders.ConfigFile("devicesParameters.db")}));
        const char* plugins = std::getenv("KX_PLUGIN_DIR");
        const std::string pluginDir = plugins ? plugins : KX_TEST_PLUGIN_DIR;
        folders.Paths().m_strPluginsPath = Toolkit::UTF8::ToUNICODE(pluginDir);
        kxtest::ScriptedModem modem;
        box.SetDevNumber("ttyACM0", modem.Path());

        Devices::DeviceModule devices;
        devices.Initialize();
        DetectionModuleInstance()->Initialize();
        Toolkit::Instance<Detection::DiscoveryPluginManager>()->SetFolder(Toolkit::UTF8::ToUNICODE(pluginDir));
        Toolkit::Instance<Detection::Discovery>()->SetDecorator(Detection::IDecoratorPtr(
            new Detection::SqlDecorator(Toolkit::UTF8::ToUNICODE(folders.ConfigFile("devicesParameters.db")))));
        kxtest::SingletonScope<DCControler> controller(new DCControler);
        GuiRecorder gui;
        controller->AddListener(&gui);
        const size_t listenersBefore = Toolkit::Instance<Devices::DeviceManager>()->GetListenerCount();

        controller->Start();
        EXPECT_TRUE(Toolkit::Instance<Detection::DiscoveryControl>()->IsStarted());
        ASSERT_TRUE(pump([&] { return gui.Has("info 0"); }));
        kxtest::Sandbox::Plug("ttyACM0", modem.Path());
        ASSERT_TRUE(pump([&] { return gui.Has("found " + Id(c_uA)); })) << ::testing::PrintToString(gui.events);
        EXPECT_EQ(c_uA, controller->GetSelectedDevice()->GetUid());

        box.HideClassDevice("ttyACM0");
        kxtest::Sandbox::Unplug("ttyACM0");
        modem.Vanish();
        ASSERT_TRUE(pump([&] { return gui.Has("lost " + Id(c_uA)); })) << ::testing::PrintToString(gui.events);
        EXPECT_FALSE(controller->GetSelectedDevice());

        controller->Stop();
        EXPECT_FALSE(Toolkit::Instance<Detection::DiscoveryControl>()->IsStarted());
        EXPECT_EQ(listenersBefore, Toolkit::Instance<Devices::DeviceManager>()->GetListenerCount());
        controller->RemoveListener(&gui);
        DetectionModuleInstance()->Release();
        devices.Release();
    }
}

} // namespace
