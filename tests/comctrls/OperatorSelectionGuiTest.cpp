// The operator screen against a scripted modem: the search (+COPS=?) fills
// the list, sorted below the automatic row; OK registers the modem with the
// chosen operator and returns to the settings screen; a refused one shows
// the error screen, whose OK brings the list back. A search that ends after
// its controller went reaches nobody, and results touch the controller only
// on the GUI thread.
#include "NetworkScreensFixture.h"

#include "UI/plugins/comctrls/network/OperatorSelectController.h"
#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "UI/toolkit/generators/ScreenCtrlGenerator.h"
#include "uitoolkit/DescriptorFixture.h"

#include <algorithm>

#include <atomic>
#include <thread>

namespace {

using UICommonCtrls::NetworkOperatorSettingItem;
using UICommonCtrls::OperatorSelectController;
using UICommonCtrls::OperatorSelectScreen;

const wchar_t* const c_szOperatorScreen = L"UICommonCtrls::OperatorSelectScreen";

// A search that finds these, in this order. Automatic selection registers
// on the first.
void Operators(kxtest::ModemState& st)
{
    st.operators = {
        {"Gamma Net", "GAMMA", "00104", 2, false, false},
        {"beta net", "BETA", "00105", 0, false, false},
        {"Alpha Net", "ALPHA", "00106", 2, true, false},
        {"", "SHORTY", "00107", 0, false, false},
        {"", "", "", 0, false, false},
    };
    st.operatorName = "Gamma Net";
    st.operatorShort = "GAMMA";
    st.operatorNumeric = "00104";
    st.accessTechnology = 2;
}

const std::vector<std::wstring> c_vecSorted = {L"Automatic operator selection", L"Alpha Net 3G", L"beta net 2G",
                                               L"Gamma Net 3G", L"SHORTY 2G"};

class OperatorSelectionGuiTest : public kxtest::NetworkScreensTest
{
protected:
    OperatorSelectScreen* Screen() { return ScreenNamed<OperatorSelectScreen>(c_szOperatorScreen); }
    // The list filled by the search, OK waiting for a choice.
    bool Listed() { return Labels(Screen()) == c_vecSorted && Enabled(Screen(), 8020); }
    // The error screen, until the common one is registered: a plain screen
    // with its OK.
    void ProvideErrorScreen()
    {
        auto factory = Toolkit::Instance<UIKit::CtrlFactory>();
        if (factory->GetGenerator(c_szErrorScreen).IsNull())
            factory->AddGenerator(c_szErrorScreen, UIKit::CtrlFactoryGeneratorPtr(new UIKit::ScreenCtrlGenerator));
        auto templates = Toolkit::Instance<UIKit::TemplateManager>();
        if (templates->Get(c_szErrorScreen).IsNull()) {
            kxtest::Xml xml(R"(<Templates>
  <Control class="UICommonCtrls::ErrorScreen" name="ErrorScreen" bounds="0,24,400,250">
    <Control class="UIKit::ButtonCtrl" name="OK" bounds="300,220,90,24" id="ID_OK"/>
  </Control>
</Templates>)");
            ASSERT_TRUE(xml.Loaded());
            templates->Load(xml.Root());
        }
    }

    void SetUp() override
    {
        kxtest::NetworkScreensTest::SetUp();
        if (!f)
            return;
        item = PluginItem<NetworkOperatorSettingItem>(L"CommonCtrls::OperatorSelection");
        ASSERT_TRUE(item);
    }
    void TearDown() override
    {
        item = Toolkit::smart_ptr<NetworkOperatorSettingItem>();
        kxtest::NetworkScreensTest::TearDown();
    }

    Toolkit::smart_ptr<NetworkOperatorSettingItem> item;
};

TEST_F(OperatorSelectionGuiTest, SearchListsSortedOperatorsAndOkRegistersTheChosenOne)
{
    kxtest::ScriptedModem modem;
    modem.WithState(Operators);
    Plug(modem);

    ASSERT_TRUE(item->ManageItemSelection(Row()));
    OperatorSelectScreen* screen = Screen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(c_szOperatorScreen, m_pDashboard->Current());
    EXPECT_TRUE(Modal());
    // Searching: progress, no list, no buttons.
    EXPECT_TRUE(Shown(screen, L"ProgressPanel"));
    EXPECT_FALSE(Shown(screen, L"List"));
    EXPECT_FALSE(Enabled(screen, 8020));
    EXPECT_FALSE(Enabled(screen, 8021));
    TString<wchar_t> progress;
    UIKit::Util::GetWindowLabel(screen, L"SearchProgressLabel", progress);
    EXPECT_EQ(L"Searching for networks...", std::wstring(progress));

    ASSERT_TRUE(Pump([&] { return Listed(); })) << ::testing::PrintToString(Labels(screen));
    EXPECT_TRUE(Shown(screen, L"List"));
    EXPECT_FALSE(Shown(screen, L"ProgressPanel"));
    EXPECT_TRUE(Enabled(screen, 8021));
    // Automatic mode: the automatic row, although Gamma Net is listed.
    EXPECT_EQ(0u, List(screen)->GetSelectedPosition());

    ASSERT_TRUE(Select(screen, L"beta net 2G"));
    Press(screen, 8020);
    UIKit::Util::GetWindowLabel(screen, L"SearchProgressLabel", progress);
    EXPECT_EQ(L"Registering: waiting for the modem...", std::wstring(progress));
    EXPECT_FALSE(Enabled(screen, 8021));
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_FALSE(Modal());
    modem.WithState([](kxtest::ModemState& st) {
        EXPECT_EQ(1, st.copsMode);
        EXPECT_EQ("beta net", st.operatorName);
    });
}

// Registered by hand: that operator's row (name and technology) is
// pre-selected, and OK at once registers it again.
TEST_F(OperatorSelectionGuiTest, ManualOperatorIsPreselected)
{
    kxtest::ScriptedModem modem;
    modem.WithState([](kxtest::ModemState& st) {
        Operators(st);
        st.copsMode = 1;
        st.operatorName = "beta net";
        st.operatorShort = "BETA";
        st.operatorNumeric = "00105";
        st.accessTechnology = 0;
    });
    Plug(modem);

    ASSERT_TRUE(item->ManageItemSelection(Row()));
    ASSERT_TRUE(Pump([&] { return Listed(); })) << ::testing::PrintToString(Labels(Screen()));
    UIKit::ListCtrl* list = List(Screen());
    ASSERT_NE(UIKit::ListCtrl::c_uNone, list->GetSelectedPosition());
    EXPECT_EQ(L"beta net 2G", std::wstring(list->GetItems()[list->GetSelectedPosition()]->GetFormattedLabel()));

    Press(Screen(), 8020);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_FALSE(Modal());
    const std::vector<std::string> commands = modem.Commands();
    EXPECT_EQ(1, std::count_if(commands.begin(), commands.end(),
                               [](const std::string& c) { return c.rfind("AT+COPS=1", 0) == 0; }))
        << "one registration sent";
}

// A refused registration (+CME ERROR: 32): the error screen with an
// error's title and the operator's message, the modal state kept; its OK shows the list again, Cancel
// there returns to the settings screen, the box clicked before OK not
// stored.
TEST_F(OperatorSelectionGuiTest, RefusedOperatorShowsTheErrorThenTheListAgain)
{
    ProvideErrorScreen();
    kxtest::ScriptedModem modem;
    modem.WithState(Operators);
    Plug(modem);

    ASSERT_TRUE(item->ManageItemSelection(Row()));
    ASSERT_TRUE(Pump([&] { return Listed(); })) << ::testing::PrintToString(Labels(Screen()));
    ASSERT_TRUE(Select(Screen(), L"Alpha Net 3G"));
    const bool before = Preferences().IsSetOperatorToAutoOnRestart();
    Press(Screen(), 8048);
    Press(Screen(), 8020);
    ASSERT_TRUE(Pump([&] { return m_pDashboard->Current() == c_szErrorScreen; }));
    EXPECT_TRUE(Modal());
    Toolkit::smart_ptr<OperatorSelectController> controller = item->GetController();
    EXPECT_TRUE(controller->IsShowingError());
    // An error's title, not the progress title of the registration.
    EXPECT_EQ(L"Error", std::wstring(controller->GetTitleText()));
    EXPECT_EQ(L"The operator refused the registration. Choose another one.",
              std::wstring(controller->GetMessageText()));

    Press(Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szErrorScreen), 8020);
    ASSERT_TRUE(Pump([&] { return m_pDashboard->Current() == c_szOperatorScreen; }));
    EXPECT_TRUE(Shown(Screen(), L"List"));
    EXPECT_FALSE(Shown(Screen(), L"ProgressPanel"));
    EXPECT_TRUE(Enabled(Screen(), 8020));
    EXPECT_TRUE(Enabled(Screen(), 8021));
    EXPECT_TRUE(Modal());

    Press(Screen(), 8021);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_FALSE(Modal());
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ("Gamma Net", st.operatorName); });
    EXPECT_EQ(before, Preferences().IsSetOperatorToAutoOnRestart()) << "the box of a refused choice was stored";
}

// A network plug-in that throws ends the search and the choice all the
// same: the screen lists what it has, its buttons work, and a failed choice
// shows the error (else the screen stayed busy with no way out).
TEST_F(OperatorSelectionGuiTest, APluginThatThrowsEndsTheSearchAndTheChoice)
{
    ProvideErrorScreen();
    kxtest::ScriptedModem modem;
    modem.WithState(Operators);
    Plug(modem);
    const kxtest::ThrowingNetworkPlugin throwing(device);

    ASSERT_TRUE(item->ManageItemSelection(Row()));
    ASSERT_TRUE(Pump([&] { return Shown(Screen(), L"List") && Enabled(Screen(), 8021); }))
        << ::testing::PrintToString(Labels(Screen()));
    EXPECT_EQ(std::vector<std::wstring>{L"Automatic operator selection"}, Labels(Screen()));
    ASSERT_TRUE(Select(Screen(), L"Automatic operator selection"));
    Press(Screen(), 8020);
    ASSERT_TRUE(Pump([&] { return m_pDashboard->Current() == c_szErrorScreen; }));
    Press(Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szErrorScreen), 8020);
    ASSERT_TRUE(Pump([&] { return m_pDashboard->Current() == c_szOperatorScreen && Enabled(Screen(), 8021); }));
    Press(Screen(), 8021);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_FALSE(Modal());
}

// The user leaves and opens the screen again while the first search still
// runs: the first controller is gone when its result comes, which must not
// reach it (nor show a list while the second search runs).
TEST_F(OperatorSelectionGuiTest, SearchEndingAfterItsControllerWentReachesNobody)
{
    std::atomic<int> searches{0}; // outlives the modem whose thread counts
    kxtest::ScriptedModem modem;
    modem.WithState(Operators);
    modem.On("AT+COPS=?", [&](const kxtest::ModemCommand&, kxtest::ModemState& st) {
        // The first answers after a while; the second much later.
        const unsigned int delay = ++searches == 1 ? 1000 : 6000;
        return kxtest::ModemReply().Delay(delay).Line(kxtest::OperatorListLine(st)).Ok();
    });
    Plug(modem);

    ASSERT_TRUE(item->ManageItemSelection(Row()));
    ASSERT_TRUE(Pump([&] { return searches == 1; }));
    // Cancel is off while searching; the screen is left another way (the
    // dashboard goes home) and the row is selected again.
    m_pDashboard->DismissToScreen(c_szSettings, 4);
    m_pDashboard->ModalStateLeave();
    ASSERT_TRUE(OnSettingsScreen());
    ASSERT_TRUE(item->ManageItemSelection(Row()));
    ASSERT_TRUE(Pump([&] { return searches == 2; })) << "the first search has answered";
    // Long enough for the first result to be handled, well inside the
    // second search.
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(1000));
    EXPECT_TRUE(Shown(Screen(), L"ProgressPanel")) << "a late result showed a list";
    EXPECT_FALSE(Shown(Screen(), L"List"));
    EXPECT_TRUE(item->GetController()->GetRows().empty());

    ASSERT_TRUE(Pump([&] { return Listed(); })) << ::testing::PrintToString(Labels(Screen()));
    Press(Screen(), 8021);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
}

// The search's result changes the controller only when the GUI thread
// handles it: while the GUI thread is busy, the rows stay as they were.
TEST_F(OperatorSelectionGuiTest, SearchResultIsAppliedOnTheGuiThread)
{
    std::atomic<bool> answered{false}; // outlives the modem whose thread sets it
    kxtest::ScriptedModem modem;
    modem.WithState(Operators);
    modem.On("AT+COPS=?", [&](const kxtest::ModemCommand&, kxtest::ModemState& st) {
        return kxtest::ModemReply().Line(kxtest::OperatorListLine(st)).Ok().Do(
            [&](kxtest::ModemState&) { answered = true; });
    });
    Plug(modem);

    ASSERT_TRUE(item->ManageItemSelection(Row()));
    Toolkit::smart_ptr<OperatorSelectController> controller = item->GetController();
    // The GUI thread does not dispatch meanwhile.
    ASSERT_TRUE(kxtest::WaitFor([&] { return answered.load(); }, std::chrono::milliseconds(20000)));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < until && controller->GetRows().empty())
        std::this_thread::yield();
    EXPECT_TRUE(controller->GetRows().empty()) << "the rows were written off the GUI thread";

    ASSERT_TRUE(Pump([&] { return Listed(); })) << ::testing::PrintToString(Labels(Screen()));
    EXPECT_EQ(5u, controller->GetRows().size());
}

// The screen's check box is a choice of the screen like the rows: a click
// changes the box only; Cancel leaves the preference the device core reads
// at each start as it was, and the next opening shows it so; OK stores the
// box once the selection is taken. Two clicks leave the box as it was.
TEST_F(OperatorSelectionGuiTest, CheckBoxIsStoredOnOkOnly)
{
    const bool before = Preferences().IsSetOperatorToAutoOnRestart();
    ASSERT_TRUE(item->ManageItemSelection(Row()));
    OperatorSelectScreen* screen = Screen();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->GetCheckBox());
    EXPECT_EQ(before ? 0 : 1, screen->GetCheckBox()->m_state);
    // No modem: the automatic row alone.
    ASSERT_TRUE(Pump([&] { return Labels(screen).size() == 1u && Enabled(screen, 8020); }));

    Press(screen, 8048);
    EXPECT_EQ(before ? 1 : 0, screen->GetCheckBox()->m_state);
    Press(screen, 8048);
    EXPECT_EQ(before ? 0 : 1, screen->GetCheckBox()->m_state);
    Press(screen, 8048);
    EXPECT_EQ(before, Preferences().IsSetOperatorToAutoOnRestart()) << "stored at the click";
    Press(screen, 8021);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_EQ(before, Preferences().IsSetOperatorToAutoOnRestart()) << "Cancel kept the box";

    // Opened again: the box as stored, not as left. OK sends nothing and
    // closes; the box is stored.
    ASSERT_TRUE(item->ManageItemSelection(Row()));
    EXPECT_EQ(before ? 0 : 1, screen->GetCheckBox()->m_state);
    ASSERT_TRUE(Pump([&] { return Labels(screen).size() == 1u && Enabled(screen, 8020); }));
    Press(screen, 8048);
    Press(screen, 8020);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_FALSE(Modal());
    EXPECT_EQ(!before, Preferences().IsSetOperatorToAutoOnRestart());

    // Changed elsewhere (the settings' check row) while the screen is
    // closed: the next opening shows it, and OK without a click keeps it.
    Preferences().SetOperatorToAutoOnRestart(before);
    ASSERT_TRUE(item->ManageItemSelection(Row()));
    EXPECT_EQ(before ? 0 : 1, screen->GetCheckBox()->m_state);
    ASSERT_TRUE(Pump([&] { return Labels(screen).size() == 1u && Enabled(screen, 8020); }));
    Press(screen, 8020);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_EQ(before, Preferences().IsSetOperatorToAutoOnRestart());
}

// The modem reads the registration, stalls past its time-out (shortened
// from the model's 2 minutes), then carries it out or refuses it: the
// screen waits for the modem with its buttons off, and tells what the modem
// then reports, registered (done) or not (not told as a refusal).
TEST_F(OperatorSelectionGuiTest, RegistrationTheModemAnswersLateIsToldAsItCameOut)
{
    ProvideErrorScreen();
    kxtest::ScriptedModem modem;
    modem.WithState(Operators);
    const unsigned int stallMs = 2000;
    modem.On("AT+COPS=1,2,\"00105\",0",
             kxtest::ModemReply().Delay(stallMs).Later([](kxtest::ModemState& st) {
                 kxtest::ModemReply reply;
                 st.copsMode = 1;
                 st.operatorName = "beta net";
                 st.operatorShort = "BETA";
                 st.operatorNumeric = "00105";
                 st.accessTechnology = 0;
                 kxtest::ChangeRegistration(st, 1, reply);
                 return reply.Ok();
             }),
             1);
    modem.On("AT+COPS=1,2,\"00104\",2", kxtest::ModemReply().Delay(stallMs).CmeError(32), 1);
    Plug(modem);
    const Devices::ATCmdSettings& table = device->GetParameters()->GetATCmdSettings();
    table.GetParameters(Devices::ATCmdId::SetOperatorManual)->Unpack(0x0A0AC000); // 1 s

    const struct
    {
        const wchar_t* row;
        const char* sent;
        const wchar_t* told; // the error screen's message; null: done
    } cases[] = {
        {L"beta net 2G", "AT+COPS=1,2,\"00105\",0", nullptr},
        {L"Gamma Net 3G", "AT+COPS=1,2,\"00104\",2",
         L"The modem did not answer in time, and it is not registered with this operator. Choose again, or try "
         L"later."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sent));
        ASSERT_TRUE(item->ManageItemSelection(Row()));
        ASSERT_TRUE(Pump([&] { return Listed(); })) << ::testing::PrintToString(Labels(Screen()));
        ASSERT_TRUE(Select(Screen(), c.row));
        modem.ClearRecord();
        Press(Screen(), 8020);
        ASSERT_TRUE(modem.WaitForCommand(c.sent, 20000));
        TString<wchar_t> progress;
        UIKit::Util::GetWindowLabel(Screen(), L"SearchProgressLabel", progress);
        EXPECT_EQ(L"Registering: waiting for the modem...", std::wstring(progress));
        EXPECT_TRUE(Shown(Screen(), L"ProgressPanel"));
        EXPECT_FALSE(Enabled(Screen(), 8020));
        EXPECT_FALSE(Enabled(Screen(), 8021)) << "no Cancel offered for what cannot be called back";
        if (!c.told) {
            ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
            EXPECT_FALSE(Modal());
            modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ("beta net", st.operatorName); });
            continue;
        }
        ASSERT_TRUE(Pump([&] { return m_pDashboard->Current() == c_szErrorScreen; }));
        EXPECT_EQ(std::wstring(c.told), std::wstring(item->GetController()->GetMessageText()));
        Press(Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szErrorScreen), 8020);
        ASSERT_TRUE(Pump([&] { return m_pDashboard->Current() == c_szOperatorScreen && Enabled(Screen(), 8021); }));
        Press(Screen(), 8021);
        ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    }
    const std::vector<std::string> sent = modem.Commands();
    EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), "AT+COPS?")) << "the registration read back";
}

// The operator screen's OK and Cancel, off while the modem works, are drawn
// off: not with the face of a button that can be pressed.
TEST_F(OperatorSelectionGuiTest, ButtonsThatAreOffLookOff)
{
    ASSERT_TRUE(item->ManageItemSelection(Row()));
    OperatorSelectScreen* screen = Screen();
    ASSERT_TRUE(Pump([&] { return Labels(screen).size() == 1u && Enabled(screen, 8020); }));
    wxWindow* cancel = screen->FindWindow(8021);
    ASSERT_TRUE(cancel);
    ASSERT_TRUE(Pump([&] { return cancel->IsShownOnScreen(); }));
    // The face of the pack's buttons, green while on.
    const wxColour face(60, 120, 60);
    const wxPoint probe = cancel->ClientToScreen(wxPoint(4, cancel->GetSize().y / 2));
    const wxRect area(probe, wxSize(1, 1));
    wxColour seen;
    ASSERT_TRUE(kxtest::WaitForPixel(probe.x, probe.y, face, &seen, 4)) << kxtest::ColourText(seen);
    cancel->Enable(false);
    EXPECT_TRUE(kxtest::WaitForScreen(area, [&](const kxtest::ScreenShot& shot) {
        return !kxtest::SameColour(shot.At(probe.x, probe.y), face, 4);
    })) << "an off button drawn as an on one";
    cancel->Enable(true);
    Press(screen, 8021);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
}

} // namespace
