// Flight mode: the question a modem found with its radio off asks, from
// the device thread through the device controller, the pack's event and
// the plug-in's transition to its screen and back to the modem; and the
// settings row that switches the radio of the selected modem.
#include "CommonSettingsFixture.h"

#include "UI/plugins/comctrls/flightmode/FlightModeDelegate.h"
#include "UI/plugins/comctrls/flightmode/FlightModeScreen.h"
#include "UI/plugins/comctrls/flightmode/FlightModeSettingItem.h"
#include "UI/plugins/comctrls/flightmode/FlightModeState.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/navigation/ScreenManager.h"

namespace {

using kxtest::CommonSettingsFixture;

const wchar_t* const c_szScreen = L"UICommonCtrls::FlightModeScreen";

class FlightModeGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        t.reset(new CommonSettingsFixture(true));
        ASSERT_TRUE(t->loaded);
        t->f.LoadEvents(L"comctrls");
    }
    void TearDown() override { t.reset(); }

    // A modem whose radio is off and whose SIM cannot be read then, as
    // modems report it in flight mode.
    void PlugInFlight(kxtest::ScriptedModem& modem, unsigned long long serial)
    {
        modem.WithState([](kxtest::ModemState& st) { st.functionality = 4; });
        modem.On("AT+CPIN?", kxtest::ModemReply().CmeError(13), 1);
        t->Plug(3, modem, serial);
    }
    UIKit::ScreenCtrl* Screen() { return Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szScreen); }
    bool QuestionShown()
    {
        return t->Pump([&] { return t->dashboard->Current() == c_szScreen && Screen()->IsShown(); });
    }
    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(Screen());
        Screen()->GetEventHandler()->ProcessEvent(click);
    }
    // The current sequence's name; "" for none.
    std::wstring Sequence()
    {
        UIKit::SequencePtr current = t->f.Sequences().GetCurrentSequence();
        return current ? std::wstring(current->GetName()) : std::wstring();
    }
    int Functionality(kxtest::ScriptedModem& modem)
    {
        int fun = 0;
        modem.WithState([&](kxtest::ModemState& st) { fun = st.functionality; });
        return fun;
    }

    // What a check row shows: its states box's text.
    static std::wstring RowLabel(UIKit::CheckedListItemCtrl& row)
    {
        auto* box = UIKit::Util::FindControl<UIKit::StatesBoxCtrl>(&row, L"StatesBox", true);
        return box ? std::wstring(box->GetControlLabel()) : std::wstring(L"(no box)");
    }

    std::unique_ptr<CommonSettingsFixture> t;
};

TEST_F(FlightModeGuiTest, OkSwitchesTheRadioOnAndTheModemIsFound)
{
    kxtest::ScriptedModem modem;
    PlugInFlight(modem, 41);
    ASSERT_TRUE(QuestionShown()) << "the modem's question brings the screen";
    EXPECT_EQ(L"FlightMode", Sequence());
    auto* delegate = dynamic_cast<UICommonCtrls::FlightModeDelegate*>(Screen()->GetDelegate());
    ASSERT_TRUE(delegate) << "the dashboard hands the state's delegate to the screen";
    EXPECT_EQ(41u, delegate->GetDeviceId());
    TString<wchar_t> name, question;
    ASSERT_TRUE(UIKit::Util::GetWindowLabel(Screen(), L"DeviceName", name));
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(delegate->GetDeviceName(), name) << "the modem's full name";
    ASSERT_TRUE(UIKit::Util::GetWindowLabel(Screen(), L"Status", question));
    EXPECT_NE(std::wstring::npos, question.find(L"flight mode"));

    Press(UIKit::ScreenCtrl::c_nOkId);
    EXPECT_NE(L"FlightMode", Sequence());
    EXPECT_EQ(static_cast<UIKit::IDelegate*>(Screen()), Screen()->GetDelegate())
        << "the screen keeps no delegate of the ended question";
    ASSERT_TRUE(t->Pump([&] { return Functionality(modem) == 1; })) << "the modem gets its radio on";
    ASSERT_TRUE(t->Pump([&] { return bool(t->controller->GetDevice(41)); }));
}

TEST_F(FlightModeGuiTest, CancelKeepsTheRadioOff)
{
    kxtest::ScriptedModem modem;
    PlugInFlight(modem, 42);
    ASSERT_TRUE(QuestionShown());
    Press(UIKit::ScreenCtrl::c_nCancelId);
    EXPECT_NE(L"FlightMode", Sequence());
    t->threads.back().join();
    t->threads.pop_back();
    EXPECT_EQ(4, Functionality(modem));
    EXPECT_FALSE(modem.ReceivedText().find("AT+CFUN=1") != std::string::npos);
}

// The modem stops asking by itself (its radio came on): the screen answers
// for its modem and goes; an event for another modem leaves it shown.
TEST_F(FlightModeGuiTest, TheQuestionGoesWhenItsModemStopsAsking)
{
    kxtest::ScriptedModem modem;
    PlugInFlight(modem, 43);
    ASSERT_TRUE(QuestionShown());
    UIKit::DeviceEvent other(UIKit::DCControler::EVT_DEVICE_IN_FLIGHT_MODE_CANCELLED, 99);
    Screen()->GetEventHandler()->ProcessEvent(other);
    EXPECT_EQ(L"FlightMode", Sequence());

    modem.WithState([](kxtest::ModemState& st) { st.functionality = 1; });
    ASSERT_TRUE(t->Pump([&] { return Sequence() != L"FlightMode"; }));
}

TEST_F(FlightModeGuiTest, TheStateNeedsTheModemsName)
{
    UICommonCtrls::FlightModeState state;
    EXPECT_FALSE(state.Activate(true, UIKit::IStateParameterPtr()));
    EXPECT_FALSE(state.Activate(true, UIKit::IStateParameterPtr(new UIKit::PreviousSequenceParameter(4))));
    EXPECT_FALSE(state.GetDelegate());
    EXPECT_TRUE(t->dashboard->AskedNames().empty());
}

// The settings row: unchecked while the radio is on; a selection queues
// one switch (a second selection meanwhile does nothing) and the row
// follows the modem.
TEST_F(FlightModeGuiTest, TheSettingsRowSwitchesTheSelectedModemsRadio)
{
    auto& item = dynamic_cast<UICommonCtrls::FlightModeSettingItem&>(*t->Item(L"CommonCtrls::FlightMode"));
    EXPECT_FALSE(t->Fill(item)) << "no modem, no row";

    kxtest::ScriptedModem modem;
    t->Plug(3, modem, 44);
    ASSERT_TRUE(t->Pump([&] {
        UIKit::DCControler::DevicePtr device = t->controller->GetSelectedDevice();
        return device && device->GetNetworkMode() == Devices::NetworkModeFull;
    }));
    auto* row = t->Fill<UIKit::CheckedListItemCtrl>(item);
    ASSERT_TRUE(row);
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Unchecked, row->GetState());

    EXPECT_TRUE(item.ManageItemSelection(*row));
    EXPECT_TRUE(item.ManageItemSelection(*row));
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Working, row->GetState());
    ASSERT_TRUE(t->Pump([&] { return !item.IsChangeInProgress(); }));
    EXPECT_EQ(4, Functionality(modem));
    row = t->Fill<UIKit::CheckedListItemCtrl>(item);
    ASSERT_TRUE(row);
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Checked, row->GetState());
    const std::string sent = modem.ReceivedText();
    EXPECT_EQ(sent.find("AT+CFUN=4"), sent.rfind("AT+CFUN=4")) << "one switch for two selections";

    EXPECT_TRUE(item.ManageItemSelection(*row));
    ASSERT_TRUE(t->Pump([&] { return !item.IsChangeInProgress(); }));
    EXPECT_EQ(1, Functionality(modem));
}

// The modem reads the switch, stalls past its time-out (shortened from the
// model's 30 s), then answers late: the row says it waits for the modem
// meanwhile, and then shows the radio as the modem tells it once back in
// step, whether the switch was carried out or refused.
TEST_F(FlightModeGuiTest, ASwitchTheModemAnswersLateShowsTheRadioAsItIs)
{
    auto& item = dynamic_cast<UICommonCtrls::FlightModeSettingItem&>(*t->Item(L"CommonCtrls::FlightMode"));
    kxtest::ScriptedModem modem;
    const unsigned int stallMs = 2000;
    modem.On("AT+CFUN=4", kxtest::ModemReply().Delay(stallMs).Do([](kxtest::ModemState& st) {
        st.functionality = 4;
        kxtest::ModemReply ignored;
        kxtest::ChangeRegistration(st, 0, ignored);
    }).Ok(), 1);
    modem.On("AT+CFUN=1", kxtest::ModemReply().Delay(stallMs).Error(), 1);
    t->Plug(3, modem, 45);
    UIKit::DCControler::DevicePtr device;
    ASSERT_TRUE(t->Pump([&] {
        device = t->controller->GetSelectedDevice();
        return device && device->GetNetworkMode() == Devices::NetworkModeFull;
    }));
    device->GetParameters()->GetATCmdSettings().GetParameters(Devices::ATCmdId::SetNetworkMode)->Unpack(0x0A0AC000);

    const struct
    {
        const char* sent;
        int state;
        const wchar_t* label;
    } cases[] = {
        {"AT+CFUN=4", UIKit::CheckedListItemCtrl::Checked, L"Flight mode"},
        {"AT+CFUN=1", UIKit::CheckedListItemCtrl::Checked, L"Flight mode: the modem did not answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        auto* row = t->Fill<UIKit::CheckedListItemCtrl>(item);
        ASSERT_TRUE(row);
        modem.ClearRecord();
        EXPECT_TRUE(item.ManageItemSelection(*row));
        ASSERT_TRUE(modem.WaitForCommand(c.sent, 20000));
        row = t->Fill<UIKit::CheckedListItemCtrl>(item);
        ASSERT_TRUE(row);
        EXPECT_EQ(UIKit::CheckedListItemCtrl::Working, row->GetState());
        EXPECT_EQ(L"Flight mode: waiting for the modem...", RowLabel(*row));
        ASSERT_TRUE(t->Pump([&] { return !item.IsChangeInProgress(); }));
        EXPECT_TRUE(modem.WaitForCommand("AT+CFUN?", 20000)) << "the radio's state read back";
        row = t->Fill<UIKit::CheckedListItemCtrl>(item);
        ASSERT_TRUE(row);
        EXPECT_EQ(c.state, row->GetState());
        EXPECT_EQ(std::wstring(c.label), RowLabel(*row));
    }
    EXPECT_EQ(4, Functionality(modem));
}

} // namespace
