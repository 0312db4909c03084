// The settings screen on the test display: the sample pack's "settings"
// tree built from the sample plug-in's items, pages pushed and popped by
// real clicks (xdotool) on rows and back buttons, the shown page refreshed
// in place by the selected modem's information (scroll position and
// selection kept) and not by another modem's, refreshes asked from a worker
// thread before the screen exists, and the "ATCmdLogs" hot key switching
// the real stream dump and the real preferences store in a temporary HOME.
#include "uitoolkit/NavigationFixture.h"

#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "UI/toolkit/settings/SettingPanel.h"
#include "UI/toolkit/settings/SettingRootScreen.h"
#include "comcore/ITransport.h"
#include "preferences/AppPreferences.h"
#include "support/DeviceFixture.h"
#include "support/Wait.h"
#include "support/WxGui.h"
#include "uitoolkit/TestDashboard.h"

#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <functional>
#include <thread>

namespace {

using namespace UIKit;

const unsigned long long c_uSettingsA = 353270040000001ULL;
const unsigned long long c_uSettingsB = 353270040000002ULL;

// The tree these tests walk, in place of the pack's own: the "Test::"
// items are the sample plug-in's; "Test::Missing" is registered by nobody,
// and "Test::Loop" names itself inside itself.
const char* const c_szTestSettings = R"(<?xml version="1.0" encoding="utf-8"?>
<Settings label="LB_SETTINGS">
  <Link label="LB_GENERAL">
    <Item object="Test::Language"/>
    <Item object="Test::AutoStart" label="LB_AUTOSTART"/>
  </Link>
  <Item object="Test::Modem">
    <Item object="Test::Firmware"/>
    <Item object="Test::Missing"/>
  </Item>
  <Item object="Test::Loop">
    <Item object="Test::Loop"/>
  </Item>
  <Item object="Test::Rows"/>
  <Unknown label="LB_GENERAL"/>
</Settings>
)";

class SettingsGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        f.reset(new kxtest::NavigationFixture(std::map<std::string, std::string>{{"settings.xml", c_szTestSettings}}));
        ASSERT_TRUE(f->LoadSamplePlugin());
        XMLLoader loader;
        ASSERT_TRUE(loader.LoadFromAppearance(L"dashboard"));
        std::vector<Toolkit::smart_ptr<XMLNode>> templates;
        loader.GetNodes(templates, "Template");
        for (const auto& node : templates)
            Toolkit::Instance<TemplateManager>()->Load(node);
        settings = Toolkit::Instance<MainSettingsController>();
        settings->LoadSettingItemFromPlugins();
        m_pDashboard = new kxtest::TestDashboard(wxRect(20, 20, 400, 300));
        m_Dashboard = m_pDashboard;
        m_pDashboard->Show(true);
        ASSERT_TRUE(kxtest::PumpUntil([&] { return m_pDashboard->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        if (!f)
            return;
        settings->UnloadSettingItemFromPlugins();
        Toolkit::Instance<PluginManager>()->Unload();
        if (m_Dashboard)
            m_Dashboard->Destroy();
        kxtest::PumpUntil([&] { return !m_Dashboard; });
        settings = MainSettingsControllerPtr();
        f.reset();
    }

    SettingRootScreen* Screen()
    {
        return dynamic_cast<SettingRootScreen*>(
            Toolkit::Instance<ScreenManager>()->Get(MainSettingsController::c_szScreenName));
    }
    SettingPanel* Top()
    {
        SettingRootScreen* screen = Screen();
        return screen && !screen->GetPanels().empty() ? dynamic_cast<SettingPanel*>(screen->GetPanels().back())
                                                       : nullptr;
    }
    std::wstring Title() { return Top() ? std::wstring(Top()->GetTitleLabel()->GetControlLabel()) : L"?"; }
    // The labels of the shown page's rows.
    std::vector<std::wstring> Rows()
    {
        std::vector<std::wstring> rows;
        if (Top() && Top()->GetList())
            for (ListItemCtrl* row : Top()->GetList()->GetItems())
                rows.push_back(std::wstring(row->GetControlLabel()));
        return rows;
    }
    ListItemCtrl* Row(size_t n) { return Top()->GetList()->GetItems()[n]; }
    // A real click in the middle of a window.
    // The pointer rests on the window first, so that it has seen the
    // pointer come in before the press.
    bool Click(wxWindow* window)
    {
        const wxPoint p = window->ClientToScreen(wxPoint(window->GetSize().x / 2, window->GetSize().y / 2));
        if (!kxtest::xdo::MouseMove(p.x, p.y))
            return false;
        kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        return kxtest::xdo::Click();
    }
    wxWindow* Button(int id) { return Top() ? Top()->FindWindow(id) : nullptr; }

    std::unique_ptr<kxtest::NavigationFixture> f;
    MainSettingsControllerPtr settings;
    kxtest::TestDashboard* m_pDashboard = nullptr;
    wxWeakRef<wxWindow> m_Dashboard;
};

TEST_F(SettingsGuiTest, TreeFromTheDescriptionAndThePluginsItems)
{
    SettingItemPtr root = settings->GetRootItem();
    ASSERT_TRUE(root);
    EXPECT_EQ(L"Settings", std::wstring(root->GetLabel()));
    std::vector<std::wstring> top;
    for (const auto& item : root->GetItems())
        top.push_back(std::wstring(item->GetLabel()));
    EXPECT_EQ((std::vector<std::wstring>{L"General", L"Modem", L"Loop", L"Rows"}), top)
        << "an unknown element and a missing object are skipped";
    SettingItemPtr general = root->GetItems()[0];
    ASSERT_EQ(2u, general->GetItems().size());
    EXPECT_EQ(L"Start with the session", std::wstring(general->GetItems()[1]->GetLabel()));
    EXPECT_EQ(2u, general->GetItems()[1]->Level());
    // The item placed inside itself is left out (logged), so the tree ends.
    SettingItemPtr loop = settings->GetSettingItem(L"Test::Loop");
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->GetItems().empty());
    EXPECT_EQ(1u, loop->Level());
    EXPECT_TRUE(kxtest::Log().Contains(L"Test::Loop"));

    // A second build changes nothing.
    settings->LoadSettingItemFromPlugins();
    EXPECT_EQ(root.get(), settings->GetRootItem().get());
    settings->UnloadSettingItemFromPlugins();
    EXPECT_FALSE(settings->GetSettingItem(L"Test::Loop"));
    EXPECT_EQ(0u, general->GetItems()[1]->Level()) << "the upward links are cut";
}

TEST_F(SettingsGuiTest, PagesPushedAndPoppedByClicks)
{
    settings->DisplaySettingPanel(0);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return m_pDashboard->Current() == MainSettingsController::c_szScreenName; }));
    ASSERT_TRUE(Top());
    EXPECT_EQ(L"Settings", Title());
    EXPECT_EQ(4u, Rows().size());
    EXPECT_FALSE(Top()->GetToolBar()->IsShown()) << "the root page has no back buttons";

    // Into "General", then into nothing: a plain leaf stays on its page.
    ASSERT_TRUE(Click(Row(0)));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Title() == L"General"; }));
    EXPECT_EQ(2u, Screen()->GetPanels().size());
    EXPECT_TRUE(Button(SettingPanel::c_nBackId)->IsShown());
    EXPECT_EQ(L"Back", std::wstring(dynamic_cast<Control*>(Button(SettingPanel::c_nBackId))->GetControlLabel()))
        << "a way back the user can read";
    EXPECT_FALSE(Button(SettingPanel::c_nBackToRootId)->IsShown());
    ASSERT_TRUE(Click(Row(0)));
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(600));
    EXPECT_EQ(2u, Screen()->GetPanels().size());

    // Back one page with the toolbar's button.
    ASSERT_TRUE(Click(Button(SettingPanel::c_nBackId)));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Title() == L"Settings"; }));
    EXPECT_EQ(1u, Screen()->GetPanels().size());

    // Two levels down, then back to the root at once.
    ASSERT_TRUE(Click(Row(1)));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Title().rfind(L"Modem", 0) == 0; }));
    SettingItemPtr modem = settings->GetCurrentItem();
    ASSERT_TRUE(modem);
    settings->PushSettingItem(modem->GetItems()[0]);
    EXPECT_EQ(3u, Screen()->GetPanels().size());
    EXPECT_TRUE(Button(SettingPanel::c_nBackToRootId)->IsShown());
    ASSERT_TRUE(Click(Button(SettingPanel::c_nBackToRootId)));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Screen()->GetPanels().size() == 1u && Title() == L"Settings"; }));
    EXPECT_EQ(settings->GetRootItem().get(), settings->GetCurrentItem().get());
}

// The modem's information cycles refresh the shown page in place (scroll
// position and selection kept); only the selected modem's do.
TEST_F(SettingsGuiTest, SelectedModemRefreshesTheShownPageInPlace)
{
    settings->DisplaySettingPanel(0);
    settings->PushSettingItem(settings->GetSettingItem(L"Test::Rows"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Title() == L"Rows" && Rows().size() == 30u; }));
    // The rows' data, as the items refreshed it ("<name> <refreshes>").
    SettingItemPtr first = settings->GetSettingItem(L"Test::Rows")->GetItems()[0];
    auto refreshed = [&] { return std::wstring(first->GetLabel()); };
    EXPECT_EQ(L"Row1 1", refreshed());
    ListCtrl* list = Top()->GetList();
    list->SetSelectedItem(ListCtrl::c_uFirstItemId + 20);
    list->SetVScrollBarToBottom();
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    const int scrolled = list->GetScrollPosition();
    ASSERT_NE(0, scrolled);
    ASSERT_EQ(20u, list->GetSelectedPosition());

    devtest::DeviceWorld world;
    kxtest::ScriptedModem modem;
    world.Plug(3, modem, c_uSettingsA, L"KX-100");
    world.Manager().OnPortFound(3);
    Devices::DevicePtr device = world.Manager().GetDevice(c_uSettingsA);
    ASSERT_TRUE(device);
    DCControlerPtr devices = Toolkit::Instance<DCControler>();
    devices->OnDeviceFound(*device);
    ASSERT_TRUE(devices->IsSelectedDevice(c_uSettingsA));

    // The device manager's event thread reports another modem: nothing.
    Devices::Device other(c_uSettingsB);
    std::thread([&] { settings->OnDeviceInformationUpdated(other); }).join();
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(L"Row1 1", refreshed()) << "another modem refreshed the page";

    // The selected one: the same rows, refreshed, where they were.
    std::thread([&] { settings->OnDeviceInformationUpdated(*device); }).join();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return refreshed() == L"Row1 2"; }));
    EXPECT_EQ(list, Top()->GetList());
    EXPECT_EQ(30u, Rows().size());
    EXPECT_EQ(scrolled, list->GetScrollPosition()) << "the page jumped to the top";
    EXPECT_EQ(20u, list->GetSelectedPosition()) << "the selection was lost";

    devices->OnDeviceLost(*device);
    device = Devices::DevicePtr();
}

// The settings page rebuilt while another screen is shown (the modem's
// groups came) leaves the keyboard focus in the field the user types in.
TEST_F(SettingsGuiTest, APageRebuiltBehindAnotherScreenLeavesTheFocusAlone)
{
    settings->DisplaySettingPanel(0);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return m_pDashboard->Current() == MainSettingsController::c_szScreenName; }));
    ASSERT_TRUE(Top());
    // Another screen's field, where the user has clicked.
    wxTextCtrl* field = new wxTextCtrl(m_pDashboard->GetControlPlaceholder(), wxID_ANY, wxEmptyString,
                                       wxPoint(10, 10), wxSize(120, 24));
    Screen()->Show(false);
    field->SetFocus();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return wxWindow::FindFocus() == field; }));

    Top()->Populate();
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(field, wxWindow::FindFocus()) << "the hidden page took the focus";
    field->Destroy();
}

// A worker asks for a refresh before the settings screen was ever shown:
// the screen is made on the GUI thread, not on the worker.
TEST_F(SettingsGuiTest, RefreshFromAWorkerMakesTheScreenOnTheGuiThreadOnly)
{
    wxWindow* placeholder = m_pDashboard->GetControlPlaceholder();
    ASSERT_TRUE(placeholder);
    ASSERT_TRUE(placeholder->GetChildren().empty());
    SettingItemPtr root = settings->GetRootItem();
    std::thread([&] { settings->UpdateCurrentSettingPanel(root); }).join();
    EXPECT_TRUE(placeholder->GetChildren().empty()) << "a window was made on the worker thread";
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !placeholder->GetChildren().empty(); }));
    EXPECT_TRUE(dynamic_cast<SettingRootScreen*>(placeholder->GetChildren().front()));
}

// Ctrl+L, the sample plug-in's "ATCmdLogs" hot key, on the settings screen.
TEST_F(SettingsGuiTest, StreamLogsHotKeySwitchesTheDumpAndStoresIt)
{
    settings->DisplaySettingPanel(0);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Title() == L"Settings"; }));
    ComCore::ITransport::EnableStreamLogs(false);
    auto press = [&] {
        wxCommandEvent key(PanelCtrl::EVT_KEYUP, -1);
        key.SetInt('L');
        key.SetExtraLong(308);
        Screen()->GetEventHandler()->AddPendingEvent(key);
    };
    auto stored = [] {
        bool value = false;
        Preferences::AppPreferencesPtr logs = Preferences::AppPreferences::Open("Logs");
        return logs && logs->Get("StreamLogs", value) && value;
    };
    press();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Title() == L"Stream Logs = ON"; })) << Title();
    EXPECT_TRUE(ComCore::ITransport::s_evtEnableLogs.IsSignaled());
    EXPECT_TRUE(stored());
    press();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Title() == L"Stream Logs = OFF"; })) << Title();
    EXPECT_FALSE(ComCore::ITransport::s_evtEnableLogs.IsSignaled());
    EXPECT_FALSE(stored());
    // The page's title comes back after three seconds.
    EXPECT_TRUE(kxtest::PumpUntil([&] { return Title() == L"Settings"; }, std::chrono::milliseconds(6000)));
}

// Items that name each other close a ring only through their second
// placement, where the parent chain of the place looks clean: each ring is
// refused at the placement that would close it (logged), and the tree can
// still be torn down (a ring made that recurse without end).
TEST(SettingsRingGuiTest, ItemsNamingEachOtherMakeNoRing)
{
    KX_REQUIRE_GUI();
    struct Case
    {
        const char* name;
        const char* tree;
    };
    const Case cases[] = {
        {"two items inside each other",
         "<Item object=\"Test::Modem\"><Item object=\"Test::Firmware\"/></Item>"
         "<Item object=\"Test::Firmware\"><Item object=\"Test::Modem\"/></Item>"},
        {"a ring of three",
         "<Item object=\"Test::Modem\"><Item object=\"Test::Firmware\"/></Item>"
         "<Item object=\"Test::Firmware\"><Item object=\"Test::Loop\"/></Item>"
         "<Item object=\"Test::Loop\"><Item object=\"Test::Modem\"/></Item>"},
        {"a ring closed deep inside a link",
         "<Link label=\"LB_GENERAL\"><Item object=\"Test::Modem\"><Item object=\"Test::Firmware\">"
         "<Item object=\"Test::Loop\"/></Item></Item></Link>"
         "<Item object=\"Test::Loop\"><Item object=\"Test::Language\"><Item object=\"Test::Modem\"/>"
         "</Item></Item>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::Log().Clear();
        const std::string description = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                                     "<Settings label=\"LB_SETTINGS\">") +
                                        c.tree + "</Settings>\n";
        kxtest::NavigationFixture f(std::map<std::string, std::string>{{"settings.xml", description}});
        ASSERT_TRUE(f.LoadSamplePlugin());
        MainSettingsControllerPtr settings = Toolkit::Instance<MainSettingsController>();
        settings->LoadSettingItemFromPlugins();
        ASSERT_TRUE(settings->GetRootItem());
        // Every item reachable from the root, walked with a bound: a ring
        // shows as more visits than there are items.
        size_t visits = 0;
        std::function<void(const SettingItemPtr&)> walk = [&](const SettingItemPtr& item) {
            if (++visits > 100)
                return;
            for (const SettingItemPtr& child : item->GetItems())
                walk(child);
        };
        walk(settings->GetRootItem());
        EXPECT_LE(visits, 100u) << "the tree holds a ring";
        EXPECT_TRUE(kxtest::Log().Contains(L"below itself: skipped"));
        // A subtree the plug-in handed out but the description never
        // places is cut too: its upward links would keep it alive.
        SettingItemPtr rows = settings->GetSettingItem(L"Test::Rows");
        ASSERT_TRUE(rows);
        ASSERT_FALSE(rows->GetItems().empty());
        SettingItemPtr row = rows->GetItems().front();
        rows = SettingItemPtr();
        if (visits <= 100)
            settings->UnloadSettingItemFromPlugins();
        EXPECT_FALSE(row->GetParentItem()) << "an unplaced subtree outlives the unload";
        Toolkit::Instance<PluginManager>()->Unload();
    }
}

} // namespace
