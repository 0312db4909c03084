// The security-code screens and the PIN rows against scripted modems found
// by the real device core and its AT plug-in, with the device controller
// started: a device's PIN request answered through the screen and one
// withdrawn while it shows; a code typed for a request that the SIM step
// gave up never sent to the modem's next request; the code screen kept, busy, until the modem
// has judged the code given; a refused code told on the PIN, PIN change and
// PUK screens with the attempts the modem counts down; the PIN request
// switched off after a wrong PIN and kept on Cancel; the PIN changed on the
// modem selected when the screen opens; and a last wrong PIN that sends
// the user to PUK entry, where the screen unblocks the SIM itself; a SIM
// step given up by the controller's stop opens no screen; a PIN change or
// switch the modem answers only after its time-out, told as what the
// modem says once it answers, never as a refusal; the same for a PIN or
// PUK asked at start and for the user's own PUK, the screen saying that it
// waits for the modem, its buttons off. No code reaches the log.
#include "CodeScreensFixture.h"

#include "UI/plugins/comctrls/security/PINCodeChangeSettingItem.h"
#include "UI/plugins/comctrls/security/PINCodeRequestSettingItem.h"
#include "UI/plugins/comctrls/security/PINCodeSettingItem.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "device/PinCodeAdapter.h"
#include "support/DeviceFixture.h"
#include "support/LogCapture.h"
#include "support/Wait.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using kxtest::CodeScreensTest;
using UICommonCtrls::PINCodeRequestSettingItem;

const unsigned long long c_uPinA = 353270040000001ULL;
const unsigned long long c_uPinB = 353270040000002ULL;
const wchar_t* const c_szPinScreen = L"UICommonCtrls::PINCodeScreen";
const wchar_t* const c_szPukScreen = L"UICommonCtrls::PUKCodeScreen";
const wchar_t* const c_szChangeScreen = L"UICommonCtrls::PINCodeChangeScreen";
// A modem that answers a change this late has let the KX-PIN-QUICK
// model's 1.5 s reply time-out pass; the way back in step still finds it.
const unsigned int c_uLateCodeAnswerMs = 2500;

class PINCodeModemGuiTest : public CodeScreensTest
{
protected:
    void SetUp() override
    {
        CodeScreensTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        world.reset(new devtest::DeviceWorld);
        controller->Start();
        check = Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<UIKit::CheckedListItemCtrl>(
            L"UIKit::CheckedListItemCtrl_", Screen(), -1);
        ASSERT_TRUE(check);
    }
    void TearDown() override
    {
        if (world) {
            EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(8000), [&] { controller->Stop(); }));
            for (std::thread& t : threads)
                t.join();
            row = RowPtr();
            group = UIKit::SettingItemPtr();
            world.reset();
        }
        CodeScreensTest::TearDown();
    }

    void Plug(unsigned short port, kxtest::ScriptedModem& modem, unsigned long long serial, const wchar_t* model,
              const wchar_t* root)
    {
        world->Plug(port, modem, serial, model, root);
        threads.emplace_back([this, port] { world->Manager().OnPortFound(port); });
    }
    bool Selected(unsigned long long id)
    {
        return Pump([&] {
            UIKit::DCControler::DevicePtr device = controller->GetSelectedDevice();
            return device && device->GetUid() == id;
        });
    }
    static bool Pump(const std::function<bool()>& condition)
    {
        return kxtest::PumpUntil(condition, std::chrono::milliseconds(20000));
    }
    // The PIN group with the request row below it, the request state read.
    void RequestRow()
    {
        group = UIKit::SettingItemPtr(new UICommonCtrls::PINCodeSettingItem);
        row = RowPtr(new PINCodeRequestSettingItem);
        row->SetParentItem(group);
        row->Initialize();
        ASSERT_TRUE(Pump([&] { return row->IsStateRead(); }));
    }
    // The modem plugged in as modem A, found and selected.
    void PlugModemA(kxtest::ScriptedModem& modem, const wchar_t* model = L"KX-100")
    {
        Plug(3, modem, c_uPinA, model, L"2-1");
        ASSERT_TRUE(Selected(c_uPinA));
    }
    // Its request row, the state read.
    void RowOfModem(kxtest::ScriptedModem& modem, const wchar_t* model = L"KX-100")
    {
        ASSERT_NO_FATAL_FAILURE(PlugModemA(modem, model));
        RequestRow();
    }
    bool GroupCopy() { return dynamic_cast<UICommonCtrls::PINCodeSettingItem&>(*group).IsRequestEnabled(); }
    ::testing::AssertionResult Shows(const wchar_t* screen, const std::wstring& information)
    {
        if (Pump([&] { return dashboard->Current() == screen && Said(L"InformationLabel") == information; })) {
            if (Whole(L"InformationLabel"))
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "a line of \"" << Toolkit::UTF8::ToUTF8(information)
                                                 << "\" is cut off";
        }
        return ::testing::AssertionFailure() << "shown: " << Toolkit::UTF8::ToUTF8(dashboard->Current()) << " with \""
                                             << Toolkit::UTF8::ToUTF8(Said(L"InformationLabel")) << "\"";
    }
    // The count text, one blank before the number on every code screen.
    static std::wstring Left(unsigned int attempts)
    {
        return Str("LB_PINCODE_RETRIESCOUNTS") + L" " + std::to_wstring(attempts);
    }
    static std::wstring Refused(const std::wstring& attempts) { return Str("LB_CODE_REFUSED") + L" " + attempts; }
    // OK on the code typed: the screen stays, disabled, until the modem
    // has answered and `next` shows what `told` reads on it; no screen is
    // shown in between (every screen shown is recorded).
    ::testing::AssertionResult StaysUntilTheVerdict(const wchar_t* next, const std::function<bool()>& told)
    {
        const TString<wchar_t> waiting = dashboard->Current();
        const size_t shown = dashboard->m_vecSlides.size();
        if (!Press(c_nOk))
            return ::testing::AssertionFailure() << "OK is not usable";
        if (Screen()->IsEnabled() || dashboard->Current() != waiting)
            return ::testing::AssertionFailure() << "the code screen does not wait for the modem";
        if (!Pump([&] { return dashboard->Current() == next && told(); }))
            return ::testing::AssertionFailure() << "shown: " << Toolkit::UTF8::ToUTF8(dashboard->Current()) << " with \""
                                                 << Toolkit::UTF8::ToUTF8(Said(L"InformationLabel")) << "\"";
        for (size_t i = shown; i < dashboard->m_vecSlides.size(); ++i)
            if (dashboard->m_vecSlides[i] != next)
                return ::testing::AssertionFailure()
                       << "shown in between: " << Toolkit::UTF8::ToUTF8(dashboard->m_vecSlides[i]);
        return ::testing::AssertionSuccess();
    }
    std::function<bool()> Informs(const std::wstring& information)
    {
        return [this, information] { return Said(L"InformationLabel") == information; };
    }
    static std::string PinState(kxtest::ScriptedModem& modem)
    {
        std::string state;
        modem.WithState([&](kxtest::ModemState& st) { state = st.pinState; });
        return state;
    }
    // The SIM took the code and the home shows, within the bound.
    bool UnlockedAtHome(kxtest::ScriptedModem& modem)
    {
        return Pump([&] {
            return PinState(modem) == "READY" && dashboard->Current() == kxtest::HomeState::c_szHomeScreen;
        });
    }
    void OpenChangeScreen()
    {
        UICommonCtrls::PINCodeChangeSettingItem item;
        EXPECT_TRUE(item.ManageItemSelection(*check));
        kxtest::Settle();
        ASSERT_EQ(c_szChangeScreen, dashboard->Current());
    }
    // The change screen's three fields: the old PIN, the new one twice.
    void TypeChange(const wchar_t* old, const wchar_t* pin)
    {
        Type(L"PIN", old);
        Type(L"PIN1", pin);
        Type(L"PIN2", pin);
    }
    static void NoCodesLogged(std::initializer_list<const wchar_t*> codes)
    {
        const std::wstring log = kxtest::Log().Text();
        for (const wchar_t* code : codes)
            EXPECT_EQ(std::wstring::npos, log.find(code)) << "a code in the log";
    }

    // The request row of a modem whose SIM asks for PIN 8642 at start is
    // switched off with `pin`; the modem reads the switch, stays silent
    // past its time-out, then plays `late`. `readBackRefused`: the modem
    // refuses the next read of the request state.
    void SwitchOffAnsweredLate(kxtest::ScriptedModem& modem, const wchar_t* pin, const kxtest::ModemReply& late,
                               bool readBackRefused = false)
    {
        modem.WithState([](kxtest::ModemState& st) {
            st.pinRequest = true;
            st.pin = "8642";
        });
        modem.On("AT+CLCK=\"SC\",0,\"" + Toolkit::UTF8::ToUTF8(pin) + "\"",
                 kxtest::ModemReply().Delay(c_uLateCodeAnswerMs).Then(late), 1);
        ASSERT_NO_FATAL_FAILURE(RowOfModem(modem, L"KX-PIN-QUICK"));
        ASSERT_TRUE(row->IsEnabled());
        if (readBackRefused)
            modem.On("AT+CLCK=\"SC\",2", kxtest::ModemReply().Error(), 1);
        EXPECT_TRUE(row->ManageItemSelection(*check));
        ASSERT_TRUE(Shows(c_szPinScreen, Left(3)));
        Type(L"PIN", pin);
        ASSERT_TRUE(Press(c_nOk));
    }
    // True when the switch asked for the PIN again: then Cancel ends it,
    // so that no operation is left waiting for its prompt.
    bool AskedAgainAndCancelled()
    {
        if (dashboard->Asked(c_szPinScreen) < 2)
            return false;
        if (Pump([&] { return dashboard->Current() == c_szPinScreen && Usable(c_nCancel); }))
            Press(c_nCancel);
        Pump([&] { return !row->IsBusy(); });
        return true;
    }
    static kxtest::ModemReply SwitchedOff()
    {
        return kxtest::ModemReply().Do([](kxtest::ModemState& st) { st.pinRequest = false; }).Ok();
    }
    // The code entry `command` answered only after its time-out on the
    // KX-PIN-QUICK model: the SIM takes it (unlocked, the attempts back)
    // or refuses it (one attempt spent; the last PIN leads to the PUK).
    static void AnswerLate(kxtest::ScriptedModem& modem, const std::string& command, bool taken, bool puk)
    {
        kxtest::ModemReply reply;
        reply.Delay(c_uLateCodeAnswerMs);
        if (taken)
            reply.Do([puk](kxtest::ModemState& st) {
                     st.pinState = "READY";
                     st.pinAttempts = 3;
                     st.pukAttempts = 10;
                     if (puk)
                         st.pin = "2468";
                 }).Ok();
        else
            reply.Do([puk](kxtest::ModemState& st) {
                     if (puk)
                         --st.pukAttempts;
                     else if (--st.pinAttempts == 0)
                         st.pinState = "SIM PUK";
                 }).CmeError(16);
        modem.On(command, reply, 1);
    }
    // OK on the code typed, the modem not answering yet: the screen says
    // that it waits for the modem, its fields and buttons off.
    ::testing::AssertionResult WaitsForTheModem()
    {
        if (!Press(c_nOk))
            return ::testing::AssertionFailure() << "OK is not usable";
        kxtest::Settle();
        if (Said(L"InformationLabel") != Str("LB_PIN_WAIT_MODEM") || !Whole(L"InformationLabel"))
            return ::testing::AssertionFailure() << "said: " << Toolkit::UTF8::ToUTF8(Said(L"InformationLabel"));
        if (Screen()->IsEnabled() || Usable(c_nOk) || Usable(c_nCancel))
            return ::testing::AssertionFailure() << "a button that cannot act is not off";
        return ::testing::AssertionSuccess();
    }
    static std::wstring Unanswered(const std::wstring& attempts)
    {
        return Str("LB_CODE_UNANSWERED") + L" " + attempts;
    }

    typedef Toolkit::smart_ptr<PINCodeRequestSettingItem, Toolkit::smart_ptr_policy> RowPtr;
    std::unique_ptr<devtest::DeviceWorld> world;
    std::vector<std::thread> threads;
    UIKit::CheckedListItemCtrl* check = nullptr;
    UIKit::SettingItemPtr group;
    RowPtr row;
};

TEST_F(PINCodeModemGuiTest, DeviceRequestIsAnsweredThroughTheScreen)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PIN";
        st.pin = "8642";
    });
    Plug(3, modem, c_uPinA, L"KX-100", L"2-1");
    // The device's question carries the count the modem gives.
    ASSERT_TRUE(Shows(c_szPinScreen, Left(3)));
    EXPECT_EQ(L"KXTEST KX-100", Label(L"DeviceLabel"));
    Type(L"PIN", L"9753");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Shows(c_szPinScreen, Refused(Left(2)))) << "asked again after the wrong PIN";
    Type(L"PIN", L"8642");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Pump([&] {
        std::string state;
        modem.WithState([&](kxtest::ModemState& st) { state = st.pinState; });
        return state == "READY" && dashboard->Current() == kxtest::HomeState::c_szHomeScreen;
    }));
    NoCodesLogged({L"8642", L"9753"});
}

// Each refused PIN is told with the attempts the modem counts down, so the
// user does not type the same wrong code until the SIM blocks.
TEST_F(PINCodeModemGuiTest, RefusedPinIsToldWithTheAttemptsLeft)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PIN";
        st.pin = "8642";
    });
    Plug(3, modem, c_uPinA, L"KX-100", L"2-1");
    ASSERT_TRUE(Shows(c_szPinScreen, Left(3)));
    Type(L"PIN", L"9753");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Shows(c_szPinScreen, Refused(Left(2))));
    EXPECT_EQ(L"", Field(L"PIN"));
    Type(L"PIN", L"9754");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Shows(c_szPinScreen, Refused(Str("LB_PINCODE_LASTRETRY"))));
    Type(L"PIN", L"8642");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(UnlockedAtHome(modem));
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ(3, st.pinAttempts) << "the right PIN restores them"; });
    NoCodesLogged({L"8642", L"9753", L"9754"});
}

// Between OK on a code and the modem's verdict (the SIM takes its time to
// check it) the code screen stays, busy: the refusal comes on it, or the
// screen of what the device asks next, and never the home in between.
TEST_F(PINCodeModemGuiTest, RefusedPinKeepsItsScreenUntilTheModemAnswers)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PIN";
        st.pin = "8642";
        st.codeCheckMs = 700;
    });
    Plug(3, modem, c_uPinA, L"KX-100", L"2-1");
    ASSERT_TRUE(Shows(c_szPinScreen, Left(3)));
    Type(L"PIN", L"9753");
    ASSERT_TRUE(StaysUntilTheVerdict(c_szPinScreen, Informs(Refused(Left(2)))));
    EXPECT_TRUE(Screen()->IsEnabled());
    EXPECT_EQ(L"", Field(L"PIN"));
    Type(L"PIN", L"8642");
    ASSERT_TRUE(Press(c_nOk));
    EXPECT_FALSE(Screen()->IsEnabled()) << "the right PIN waits for the modem too";
    ASSERT_TRUE(UnlockedAtHome(modem));
    EXPECT_FALSE(dashboard->IsModal());
    NoCodesLogged({L"8642", L"9753"});
}

TEST_F(PINCodeModemGuiTest, LastRefusedPinGoesStraightToThePukScreen)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PIN";
        st.pinAttempts = 1;
        st.codeCheckMs = 700;
    });
    Plug(3, modem, c_uPinA, L"KX-100", L"2-1");
    ASSERT_TRUE(Shows(c_szPinScreen, Str("LB_PINCODE_LASTRETRY")));
    Type(L"PIN", L"9753");
    ASSERT_TRUE(StaysUntilTheVerdict(c_szPukScreen, Informs(Refused(Left(10)))));
    EXPECT_EQ(L"PUKCode/UICommonCtrls::PUKCodeState", f->Current());
}

TEST_F(PINCodeModemGuiTest, RefusedPukKeepsItsScreenUntilTheModemAnswers)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PUK";
        st.puk = "76543210";
        st.codeCheckMs = 700;
    });
    Plug(3, modem, c_uPinA, L"KX-100", L"2-1");
    ASSERT_TRUE(Shows(c_szPukScreen, Left(10)));
    Type(L"PUK", L"11111111");
    Type(L"PIN1", L"2468");
    Type(L"PIN2", L"2468");
    ASSERT_TRUE(StaysUntilTheVerdict(c_szPukScreen, Informs(Refused(Left(9)))));
    Type(L"PUK", L"76543210");
    Type(L"PIN1", L"2468");
    Type(L"PIN2", L"2468");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(UnlockedAtHome(modem));
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ("2468", st.pin); });
    NoCodesLogged({L"76543210", L"11111111", L"2468"});
}

// The last PUK refused blocks the SIM: its error screen takes the PUK
// screen's place.
TEST_F(PINCodeModemGuiTest, LastRefusedPukShowsTheSimErrorInItsPlace)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PUK";
        st.pukAttempts = 1;
        st.codeCheckMs = 700;
    });
    Plug(3, modem, c_uPinA, L"KX-100", L"2-1");
    ASSERT_TRUE(Shows(c_szPukScreen, Str("LB_PINCODE_LASTRETRY")));
    Type(L"PUK", L"11111111");
    Type(L"PIN1", L"2468");
    Type(L"PIN2", L"2468");
    ASSERT_TRUE(StaysUntilTheVerdict(L"UICommonCtrls::SimInitError", [&] {
        return Label(L"StaticTextCtrl") == Str("LB_SIMINITBLOCKEDERROR_MESSAGE");
    }));
}

// The modem stops answering while its code screen shows and the user then
// confirms a code: the SIM step fails on the status read and gives the
// request up, with the code. When the modem asks again, the screen shows
// afresh, with the attempts untouched, and the modem hears no code before
// the user's next OK; the next one is the only code it hears.
TEST_F(PINCodeModemGuiTest, CodeTypedForAGivenUpRequestIsNeverSent)
{
    typedef std::vector<std::pair<const wchar_t*, const wchar_t*>> Fields;
    const struct
    {
        const char* state;
        const wchar_t* screen;
        unsigned int attempts;
        Fields wrong;
        Fields right;
    } cases[] = {
        {"SIM PIN", c_szPinScreen, 3, {{L"PIN", L"9753"}}, {{L"PIN", L"8642"}}},
        {"SIM PUK",
         c_szPukScreen,
         10,
         {{L"PUK", L"11111111"}, {L"PIN1", L"1357"}, {L"PIN2", L"1357"}},
         {{L"PUK", L"76543210"}, {L"PIN1", L"2468"}, {L"PIN2", L"2468"}}},
    };
    kxtest::ScriptedModem modems[2];
    const unsigned long long serials[] = {c_uPinA, c_uPinB};
    // One case's failed assertion ends that case only.
    auto run = [&](size_t i) {
        const auto& c = cases[i];
        kxtest::ScriptedModem& modem = modems[i];
        const unsigned short port = static_cast<unsigned short>(3 + i);
        const std::string state = c.state;
        modem.WithState([&](kxtest::ModemState& st) {
            st.pinState = state;
            st.pin = "8642";
            st.puk = "76543210";
        });
        auto codesSent = [&] {
            size_t sent = 0;
            for (const std::string& command : modem.Commands())
                sent += command.rfind("AT+CPIN=", 0) == 0 ? 1 : 0;
            return sent;
        };
        auto polls = [&] {
            const std::vector<std::string> commands = modem.Commands();
            return std::count(commands.begin(), commands.end(), std::string("AT+CPIN?"));
        };
        Plug(port, modem, serials[i], L"KX-100", i == 0 ? L"2-1" : L"2-2");
        ASSERT_TRUE(Shows(c.screen, Left(c.attempts)));
        for (const auto& field : c.wrong)
            Type(field.first, field.second);
        // The device's next status read finds the modem silent; the code is
        // confirmed while it waits for the answer.
        std::atomic<bool> silent{false};
        modem.On("AT+CPIN?", kxtest::ModemReply().Do([&](kxtest::ModemState&) { silent = true; }), 1);
        ASSERT_TRUE(Pump([&] { return silent.load(); }));
        ASSERT_TRUE(Press(c_nOk));
        const std::string failed = "ghost+ " + std::to_string(serials[i]) + " " + std::to_string(Devices::StepFailed);
        ASSERT_TRUE(Pump([&] { return world->listener->Has(failed); }));
        ASSERT_TRUE(Pump([&] { return dashboard->Current() == kxtest::HomeState::c_szHomeScreen; }));
        EXPECT_EQ(0u, codesSent());

        // The modem answers again and its port is initialised anew.
        threads.emplace_back([this, port] { world->Manager().OnPortFound(port); });
        ASSERT_TRUE(Pump([&] { return dashboard->Current() == c.screen || codesSent() != 0; }));
        EXPECT_EQ(0u, codesSent()) << "the given up code went to the new request";
        ASSERT_TRUE(Shows(c.screen, Left(c.attempts)));
        // The device asks again a second later, and still hears nothing.
        const auto asked = polls();
        ASSERT_TRUE(Pump([&] { return polls() > asked; }));
        EXPECT_EQ(0u, codesSent());

        for (const auto& field : c.right)
            Type(field.first, field.second);
        ASSERT_TRUE(Press(c_nOk));
        ASSERT_TRUE(UnlockedAtHome(modem));
        EXPECT_EQ(1u, codesSent());
        modem.WithState([&](kxtest::ModemState& st) {
            EXPECT_EQ(3, st.pinAttempts);
            EXPECT_EQ(10, st.pukAttempts);
        });
    };
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].state);
        run(i);
    }
    NoCodesLogged({L"9753", L"8642", L"11111111", L"76543210", L"1357", L"2468"});
}

// The SIM is unlocked elsewhere while its PIN screen shows, and nothing is
// shown in its place: the screen goes back and answers nothing.
TEST_F(PINCodeModemGuiTest, WithdrawnRequestTakesItsScreenAwayUnanswered)
{
    home->slides = false;
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) { st.pinState = "SIM PIN"; });
    Plug(3, modem, c_uPinA, L"KX-100", L"2-1");
    ASSERT_TRUE(Shows(c_szPinScreen, Left(3)));
    Type(L"PIN", L"1234");
    modem.WithState([](kxtest::ModemState& st) { st.pinState = "READY"; });
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == kxtest::HomeState::c_szHomeScreen; }));
    EXPECT_EQ(L"Main/Test::Home", f->Current());
    EXPECT_EQ("", controller->GetPINCode(c_uPinA));
}

// The user went elsewhere (the settings) and came back while the PIN
// screen waits: coming back hands the PIN state another parameter, and the
// SIM unlocked elsewhere still takes that screen away.
TEST_F(PINCodeModemGuiTest, WithdrawnRequestFindsItsScreenAfterAVisitElsewhere)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) { st.pinState = "SIM PIN"; });
    Plug(3, modem, c_uPinA, L"KX-100", L"2-1");
    ASSERT_TRUE(Shows(c_szPinScreen, Left(3)));
    f->AddState(L"Test::TSettings", L"Settings", L"Test::Settings");
    ASSERT_TRUE(f->Sequences().DoTransition(L"Settings", L"Test::TSettings", UIKit::IStateParameterPtr()));
    f->Sequences().PreviousSequence(4);
    ASSERT_EQ(L"PINCode/UICommonCtrls::PINCodeState", f->Current());

    modem.WithState([](kxtest::ModemState& st) { st.pinState = "READY"; });
    ASSERT_TRUE(Pump([&] { return f->Current() == L"Main/Test::Home"; })) << Toolkit::UTF8::ToUTF8(f->Current());
    EXPECT_TRUE(Pump([&] { return dashboard->Current() == kxtest::HomeState::c_szHomeScreen; }));
    EXPECT_EQ("", controller->GetPINCode(c_uPinA));
}

// A blocked SIM (no PUK attempt left: +CPIN? answers SIM BLOCKED): the
// modem's SIM step fails as blocked, and the SIM error screen says so for
// that modem.
TEST_F(PINCodeModemGuiTest, BlockedSimShowsTheSimErrorScreen)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM BLOCKED";
        st.pukAttempts = 0;
    });
    Plug(3, modem, c_uPinA, L"KX-100", L"2-1");
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == L"UICommonCtrls::SimInitError"; }))
        << Toolkit::UTF8::ToUTF8(dashboard->Current());
    EXPECT_EQ(L"KXTEST KX-100", Label(L"DeviceName"));
    EXPECT_EQ(Str("LB_SIMINITBLOCKEDERROR_MESSAGE"), Label(L"StaticTextCtrl"));
    ASSERT_TRUE(Press(c_nOk));
    kxtest::Settle();
    EXPECT_EQ(L"Main/Test::Home", f->Current());
}

// The close stops the controller while a device's PUK screen shows; the
// device gives up its question and reports the SIM step failed, and that
// report, still queued when the controller stopped, opens no screen: the
// close is under way, and the screens' plug-ins go with it.
TEST_F(PINCodeModemGuiTest, SimStepGivenUpByTheStopOpensNoScreen)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PUK";
        st.puk = "76543210";
    });
    Plug(3, modem, c_uPinA, L"KX-100", L"2-1");
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_szPukScreen; }))
        << Toolkit::UTF8::ToUTF8(dashboard->Current());
    Devices::DevicePtr device = world->Manager().GetDevice(c_uPinA);
    ASSERT_TRUE(device);
    controller->OnPortInitProgress(*device, 3, Devices::StepPinCodeFailed);
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(8000), [&] { controller->Stop(); }));
    kxtest::Settle();
    EXPECT_EQ(0u, dashboard->Asked(L"UICommonCtrls::SimInitError"));
    EXPECT_EQ(L"PUKCode/UICommonCtrls::PUKCodeState", f->Current());
}

TEST_F(PINCodeModemGuiTest, RequestSwitchedOffWithThePinAndKeptAfterAWrongOne)
{
    kxtest::ScriptedModem modem;
    // A modem that gives no count.
    modem.On("AT+CPINR", kxtest::ModemReply().Error());
    modem.WithState([](kxtest::ModemState& st) {
        st.pinRequest = true;
        st.pin = "8642";
    });
    ASSERT_NO_FATAL_FAILURE(RowOfModem(modem));
    EXPECT_TRUE(row->IsEnabled());
    EXPECT_TRUE(GroupCopy());

    // A wrong PIN without a count ends the switch: the error, the old state.
    EXPECT_TRUE(row->ManageItemSelection(*check));
    ASSERT_TRUE(Shows(c_szPinScreen, Str("LB_DEVICEUNLOCK_WARN_ATTEMPTS")));
    EXPECT_TRUE(Usable(c_nCancel)) << "the user's own operation may be cancelled";
    Type(L"PIN", L"9753");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Pump([&] { return !row->IsBusy(); }));
    EXPECT_TRUE(Pump([&] { return dashboard->Asked(L"UICommonCtrls::ErrorScreen") == 1; }));
    EXPECT_TRUE(row->IsEnabled());
    modem.WithState([](kxtest::ModemState& st) { EXPECT_TRUE(st.pinRequest); });

    EXPECT_TRUE(row->ManageItemSelection(*check));
    ASSERT_TRUE(Pump([&] { return dashboard->Asked(c_szPinScreen) == 2 && dashboard->Current() == c_szPinScreen; }));
    Type(L"PIN", L"8642");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Pump([&] { return !row->IsBusy(); }));
    EXPECT_FALSE(row->IsEnabled());
    EXPECT_FALSE(GroupCopy());
    modem.WithState([](kxtest::ModemState& st) { EXPECT_FALSE(st.pinRequest); });
    NoCodesLogged({L"8642", L"9753"});
}

// With the count the modem gives, a wrong PIN asks again, telling it.
TEST_F(PINCodeModemGuiTest, RequestSwitchAsksAgainAfterAWrongPinAndTellsIt)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinRequest = true;
        st.pin = "8642";
    });
    ASSERT_NO_FATAL_FAILURE(RowOfModem(modem));
    EXPECT_TRUE(row->ManageItemSelection(*check));
    ASSERT_TRUE(Shows(c_szPinScreen, Left(3)));
    Type(L"PIN", L"9753");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Pump([&] { return dashboard->Asked(c_szPinScreen) == 2; }));
    // Not ASSERT: the operation waits for this prompt's answer.
    EXPECT_TRUE(Shows(c_szPinScreen, Refused(Left(2))));
    Type(L"PIN", L"8642");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Pump([&] { return !row->IsBusy(); }));
    EXPECT_FALSE(row->IsEnabled());
    EXPECT_EQ(0u, dashboard->Asked(L"UICommonCtrls::ErrorScreen"));
    modem.WithState([](kxtest::ModemState& st) { EXPECT_FALSE(st.pinRequest); });
    NoCodesLogged({L"8642", L"9753"});
}

TEST_F(PINCodeModemGuiTest, CancelKeepsTheRequestAsItWas)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) { st.pinRequest = true; });
    ASSERT_NO_FATAL_FAILURE(RowOfModem(modem));
    EXPECT_TRUE(row->ManageItemSelection(*check));
    ASSERT_TRUE(Shows(c_szPinScreen, Left(3)));
    EXPECT_TRUE(row->IsBusy());
    EXPECT_TRUE(row->ManageItemSelection(*check)) << "a click while busy";
    ASSERT_TRUE(Press(c_nCancel));
    ASSERT_TRUE(Pump([&] { return !row->IsBusy(); }));
    EXPECT_TRUE(row->IsEnabled());
    modem.WithState([](kxtest::ModemState& st) { EXPECT_TRUE(st.pinRequest); });
    EXPECT_EQ(kxtest::HomeState::c_szHomeScreen, dashboard->Current());
    kxtest::Settle();
    EXPECT_EQ(1u, dashboard->Asked(c_szPinScreen)) << "the click while busy asked for nothing";
}

// The modem switches the request off, late: read back once it answers,
// the switch is done, neither refused nor asked again.
TEST_F(PINCodeModemGuiTest, RequestSwitchTheModemAnsweredLateIsReadBackDone)
{
    kxtest::ScriptedModem modem;
    ASSERT_NO_FATAL_FAILURE(SwitchOffAnsweredLate(modem, L"8642", SwitchedOff()));
    ASSERT_TRUE(Pump([&] { return !row->IsBusy() || dashboard->Asked(c_szPinScreen) > 1; }));
    ASSERT_FALSE(AskedAgainAndCancelled()) << "the PIN was asked again";
    EXPECT_FALSE(row->IsEnabled());
    EXPECT_FALSE(GroupCopy());
    kxtest::Settle();
    EXPECT_EQ(1u, dashboard->Asked(c_szPinScreen));
    EXPECT_EQ(0u, dashboard->Asked(L"UICommonCtrls::ErrorScreen"));
    modem.WithState([](kxtest::ModemState& st) { EXPECT_FALSE(st.pinRequest); });
    NoCodesLogged({L"8642"});
}

// The modem refuses the switch, late: read back, nothing changed; the PIN
// screen asks again saying so, with the count read anew, and no refusal.
TEST_F(PINCodeModemGuiTest, RequestSwitchTheModemRefusedLateAsksAgainWithoutARefusal)
{
    kxtest::ScriptedModem modem;
    ASSERT_NO_FATAL_FAILURE(SwitchOffAnsweredLate(
        modem, L"9753", kxtest::ModemReply().Do([](kxtest::ModemState& st) { --st.pinAttempts; }).CmeError(16)));
    ASSERT_TRUE(Pump([&] { return dashboard->Asked(c_szPinScreen) == 2; }));
    // Not ASSERT: the operation waits for this prompt's answer.
    EXPECT_TRUE(Shows(c_szPinScreen, Str("LB_PIN_REQUEST_UNCHANGED") + L" " + Left(2)));
    EXPECT_TRUE(row->IsEnabled());
    Type(L"PIN", L"8642");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Pump([&] { return !row->IsBusy(); }));
    EXPECT_FALSE(row->IsEnabled());
    EXPECT_EQ(0u, dashboard->Asked(L"UICommonCtrls::ErrorScreen"));
    NoCodesLogged({L"8642", L"9753"});
}

// The modem switches the request off late and then cannot tell its state:
// the outcome is unknown, said so, and the row reads the state again.
TEST_F(PINCodeModemGuiTest, RequestSwitchWhoseOutcomeTheModemCannotTellIsSaidUnknownAndReadAgain)
{
    kxtest::ScriptedModem modem;
    ASSERT_NO_FATAL_FAILURE(SwitchOffAnsweredLate(modem, L"8642", SwitchedOff(), true));
    ASSERT_TRUE(Pump([&] {
        return dashboard->Current() == L"UICommonCtrls::ErrorScreen" || dashboard->Asked(c_szPinScreen) > 1;
    }));
    ASSERT_FALSE(AskedAgainAndCancelled()) << "the PIN was asked again";
    EXPECT_EQ(Str("LB_PIN_REQUEST_UNANSWERED"), Said(L"Status"));
    EXPECT_TRUE(Whole(L"Status"));
    EXPECT_EQ(1u, dashboard->Asked(c_szPinScreen));
    ASSERT_TRUE(Pump([&] { return row->IsStateRead() && !row->IsBusy(); }));
    EXPECT_FALSE(row->IsEnabled()) << "the state the modem reads once it answers";
    EXPECT_FALSE(GroupCopy());
    NoCodesLogged({L"8642"});
}

// A read of the request state that the modem refuses (it may still be
// busy with a switch it did late) tells nothing: the row keeps what it
// showed, and is not shown off.
TEST_F(PINCodeModemGuiTest, RequestStateTheModemDoesNotTellLeavesTheRowAsItWas)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) { st.pinRequest = true; });
    ASSERT_NO_FATAL_FAILURE(RowOfModem(modem));
    ASSERT_TRUE(row->IsEnabled());
    modem.On("AT+CLCK=\"SC\",2", kxtest::ModemReply().Error(), 1);
    modem.ClearRecord();
    // Run here, so that its report is made when it returns.
    UICommonCtrls::PINCodeRequestGetOperation read(
        UICommonCtrls::PINCodeRequestBridgePtr(new UICommonCtrls::PINCodeRequestBridge(row.get())), c_uPinA);
    read.DoOperation();
    EXPECT_TRUE(modem.WaitForCommand("AT+CLCK=\"SC\",2", 0)) << "the state was asked for";
    EXPECT_TRUE(row->IsEnabled());
    EXPECT_TRUE(GroupCopy());
}

// The modem reads the change, stays silent past its time-out, then makes
// it. The screen waits, disabled, saying that it waits for the modem; then
// it says that the new PIN may be in force, and counts no refusal: the
// change screen comes back with the attempts the modem still has.
TEST_F(PINCodeModemGuiTest, ChangeTheModemDidNotAnswerSaysTheNewPinMayBeInForce)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) { st.pin = "8642"; });
    modem.On("AT+CPWD=\"SC\",\"8642\",\"2468\"",
             kxtest::ModemReply()
                 .Delay(c_uLateCodeAnswerMs)
                 .Do([](kxtest::ModemState& st) { st.pin = "2468"; })
                 .Ok(),
             1);
    ASSERT_NO_FATAL_FAILURE(PlugModemA(modem, L"KX-PIN-QUICK"));
    OpenChangeScreen();
    ASSERT_TRUE(Shows(c_szChangeScreen, Left(3)));
    TypeChange(L"8642", L"2468");
    ASSERT_TRUE(Press(c_nOk));
    kxtest::Settle();
    EXPECT_EQ(Str("LB_PIN_WAIT_MODEM"), Said(L"InformationLabel"));
    EXPECT_TRUE(Whole(L"InformationLabel"));
    EXPECT_FALSE(Usable(c_nOk));
    EXPECT_FALSE(Usable(c_nCancel)) << "a Cancel that cannot act looks disabled";
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == L"UICommonCtrls::ErrorScreen"; }));
    EXPECT_EQ(Str("LB_PIN_CHANGE_UNANSWERED"), Said(L"Status"));
    EXPECT_TRUE(Whole(L"Status"));
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Shows(c_szChangeScreen, Left(3)));
    modem.WithState([](kxtest::ModemState& st) {
        EXPECT_EQ("2468", st.pin);
        EXPECT_EQ(3, st.pinAttempts);
    });
    NoCodesLogged({L"8642", L"2468"});
}

// A change not sent: a read left the port out of step and the modem, still
// stalled, does not answer the probe before the change. The screen says
// that nothing was changed, counts no refusal, and once the modem answers
// the change screen comes back with the attempts unspent; the old PIN holds.
TEST_F(PINCodeModemGuiTest, ChangeNotSentToAStalledModemSaysNothingWasChanged)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) { st.pin = "8642"; });
    ASSERT_NO_FATAL_FAILURE(PlugModemA(modem, L"KX-PIN-QUICK"));
    OpenChangeScreen();
    ASSERT_TRUE(Shows(c_szChangeScreen, Left(3)));
    modem.SetReading(false);
    Devices::DevicePtr device = world->Manager().GetDevice(c_uPinA);
    ASSERT_TRUE(device);
    Devices::SecurityCode status = Devices::SimReady;
    EXPECT_NE(Devices::PinCodeOk, Devices::PinCodeAdapter(*device).GetStatus(status)) << "the read left unanswered";
    modem.ClearRecord();
    TypeChange(L"8642", L"2468");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == L"UICommonCtrls::ErrorScreen"; }));
    modem.SetReading(true);
    EXPECT_EQ(Str("LB_CODE_NOT_SENT"), Said(L"Status"));
    EXPECT_TRUE(Whole(L"Status"));
    ASSERT_TRUE(Press(c_nOk));
    EXPECT_TRUE(Shows(c_szChangeScreen, Left(3))) << "no refusal told";
    const std::vector<std::string> sent = modem.Commands();
    EXPECT_EQ(sent.end(), std::find(sent.begin(), sent.end(), std::string("AT+CPWD=\"SC\",\"8642\",\"2468\"")));
    modem.WithState([](kxtest::ModemState& st) {
        EXPECT_EQ("8642", st.pin);
        EXPECT_EQ(3, st.pinAttempts);
    });
    NoCodesLogged({L"8642", L"2468"});
}

// The PIN asked at start, answered after its time-out: the screen waits
// for the modem; taken, the modem goes on as unlocked; refused, it is
// asked again with the attempts the modem counts, told that the modem did
// not answer, not that the code was refused.
TEST_F(PINCodeModemGuiTest, PinAtStartTheModemTookLateGoesOnAsUnlocked)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PIN";
        st.pin = "8642";
    });
    AnswerLate(modem, "AT+CPIN=\"8642\"", true, false);
    Plug(3, modem, c_uPinA, L"KX-PIN-QUICK", L"2-1");
    ASSERT_TRUE(Shows(c_szPinScreen, Left(3)));
    Type(L"PIN", L"8642");
    ASSERT_TRUE(WaitsForTheModem());
    ASSERT_TRUE(UnlockedAtHome(modem));
    EXPECT_EQ(1u, dashboard->Asked(c_szPinScreen)) << "asked once only";
    NoCodesLogged({L"8642"});
}

TEST_F(PINCodeModemGuiTest, PinAtStartTheModemRefusedLateIsAskedAgainWithoutARefusal)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PIN";
        st.pin = "8642";
    });
    AnswerLate(modem, "AT+CPIN=\"9753\"", false, false);
    Plug(3, modem, c_uPinA, L"KX-PIN-QUICK", L"2-1");
    ASSERT_TRUE(Shows(c_szPinScreen, Left(3)));
    Type(L"PIN", L"9753");
    ASSERT_TRUE(WaitsForTheModem());
    ASSERT_TRUE(Shows(c_szPinScreen, Unanswered(Left(2))));
    EXPECT_TRUE(Screen()->IsEnabled());
    Type(L"PIN", L"8642");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(UnlockedAtHome(modem));
    NoCodesLogged({L"8642", L"9753"});
}

// The last PIN refused late: the PUK screen as usual.
TEST_F(PINCodeModemGuiTest, LastPinAtStartRefusedLateGoesToThePukScreen)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PIN";
        st.pinAttempts = 1;
    });
    AnswerLate(modem, "AT+CPIN=\"9753\"", false, false);
    Plug(3, modem, c_uPinA, L"KX-PIN-QUICK", L"2-1");
    ASSERT_TRUE(Shows(c_szPinScreen, Str("LB_PINCODE_LASTRETRY")));
    Type(L"PIN", L"9753");
    ASSERT_TRUE(WaitsForTheModem());
    ASSERT_TRUE(Shows(c_szPukScreen, Left(10)));
}

TEST_F(PINCodeModemGuiTest, PukAtStartTheModemRefusedLateIsAskedAgainWithoutARefusal)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PUK";
        st.puk = "76543210";
    });
    AnswerLate(modem, "AT+CPIN=\"11111111\",\"2468\"", false, true);
    Plug(3, modem, c_uPinA, L"KX-PIN-QUICK", L"2-1");
    ASSERT_TRUE(Shows(c_szPukScreen, Left(10)));
    Type(L"PUK", L"11111111");
    Type(L"PIN1", L"2468");
    Type(L"PIN2", L"2468");
    ASSERT_TRUE(WaitsForTheModem());
    ASSERT_TRUE(Shows(c_szPukScreen, Unanswered(Left(9))));
    Type(L"PUK", L"76543210");
    Type(L"PIN1", L"2468");
    Type(L"PIN2", L"2468");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(UnlockedAtHome(modem));
    NoCodesLogged({L"76543210", L"11111111", L"2468"});
}

// The PUK screen the user reached from a PIN change unblocks the SIM
// itself: a PUK the modem answered late is judged by the SIM's state read
// once it answers, never told as refused.
TEST_F(PINCodeModemGuiTest, UsersOwnPukAnsweredLateIsJudgedByTheSimsState)
{
    kxtest::ScriptedModem modem;
    ASSERT_NO_FATAL_FAILURE(PlugModemA(modem, L"KX-PIN-QUICK"));
    // Blocked since the start, by the user's own PIN operations.
    modem.WithState([](kxtest::ModemState& st) {
        st.pinState = "SIM PUK";
        st.pinAttempts = 0;
    });
    // The change screen finds the SIM asking for its PUK and gives way,
    // maybe before a first look at it.
    UICommonCtrls::PINCodeChangeSettingItem item;
    EXPECT_TRUE(item.ManageItemSelection(*check));
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_szPukScreen; }));
    ASSERT_EQ(L"RequestPUKCode/UICommonCtrls::RequestPUKCodeState", f->Current());
    ASSERT_TRUE(Shows(c_szPukScreen, Refused(Left(10))));
    // Refused late: asked again, the count read anew, no error screen.
    AnswerLate(modem, "AT+CPIN=\"87654321\",\"2468\"", false, true);
    Type(L"PUK", L"87654321");
    Type(L"PIN1", L"2468");
    Type(L"PIN2", L"2468");
    const size_t shown = dashboard->m_vecSlides.size();
    ASSERT_TRUE(WaitsForTheModem());
    ASSERT_TRUE(Shows(c_szPukScreen, Unanswered(Left(9))));
    EXPECT_TRUE(Screen()->IsEnabled());
    for (size_t i = shown; i < dashboard->m_vecSlides.size(); ++i)
        EXPECT_NE(L"UICommonCtrls::ErrorScreen", dashboard->m_vecSlides[i]) << "told as a failure";
    // Taken late: unblocked, as on success.
    AnswerLate(modem, "AT+CPIN=\"12345678\",\"2468\"", true, true);
    Type(L"PUK", L"12345678");
    Type(L"PIN1", L"2468");
    Type(L"PIN2", L"2468");
    ASSERT_TRUE(WaitsForTheModem());
    ASSERT_TRUE(Pump([&] { return f->Current() == L"Main/Test::Home"; }));
    modem.WithState([](kxtest::ModemState& st) {
        EXPECT_EQ("READY", st.pinState);
        EXPECT_EQ("2468", st.pin);
    });
    NoCodesLogged({L"12345678", L"87654321", L"2468"});
}

// The screen is built once, for the first modem; the change goes to the
// one selected when it opens again, and it names that one.
TEST_F(PINCodeModemGuiTest, ChangeGoesToTheModemSelectedWhenTheScreenOpens)
{
    kxtest::ScriptedModem a, b;
    a.WithState([](kxtest::ModemState& st) { st.pin = "8642"; });
    Plug(3, a, c_uPinA, L"KX-100", L"2-1");
    ASSERT_TRUE(Selected(c_uPinA));
    OpenChangeScreen();
    EXPECT_EQ(L"KXTEST KX-100", Label(L"DeviceLabel"));
    ASSERT_TRUE(Shows(c_szChangeScreen, Left(3)));
    ASSERT_TRUE(Press(c_nCancel));
    kxtest::Settle();

    Plug(4, b, c_uPinB, L"KX-250", L"2-2");
    ASSERT_TRUE(Selected(c_uPinB));
    OpenChangeScreen();
    EXPECT_EQ(L"KX-2 family modem", Label(L"DeviceLabel"));
    TypeChange(L"1234", L"1357");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == kxtest::HomeState::c_szHomeScreen; }));
    b.WithState([](kxtest::ModemState& st) { EXPECT_EQ("1357", st.pin); });
    a.WithState([](kxtest::ModemState& st) { EXPECT_EQ("8642", st.pin); });
    NoCodesLogged({L"1357", L"8642"});
}

TEST_F(PINCodeModemGuiTest, ChangeScreenKeepsOkForAnAcceptableChangeOnly)
{
    kxtest::ScriptedModem modem;
    ASSERT_NO_FATAL_FAILURE(PlugModemA(modem));
    OpenChangeScreen();
    const struct
    {
        const wchar_t* old;
        const wchar_t* pin1;
        const wchar_t* pin2;
        bool ok;
    } cases[] = {
        {L"1234", L"1234", L"1234", false}, // the same PIN again
        {L"1234", L"5678", L"5679", false}, // repetition differs
        {L"123", L"5678", L"5678", false},  // old PIN too short
        {L"1234", L"5678", L"5678", true},
    };
    for (const auto& c : cases) {
        Type(L"PIN", c.old);
        Type(L"PIN1", c.pin1);
        Type(L"PIN2", c.pin2);
        EXPECT_EQ(c.ok, Usable(c_nOk)) << Field(L"PIN") << " " << Field(L"PIN1") << " " << Field(L"PIN2");
    }
}

// A wrong old PIN: the error, then the change screen again, which says
// the PIN was refused with the count read anew; the next opening after a
// change that went through says nothing of it.
TEST_F(PINCodeModemGuiTest, WrongOldPinIsToldOnTheChangeScreenWithTheAttemptsLeft)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) { st.pin = "8642"; });
    ASSERT_NO_FATAL_FAILURE(PlugModemA(modem));
    OpenChangeScreen();
    ASSERT_TRUE(Shows(c_szChangeScreen, Left(3)));
    TypeChange(L"1111", L"2222");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == L"UICommonCtrls::ErrorScreen"; }));
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Shows(c_szChangeScreen, Refused(Left(2))));
    TypeChange(L"8642", L"2222");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == kxtest::HomeState::c_szHomeScreen; }));
    OpenChangeScreen();
    ASSERT_TRUE(Shows(c_szChangeScreen, Left(3)));
    NoCodesLogged({L"8642", L"1111", L"2222"});
}

// A wrong old PIN on the last attempt: the error, then on the next
// opening the PUK entry of the user's own request, where the screen
// unblocks the SIM itself with the PUK and the new PIN.
TEST_F(PINCodeModemGuiTest, LastWrongPinLeadsToPukEntryThatUnblocksTheSim)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        st.pin = "8642";
        st.pinAttempts = 1;
    });
    ASSERT_NO_FATAL_FAILURE(PlugModemA(modem));
    OpenChangeScreen();
    ASSERT_TRUE(Shows(c_szChangeScreen, Str("LB_PINCODE_LASTRETRY")));
    TypeChange(L"1111", L"2222");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == L"UICommonCtrls::ErrorScreen"; }));
    // Confirmed: back to a fresh change screen, which finds the SIM asking
    // for its PUK.
    ASSERT_TRUE(Press(c_nOk));
    // The PUK count the screen reads, spaced as on the PIN screens.
    ASSERT_TRUE(Shows(c_szPukScreen, Refused(Left(10))));
    EXPECT_EQ(L"RequestPUKCode/UICommonCtrls::RequestPUKCodeState", f->Current());
    // A wrong PUK: the error, then the PUK screen says so with one less.
    Type(L"PUK", L"87654321");
    Type(L"PIN1", L"2468");
    Type(L"PIN2", L"2468");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == L"UICommonCtrls::ErrorScreen"; }));
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Shows(c_szPukScreen, Refused(Left(9))));
    Type(L"PUK", L"12345678");
    Type(L"PIN1", L"2468");
    Type(L"PIN2", L"2468");
    ASSERT_TRUE(Press(c_nOk));
    ASSERT_TRUE(Pump([&] { return f->Current() == L"Main/Test::Home"; }));
    modem.WithState([](kxtest::ModemState& st) {
        EXPECT_EQ("READY", st.pinState);
        EXPECT_EQ("2468", st.pin);
    });
    TString<char> newPin;
    EXPECT_EQ("", controller->GetPUKCode(c_uPinA, newPin)) << "no device thread waits for this one";
    NoCodesLogged({L"12345678", L"87654321", L"2468", L"8642"});
}

} // namespace
