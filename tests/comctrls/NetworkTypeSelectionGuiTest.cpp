// The network type screen against a scripted modem that offers the choice
// (^SYSCFG): the modem's present mode pre-selected, OK sends the chosen
// mode and returns to the settings screen, Cancel sends nothing; a change
// the modem did not take is told; an end that comes after its controller
// went reaches nobody; the check box is stored on OK only.
#include "NetworkScreensFixture.h"

#include "UI/plugins/comctrls/network/NetworkTypeSelectController.h"
#include "UI/toolkit/controls/StatesBoxCtrl.h"

#include <algorithm>
#include <memory>

namespace {

using UICommonCtrls::NetworkTypeSelectController;
using UICommonCtrls::NetworkTypeSelectScreen;
using UICommonCtrls::NetworkTypeSettingItem;

const wchar_t* const c_szNetworkTypeScreen = L"UICommonCtrls::NetworkTypeSelectScreen";
const wchar_t* const c_szModel = L"KX-NETSEL";
// The model's numbers of the selection modes (automatic, 3G, 2G).
const int c_nAuto = 0, c_n3G = 2, c_n2G = 1;

class NetworkTypeSelectionGuiTest : public kxtest::NetworkScreensTest
{
protected:
    void SetUp() override
    {
        kxtest::NetworkScreensTest::SetUp();
        if (!f)
            return;
        item = PluginItem<NetworkTypeSettingItem>(L"CommonCtrls::NetworkTypeSelection");
        ASSERT_TRUE(item);
    }
    void TearDown() override
    {
        item = Toolkit::smart_ptr<NetworkTypeSettingItem>();
        kxtest::NetworkScreensTest::TearDown();
    }

    NetworkTypeSelectScreen* Screen() { return ScreenNamed<NetworkTypeSelectScreen>(c_szNetworkTypeScreen); }
    std::wstring Selected()
    {
        UIKit::ListCtrl* list = List(Screen());
        if (!list || list->GetSelectedPosition() >= list->GetItems().size())
            return L"-";
        return std::wstring(list->GetItems()[list->GetSelectedPosition()]->GetFormattedLabel());
    }
    // The screen opened from the settings row, its list filled and a row
    // pre-selected (OK on).
    void Open()
    {
        ASSERT_TRUE(item->ManageItemSelection(Row()));
        ASSERT_EQ(c_szNetworkTypeScreen, m_pDashboard->Current());
        EXPECT_TRUE(Modal());
        ASSERT_TRUE(Pump([&] { return Labels(Screen()).size() == 3u && Enabled(Screen(), 8020); }))
            << ::testing::PrintToString(Labels(Screen()));
    }
    static int SysCfgSets(kxtest::ScriptedModem& modem)
    {
        const std::vector<std::string> commands = modem.Commands();
        return static_cast<int>(std::count_if(commands.begin(), commands.end(), [](const std::string& c) {
            return c.rfind("AT^SYSCFG=", 0) == 0;
        }));
    }

    Toolkit::smart_ptr<NetworkTypeSettingItem> item;
};

// The modem's mode chooses the pre-selected row; the automatic row stays
// first, the two others in the order of their texts.
TEST_F(NetworkTypeSelectionGuiTest, ModemModeIsPreselected)
{
    struct Case
    {
        int modemMode;
        const wchar_t* selected;
    } cases[] = {{c_nAuto, L"Automatic network type"}, {c_n3G, L"3G only"}, {c_n2G, L"2G only"}};
    for (const Case& c : cases) {
        kxtest::ScriptedModem modem;
        modem.WithState([&](kxtest::ModemState& st) { st.sysCfgMode = c.modemMode; });
        Plug(modem, c_szModel);
        ASSERT_TRUE(Pump([&] { return device->GetNetworkSelectionMode() == static_cast<uint32_t>(
                                          c.modemMode == c_n3G ? 2 : c.modemMode == c_n2G ? 3 : 0); }));
        Open();
        EXPECT_EQ((std::vector<std::wstring>{L"Automatic network type", L"2G only", L"3G only"}),
                  Labels(Screen()));
        EXPECT_EQ(c.selected, Selected()) << c.modemMode;
        Press(Screen(), 8021);
        ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
        EXPECT_FALSE(Modal());
        EXPECT_EQ(0, SysCfgSets(modem)) << "Cancel sent nothing";
        Toolkit::Instance<UIKit::DCControler>()->OnDeviceLost(*device);
        device = Devices::DevicePtr();
        world.reset();
        world.reset(new devtest::DeviceWorld);
    }
}

// Choosing 3G only sends that mode with automatic acquisition; the screen
// closes to the settings screen and the modal state is left. Opened again,
// OK waits for the pre-selection.
TEST_F(NetworkTypeSelectionGuiTest, OkSendsTheChosenModeAndCloses)
{
    kxtest::ScriptedModem modem;
    Plug(modem, c_szModel);
    Open();
    ASSERT_TRUE(Select(Screen(), L"3G only"));
    Press(Screen(), 8020);
    EXPECT_FALSE(Enabled(Screen(), 8020));
    EXPECT_FALSE(Enabled(Screen(), 8021));
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_FALSE(Modal());
    modem.WithState([](kxtest::ModemState& st) { EXPECT_EQ(c_n3G, st.sysCfgMode); });
    EXPECT_EQ(2u, device->GetNetworkSelectionMode());
    EXPECT_EQ(1, SysCfgSets(modem));

    // The screen left has OK off until a row is selected again.
    EXPECT_FALSE(Enabled(Screen(), 8020));
    EXPECT_TRUE(Enabled(Screen(), 8021));
    Open();
    EXPECT_EQ(L"3G only", Selected());
}

// A change the modem did not take is told: the error screen with the
// network type texts, the modal state kept; its OK shows the choices again
// with OK and Cancel on, Cancel there returns to the settings screen. The
// modem keeps its mode, and the box clicked before OK is not stored.
TEST_F(NetworkTypeSelectionGuiTest, AChangeTheModemDidNotTakeIsTold)
{
    struct Case
    {
        const char* what;
        const wchar_t* model;
        bool refuses;  // the modem answers ERROR to ^SYSCFG=
        bool throws;   // the network plug-in throws
        int sent;      // ^SYSCFG= sent
        bool older;    // a pack made before the message's text (last: it stays)
    } cases[] = {
        {"a model with the command whose modem refuses", c_szModel, true, false, 1, false},
        {"a plug-in that throws", c_szModel, false, true, 0, false},
        {"a pack made before the text: its stand-in", c_szModel, true, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.older)
            f->DropNewerTexts();
        kxtest::ScriptedModem modem;
        if (c.refuses)
            modem.OnMatch("AT\\^SYSCFG=.*", kxtest::ModemReply().Error());
        Plug(modem, c.model);
        Open();
        std::unique_ptr<kxtest::ThrowingNetworkPlugin> throwing(c.throws ? new kxtest::ThrowingNetworkPlugin(device)
                                                                         : nullptr);
        const bool before = Preferences().IsSetNetworkTypeToAutoOnRestart();
        EXPECT_EQ(L"Automatic network type", Selected());
        ASSERT_TRUE(Select(Screen(), L"2G only"));
        Press(Screen(), 8048);
        Press(Screen(), 8020);
        ASSERT_TRUE(Pump([&] { return m_pDashboard->Current() == c_szErrorScreen; }));
        EXPECT_TRUE(Modal());
        Toolkit::smart_ptr<NetworkTypeSelectController> controller = item->GetController();
        EXPECT_TRUE(controller->IsShowingError());
        EXPECT_EQ(L"Network type", std::wstring(controller->GetTitleText()));
        EXPECT_EQ(L"The modem did not take this network type: it keeps the one it had. Choose another one or Cancel.",
                  std::wstring(controller->GetMessageText()));
        EXPECT_EQ(c.sent, SysCfgSets(modem));
        EXPECT_EQ(0u, device->GetNetworkSelectionMode());

        Press(Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szErrorScreen), 8020);
        ASSERT_TRUE(Pump([&] { return m_pDashboard->Current() == c_szNetworkTypeScreen; }));
        EXPECT_FALSE(controller->IsShowingError());
        EXPECT_TRUE(Enabled(Screen(), 8020));
        EXPECT_TRUE(Enabled(Screen(), 8021));
        EXPECT_EQ(L"2G only", Selected());
        EXPECT_TRUE(Modal());
        Press(Screen(), 8021);
        ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
        EXPECT_FALSE(Modal());
        EXPECT_EQ(before, Preferences().IsSetNetworkTypeToAutoOnRestart()) << "the box was stored";
        EXPECT_EQ(c.sent, SysCfgSets(modem));

        throwing.reset();
        Toolkit::Instance<UIKit::DCControler>()->OnDeviceLost(*device);
        device = Devices::DevicePtr();
        world.reset();
        world.reset(new devtest::DeviceWorld);
    }
}

// A model that can set no network type (the generic KX-100): no choices
// that would all be refused after OK, but a message screen that says the
// modem chooses its network type itself; its OK goes back to the settings.
// Nothing is sent, the box is not offered nor stored. Packs made before the
// text show its stand-in.
TEST_F(NetworkTypeSelectionGuiTest, AModelThatSetsNoNetworkTypeSaysSo)
{
    for (bool older : {false, true}) {
        SCOPED_TRACE(older ? "older pack" : "pack");
        if (older)
            f->DropNewerTexts();
        kxtest::ScriptedModem modem;
        Plug(modem, L"KX-100");
        const bool before = Preferences().IsSetNetworkTypeToAutoOnRestart();
        modem.ClearRecord();
        ASSERT_TRUE(item->ManageItemSelection(Row()));
        ASSERT_TRUE(Pump([&] { return m_pDashboard->Current() == c_szErrorScreen; }));
        EXPECT_TRUE(Modal());
        Toolkit::smart_ptr<NetworkTypeSelectController> controller = item->GetController();
        EXPECT_TRUE(controller->IsSetByModem());
        EXPECT_EQ(0u, controller->getRowCount());
        EXPECT_EQ(L"Network type", std::wstring(controller->GetTitleText()));
        EXPECT_EQ(L"This modem chooses its network type itself: it cannot be set here.",
                  std::wstring(controller->GetMessageText()));
        Press(Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szErrorScreen), 8020);
        ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
        EXPECT_FALSE(Modal());
        EXPECT_EQ(before, Preferences().IsSetNetworkTypeToAutoOnRestart());
        for (const std::string& c : modem.Commands())
            EXPECT_EQ(std::string::npos, c.find("SYSCFG")) << c;

        Toolkit::Instance<UIKit::DCControler>()->OnDeviceLost(*device);
        device = Devices::DevicePtr();
        world.reset();
        world.reset(new devtest::DeviceWorld);
    }
}

// A model with numbers for some network types only: only those rows are
// offered.
TEST_F(NetworkTypeSelectionGuiTest, OnlyTheTypesTheModelCanSetAreOffered)
{
    kxtest::ScriptedModem modem;
    Plug(modem, c_szModel);
    Devices::InfoSettings& info = const_cast<Devices::InfoSettings&>(device->GetParameters()->GetInfoSettings());
    info.m_NetworkSelectionModes.erase(Devices::NetworkSelectionMode2G);
    ASSERT_TRUE(item->ManageItemSelection(Row()));
    ASSERT_EQ(c_szNetworkTypeScreen, m_pDashboard->Current());
    ASSERT_TRUE(Pump([&] { return Labels(Screen()).size() == 2u && Enabled(Screen(), 8020); }))
        << ::testing::PrintToString(Labels(Screen()));
    EXPECT_EQ((std::vector<std::wstring>{L"Automatic network type", L"3G only"}), Labels(Screen()));
    ASSERT_TRUE(Select(Screen(), L"3G only"));
    Press(Screen(), 8020);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_EQ(2u, device->GetNetworkSelectionMode());
    EXPECT_EQ(1, SysCfgSets(modem));
}

// The modem unplugged while the screen is up: OK is told failed (the error
// screen), and the box clicked before is not stored.
TEST_F(NetworkTypeSelectionGuiTest, AModemGoneWhenTheChangeRunsIsToldFailed)
{
    kxtest::ScriptedModem modem;
    Plug(modem, c_szModel);
    Open();
    const bool before = Preferences().IsSetNetworkTypeToAutoOnRestart();
    ASSERT_TRUE(Select(Screen(), L"3G only"));
    Press(Screen(), 8048);
    Toolkit::Instance<UIKit::DCControler>()->OnDeviceLost(*device);
    ASSERT_TRUE(Pump([&] { return !Toolkit::Instance<UIKit::DCControler>()->IsSelectedDevice(c_uModem); }));
    ASSERT_EQ(c_szNetworkTypeScreen, m_pDashboard->Current());
    Press(Screen(), 8020);
    ASSERT_TRUE(Pump([&] { return m_pDashboard->Current() == c_szErrorScreen; }));
    EXPECT_TRUE(item->GetController()->IsShowingError());
    Press(Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szErrorScreen), 8020);
    ASSERT_TRUE(Pump([&] { return m_pDashboard->Current() == c_szNetworkTypeScreen; }));
    Press(Screen(), 8021);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_EQ(before, Preferences().IsSetNetworkTypeToAutoOnRestart()) << "the box was stored";
    EXPECT_EQ(0, SysCfgSets(modem));
}

// After the error screen the choice can be made again: taken, the screen
// closes to the settings screen and the box is stored.
TEST_F(NetworkTypeSelectionGuiTest, AChoiceMadeAgainAfterARefusalIsTaken)
{
    kxtest::ScriptedModem modem;
    modem.OnMatch("AT\\^SYSCFG=1,.*", kxtest::ModemReply().Error());
    Plug(modem, c_szModel);
    Open();
    const bool before = Preferences().IsSetNetworkTypeToAutoOnRestart();
    ASSERT_TRUE(Select(Screen(), L"2G only"));
    Press(Screen(), 8048);
    Press(Screen(), 8020);
    ASSERT_TRUE(Pump([&] { return m_pDashboard->Current() == c_szErrorScreen; }));
    Press(Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szErrorScreen), 8020);
    ASSERT_TRUE(Pump([&] { return m_pDashboard->Current() == c_szNetworkTypeScreen; }));
    EXPECT_EQ(before, Preferences().IsSetNetworkTypeToAutoOnRestart());

    ASSERT_TRUE(Select(Screen(), L"3G only"));
    Press(Screen(), 8020);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_FALSE(Modal());
    EXPECT_EQ(2u, device->GetNetworkSelectionMode());
    EXPECT_EQ(!before, Preferences().IsSetNetworkTypeToAutoOnRestart());
    EXPECT_EQ(2, SysCfgSets(modem));
}

// The controller goes (the row selected again after the screen was left)
// before its change has been reported: the report reaches nobody, and the
// new screen stays up.
TEST_F(NetworkTypeSelectionGuiTest, ChangeEndingAfterItsControllerWentReachesNobody)
{
    kxtest::ScriptedModem modem;
    modem.On("AT^SYSCFG=2,0,3FFFFFFF,1,2", kxtest::ModemReply().Delay(1000).Do([](kxtest::ModemState& st) {
        st.sysCfgMode = c_n3G;
    }).Ok(), 1);
    Plug(modem, c_szModel);
    Open();
    ASSERT_TRUE(Select(Screen(), L"3G only"));
    Press(Screen(), 8020);
    // Left while the modem works, opened again.
    m_pDashboard->DismissToScreen(c_szSettings, 4);
    m_pDashboard->ModalStateLeave();
    ASSERT_TRUE(OnSettingsScreen());
    Open();
    ASSERT_TRUE(Pump([&] { return SysCfgSets(modem) == 1 && device->GetNetworkSelectionMode() == 2u; }));
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(c_szNetworkTypeScreen, m_pDashboard->Current()) << "the first change closed the second screen";
    EXPECT_TRUE(Modal());

    Press(Screen(), 8021);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
}

// The check box is a choice of the screen like the rows: a click changes
// the box only; Cancel leaves the preference as it was and the next opening
// shows it so; OK stores the box. Two clicks leave the box as it was.
TEST_F(NetworkTypeSelectionGuiTest, CheckBoxIsStoredOnOkOnly)
{
    const bool before = Preferences().IsSetNetworkTypeToAutoOnRestart();
    Open();
    NetworkTypeSelectScreen* screen = Screen();
    ASSERT_TRUE(screen->GetCheckBox());
    EXPECT_EQ(before ? 0 : 1, screen->GetCheckBox()->m_state);
    Press(screen, 8048);
    EXPECT_EQ(before ? 1 : 0, screen->GetCheckBox()->m_state);
    Press(screen, 8048);
    EXPECT_EQ(before ? 0 : 1, screen->GetCheckBox()->m_state);
    Press(screen, 8048);
    EXPECT_EQ(before, Preferences().IsSetNetworkTypeToAutoOnRestart()) << "stored at the click";
    Press(screen, 8021);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_EQ(before, Preferences().IsSetNetworkTypeToAutoOnRestart()) << "Cancel kept the box";

    // Opened again: the box as stored, not as left.
    Open();
    EXPECT_EQ(before ? 0 : 1, screen->GetCheckBox()->m_state);
    Press(screen, 8048);
    // Without a modem: automatic pre-selected, OK closes and stores.
    EXPECT_EQ(L"Automatic network type", Selected());
    Press(screen, 8020);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_EQ(!before, Preferences().IsSetNetworkTypeToAutoOnRestart());

    // Changed elsewhere while the screen is closed: the next opening shows
    // it, and OK without a click keeps it.
    Preferences().SetNetworkTypeToAutoOnRestart(before);
    Open();
    EXPECT_EQ(before ? 0 : 1, screen->GetCheckBox()->m_state);
    Press(screen, 8020);
    ASSERT_TRUE(Pump([&] { return OnSettingsScreen(); }));
    EXPECT_EQ(before, Preferences().IsSetNetworkTypeToAutoOnRestart());
}

} // namespace
