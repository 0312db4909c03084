// The GSM settings' screens and pages as the settings run them: the
// plug-in object activated in-process over the sample pack (its templates,
// events, generators and transition), the common plug-in loaded for the
// message screens, a scripted modem with a SIM of 262-01 through the real
// device core and device controller, the sample operator database and the
// user's profile store in real files. A host screen stands where the
// settings screen stands, so the roads have a screen to come back to.
#pragma once

#include "comctrls/ComCtrlsGuiFixture.h"

#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "UI/plugins/gsmsettings/FavoriteList.h"
#include "UI/plugins/gsmsettings/GipGsmSettings.h"
#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "connection/ConnectionProfilesManager.h"
#include "connection/UserSettings.h"
#include "device/Device.h"
#include "support/DeviceFixture.h"
#include "support/SingletonScope.h"
#include "support/Wait.h"

#include <memory>
#include <thread>

namespace kxtest {

class GsmSettingsGuiTest : public ComCtrlsGuiTest
{
protected:
    static constexpr unsigned long long c_uImei = 353270040000031ULL;
    static constexpr unsigned long long c_uImsi = 262011234567890ULL;
    static constexpr const wchar_t* c_szHost = L"UICommonCtrls::InformationScreen";

    void SetUp() override
    {
        ComCtrlsGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The device world's folders from here on (the sample operator
        // database, the user's files in a folder of the test's own), with
        // the pack where it was.
        const TString<wchar_t> appearances = Toolkit::Instance<Toolkit::PathManager>()->m_strAppearancesPath;
        world.reset(new devtest::DeviceWorld);
        Toolkit::Instance<Toolkit::PathManager>()->m_strAppearancesPath = appearances;
        profiles.reset(new SingletonScope<Connection::ConnectionProfilesManager>(
            Connection::ConnectionProfilesManager::Create()));
        settings.reset(new SingletonScope<Connection::UserSettings>(new Connection::UserSettings()));
        // As the module makes it: after the user settings it listens to.
        Toolkit::CreateInstance<UIGsmSettings::CPSettingsControler>();
        plugin.reset(new UIGsmSettings::GipGsmSettings(UIGsmSettings::c_szPluginName));
        // Activated before its items are read, as the plug-in manager does:
        // its templates need its generators.
        ASSERT_TRUE(plugin->Activate());
        ASSERT_TRUE(plugin->LoadItems(L""));
        // The dashboard's templates, the settings screen among them, as the
        // program registers them at start.
        UIKit::XMLLoader loader;
        ASSERT_TRUE(loader.LoadFromAppearance(L"dashboard"));
        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> templates;
        loader.GetNodes(templates, "Template");
        for (const auto& node : templates)
            Toolkit::Instance<UIKit::TemplateManager>()->Load(node);
        devices = Toolkit::Instance<UIKit::DCControler>();
        ASSERT_TRUE(devices);
        devices->Start();
        dashboard->SlideToScreen(c_szHost, 0, nullptr, nullptr);
        ASSERT_EQ(c_szHost, std::wstring(dashboard->Current()));
    }
    void TearDown() override
    {
        if (devices) {
            EXPECT_TRUE(FinishesWithin(std::chrono::milliseconds(8000), [&] { devices->Stop(); }));
        }
        for (std::thread& t : threads)
            t.join();
        item = UIGsmSettings::FavoriteListSettingItemPtr();
        if (plugin)
            plugin->Deactivate();
        if (frame)
            frame->Destroy();
        PumpUntil([&] { return !frame; });
        world.reset();
        Toolkit::DropInstance<UIGsmSettings::CPSettingsControler>();
        ComCtrlsGuiTest::TearDown();
        plugin.reset();
        settings.reset();
        profiles.reset();
    }

    // The modem plugged, its default decided.
    void PlugModem(ScriptedModem& modem)
    {
        modem.WithState([](ModemState& st) { st.imsi = "262011234567890"; });
        world->Plug(3, modem, c_uImei, L"KX-100", L"2-1");
        threads.emplace_back([this] { world->Manager().OnPortFound(3); });
        ASSERT_TRUE(PumpUntil(
            [&] {
                UIKit::DCControler::DevicePtr device = devices->GetSelectedDevice();
                return device && device->GetImsi() == c_uImsi && Default();
            },
            std::chrono::milliseconds(20000)));
    }

    UIGsmSettings::CPSettingsControler& Controller() { return *Toolkit::Instance<UIGsmSettings::CPSettingsControler>(); }
    Connection::ConnectionProfilePtr Default() { return Controller().GetDefaultProfile(c_uImei); }
    std::wstring DefaultName()
    {
        Connection::ConnectionProfilePtr profile = Default();
        return profile ? std::wstring(profile->GetName()) : L"<none>";
    }
    Connection::ConnectionProfileList Stored()
    {
        Connection::ConnectionProfileList list;
        Controller().GetUserProfiles(list);
        return list;
    }
    Connection::ConnectionProfilePtr StoredNamed(const std::wstring& name)
    {
        for (const Connection::ConnectionProfilePtr& p : Stored())
            if (std::wstring(p->GetName()) == name)
                return p;
        return Connection::ConnectionProfilePtr();
    }
    static Connection::ConnectionProfilePtr Profile(const wchar_t* name, const wchar_t* apn)
    {
        Connection::ConnectionProfilePtr profile(new Connection::ConnectionProfile(name));
        profile->SetAPN(apn);
        return profile;
    }
    static std::wstring Text(const char* key) { return Toolkit::Instance<UIKit::Appearance>()->GetStr(key); }

    // The favourites page over the host screen, bound to the item.
    UIGsmSettings::FavoriteListSettingPanel* Page()
    {
        if (!item)
            item = UIGsmSettings::FavoriteListSettingItemPtr(new UIGsmSettings::FavoriteListSettingItem);
        UIKit::ScreenCtrl* host = Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szHost);
        // The page alone on the host, as on the settings screen: nothing
        // of the host's own over its rows.
        for (wxWindow* child : host->GetChildren())
            child->Hide();
        auto* page = Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<UIGsmSettings::FavoriteListSettingPanel>(
            L"UIGsmSettings::FavoriteListSettingPanel", host, -1);
        if (page) {
            // Placed as the settings screen places its pages.
            page->SetSize(0, 0, host->GetSize().x, host->GetSize().y, wxSIZE_AUTO);
            page->SetRootSettingItem(item);
            page->Show();
            page->Populate();
        }
        return page;
    }
    static std::vector<UIGsmSettings::FavoriteListItemCtrl*> Rows(UIGsmSettings::FavoriteListSettingPanel& page)
    {
        std::vector<UIGsmSettings::FavoriteListItemCtrl*> rows;
        for (UIKit::ListItemCtrl* row : page.GetList()->GetItems())
            rows.push_back(dynamic_cast<UIGsmSettings::FavoriteListItemCtrl*>(row));
        return rows;
    }

    static UIKit::ScreenCtrl* Screen(const wchar_t* name) { return Toolkit::Instance<UIKit::ScreenManager>()->Get(name); }
    // The row of the screen's list showing `label`.
    static UIKit::ListItemCtrl* ListRow(const wchar_t* screen, const std::wstring& label)
    {
        UIKit::ListCtrl* list = UIKit::Util::FindControl<UIKit::ListCtrl>(Screen(screen), L"List", true);
        if (!list)
            return nullptr;
        for (UIKit::ListItemCtrl* row : list->GetItems())
            if (std::wstring(row->GetFormattedLabel()) == label)
                return row;
        return nullptr;
    }
    static std::vector<std::wstring> ListLabels(const wchar_t* screen)
    {
        std::vector<std::wstring> labels;
        UIKit::ListCtrl* list = UIKit::Util::FindControl<UIKit::ListCtrl>(Screen(screen), L"List", true);
        if (list)
            for (UIKit::ListItemCtrl* row : list->GetItems())
                labels.push_back(std::wstring(row->GetFormattedLabel()));
        return labels;
    }
    // A real click at a point of a window (its middle by default), the
    // pointer resting on it first so that it has seen the pointer come in.
    static bool Click(wxWindow* window, int x = -1)
    {
        if (!window || !window->IsShownOnScreen())
            return false;
        const wxSize size = window->GetSize();
        const wxPoint p = window->ClientToScreen(wxPoint(x < 0 ? size.x / 2 : x, size.y / 2));
        if (!xdo::MouseMove(p.x, p.y))
            return false;
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        return xdo::Click();
    }
    bool ShowsScreen(const wchar_t* name)
    {
        return PumpUntil([&] { return std::wstring(dashboard->Current()) == name; }, std::chrono::milliseconds(10000));
    }
    // The button of that id on the current screen, once enabled.
    wxWindow* Button(int id)
    {
        wxWindow* button = nullptr;
        PumpUntil(
            [&] {
                UIKit::ScreenCtrl* screen = Screen(dashboard->Current().c_str());
                button = screen ? screen->FindWindow(id) : nullptr;
                return button && button->IsEnabled() && button->IsShownOnScreen();
            },
            std::chrono::milliseconds(10000));
        return button;
    }

    std::unique_ptr<UIGsmSettings::GipGsmSettings> plugin;
    std::unique_ptr<devtest::DeviceWorld> world;
    std::unique_ptr<SingletonScope<Connection::ConnectionProfilesManager>> profiles;
    std::unique_ptr<SingletonScope<Connection::UserSettings>> settings;
    UIKit::DCControlerPtr devices;
    std::vector<std::thread> threads;
    UIGsmSettings::FavoriteListSettingItemPtr item;
};

} // namespace kxtest
