// The operator and network type screens as the program shows them: the
// plug-in loaded over the sample pack, the dashboard's templates, a test
// dashboard in a real window, the thread pool, and a scripted KX-100 found
// and selected through the real device core and device controller. The
// test plays the user: it opens the screens through the setting items,
// selects rows and presses OK and Cancel.
#pragma once

#include "ComCtrlsFixture.h"

#include "UI/plugins/comctrls/network/NetworkOperatorSettingItem.h"
#include "UI/plugins/comctrls/network/NetworkTypeSelectScreen.h"
#include "UI/plugins/comctrls/network/NetworkTypeSettingItem.h"
#include "UI/plugins/comctrls/network/OperatorSelectScreen.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "device/UserSettings.h"
#include "support/DeviceFixture.h"
#include "support/SingletonScope.h"
#include "support/WxGui.h"
#include "toolkit/core/ThreadPool.h"
#include "uitoolkit/TestDashboard.h"

#include <wx/weakref.h>

#include <memory>
#include <stdexcept>

namespace kxtest {

// A network plug-in whose search, operator choice and network type change
// throw; the rest is the real plug-in's.
class ThrowingNetworkManager : public Devices::NetworkManager
{
public:
    ThrowingNetworkManager(Devices::Device& device, Devices::NetworkManagerPtr real)
        : Devices::NetworkManager(device), m_pReal(real)
    {
    }
    Error GetOperator(Devices::OperatorPtr& op) override { return m_pReal->GetOperator(op); }
    Error GetOperators(std::vector<Devices::OperatorPtr>&) override { throw std::runtime_error("search broke"); }
    Error SetMode(Devices::NetworkMode mode) override { return m_pReal->SetMode(mode); }
    Error GetMode(Devices::NetworkMode& mode) override { return m_pReal->GetMode(mode); }
    Error GetNetworkSelection(Devices::NetworkSelectionMode& selection,
                              Devices::NetworkAcquisitionMode& acquisition) override
    {
        return m_pReal->GetNetworkSelection(selection, acquisition);
    }
    Error SetNetworkSelection(Devices::NetworkSelectionMode, Devices::NetworkAcquisitionMode) override
    {
        throw std::runtime_error("type change broke");
    }
    Error SetNetworkSelectionAsync(Devices::NetworkSelectionMode selection,
                                   Devices::NetworkAcquisitionMode acquisition) override
    {
        return m_pReal->SetNetworkSelectionAsync(selection, acquisition);
    }
    Error DoSetOperator(Devices::OperatorPtr) override { throw std::runtime_error("choice broke"); }

private:
    Devices::NetworkManagerPtr m_pReal;
};

// For a scope, the device's network plug-in throws as above.
class ThrowingNetworkPlugin
{
public:
    explicit ThrowingNetworkPlugin(Devices::DevicePtr device) : m_pDevice(device), m_pReal(device->GetNetworkManager())
    {
        m_pDevice->SetNetworkManager(Devices::NetworkManagerPtr(new ThrowingNetworkManager(*m_pDevice, m_pReal)));
    }
    ~ThrowingNetworkPlugin() { m_pDevice->SetNetworkManager(m_pReal); }

private:
    Devices::DevicePtr m_pDevice;
    Devices::NetworkManagerPtr m_pReal;
};

class NetworkScreensTest : public ::testing::Test
{
protected:
    static constexpr unsigned long long c_uModem = 353270040000001ULL;

    void SetUp() override
    {
        KX_REQUIRE_GUI();
        f.reset(new ComCtrlsFixture(Descriptions()));
        ASSERT_TRUE(f->LoadCommonCtrls());
        UIKit::XMLLoader loader;
        ASSERT_TRUE(loader.LoadFromAppearance(L"dashboard"));
        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> templates;
        loader.GetNodes(templates, "Template");
        for (const auto& node : templates)
            Toolkit::Instance<UIKit::TemplateManager>()->Load(node);
        m_pPool.reset(new SingletonScope<Toolkit::ThreadPool>(new Toolkit::ThreadPool()));
        m_pDashboard = new TestDashboard(wxRect(20, 20, 400, 300));
        m_Dashboard = m_pDashboard;
        m_pDashboard->Show(true);
        ASSERT_TRUE(PumpUntil([&] { return m_pDashboard->IsShownOnScreen(); }));
        // The settings screen is where the items are clicked.
        m_pDashboard->SlideToScreen(c_szSettings, 1, nullptr, nullptr);
        world.reset(new devtest::DeviceWorld);
    }
    void TearDown() override
    {
        if (!f)
            return;
        // The operations end (the modem answers) before their pool goes.
        m_pPool.reset();
        if (device)
            Toolkit::Instance<UIKit::DCControler>()->OnDeviceLost(*device);
        device = Devices::DevicePtr();
        world.reset();
        if (m_Dashboard)
            m_Dashboard->Destroy();
        PumpUntil([&] { return !m_Dashboard; });
        Toolkit::Instance<UIKit::PluginManager>()->Unload();
        f.reset();
    }

    // Descriptions added to the sample pack, or put in place of its own.
    virtual std::map<std::string, std::string> Descriptions() const { return {}; }

    // The modem found by the device core and selected by the controller.
    // `features`: the port's (0x10001: a modem port that also carries data
    // connections).
    void Plug(ScriptedModem& modem, const wchar_t* model = L"KX-100", Detection::Features features = 0x10000)
    {
        world->Plug(3, modem, c_uModem, model, L"2-1", features);
        world->Manager().OnPortFound(3);
        device = world->Manager().GetDevice(c_uModem);
        ASSERT_TRUE(device);
        Toolkit::Instance<UIKit::DCControler>()->OnDeviceFound(*device);
        ASSERT_TRUE(Toolkit::Instance<UIKit::DCControler>()->IsSelectedDevice(c_uModem));
    }

    // The loaded plug-in's setting item of that key: the plug-in's own
    // code, whose screens the factory makes (this executable holds a copy
    // of its classes with event types of their own).
    template <class Item>
    Toolkit::smart_ptr<Item> PluginItem(const wchar_t* key)
    {
        for (const auto& plugin : Toolkit::Instance<UIKit::PluginManager>()->m_plugins) {
            UIKit::Plugin::SettingItems items;
            plugin.second->GetSettingItems(items);
            auto found = items.find(key);
            if (found != items.end())
                return found->second.DynamicCast<Item>();
        }
        return Toolkit::smart_ptr<Item>();
    }
    // A row to click: the items do not look at it.
    UIKit::ListItemCtrl& Row()
    {
        if (!m_pRow)
            m_pRow = new UIKit::ListItemCtrl(m_pDashboard, -1, wxRect(0, 0, 10, 10));
        return *m_pRow;
    }

    template <class Screen>
    Screen* ScreenNamed(const wchar_t* name)
    {
        return dynamic_cast<Screen*>(Toolkit::Instance<UIKit::ScreenManager>()->Get(name));
    }
    static UIKit::ListCtrl* List(wxWindow* screen)
    {
        return UIKit::Util::FindControl<UIKit::ListCtrl>(screen, L"List", true);
    }
    // The labels of the list's rows in display order.
    static std::vector<std::wstring> Labels(wxWindow* screen)
    {
        std::vector<std::wstring> labels;
        if (UIKit::ListCtrl* list = List(screen))
            for (UIKit::ListItemCtrl* item : list->GetItems())
                labels.push_back(std::wstring(item->GetFormattedLabel()));
        return labels;
    }
    // Selects the row showing `label`, as a click does.
    static bool Select(wxWindow* screen, const std::wstring& label)
    {
        UIKit::ListCtrl* list = List(screen);
        if (!list)
            return false;
        for (UIKit::ListItemCtrl* item : list->GetItems())
            if (std::wstring(item->GetFormattedLabel()) == label) {
                list->SetSelectedItem(item->GetId());
                return true;
            }
        return false;
    }
    static bool Enabled(wxWindow* screen, int id)
    {
        wxWindow* button = screen->FindWindow(id);
        return button && button->IsEnabled();
    }
    static bool Shown(wxWindow* screen, const wchar_t* name)
    {
        wxWindow* window = UIKit::Util::FindControl<wxWindow>(screen, name, true);
        return window && window->IsShown();
    }
    // OK or Cancel pressed: the button's click as the screen receives it.
    static void Press(wxWindow* screen, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(screen->FindWindow(id));
        screen->GetEventHandler()->ProcessEvent(click);
    }
    bool Pump(const std::function<bool()>& condition)
    {
        return PumpUntil(condition, std::chrono::milliseconds(20000));
    }
    bool OnSettingsScreen() { return m_pDashboard->Current() == c_szSettings; }
    bool Modal() { return m_pDashboard->IsModal(); }
    static Devices::UserSettings& Preferences() { return *Toolkit::Instance<Devices::UserSettings>(); }

    static constexpr const wchar_t* c_szSettings = L"UIKit::SettingRootScreen";
    // Where a choice the modem did not take is told.
    static constexpr const wchar_t* c_szErrorScreen = L"UICommonCtrls::ErrorScreen";

    std::unique_ptr<ComCtrlsFixture> f;
    std::unique_ptr<SingletonScope<Toolkit::ThreadPool>> m_pPool;
    TestDashboard* m_pDashboard = nullptr;
    wxWeakRef<wxWindow> m_Dashboard;
    UIKit::ListItemCtrl* m_pRow = nullptr;
    std::unique_ptr<devtest::DeviceWorld> world;
    Devices::DevicePtr device;
};

} // namespace kxtest
