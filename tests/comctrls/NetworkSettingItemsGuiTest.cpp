// The network entries of the settings tree over a scripted modem: the
// group row and its three rows placed by a "settings" description, the
// operator and network type texts the modem's state gives, the rows hidden
// without a modem or in flight mode, a device information update that
// refreshes the shown page, and the check row that switches the automatic
// operator at each start.
#include "NetworkScreensFixture.h"

#include "UI/plugins/comctrls/network/NetworkOperatorAutoOnRestartSettingItem.h"
#include "UI/plugins/comctrls/network/NetworkSettingItem.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "UI/toolkit/lists/LabeledListItemCtrl.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "UI/toolkit/settings/SettingPanel.h"
#include "UI/toolkit/settings/SettingRootScreen.h"
#include "support/ChannelFixtures.h"
#include "support/Gate.h"

namespace {

using namespace UICommonCtrls;

const char* const c_szTree = R"(<?xml version="1.0" encoding="utf-8"?>
<Settings label="LB_SETTINGS">
  <Item object="CommonCtrls::Network">
    <Item object="CommonCtrls::OperatorSelection"/>
    <Item object="CommonCtrls::NetworkTypeSelection"/>
    <Item object="CommonCtrls::OperatorAutoSelectionOnRestart"/>
  </Item>
</Settings>
)";

class NetworkSettingItemsGuiTest : public kxtest::NetworkScreensTest
{
protected:
    std::map<std::string, std::string> Descriptions() const override { return {{"settings.xml", c_szTree}}; }
    void SetUp() override
    {
        kxtest::NetworkScreensTest::SetUp();
        if (!f)
            return;
        settings = Toolkit::Instance<UIKit::MainSettingsController>();
        settings->LoadSettingItemFromPlugins();
        group = settings->GetSettingItem(L"CommonCtrls::Network").DynamicCast<NetworkSettingItem>();
        op = settings->GetSettingItem(L"CommonCtrls::OperatorSelection").DynamicCast<NetworkOperatorSettingItem>();
        type = settings->GetSettingItem(L"CommonCtrls::NetworkTypeSelection").DynamicCast<NetworkTypeSettingItem>();
        check = settings->GetSettingItem(L"CommonCtrls::OperatorAutoSelectionOnRestart")
                    .DynamicCast<NetworkOperatorAutoOnRestartSettingItem>();
        ASSERT_TRUE(group && op && type && check);
        ASSERT_EQ(3u, group->GetItems().size());
    }
    void TearDown() override
    {
        if (settings)
            settings->UnloadSettingItemFromPlugins();
        group = Toolkit::smart_ptr<NetworkSettingItem>();
        op = Toolkit::smart_ptr<NetworkOperatorSettingItem>();
        type = Toolkit::smart_ptr<NetworkTypeSettingItem>();
        check = Toolkit::smart_ptr<NetworkOperatorAutoOnRestartSettingItem>();
        settings = UIKit::MainSettingsControllerPtr();
        kxtest::NetworkScreensTest::TearDown();
    }
    std::wstring OperatorText()
    {
        op->Initialize();
        return std::wstring(op->GetDetailText());
    }
    std::wstring TypeText()
    {
        type->Initialize();
        return std::wstring(type->GetDetailText());
    }
    // The shown page's rows.
    UIKit::SettingPanel* Page()
    {
        auto* screen = dynamic_cast<UIKit::SettingRootScreen*>(
            Toolkit::Instance<UIKit::ScreenManager>()->Get(UIKit::MainSettingsController::c_szScreenName));
        return screen && !screen->GetPanels().empty() ? dynamic_cast<UIKit::SettingPanel*>(screen->GetPanels().back())
                                                       : nullptr;
    }
    std::vector<UIKit::ListItemCtrl*> Rows()
    {
        return Page() && Page()->GetList() ? Page()->GetList()->GetItems() : std::vector<UIKit::ListItemCtrl*>();
    }
    std::wstring Detail(size_t row)
    {
        auto* labeled = row < Rows().size() ? dynamic_cast<UIKit::LabeledListItemCtrl*>(Rows()[row]) : nullptr;
        return labeled ? std::wstring(labeled->GetFormattedDetail()) : L"?";
    }
    void Replug(kxtest::ScriptedModem& modem, const wchar_t* model = L"KX-100")
    {
        if (device) {
            Toolkit::Instance<UIKit::DCControler>()->OnDeviceLost(*device);
            device = Devices::DevicePtr();
            world.reset();
            world.reset(new devtest::DeviceWorld);
        }
        Plug(modem, model);
    }

    UIKit::MainSettingsControllerPtr settings;
    Toolkit::smart_ptr<NetworkSettingItem> group;
    Toolkit::smart_ptr<NetworkOperatorSettingItem> op;
    Toolkit::smart_ptr<NetworkTypeSettingItem> type;
    Toolkit::smart_ptr<NetworkOperatorAutoOnRestartSettingItem> check;
};

// What the operator row says for the modem's +COPS? state.
TEST_F(NetworkSettingItemsGuiTest, OperatorRowShowsTheSelection)
{
    EXPECT_EQ(L"...", OperatorText()) << "no modem";
    struct Case
    {
        const char* name;
        int mode;
        int format;
        int act;
        const wchar_t* text;
    } cases[] = {
        {"automatic, registered", 0, 0, 2, L"Automatic"},
        {"by hand on UTRAN", 1, 0, 2, L"beta net 3G"},
        {"by hand on GSM", 1, 0, 0, L"beta net 2G"},
    };
    for (const Case& c : cases) {
        kxtest::ScriptedModem modem;
        modem.WithState([&](kxtest::ModemState& st) {
            st.copsMode = c.mode;
            st.copsFormat = c.format;
            st.operatorName = "beta net";
            st.operatorShort = "BETA";
            st.accessTechnology = c.act;
        });
        Replug(modem);
        ASSERT_TRUE(Pump([&] { return OperatorText() == c.text; }))
            << c.name << ": " << ::testing::PrintToString(OperatorText());
    }
    // Chosen by hand, without a long name: no name is shown.
    Devices::OperatorPtr unnamed(
        new Devices::Operator("", "BETA", "00105", Devices::OperatorStatusCurrent, Devices::PlmnUtran));
    unnamed->m_eMode = Devices::OperatorModeManual;
    device->ForceOperator(unnamed);
    EXPECT_EQ(L"Chosen by hand", OperatorText());
}

// What the network type row says for the modem's selection mode; 4G only
// is shown although the screen does not offer it.
TEST_F(NetworkSettingItemsGuiTest, NetworkTypeRowShowsTheSelectionMode)
{
    EXPECT_EQ(L"Automatic", TypeText()) << "no modem";
    struct Case
    {
        int sysCfg;
        const wchar_t* text;
    } cases[] = {{0, L"Automatic"}, {2, L"3G"}, {1, L"2G"}};
    for (const Case& c : cases) {
        kxtest::ScriptedModem modem;
        modem.WithState([&](kxtest::ModemState& st) { st.sysCfgMode = c.sysCfg; });
        Replug(modem, L"KX-NETSEL");
        ASSERT_TRUE(Pump([&] { return TypeText() == c.text; }))
            << c.sysCfg << ": " << ::testing::PrintToString(TypeText());
    }
    device->ForceNetworkSelectionMode(static_cast<Devices::NetworkSelectionMode>(1));
    EXPECT_EQ(L"4G", TypeText());
}

// Without a modem the group is hidden (its rows stay listed); with one it
// shows; flight mode hides the operator and type rows; a modem without the
// network selection menu hides the operator row.
TEST_F(NetworkSettingItemsGuiTest, RowsHideWithoutModemOrInFlightMode)
{
    EXPECT_FALSE(group->IsVisible());
    EXPECT_TRUE(op->IsVisible());
    EXPECT_TRUE(type->IsVisible());
    EXPECT_TRUE(check->IsVisible());

    kxtest::ScriptedModem modem;
    Plug(modem);
    EXPECT_TRUE(group->IsVisible());
    // Once the modem's information says it offers the menu.
    EXPECT_TRUE(Pump([&] { return op->IsVisible(); }));
    EXPECT_TRUE(type->IsVisible());
    device->ForceNetworkMode(Devices::NetworkModeFlight);
    EXPECT_FALSE(op->IsVisible());
    EXPECT_FALSE(type->IsVisible());
    device->ForceNetworkMode(Devices::NetworkModeDetach);
    EXPECT_FALSE(op->IsVisible());
    device->ForceNetworkMode(Devices::NetworkModeFull);
    EXPECT_TRUE(op->IsVisible());
    EXPECT_TRUE(check->IsVisible());
}

// While a data connection runs on the modem (a job of the connection's
// feature holds its channel) its network is not to be changed: the group
// is hidden, and shows again once the connection is over.
TEST_F(NetworkSettingItemsGuiTest, GroupHiddenWhileADataConnectionRuns)
{
    kxtest::ScriptedModem modem;
    Plug(modem, L"KX-100", 0x10000 | Detection::FeatureConnection);
    ASSERT_NE(0u, device->GetFeatures() & Detection::FeatureConnection);
    EXPECT_TRUE(group->IsVisible());

    devtest::Gate gate;
    gate.Close();
    struct Opener
    {
        devtest::Gate& gate;
        ~Opener() { gate.Open(); }
    } opener{gate}; // a failed assertion leaves no job blocked
    devtest::RecordingJobPtr connection(new devtest::RecordingJob(Detection::FeatureConnection));
    connection->m_pGate = &gate;
    ASSERT_TRUE(device->AddOperation(connection, true));
    ASSERT_TRUE(gate.WaitSomeoneWaits());
    EXPECT_FALSE(group->IsVisible()) << "the network group while connected";

    gate.Open();
    EXPECT_TRUE(Pump([&] { return group->IsVisible(); })) << "back after the connection";
}

// The network page shown, the modem is registered by hand elsewhere: the
// device information update rewrites the operator row in place.
TEST_F(NetworkSettingItemsGuiTest, InformationUpdateRefreshesTheShownOperatorRow)
{
    kxtest::ScriptedModem modem;
    Plug(modem);
    settings->DisplaySettingPanel(0);
    settings->PushSettingItem(group);
    ASSERT_TRUE(Pump([&] { return Rows().size() == 3u && Detail(0) == L"Automatic"; })) << Detail(0);
    EXPECT_EQ(L"Operator", std::wstring(Rows()[0]->GetFormattedLabel()));
    EXPECT_EQ(L"Automatic", Detail(1));

    device->ForceOperator(Devices::OperatorPtr(new Devices::Operator(
        "Hand Net", Devices::OperatorNameLong, Devices::OperatorModeManual, Devices::PlmnUtran)));
    ASSERT_TRUE(Pump([&] { return Detail(0) == L"Hand Net 3G"; })) << Detail(0);
}

// Each click on the check row stores the inverted preference and the row
// follows the stored value.
TEST_F(NetworkSettingItemsGuiTest, CheckRowSwitchesAutomaticOperatorOnRestart)
{
    check->Initialize();
    const bool before = check->IsChecked();
    EXPECT_EQ(before, Preferences().IsSetOperatorToAutoOnRestart());
    EXPECT_TRUE(check->ManageItemSelection(Row()));
    EXPECT_EQ(!before, Preferences().IsSetOperatorToAutoOnRestart());
    check->Initialize();
    EXPECT_EQ(!before, check->IsChecked());
    EXPECT_TRUE(check->ManageItemSelection(Row()));
    EXPECT_EQ(before, Preferences().IsSetOperatorToAutoOnRestart());
    check->Initialize();
    EXPECT_EQ(before, check->IsChecked());
}

} // namespace
