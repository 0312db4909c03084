// The operator and network type selection as a user meets them in the
// program's own shell: the application's final initialisation loads the
// built common UI plug-in and builds the dashboard; a scripted modem is
// found by the real device core and selected; the user opens the network
// page of the settings, clicks the rows, the list entries and the OK and
// Cancel buttons with the pointer (xdotool), and the modem receives what
// was chosen; what it cannot apply is told.
#include "app/ShellFixture.h"
#include "app/SampleOperators.h"

#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/lists/LabeledListItemCtrl.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/settings/SettingPanel.h"
#include "UI/toolkit/settings/SettingRootScreen.h"
#include "device/UserSettings.h"
#include "support/DeviceFixture.h"
#include "support/SingletonScope.h"
#include "toolkit/core/ThreadPool.h"

#include <algorithm>

namespace kxtest {
namespace {

const unsigned long long c_uModem = 353270040000001ULL;
const wchar_t* const c_szOperatorScreen = L"UICommonCtrls::OperatorSelectScreen";
const wchar_t* const c_szTypeScreen = L"UICommonCtrls::NetworkTypeSelectScreen";
const wchar_t* const c_szErrorScreen = L"UICommonCtrls::ErrorScreen";

// The network page below the settings' root.
const char* const c_szTree = R"(<?xml version="1.0" encoding="utf-8"?>
<Settings label="LB_SETTINGS">
  <Item object="CommonCtrls::Network">
    <Item object="CommonCtrls::OperatorSelection"/>
    <Item object="CommonCtrls::NetworkTypeSelection"/>
    <Item object="CommonCtrls::OperatorAutoSelectionOnRestart"/>
  </Item>
</Settings>
)";

class CommonCtrlsNetworkGuiTest : public AppDashboardGuiTest
{
protected:
    void SetUp() override
    {
        ShellGuiTest::SetUp();
        if (!f)
            return;
        WriteFile(Pack("settings.xml"), c_szTree);
        ASSERT_EQ(0, RunCommand({"cp", KX_COMCTRLS_PLUGIN, f->Folders().Plugins() + "/CommonCtrls.plugin"}));
        WriteFile(Config("quorrel.cdf"), "[MainBundle]\nEntry=Core\n\n[Bundle.Core]\nGipDep=CommonCtrls.plugin\n");
        ASSERT_TRUE(m_App->ApplicationDidInit());
        m_pDashboard = dynamic_cast<UITandle::Dashboard*>(UIKit::App::m_pDashboard);
        ASSERT_NE(nullptr, m_pDashboard);
        m_Dashboard = m_pDashboard;
        ASSERT_TRUE(PumpUntil([&] { return m_pDashboard->IsShownOnScreen(); }));
        ASSERT_TRUE(Toolkit::Instance<UIKit::PluginManager>()->IsPluginLoaded(L"comctrls"));
        m_pPool.reset(new SingletonScope<Toolkit::ThreadPool>(new Toolkit::ThreadPool()));
        world.reset(new devtest::DeviceWorld);
    }
    void TearDown() override
    {
        m_pPool.reset();
        if (device)
            Toolkit::Instance<UIKit::DCControler>()->OnDeviceLost(*device);
        device = Devices::DevicePtr();
        world.reset();
        ShellGuiTest::TearDown();
    }

    void Plug(ScriptedModem& modem, const wchar_t* model)
    {
        world->Plug(3, modem, c_uModem, model);
        world->Manager().OnPortFound(3);
        device = world->Manager().GetDevice(c_uModem);
        ASSERT_TRUE(device);
        Toolkit::Instance<UIKit::DCControler>()->OnDeviceFound(*device);
    }
    // The settings shown at the network page, its three rows listed.
    void OpenNetworkPage()
    {
        UIKit::MainSettingsControllerPtr settings = Toolkit::Instance<UIKit::MainSettingsController>();
        // Once the modem's information says it offers the operator menu.
        ASSERT_TRUE(PumpUntil([&] { return settings->GetSettingItem(L"CommonCtrls::OperatorSelection")->IsVisible(); }));
        settings->DisplaySettingPanel(1);
        settings->PushSettingItem(settings->GetSettingItem(L"CommonCtrls::Network"));
        ASSERT_TRUE(PumpUntil([&] { return PageRows().size() == 3u; }));
    }
    std::vector<UIKit::ListItemCtrl*> PageRows()
    {
        auto* screen = dynamic_cast<UIKit::SettingRootScreen*>(Named(UIKit::MainSettingsController::c_szScreenName));
        auto* page = screen && !screen->GetPanels().empty()
                         ? dynamic_cast<UIKit::SettingPanel*>(screen->GetPanels().back())
                         : nullptr;
        return page && page->GetList() && m_pDashboard->GetCurrentRunningScreen() == screen
                   ? page->GetList()->GetItems()
                   : std::vector<UIKit::ListItemCtrl*>();
    }
    static UIKit::ScreenCtrl* Named(const wchar_t* name)
    {
        return Toolkit::Instance<UIKit::ScreenManager>()->Get(name);
    }
    bool Showing(const wchar_t* name) { return m_pDashboard->GetCurrentRunningScreen() == Named(name); }
    // The entry of the screen's list that shows `label`; null while none.
    static UIKit::ListItemCtrl* Entry(const wchar_t* screen, const std::wstring& label)
    {
        auto* list = UIKit::Util::FindControl<UIKit::ListCtrl>(Named(screen), L"List", true);
        if (!list || !list->IsShownOnScreen())
            return nullptr;
        for (UIKit::ListItemCtrl* item : list->GetItems())
            if (std::wstring(item->GetFormattedLabel()) == label)
                return item;
        return nullptr;
    }
    static wxWindow* Button(const wchar_t* screen, int id)
    {
        wxWindow* button = Named(screen)->FindWindow(id);
        return button && button->IsEnabled() && button->IsShownOnScreen() ? button : nullptr;
    }
    // A real click in the middle of a window, the pointer resting on it
    // first so that it has seen the pointer come in.
    static bool Click(wxWindow* window)
    {
        if (!window)
            return false;
        const wxPoint p = window->ClientToScreen(wxPoint(window->GetSize().x / 2, window->GetSize().y / 2));
        if (!xdo::MouseMove(p.x, p.y))
            return false;
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        return xdo::Click();
    }
    bool ClickWhenReady(const std::function<wxWindow*()>& find)
    {
        wxWindow* window = nullptr;
        if (!PumpUntil([&] { return (window = find()) != nullptr; }, std::chrono::milliseconds(20000)))
            return false;
        return Click(window);
    }
    static bool Sent(ScriptedModem& modem, const std::string& prefix)
    {
        const std::vector<std::string> commands = modem.Commands();
        return std::any_of(commands.begin(), commands.end(),
                           [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
    // The modal state as the dashboard shows it: its toolbar disabled.
    bool Modal()
    {
        wxWindow* toolbar = m_pDashboard->FindWindow(UITandle::Dashboard::c_nToolBarId);
        return toolbar && !toolbar->IsEnabled();
    }
    bool ModalLeft() { return PumpUntil([&] { return !Modal(); }); }

    std::unique_ptr<SingletonScope<Toolkit::ThreadPool>> m_pPool;
    std::unique_ptr<devtest::DeviceWorld> world;
    Devices::DevicePtr device;
};

// The operator row opens the search; the list comes sorted below the
// automatic row; the chosen operator registers the modem, and the page is
// back with the operator named on its row.
TEST_F(CommonCtrlsNetworkGuiTest, OperatorSearchAndSelection)
{
    ScriptedModem modem;
    modem.WithState(SampleOperators);
    Plug(modem, L"KX-100");
    OpenNetworkPage();
    ASSERT_TRUE(ClickWhenReady([&] { return PageRows().empty() ? nullptr : PageRows()[0]; }));
    ASSERT_TRUE(PumpUntil([&] { return Showing(c_szOperatorScreen); }));
    EXPECT_TRUE(PumpUntil([&] { return Modal(); }));

    ASSERT_TRUE(ClickWhenReady([&] { return Entry(c_szOperatorScreen, L"beta net 2G"); }));
    EXPECT_TRUE(Entry(c_szOperatorScreen, L"Automatic operator selection"));
    ASSERT_TRUE(ClickWhenReady([&] { return Button(c_szOperatorScreen, 8020); }));
    ASSERT_TRUE(PumpUntil([&] { return PageRows().size() == 3u; }, std::chrono::milliseconds(20000)));
    EXPECT_TRUE(ModalLeft());
    modem.WithState([](ModemState& st) {
        EXPECT_EQ(1, st.copsMode);
        EXPECT_EQ("beta net", st.operatorName);
    });
}

// A forbidden operator is refused by the modem: the screen does not close
// as after a success, the modal state stays; the error screen's OK shows
// the list again, and Cancel goes back to the page.
TEST_F(CommonCtrlsNetworkGuiTest, RefusedOperatorKeepsTheUserOnTheSelection)
{
    ScriptedModem modem;
    modem.WithState(SampleOperators);
    Plug(modem, L"KX-100");
    OpenNetworkPage();
    ASSERT_TRUE(ClickWhenReady([&] { return PageRows().empty() ? nullptr : PageRows()[0]; }));
    ASSERT_TRUE(ClickWhenReady([&] { return Entry(c_szOperatorScreen, L"Alpha Net 3G"); }));
    ASSERT_TRUE(ClickWhenReady([&] { return Button(c_szOperatorScreen, 8020); }));
    ASSERT_TRUE(PumpUntil([&] { return Sent(modem, "AT+COPS=1"); }, std::chrono::milliseconds(20000)));
    PumpUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_TRUE(Modal());
    EXPECT_TRUE(PageRows().empty()) << "a refusal went back to the settings as a success";
    modem.WithState([](ModemState& st) { EXPECT_EQ("Gamma Net", st.operatorName); });

    ASSERT_TRUE(PumpUntil([&] { return Showing(c_szErrorScreen); }));
    ASSERT_TRUE(ClickWhenReady([&] { return Button(c_szErrorScreen, 8020); }));
    ASSERT_TRUE(PumpUntil([&] { return Showing(c_szOperatorScreen); }));
    ASSERT_TRUE(ClickWhenReady([&] { return Button(c_szOperatorScreen, 8021); }));
    ASSERT_TRUE(PumpUntil([&] { return PageRows().size() == 3u; }));
    EXPECT_TRUE(ModalLeft());
}

// The network type row opens the three choices with the modem's present
// mode selected; 2G only is sent as the model's ^SYSCFG mode, and the row
// then says 2G.
TEST_F(CommonCtrlsNetworkGuiTest, NetworkTypeSelection)
{
    ScriptedModem modem;
    Plug(modem, L"KX-NETSEL");
    OpenNetworkPage();
    ASSERT_TRUE(ClickWhenReady([&] { return PageRows().size() == 3u ? PageRows()[1] : nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return Showing(c_szTypeScreen); }));
    ASSERT_TRUE(ClickWhenReady([&] { return Entry(c_szTypeScreen, L"2G only"); }));
    ASSERT_TRUE(ClickWhenReady([&] { return Button(c_szTypeScreen, 8020); }));
    ASSERT_TRUE(PumpUntil([&] { return PageRows().size() == 3u; }, std::chrono::milliseconds(20000)));
    EXPECT_TRUE(ModalLeft());
    modem.WithState([](ModemState& st) { EXPECT_EQ(1, st.sysCfgMode); });
    Toolkit::Instance<UIKit::MainSettingsController>()->UpdateSettingItem(
        *Toolkit::Instance<UIKit::MainSettingsController>()->GetSettingItem(L"CommonCtrls::NetworkTypeSelection"));
    EXPECT_TRUE(PumpUntil([&] {
        auto* row = PageRows().size() == 3u ? dynamic_cast<UIKit::LabeledListItemCtrl*>(PageRows()[1]) : nullptr;
        return row && std::wstring(row->GetFormattedDetail()) == L"2G";
    }));
}

// The network type on a model that can set none (the generic KX-100):
// instead of three choices that would each be refused after OK, the
// message screen says that the modem chooses its network type itself; its
// OK returns to the page, which still says Automatic. Nothing goes to the
// modem and no box is offered that could not be stored.
TEST_F(CommonCtrlsNetworkGuiTest, NetworkTypeOnAModelThatSetsNoneSaysSo)
{
    ScriptedModem modem;
    Plug(modem, L"KX-100");
    OpenNetworkPage();
    const bool before = Toolkit::Instance<Devices::UserSettings>()->IsSetNetworkTypeToAutoOnRestart();
    ASSERT_TRUE(ClickWhenReady([&] { return PageRows().size() == 3u ? PageRows()[1] : nullptr; }));
    ASSERT_TRUE(PumpUntil([&] { return Showing(c_szErrorScreen); }));
    EXPECT_TRUE(Modal());
    auto* status = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(Named(c_szErrorScreen), L"Status", true);
    ASSERT_TRUE(status);
    std::wstring said(status->GetControlLabel());
    std::replace(said.begin(), said.end(), L'\n', L' ');
    EXPECT_EQ(L"This modem chooses its network type itself: it cannot be set here.", said);

    ASSERT_TRUE(ClickWhenReady([&] { return Button(c_szErrorScreen, 8020); }));
    ASSERT_TRUE(PumpUntil([&] { return PageRows().size() == 3u; }));
    EXPECT_TRUE(ModalLeft());
    EXPECT_FALSE(Showing(c_szTypeScreen));
    EXPECT_FALSE(Sent(modem, "AT^SYSCFG="));
    auto* row = dynamic_cast<UIKit::LabeledListItemCtrl*>(PageRows()[1]);
    ASSERT_TRUE(row);
    EXPECT_EQ(L"Automatic", std::wstring(row->GetFormattedDetail()));
    EXPECT_EQ(before, Toolkit::Instance<Devices::UserSettings>()->IsSetNetworkTypeToAutoOnRestart());
}

} // namespace
} // namespace kxtest
