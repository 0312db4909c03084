// Navigation over the sample pack's events with recording test states:
// events of the current state and the wildcard ones, going back, the fixed
// entries (home, settings, update, the agreement prompt against the real
// preferences store), requests that name what is not there, and a
// device's next request in the place of its own.
#include "uitoolkit/NavigationFixture.h"

#include "UI/toolkit/factory/PluginDescriptor.h"
#include "device/DeviceTypes.h"
#include "preferences/AppPreferences.h"
#include "support/Wait.h"

#include <algorithm>
#include <thread>

namespace {

using namespace UIKit;
using kxtest::RecordingStatePtr;

const int c_nOk = 8020;
const int c_nSettings = 8004;
const int c_nBack = 8017;
const int c_nSequenceHome = 8003;

// The test dashboard's transitions, each with a recording state.
class SequenceManagerTest : public ::testing::Test
{
protected:
    explicit SequenceManagerTest(const std::map<std::string, std::string>& extra = {}) : f(extra)
    {
        f.LoadEvents(L"testdashboard");
        home = f.AddState(L"Main::THome", L"Main", L"Main::Home");
        settings = f.AddState(L"Main::TSettings", L"Settings", L"Main::Settings");
        detail = f.AddState(L"Main::TDetail", L"Detail", L"Main::Detail");
    }

    kxtest::NavigationFixture f;
    RecordingStatePtr home, settings, detail;
};

TEST_F(SequenceManagerTest, EventsOfTheCurrentStateThenTheWildcardOnes)
{
    EXPECT_TRUE(f.Sequences().DoEvent(c_nSequenceHome)) << "no current sequence: straight to the wildcard events";
    EXPECT_EQ(L"Main/Main::Home", f.Current());
    EXPECT_EQ(1, home->activations);
    EXPECT_TRUE(home->IsVisible());

    // The first OK event of the home state targets "Main" itself and is
    // passed over; the second one fires.
    EXPECT_TRUE(f.Sequences().DoEvent(c_nOk));
    EXPECT_EQ(L"Detail/Main::Detail", f.Current());
    EXPECT_EQ(1, home->deactivations);
    EXPECT_FALSE(home->IsActivated());
    EXPECT_TRUE(detail->IsActive());
    EXPECT_FALSE(home->IsActive()) << "its sequence is not on top";

    // The detail state has no events of its own: settings comes from the
    // wildcard list, from anywhere.
    EXPECT_FALSE(f.Sequences().DoEvent(L"Detail", L"Main::Detail", c_nSettings, IStateParameterPtr()));
    EXPECT_TRUE(f.Sequences().DoEvent(c_nSettings));
    EXPECT_EQ(L"Settings/Main::Settings", f.Current());

    EXPECT_FALSE(f.Sequences().DoEvent(c_nSettings)) << "every settings event targets the current sequence";
    EXPECT_EQ(1, settings->activations);
    EXPECT_FALSE(f.Sequences().DoEvent(4711)) << "an id no event has";

    EXPECT_TRUE(f.Sequences().DoEvent(c_nBack));
    EXPECT_EQ(L"Main/Main::Home", f.Current()) << "the settings state's own event";
    EXPECT_EQ(2, home->activations);
}

TEST_F(SequenceManagerTest, GoingBackReactivatesTheStateBelow)
{
    ASSERT_TRUE(f.Sequences().DoTransition(L"Main", L"Main::THome", IStateParameterPtr()));
    ASSERT_TRUE(f.Sequences().DoTransition(L"Settings", L"Main::TSettings", IStateParameterPtr()));
    ASSERT_TRUE(f.Sequences().DoTransition(L"Detail", L"Main::TDetail", IStateParameterPtr()));
    EXPECT_FALSE(f.Sequences().DoTransition(L"Detail", L"Main::TDetail", IStateParameterPtr()))
        << "already current: nothing runs";
    EXPECT_EQ(1, detail->activations);

    // Naming a lower sequence moves it to the top; the others keep their
    // order one place lower.
    ASSERT_TRUE(f.Sequences().DoTransition(L"Main", L"Main::THome", IStateParameterPtr()));
    f.Sequences().PreviousSequence(4);
    EXPECT_EQ(L"Detail/Main::Detail", f.Current());
    Toolkit::smart_ptr<PreviousSequenceParameter> back =
        detail->lastParameter.DynamicCast<PreviousSequenceParameter>();
    ASSERT_TRUE(back);
    EXPECT_EQ(4, back->m_animation);
    f.Sequences().PreviousSequence(1);
    EXPECT_EQ(L"Settings/Main::Settings", f.Current());

    // A state that refuses its return puts the popped sequence back.
    settings->refuse = true;
    ASSERT_TRUE(f.Sequences().DoTransition(L"Detail", L"Main::TDetail", IStateParameterPtr()));
    const int detailDeactivations = detail->deactivations;
    f.Sequences().PreviousSequence(4);
    EXPECT_EQ(L"Detail/Main::Detail", f.Current());
    EXPECT_FALSE(settings->IsActivated()) << "the refused state is deactivated again";
    EXPECT_EQ(detailDeactivations + 1, detail->deactivations);

    settings->refuse = false;
    f.Sequences().PreviousSequence(4);
    f.Sequences().PreviousSequence(4);
    EXPECT_EQ(L"", f.Current()) << "the last one popped: nothing is re-activated";
    f.Sequences().PreviousSequence(4);
    EXPECT_EQ(L"", f.Current());
}

TEST_F(SequenceManagerTest, AnUnregisteredTransitionChangesNothing)
{
    ASSERT_TRUE(f.Sequences().DoTransition(L"Main", L"Main::THome", IStateParameterPtr()));
    const int deactivations = home->deactivations;
    kxtest::Log().Clear();

    EXPECT_FALSE(f.Sequences().DoTransition(L"Elsewhere", L"Nobody::TNothing", IStateParameterPtr()));
    EXPECT_TRUE(kxtest::Log().Contains(L"Transition [Nobody::TNothing] not found!"));
    EXPECT_EQ(L"Main/Main::Home", f.Current());
    EXPECT_EQ(deactivations, home->deactivations) << "the current state stays active";
    EXPECT_TRUE(home->IsActivated());

    // The same through an event whose transition no plug-in registered.
    f.Transitions().Remove(L"Main::TDetail");
    EXPECT_FALSE(f.Sequences().DoEvent(c_nOk));
    EXPECT_EQ(L"Main/Main::Home", f.Current());
    EXPECT_EQ(deactivations, home->deactivations);
    EXPECT_FALSE(f.Sequences().GetSequence(L"Detail")->GetState()) << "no sequence was pushed";
}

TEST_F(SequenceManagerTest, ATransitionWithoutStateIsRefused)
{
    auto* empty = new kxtest::FixedTransition(IStatePtr());
    const ITransitionPtr stateless(empty);
    f.Transitions().Add(L"Test::TEmpty", stateless);
    ASSERT_TRUE(f.Sequences().DoTransition(L"Main", L"Main::THome", IStateParameterPtr()));
    SequencePtr before = f.Sequences().GetCurrentSequence();
    ASSERT_TRUE(before);
    const int deactivations = home->deactivations;

    // Nothing moves: the sequence on top, its state and its activation.
    EXPECT_FALSE(f.Sequences().DoTransition(L"Void", L"Test::TEmpty", IStateParameterPtr()));
    EXPECT_EQ(1, empty->runs);
    EXPECT_EQ(before.get(), f.Sequences().GetCurrentSequence().get());
    EXPECT_EQ(L"Main/Main::Home", f.Current());
    EXPECT_EQ(deactivations, home->deactivations) << "the state on top was left";
    EXPECT_FALSE(f.Sequences().GetSequence(L"Void")->GetTransition()) << "nothing kept";
    EXPECT_TRUE(kxtest::Log().Contains(L"gave no state: refused"));

    // The same through an event: home's OK leads to a transition without
    // a state.
    f.Transitions().Remove(L"Main::TDetail");
    f.Transitions().Add(L"Main::TDetail", stateless);
    EXPECT_FALSE(f.Sequences().DoEvent(c_nOk));
    EXPECT_EQ(2, empty->runs);
    EXPECT_EQ(L"Main/Main::Home", f.Current());
    EXPECT_EQ(deactivations, home->deactivations);
    EXPECT_TRUE(home->IsActivated());
}

TEST_F(SequenceManagerTest, SettingsAndUpdateAreWildcardEvents)
{
    f.Sequences().DoSettings();
    EXPECT_EQ(L"Settings/Main::Settings", f.Current());
    kxtest::Log().Clear();
    f.Sequences().DoLiveUpdate();
    EXPECT_EQ(L"Settings/Main::Settings", f.Current()) << "no update entry without its plug-in";
    EXPECT_TRUE(kxtest::Log().Text().empty()) << kxtest::Log().Text();
    f.Sequences().DoHome();
    EXPECT_EQ(L"Settings/Main::Settings", f.Current()) << "no plug-in identifier, no home";
}

// Below the first screen of its state (a page under the settings root, a
// choice screen) the settings sequence is current, and its event is passed
// over: the entry runs its transition again there, the state shown left
// first, so that Settings leads to its first screen from any depth. A
// transition without a state changes nothing there either.
TEST_F(SequenceManagerTest, SettingsFromItsOwnSequenceStartsItsStateAgain)
{
    f.Sequences().DoSettings();
    ASSERT_EQ(L"Settings/Main::Settings", f.Current());
    SequencePtr sequence = f.Sequences().GetCurrentSequence();
    const int deactivations = settings->deactivations;

    f.Sequences().DoSettings();
    EXPECT_EQ(L"Settings/Main::Settings", f.Current());
    EXPECT_EQ(sequence.get(), f.Sequences().GetCurrentSequence().get()) << "no sequence pushed";
    EXPECT_EQ(2, settings->activations) << "Settings did nothing from its own sequence";
    EXPECT_EQ(deactivations + 1, settings->deactivations) << "the state shown is left first";
    EXPECT_TRUE(settings->IsActivated());

    auto* empty = new kxtest::FixedTransition(IStatePtr());
    f.Transitions().Remove(L"Main::TSettings");
    f.Transitions().Add(L"Main::TSettings", ITransitionPtr(empty));
    f.Sequences().DoSettings();
    EXPECT_EQ(1, empty->runs);
    EXPECT_EQ(L"Settings/Main::Settings", f.Current());
    EXPECT_EQ(2, settings->activations);
    EXPECT_EQ(deactivations + 1, settings->deactivations) << "a refused transition leaves the state shown";
}

TEST_F(SequenceManagerTest, ExitEmptiesTheStackWithoutDeactivating)
{
    ASSERT_TRUE(f.Sequences().DoTransition(L"Main", L"Main::THome", IStateParameterPtr()));
    ASSERT_TRUE(f.Sequences().DoTransition(L"Settings", L"Main::TSettings", IStateParameterPtr()));
    const int deactivations = settings->deactivations;
    f.Sequences().OnApplicationExit();
    EXPECT_FALSE(f.Sequences().GetCurrentSequence());
    EXPECT_EQ(deactivations, settings->deactivations);
    EXPECT_TRUE(settings->IsActivated());
    EXPECT_FALSE(settings->IsActive());
}

// Home: the wildcard event of the smallest plug-in identifier (up to 9),
// and of two with that identifier the one loaded last.
class HomeTest : public SequenceManagerTest
{
protected:
    HomeTest()
        : SequenceManagerTest({{"homes.xml", "<D><Events sequence=\"*\">"
                                             "<Event state=\"*\" id=\"ID_SETTINGS\" sequence=\"S0\" transition=\"T::S\"/>"
                                             "<Event state=\"*\" id=\"PIDSms\" sequence=\"S4\" transition=\"T::Four\"/>"
                                             "<Event state=\"*\" id=\"PIdIConnect\" sequence=\"S3\" transition=\"T::ThreeA\"/>"
                                             "<Event state=\"*\" id=\"PIdLiveUpdate\" sequence=\"S15\" transition=\"T::U\"/>"
                                             "</Events></D>"},
                               {"later.xml", "<D><Events sequence=\"*\">"
                                             "<Event state=\"*\" id=\"PIdIConnect\" sequence=\"S3b\" transition=\"T::ThreeB\"/>"
                                             "</Events></D>"}})
    {
        threeA = f.AddState(L"T::ThreeA", L"S3", L"T::A");
        threeB = f.AddState(L"T::ThreeB", L"S3b", L"T::B");
        four = f.AddState(L"T::Four", L"S4", L"T::Four");
        update = f.AddState(L"T::U", L"S15", L"T::U");
    }
    RecordingStatePtr threeA, threeB, four, update;
};

TEST_F(HomeTest, SmallestPluginIdentifierTheLastLoaded)
{
    f.LoadEvents(L"homes");
    f.Sequences().DoHome();
    EXPECT_EQ(L"S3/T::A", f.Current()) << "3 before 4; 8004 and 15 are no home";
    f.LoadEvents(L"later");
    f.Sequences().DoSettings();
    f.Sequences().DoHome();
    EXPECT_EQ(L"S3b/T::B", f.Current()) << "a plug-in loaded later takes the entry over";
    EXPECT_EQ(0, four->activations);
    const int deactivations = threeB->deactivations;
    f.Sequences().DoHome();
    EXPECT_EQ(L"S3b/T::B", f.Current());
    EXPECT_EQ(2, threeB->activations) << "home from its own sequence starts its state again";
    EXPECT_EQ(deactivations + 1, threeB->deactivations) << "the state shown is left first";
    f.Sequences().DoLiveUpdate();
    EXPECT_EQ(L"S15/T::U", f.Current());
}

// The agreement prompt, from the preferences of a temporary HOME.
class EulaTest : public SequenceManagerTest
{
protected:
    EulaTest()
        : SequenceManagerTest({{"eula.xml", "<D><Events sequence=\"*\">"
                                            "<Event state=\"*\" id=\"PIdUIEula\" sequence=\"Eula\" transition=\"Eula::TShow\"/>"
                                            "</Events></D>"}})
    {
        eula = f.AddState(L"Eula::TShow", L"Eula", L"Eula::Prompt");
    }

    // Writes the user's values (absent: removed) as the prompt's screen
    // and the installer would.
    void SetAgreement(const char* mustValid, const char* valided)
    {
        Preferences::AppPreferencesPtr p = Preferences::AppPreferences::Open(SequenceManager::c_strEulaConfig);
        ASSERT_TRUE(p);
        if (mustValid)
            p->Set(SequenceManager::c_strMustValid, TString<char>(mustValid));
        else
            p->Delete(SequenceManager::c_strMustValid);
        if (valided)
            p->Set(SequenceManager::c_strValided, TString<char>(valided));
        else
            p->Delete(SequenceManager::c_strValided);
    }

    RecordingStatePtr eula;
};

TEST_F(EulaTest, PromptsUnlessAcceptedForThisVersion)
{
    const struct
    {
        const char* mustValid;
        const char* valided;
        bool prompted;
    } cases[] = {
        {nullptr, nullptr, false},  {"", nullptr, false},         {"0", nullptr, true},
        {"1", "1.2.199.1", false},  {"1", "1.2.199.0", true},     {"yes", "1.2.199.1 ", true},
        {"1", "", true},
    };
    f.LoadEvents(L"eula");
    for (const auto& c : cases) {
        const std::string what = std::string(c.mustValid ? c.mustValid : "(none)") + " / " +
                                 (c.valided ? c.valided : "(none)");
        SetAgreement(c.mustValid, c.valided);
        f.Sequences().OnApplicationExit();
        EXPECT_EQ(c.prompted, f.Sequences().DoEula()) << what;
        EXPECT_EQ(c.prompted ? L"Eula/Eula::Prompt" : L"", f.Current()) << what;
    }
    // Fired even when the event switches nothing: the prompt is up.
    SetAgreement("1", nullptr);
    EXPECT_TRUE(f.Sequences().DoEula());
    EXPECT_EQ(L"Eula/Eula::Prompt", f.Current());
}

TEST_F(SequenceManagerTest, NoPromptWithoutItsEvent)
{
    Preferences::AppPreferencesPtr p = Preferences::AppPreferences::Open(SequenceManager::c_strEulaConfig);
    ASSERT_TRUE(p);
    p->Set(SequenceManager::c_strMustValid, TString<char>("1"));
    EXPECT_FALSE(f.Sequences().DoEula()) << "the sample pack has no agreement plug-in";
    EXPECT_EQ(L"", f.Current());
}

// A state whose activation looks at the navigation, as plug-in states do.
class LookingState : public kxtest::RecordingState
{
public:
    using RecordingState::RecordingState;
    bool Activate(bool visible, IStateParameterPtr parameter) override
    {
        seen += IsActive() ? 1 : 0;
        return RecordingState::Activate(visible, parameter);
    }
    std::atomic<int> seen{0};
};

TEST_F(SequenceManagerTest, RequestsFromTwoThreadsAreSerialised)
{
    auto* looking = new LookingState(L"Main", L"Main::Home");
    f.Transitions().Add(L"Main::THome", ITransitionPtr(new kxtest::FixedTransition(IStatePtr(looking))));
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    // A deadlock fails here instead of at the test's time-out.
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::seconds(60), [&] {
        std::thread other([&] {
            while (!stop) {
                f.Sequences().DoEvent(c_nSettings);
                f.Sequences().DoEvent(c_nBack);
                f.Sequences().PreviousSequence(4);
                ++rounds;
            }
        });
        for (int i = 0; i < 3000 || rounds < 100; ++i) {
            f.Sequences().DoEvent(c_nSequenceHome);
            f.Sequences().DoEvent(c_nOk);
            f.Sequences().GetCurrentSequence();
            if (i % 3 == 0)
                f.Sequences().PreviousSequence(4);
        }
        stop = true;
        other.join();
    }));
    EXPECT_GT(looking->activations, 0);
    // The stack holds each sequence once.
    std::vector<std::wstring> names;
    for (SequencePtr s = f.Sequences().GetCurrentSequence(); s; s = f.Sequences().GetCurrentSequence()) {
        EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), s->GetName())) << Toolkit::UTF8::ToUTF8(s->GetName());
        names.push_back(s->GetName());
        f.Sequences().PreviousSequence(4);
    }
}

// A device's code request: a new state for each run, naming the device of
// the request it was activated with.
class RequestState : public kxtest::RecordingState, public IDeviceRequestState
{
public:
    RequestState(const TString<wchar_t>& sequence, const TString<wchar_t>& name) : RecordingState(sequence, name) {}
    bool Activate(bool visible, IStateParameterPtr parameter) override
    {
        if (Toolkit::smart_ptr<DeviceNameParameter> request = parameter.DynamicCast<DeviceNameParameter>())
            m_device = request->m_device;
        return RecordingState::Activate(visible, parameter);
    }
    unsigned long long GetRequestDevice() const override { return m_device; }

private:
    unsigned long long m_device = 0;
};

class RequestTransition : public ITransition
{
public:
    RequestTransition(const wchar_t* sequence, const wchar_t* state) : m_sequence(sequence), m_state(state) {}
    IStatePtr DoTransition() override
    {
        ++runs;
        return IStatePtr(new RequestState(m_sequence, m_state));
    }
    int runs = 0;

private:
    const wchar_t* m_sequence;
    const wchar_t* m_state;
};

const char* const c_szRequests = R"(<?xml version="1.0" encoding="utf-8"?>
<Dashboard>
  <Events sequence="*">
    <Event state="*" id="ID_PINCODE_STATE" sequence="PinCode" transition="Test::TPin"/>
    <Event state="*" id="ID_PUKCODE_STATE" sequence="PukCode" transition="Test::TPuk"/>
    <Event state="*" id="ID_SIMINITERROR_STATE" sequence="PinCode" transition="Test::TSimError"/>
  </Events>
</Dashboard>
)";

class RequestNavigationTest : public SequenceManagerTest
{
protected:
    RequestNavigationTest() : SequenceManagerTest({{"requests.xml", c_szRequests}})
    {
        f.LoadEvents(L"requests");
        for (auto* t : {pin, puk, simError})
            transitions.push_back(ITransitionPtr(t));
        f.Transitions().Add(L"Test::TPin", transitions[0]);
        f.Transitions().Add(L"Test::TPuk", transitions[1]);
        f.Transitions().Add(L"Test::TSimError", transitions[2]);
    }
    bool Ask(int id, unsigned long long device)
    {
        IStateParameterPtr request(id == 8013 ? static_cast<IStateParameter*>(new DeviceInitializationErrorParameter(
                                                    device, L"KX-100", Devices::StepSimBlocked))
                                              : new SecurityCodeRequiredParameter(device, L"KX-100", Devices::SimPin,
                                                                                  3, true));
        return f.Sequences().DoEvent(L"*", L"*", id, request);
    }
    // The sequences over the home, counted by going back to it.
    size_t Depth()
    {
        size_t depth = 0;
        while (f.Current() != L"Main/Main::Home" && depth < 10) {
            f.Sequences().PreviousSequence(4);
            ++depth;
        }
        return depth;
    }

    RequestTransition* pin = new RequestTransition(L"PinCode", L"Test::Pin");
    RequestTransition* puk = new RequestTransition(L"PukCode", L"Test::Puk");
    RequestTransition* simError = new RequestTransition(L"PinCode", L"Test::SimError");
    std::vector<ITransitionPtr> transitions;
};

// A code given, the device asks next: for the same code, another one or
// with its SIM error, that request takes the place of the one shown, and
// the home below is never shown in between. Another device's request
// still goes on top.
TEST_F(RequestNavigationTest, ADevicesNextRequestTakesThePlaceOfItsOwn)
{
    const unsigned long long a = 7, b = 8;
    ASSERT_TRUE(f.Sequences().DoTransition(L"Main", L"Main::THome", IStateParameterPtr()));
    ASSERT_TRUE(Ask(8010, a));
    IStatePtr first = f.Sequences().GetCurrentSequence()->GetState();
    const int homeActivations = home->activations;

    const struct
    {
        const char* name;
        int id;
        const wchar_t* shown;
    } next[] = {
        {"the same code again", 8010, L"PinCode/Test::Pin"},
        {"another code", 8011, L"PukCode/Test::Puk"},
        {"its code again", 8011, L"PukCode/Test::Puk"},
        {"its SIM error", 8013, L"PinCode/Test::SimError"},
    };
    for (const auto& c : next) {
        EXPECT_TRUE(Ask(c.id, a)) << c.name;
        EXPECT_EQ(c.shown, f.Current()) << c.name;
        EXPECT_EQ(homeActivations, home->activations) << c.name << ": the home came in between";
    }
    EXPECT_NE(first.get(), f.Sequences().GetCurrentSequence()->GetState().get());
    EXPECT_EQ(5, pin->runs + puk->runs + simError->runs) << "one state per request";
    EXPECT_EQ(1u, Depth()) << "a request left below the one that took its place";

    ASSERT_TRUE(Ask(8010, a));
    ASSERT_TRUE(Ask(8011, b));
    EXPECT_EQ(L"PukCode/Test::Puk", f.Current());
    EXPECT_EQ(2u, Depth()) << "another device's request on top of the first one's";
}

} // namespace
