// The common setting items as the settings screen uses them: the plug-in
// loaded through the real loader over the sample pack, the pack's row
// templates registered, the settings tree built from the pack's "settings"
// description, a test dashboard shown, and rows made by the real factory
// from each item's row template. With `devices`, the device controller
// runs over the device core and scripted modems plug in as detection
// reports them. GUI tests only.
#pragma once

#include "ComCtrlsFixture.h"

#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "UI/toolkit/lists/LabeledListItemCtrl.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "support/DeviceFixture.h"
#include "support/SingletonScope.h"
#include "support/Wait.h"
#include "support/WxGui.h"
#include "toolkit/core/ThreadPool.h"
#include "uitoolkit/TestDashboard.h"

#include <memory>
#include <thread>
#include <vector>

namespace kxtest {

class CommonSettingsFixture
{
public:
    explicit CommonSettingsFixture(bool devices = false, const std::map<std::string, std::string>& extra = {})
        : f(extra)
    {
        if (devices)
            world.reset(new devtest::DeviceWorld);
        loaded = f.LoadCommonCtrls();
        UIKit::XMLLoader loader;
        if (loader.LoadFromAppearance(L"dashboard")) {
            std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> templates;
            loader.GetNodes(templates, "Template");
            for (const auto& node : templates)
                Toolkit::Instance<UIKit::TemplateManager>()->Load(node);
        }
        settings = Toolkit::Instance<UIKit::MainSettingsController>();
        settings->LoadSettingItemFromPlugins();
        dashboard = new TestDashboard(wxRect(20, 20, 400, 300));
        m_Dashboard = dashboard;
        dashboard->Show(true);
        PumpUntil([&] { return dashboard->IsShownOnScreen(); });
        if (devices) {
            controller = Toolkit::Instance<UIKit::DCControler>();
            controller->Start();
        }
    }
    ~CommonSettingsFixture()
    {
        if (controller)
            FinishesWithin(std::chrono::milliseconds(8000), [&] { controller->Stop(); });
        for (std::thread& t : threads)
            t.join();
        for (UIKit::ListItemCtrl* row : m_vecRows)
            row->Destroy();
        settings->UnloadSettingItemFromPlugins();
        Toolkit::Instance<UIKit::PluginManager>()->Unload();
        if (m_Dashboard)
            m_Dashboard->Destroy();
        PumpUntil([&] { return !m_Dashboard; });
        world.reset();
    }

    UIKit::SettingItemPtr Item(const wchar_t* key) { return settings->GetSettingItem(key); }

    // A row of the item's row class, under the dashboard, filled as the
    // settings page fills it (Initialize, then ConfigureListItem); null
    // when the item hides itself.
    template <class Row = UIKit::ListItemCtrl>
    Row* Fill(UIKit::SettingItem& item)
    {
        item.Initialize();
        if (!item.IsVisible())
            return nullptr;
        UIKit::ListItemCtrl* row = Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<UIKit::ListItemCtrl>(
            item.GetRowTemplate(), dashboard->GetControlPlaceholder(), -1);
        if (!row)
            return nullptr;
        m_vecRows.push_back(row);
        item.ConfigureListItem(*row);
        return dynamic_cast<Row*>(row);
    }

    // The rows made so far destroyed.
    void ClearRows()
    {
        for (UIKit::ListItemCtrl* row : m_vecRows)
            row->Destroy();
        m_vecRows.clear();
    }

    // A scripted modem plugged: detection reports its port and the device
    // pipeline runs on a thread of its own.
    void Plug(unsigned short port, ScriptedModem& modem, unsigned long long serial)
    {
        world->Plug(port, modem, serial, L"KX-100", L"2-1");
        threads.emplace_back([this, port] { world->Manager().OnPortFound(port); });
    }
    bool Pump(const std::function<bool()>& condition)
    {
        return PumpUntil(condition, std::chrono::milliseconds(20000));
    }

    // The display before anything else: the module's objects then find
    // wxWidgets with its GUI.
    const bool m_bGui = GuiSession::Get().Ok();
    // The shared pool the items queue their work on, as the toolkit's
    // module makes it in the program.
    SingletonScope<Toolkit::ThreadPool> m_Pool{new Toolkit::ThreadPool()};
    ComCtrlsFixture f;
    std::unique_ptr<devtest::DeviceWorld> world;
    bool loaded = false;
    UIKit::MainSettingsControllerPtr settings;
    TestDashboard* dashboard = nullptr;
    UIKit::DCControlerPtr controller;
    std::vector<std::thread> threads;

private:
    wxWeakRef<wxWindow> m_Dashboard;
    std::vector<UIKit::ListItemCtrl*> m_vecRows;
};

} // namespace kxtest
