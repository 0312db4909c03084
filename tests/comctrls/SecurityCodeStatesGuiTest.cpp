// The plug-in's states: each transition makes a new state; the code states
// show a screen only for a request of their kind; the SIM error state
// shows its screen again when it becomes current again; the settings
// state shows the settings only when visible.
#include "CodeScreensFixture.h"

#include "UI/plugins/comctrls/security/PINCodeState.h"
#include "UI/plugins/comctrls/security/PUKCodeState.h"
#include "UI/plugins/comctrls/security/RequestPUKCodeState.h"
#include "UI/plugins/comctrls/security/SimInitErrorState.h"
#include "UI/plugins/comctrls/settings/MainSettingState.h"
#include "UI/toolkit/settings/MainSettingsController.h"

namespace {

using kxtest::CodeScreensTest;

const unsigned long long c_uStatesDevice = 353270040000001ULL;

class SecurityCodeStatesGuiTest : public CodeScreensTest
{
};

TEST_F(SecurityCodeStatesGuiTest, TransitionsMakeANewStateOnEveryRun)
{
    // Each row ties a registered transition name to the sequence and state names its result must
    // report. Two rows share the sequence PINCode, so the sequence name alone would not tell a PIN
    // request state from a SIM error state.
    const struct
    {
        const wchar_t* transition;
        const wchar_t* sequence;
        const wchar_t* state;
    } rows[] = {
        {L"UICommonCtrls::TActivateMainSettingState", L"Settings", L"UICommonCtrls::MainSettingState"},
        {L"UICommonCtrls::TActivatePINCodeState", L"PINCode", L"UICommonCtrls::PINCodeState"},
        {L"UICommonCtrls::TActivatePUKCodeState", L"PUKCode", L"UICommonCtrls::PUKCodeState"},
        {L"UICommonCtrls::TActivateRequestPUKCodeState", L"RequestPUKCode", L"UICommonCtrls::RequestPUKCodeState"},
        {L"UICommonCtrls::TActivateSimInitErrorState", L"PINCode", L"UICommonCtrls::SimInitErrorState"},
    };
    for (const auto& row : rows) {
        UIKit::ITransitionPtr transition = f->Transitions().Get(row.transition);
        ASSERT_TRUE(transition) << Toolkit::UTF8::ToUTF8(row.transition);
        // Both states stay referenced until the end of the pass. Were the first released before
        // the second run, the new object could land at the same address and the comparison of
        // pointers would mean nothing.
        UIKit::IStatePtr first = transition->DoTransition(), second = transition->DoTransition();
        ASSERT_TRUE(first && second);
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(row.sequence, first->GetSequenceName());
        EXPECT_EQ(row.state, first->GetStateName());
    }
}

TEST_F(SecurityCodeStatesGuiTest, CodeStatesShowNothingForAnotherParameter)
{
    // Counted before the first activation, so the comparison at the end covers all four states of
    // this test.
    const size_t slides = dashboard->m_vecSlides.size();
    // An initialisation error is the SIM error state's parameter, so the three code states must
    // pass it over, although it names a device just as a code request does.
    UIKit::IStateParameterPtr wrong(
        new UIKit::DeviceInitializationErrorParameter(c_uStatesDevice, L"KX-100 modem", Devices::StepPinCodeFailed));
    UICommonCtrls::PINCodeState pin;
    UICommonCtrls::PUKCodeState puk;
    UICommonCtrls::RequestPUKCodeState request;
    for (UIKit::IState* state : std::initializer_list<UIKit::IState*>{&pin, &puk, &request}) {
        // Each state gets an empty parameter first and then one of the wrong type. Activate
        // returns true both times, so its result does not tell whether a screen was shown; the
        // delegates and the slide count have to.
        EXPECT_TRUE(state->Activate(true, UIKit::IStateParameterPtr()));
        EXPECT_TRUE(state->Activate(true, wrong));
        EXPECT_FALSE(state->IsActivated()) << "the base's flags stay";
    }
    // A delegate here would mean that a state had started to build a screen from a parameter it
    // cannot use.
    EXPECT_FALSE(pin.GetDelegate() || puk.GetDelegate() || request.GetDelegate());
    UICommonCtrls::SimInitErrorState error;
    // The mismatch the other way round: a proper PIN request with three tries left, which the
    // error state must ignore.
    EXPECT_TRUE(error.Activate(true, UIKit::IStateParameterPtr(Code(c_uStatesDevice, Devices::SimPin, 3))));
    EXPECT_FALSE(error.GetDelegate());
    // Pending GUI work gets its turn before the slides are counted, so a screen that arrives late
    // is noticed too.
    kxtest::Settle();
    EXPECT_EQ(slides, dashboard->m_vecSlides.size());
    EXPECT_FALSE(dashboard->IsModal());
}

TEST_F(SecurityCodeStatesGuiTest, SimErrorStateShowsItsScreenAgainWhenCurrentAgain)
{
    // The step matters for the end of the test: StepSimBlocked has a message of its own, by which
    // the returning screen can be recognised.
    Fire(8013, new UIKit::DeviceInitializationErrorParameter(c_uStatesDevice, L"KX-100 modem", Devices::StepSimBlocked));
    ASSERT_EQ(L"UICommonCtrls::SimInitError", dashboard->Current());
    // Another sequence over it, then back.
    Fire(8014, Code(c_uStatesDevice, Devices::SimPuk, 0xFFFFFFFF, true));
    ASSERT_EQ(L"UICommonCtrls::PUKCodeScreen", dashboard->Current());
    // Event 8014 runs in the sequence RequestPUKCode, so the PINCode sequence stays beneath it
    // with its error state. Cancel ends the request, and the older sequence becomes current again.
    ASSERT_TRUE(Press(c_nCancel));
    kxtest::Settle();
    EXPECT_EQ(L"PINCode/UICommonCtrls::SimInitErrorState", f->Current());
    ASSERT_EQ(L"UICommonCtrls::SimInitError", dashboard->Current());
    // No second error was fired, so this text can only come from what the state kept of its first
    // activation.
    EXPECT_EQ(Str("LB_SIMINITBLOCKEDERROR_MESSAGE"), Label(L"StaticTextCtrl")) << "the first error's delegate";
}

TEST_F(SecurityCodeStatesGuiTest, SettingsStateShowsTheSettingsWhenVisible)
{
    // Made directly and not by a transition, so the sequence manager takes no part: the call with
    // false is the one thing here that could add a slide.
    UICommonCtrls::MainSettingState hidden;
    const size_t slides = dashboard->m_vecSlides.size();
    EXPECT_TRUE(hidden.Activate(false, UIKit::IStateParameterPtr()));
    kxtest::Settle();
    EXPECT_EQ(slides, dashboard->m_vecSlides.size());

    // The settings button's event; this dashboard has no toolbar.
    f->Sequences().DoEvent(8004);
    kxtest::Settle();
    EXPECT_EQ(L"Settings/UICommonCtrls::MainSettingState", f->Current());
    EXPECT_EQ(UIKit::MainSettingsController::c_szScreenName, dashboard->Current());
}

} // namespace
