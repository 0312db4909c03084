// The PIN screen on a device's request and on the settings' own: what it
// shows for each code and count, the digits-only field and its OK, the
// PIN handed to the device controller and never logged, the lock notice
// of a personalisation code and its hot key, a delegate that ends while
// the screen shows, and a description that lacks the screen's named
// controls.
#include "CodeScreensFixture.h"

#include "UI/plugins/comctrls/security/PINCodeScreen.h"
#include "UI/plugins/comctrls/security/SettingsPinCodeDelegate.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "support/LogCapture.h"

#include <fstream>
#include <sstream>

namespace {

using kxtest::CodeScreensTest;

const unsigned long long c_uDevice = 353270040000001ULL;
const wchar_t* const c_szPinCodeScreen = L"UICommonCtrls::PINCodeScreen";

class PINCodeScreenGuiTest : public CodeScreensTest
{
};

TEST_F(PINCodeScreenGuiTest, DeviceRequestTakesDigitsOnlyAndHandsThePinToTheController)
{
    Fire(8010, Code(c_uDevice, Devices::SimPin, 3));
    ASSERT_EQ(c_szPinCodeScreen, dashboard->Current());
    EXPECT_EQ(L"PINCode/UICommonCtrls::PINCodeState", f->Current());
    EXPECT_TRUE(dashboard->IsModal()) << "the request holds the dashboard's modal state";
    EXPECT_EQ(Str("LB_CODE_TITLE") + L" " + Str("LB_SIMPIN"), Label(L"TitleLabel"));
    EXPECT_EQ(Str("LB_ENTER_CODE") + L" " + Str("LB_SIMPIN"), Label(L"PINLabel"));
    EXPECT_EQ(L"KX-100 modem", Label(L"DeviceLabel"));
    EXPECT_EQ(Str("LB_PINCODE_RETRIESCOUNTS") + L" 3", Label(L"InformationLabel"));
    EXPECT_FALSE(Button(c_nCancel)->IsShown()) << "a device's request cannot be cancelled";
    EXPECT_FALSE(Usable(c_nOk));

    Type(L"PIN", L"123");
    EXPECT_FALSE(Usable(c_nOk)) << "three digits";
    Type(L"PIN", L"12a34");
    EXPECT_EQ(L"1234", Field(L"PIN")) << "the letter is gone";
    EXPECT_TRUE(Usable(c_nOk));
    Type(L"PIN", L"123");
    EXPECT_FALSE(Usable(c_nOk)) << "back to three digits";

    Type(L"PIN", L"1234");
    ASSERT_TRUE(Press(c_nOk));
    kxtest::Settle();
    EXPECT_EQ("1234", controller->GetPINCode(c_uDevice));
    // The modem has yet to say whether it takes the PIN: the screen waits,
    // its entry disabled, and nothing else shows meanwhile.
    EXPECT_EQ(c_szPinCodeScreen, dashboard->Current());
    EXPECT_EQ(L"PINCode/UICommonCtrls::PINCodeState", f->Current());
    EXPECT_FALSE(Screen()->IsEnabled());
    EXPECT_FALSE(Usable(c_nOk));
    EXPECT_TRUE(dashboard->IsModal());
    // What the device controller does once the modem took it.
    f->Sequences().PreviousSequence(4);
    kxtest::Settle();
    EXPECT_EQ(L"Main/Test::Home", f->Current()) << "the code sequence is left";
    EXPECT_EQ(kxtest::HomeState::c_szHomeScreen, dashboard->Current());
    EXPECT_FALSE(dashboard->IsModal());
    EXPECT_EQ(std::wstring::npos, kxtest::Log().Text().find(L"1234")) << "the PIN was logged";
}

TEST_F(PINCodeScreenGuiTest, AttemptsAndCodeNamesPickTheirTexts)
{
    const struct
    {
        const char* name;
        unsigned int code;
        unsigned int attempts;
        bool refused;
        std::wstring title;
        std::wstring information;
    } cases[] = {
        {"three left", Devices::SimPin, 3, false, Str("LB_CODE_TITLE") + L" " + Str("LB_SIMPIN"),
         Str("LB_PINCODE_RETRIESCOUNTS") + L" 3"},
        {"last attempt", Devices::SimPin, 1, false, Str("LB_CODE_TITLE") + L" " + Str("LB_SIMPIN"),
         Str("LB_PINCODE_LASTRETRY")},
        {"none left", Devices::SimPin, 0, false, Str("LB_CODE_TITLE") + L" " + Str("LB_SIMPIN"),
         Str("LB_DEVICEUNLOCK_WARN_ATTEMPTS")},
        {"no count", Devices::SimPin2, 0xFFFFFFFF, false, Str("LB_CODE_TITLE") + L" " + Str("LB_SIMPIN2"),
         Str("LB_DEVICEUNLOCK_WARN_ATTEMPTS")},
        {"unknown code", 0x20000009, 2, false, Str("LB_INVALID_CODE") + Str("LB_SIMPIN"),
         Str("LB_PINCODE_RETRIESCOUNTS") + L" 2"},
        {"refused, two left", Devices::SimPin, 2, true, Str("LB_CODE_TITLE") + L" " + Str("LB_SIMPIN"),
         Str("LB_CODE_REFUSED") + L" " + Str("LB_PINCODE_RETRIESCOUNTS") + L" 2"},
        {"refused, last attempt", Devices::SimPin, 1, true, Str("LB_CODE_TITLE") + L" " + Str("LB_SIMPIN"),
         Str("LB_CODE_REFUSED") + L" " + Str("LB_PINCODE_LASTRETRY")},
        {"refused, no count", Devices::SimPin2, 0xFFFFFFFF, true, Str("LB_CODE_TITLE") + L" " + Str("LB_SIMPIN2"),
         Str("LB_CODE_REFUSED") + L" " + Str("LB_DEVICEUNLOCK_WARN_ATTEMPTS")},
        {"refused, none left", Devices::SimPin, 0, true, Str("LB_CODE_TITLE") + L" " + Str("LB_SIMPIN"),
         Str("LB_CODE_REFUSED") + L" " + Str("LB_DEVICEUNLOCK_WARN_ATTEMPTS")},
    };
    const size_t homes = dashboard->Asked(kxtest::HomeState::c_szHomeScreen);
    for (const auto& c : cases) {
        Fire(8010, Code(c_uDevice, static_cast<Devices::SecurityCode>(c.code), c.attempts, c.refused));
        ASSERT_EQ(c_szPinCodeScreen, dashboard->Current()) << c.name;
        EXPECT_EQ(c.title, Label(L"TitleLabel")) << c.name;
        EXPECT_EQ(c.information, Said(L"InformationLabel")) << c.name;
        EXPECT_TRUE(Whole(L"InformationLabel")) << c.name << ": a line cut off";
        EXPECT_TRUE(Child<UIKit::EditTextCtrl>(L"PIN")->IsShown()) << c.name;
        EXPECT_EQ(L"", Field(L"PIN")) << c.name << ": every request starts empty";
        Type(L"PIN", L"4321");
        ASSERT_TRUE(Press(c_nOk)) << c.name;
        kxtest::Settle();
        // Waiting for the modem: the device's next request comes in its
        // place.
        ASSERT_EQ(c_szPinCodeScreen, dashboard->Current()) << c.name;
        EXPECT_FALSE(Screen()->IsEnabled()) << c.name;
    }
    EXPECT_EQ(homes, dashboard->Asked(kxtest::HomeState::c_szHomeScreen)) << "home between two requests";
}

// A pack made before the refusal's text says the attempts alone, as the
// screen did before, not a missing text.
TEST_F(PINCodeScreenGuiTest, ARefusalInAPackMadeBeforeItsTextSaysTheAttemptsAlone)
{
    f->DropNewerTexts();
    Fire(8010, Code(c_uDevice, Devices::SimPin, 2, true));
    ASSERT_EQ(c_szPinCodeScreen, dashboard->Current());
    EXPECT_EQ(Str("LB_PINCODE_RETRIESCOUNTS") + L" 2", Said(L"InformationLabel"));
    Type(L"PIN", L"4321");
    ASSERT_TRUE(Press(c_nOk));
    kxtest::Settle();
    EXPECT_EQ(c_szPinCodeScreen, dashboard->Current()) << "waits for the modem";
}

// A modem locked to a network: its identifier and a notice; the hot key
// brings the field for the code's own name.
TEST_F(PINCodeScreenGuiTest, PersonalisationCodeShowsTheNoticeUntilTheHotKey)
{
    Fire(8010, Code(c_uDevice, Devices::PhSimPin, 3));
    ASSERT_EQ(c_szPinCodeScreen, dashboard->Current());
    EXPECT_EQ(Str("LB_CODE_TITLE") + L" " + Str("LB_PH_NETPIN"), Label(L"TitleLabel"));
    EXPECT_EQ(Str("LB_IMEI") + L" 353270040000001", Label(L"PINLabel"));
    EXPECT_EQ(Str("LB_SIM_NOT_SUPPORTED"), Label(L"InformationLabel"));
    EXPECT_FALSE(Child<UIKit::EditTextCtrl>(L"PIN")->IsShown());
    EXPECT_TRUE(Usable(c_nOk));

    // Ctrl+U as the panels below the screen report it.
    wxCommandEvent key(UIKit::PanelCtrl::EVT_KEYUP, -1);
    key.SetInt('U');
    key.SetExtraLong(WXK_CONTROL);
    Screen()->GetEventHandler()->ProcessEvent(key);
    EXPECT_TRUE(Child<UIKit::EditTextCtrl>(L"PIN")->IsShown());
    EXPECT_EQ(Str("LB_ENTER_CODE") + L" " + Str("LB_PH_SIMPIN"), Label(L"PINLabel"));
    EXPECT_EQ(Str("LB_PINCODE_RETRIESCOUNTS") + L" 3", Label(L"InformationLabel"));
    EXPECT_FALSE(Usable(c_nOk)) << "the field is empty";

    Type(L"PIN", L"00001111");
    ASSERT_TRUE(Press(c_nOk));
    kxtest::Settle();
    EXPECT_EQ("00001111", controller->GetPINCode(c_uDevice));

    Fire(8010, Code(c_uDevice, Devices::PhNetPin, 2, true));
    EXPECT_EQ(Str("LB_DEVICEUNLOCK_FAILED"), Label(L"InformationLabel")) << "the last code was refused";
}

// The settings' own prompt may be cancelled: nothing goes to the device
// controller and the screen before comes back.
TEST_F(PINCodeScreenGuiTest, SettingsPromptOffersCancelAndProvidesNothingOnIt)
{
    UICommonCtrls::SettingsPinCodeDelegate delegate(c_uDevice, L"KX-100 modem", Devices::SimPin, 2);
    EXPECT_TRUE(delegate.IsCancelled());
    delegate.doMakeScreenAndDisplay(nullptr);
    kxtest::Settle();
    ASSERT_EQ(c_szPinCodeScreen, dashboard->Current());
    EXPECT_TRUE(Usable(c_nCancel));
    Type(L"PIN", L"2468");
    ASSERT_TRUE(Press(c_nCancel));
    kxtest::Settle();
    EXPECT_TRUE(delegate.IsCancelled());
    EXPECT_EQ("", controller->GetPINCode(c_uDevice));
    EXPECT_EQ(kxtest::HomeState::c_szHomeScreen, dashboard->Current());
    EXPECT_FALSE(dashboard->IsModal());

    delegate.doMakeScreenAndDisplay(nullptr);
    kxtest::Settle();
    EXPECT_EQ(L"", Field(L"PIN"));
    Type(L"PIN", L"2468");
    ASSERT_TRUE(Press(c_nOk));
    kxtest::Settle();
    EXPECT_FALSE(delegate.IsCancelled());
    EXPECT_EQ("2468", controller->GetPINCode(c_uDevice));
}

// The device withdraws its request while the screen shows and nothing
// else is shown in its place: the state and its delegate are gone, so OK
// must neither reach that delegate nor answer the device.
TEST_F(PINCodeScreenGuiTest, WithdrawnRequestLeavesTheScreenWithItsOwnDelegate)
{
    home->slides = false;
    Fire(8010, Code(c_uDevice, Devices::SimPin, 3));
    ASSERT_EQ(c_szPinCodeScreen, dashboard->Current());
    Type(L"PIN", L"1357");
    UIKit::ScreenCtrl* screen = Screen();

    // What the device controller does on the withdrawal.
    f->Sequences().PreviousSequence(4);
    ASSERT_EQ(L"Main/Test::Home", f->Current());
    // Pressed before the screen has heard of the end.
    ASSERT_TRUE(Press(c_nOk));
    EXPECT_EQ("", controller->GetPINCode(c_uDevice)) << "an answer from an ended request";
    EXPECT_EQ(static_cast<UIKit::IDelegate*>(screen), screen->GetDelegate());
    kxtest::Settle();
    Press(c_nOk);
    kxtest::Settle();
    EXPECT_EQ("", controller->GetPINCode(c_uDevice));
}

// The settings operation's prompt ends with its operation (the program
// closes while it waits): the screen never calls that delegate again.
TEST_F(PINCodeScreenGuiTest, SettingsPromptEndedByItsOperationIsNeverCalled)
{
    home->slides = false;
    UIKit::ScreenCtrl* screen = nullptr;
    {
        UICommonCtrls::SettingsPinCodeDelegate delegate(c_uDevice, L"KX-100 modem", Devices::SimPin, 2);
        delegate.doMakeScreenAndDisplay(nullptr);
        kxtest::Settle();
        ASSERT_EQ(c_szPinCodeScreen, dashboard->Current());
        screen = Screen();
        Type(L"PIN", L"2468");
    }
    ASSERT_TRUE(Press(c_nOk));
    EXPECT_EQ("", controller->GetPINCode(c_uDevice));
    EXPECT_EQ(static_cast<UIKit::IDelegate*>(screen), screen->GetDelegate());
    kxtest::Settle();
    EXPECT_EQ(kxtest::HomeState::c_szHomeScreen, dashboard->Current()) << "back to the screen before";
}

// A new request while the screen of an ended one still shows (nothing was
// shown in its place): the dashboard leaves a shown screen as it is, so
// the screen takes the new request itself.
TEST_F(PINCodeScreenGuiTest, NewRequestReachesAScreenLeftByAnEndedOne)
{
    const unsigned long long other = c_uDevice + 1;
    home->slides = false;
    Fire(8010, Code(c_uDevice, Devices::SimPin, 3));
    ASSERT_EQ(c_szPinCodeScreen, dashboard->Current());
    f->Sequences().PreviousSequence(4);
    f->Sequences().DoEvent(L"*", L"*", 8010, UIKit::IStateParameterPtr(Code(other, Devices::SimPin, 2)));
    kxtest::Settle();
    ASSERT_EQ(c_szPinCodeScreen, dashboard->Current());
    EXPECT_EQ(Str("LB_PINCODE_RETRIESCOUNTS") + L" 2", Label(L"InformationLabel"));
    Type(L"PIN", L"9876");
    ASSERT_TRUE(Press(c_nOk));
    kxtest::Settle();
    EXPECT_EQ("9876", controller->GetPINCode(other));
    EXPECT_EQ("", controller->GetPINCode(c_uDevice));
}

// The end of the delegate takes the screen back to the one before, even
// when nothing else is shown in its place.
TEST_F(PINCodeScreenGuiTest, EndedDelegateTakesTheScreenBackToItsCaller)
{
    home->slides = false;
    Fire(8010, Code(c_uDevice, Devices::SimPin, 3));
    ASSERT_EQ(c_szPinCodeScreen, dashboard->Current());
    f->Sequences().PreviousSequence(4);
    EXPECT_TRUE(kxtest::PumpUntil([&] { return dashboard->Current() == kxtest::HomeState::c_szHomeScreen; },
                                  std::chrono::milliseconds(5000)));
}

std::string SamplePackFile(const char* name)
{
    std::ifstream in(std::string(KX_SAMPLE_FOLDER_PACK) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample description with the named controls of the code screens
// renamed away.
std::map<std::string, std::string> WithoutNamedControls()
{
    std::string text = SamplePackFile("comctrls.xml");
    for (const char* name : {"TitleLabel", "DeviceLabel", "PIN", "InformationLabel", "PINLabel", "StaticTextCtrl",
                             "DeviceName"}) {
        const std::string from = std::string("name=\"") + name + "\"";
        const std::string to = std::string("name=\"Gone") + name + "\"";
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return {{"comctrls.xml", text}};
}

class PINCodeScreenWithoutNamesGuiTest : public CodeScreensTest
{
protected:
    PINCodeScreenWithoutNamesGuiTest() : CodeScreensTest(WithoutNamedControls()) {}
};

TEST_F(PINCodeScreenWithoutNamesGuiTest, MissingNamedControlsAreToleratedAtRunTime)
{
    // The lock notice enables OK without a field.
    Fire(8010, Code(c_uDevice, Devices::PhSimPin, 3));
    ASSERT_EQ(c_szPinCodeScreen, dashboard->Current());
    ASSERT_TRUE(Press(c_nOk));
    kxtest::Settle();
    EXPECT_EQ(L"PINCode/UICommonCtrls::PINCodeState", f->Current()) << "waits for the modem";

    Fire(8010, Code(c_uDevice, Devices::PhSimPin, 3, true));
    ASSERT_EQ(c_szPinCodeScreen, dashboard->Current());
    wxCommandEvent key(UIKit::PanelCtrl::EVT_KEYUP, -1);
    key.SetInt('U');
    key.SetExtraLong(WXK_CONTROL);
    Screen()->GetEventHandler()->ProcessEvent(key);
    EXPECT_FALSE(Usable(c_nOk)) << "no field, no code";
    f->Sequences().PreviousSequence(4);
    kxtest::Settle();

    Fire(8011, Code(c_uDevice, Devices::SimPuk, 3));
    ASSERT_EQ(L"UICommonCtrls::PUKCodeScreen", dashboard->Current());
    Type(L"PUK", L"12345678");
    f->Sequences().PreviousSequence(4);
    kxtest::Settle();

    // Without its two named labels the SIM error screen is not built.
    Fire(8013, new UIKit::DeviceInitializationErrorParameter(c_uDevice, L"KX-100 modem", Devices::StepSimBlocked));
    EXPECT_NE(L"UICommonCtrls::SimInitError", dashboard->Current());
}

} // namespace
