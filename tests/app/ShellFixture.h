// The program's application object and dashboard in the test process,
// over the UI runtime's real singletons (NavigationFixture: program folders
// in a temporary HOME, the sample pack, the UI toolkit's module): final
// initialisation builds the dashboard from the sample "dashboard"
// description as the program does. The dashboard is destroyed at the end.
#pragma once

#include "UI/toolkit/settings/MainSettingsController.h"
#include "app/App.h"
#include "app/Dashboard.h"
#include "support/WxGui.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/ScreenClickWait.h"

#include <wx/weakref.h>

#include <memory>

namespace kxtest {

class ShellGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        f.reset(new NavigationFixture);
        m_pSavedDashboard = UIKit::App::m_pDashboard;
        UIKit::App::m_pDashboard = nullptr;
    }
    void TearDown() override
    {
        if (!f)
            return;
        wxWeakRef<wxWindow> dashboard(dynamic_cast<wxWindow*>(UIKit::App::m_pDashboard));
        if (dashboard) {
            dashboard->Destroy();
            EXPECT_TRUE(PumpUntil([&] { return !dashboard; }));
        }
        UIKit::App::m_pDashboard = m_pSavedDashboard;
        // As the program's exit path does: the tree's items hold each other.
        if (Toolkit::smart_ptr<UIKit::MainSettingsController> settings =
                Toolkit::Instance<UIKit::MainSettingsController>())
            settings->UnloadSettingItemFromPlugins();
        f.reset();
    }

    std::string Config(const std::string& name) const { return f->Folders().ConfigFile(name); }
    std::string Pack(const std::string& name) const
    {
        return f->Folders().Environment().Tmp().File("appearances/nav.ar/" + name);
    }
    std::string Executable() const { return Toolkit::UTF8::ToUTF8(f->Folders().Paths().m_strExecutableName); }

    std::unique_ptr<NavigationFixture> f;
    SideApp<UITandle::App> m_App;
    UIKit::IDashboard* m_pSavedDashboard = nullptr;
    // Real clicks on the dashboard's screens wait for them to take clicks.
    ScreenClickWait m_ClickWait;
};


// A test whose dashboard is built, shown and ready.
class AppDashboardGuiTest : public ShellGuiTest
{
protected:
    void SetUp() override
    {
        ShellGuiTest::SetUp();
        if (!f)
            return;
        WriteFile(Config("quorrel.cdf"), "[MainBundle]\nEntry=Core\n");
        ASSERT_TRUE(m_App->ApplicationDidInit());
        m_pDashboard = dynamic_cast<UITandle::Dashboard*>(UIKit::App::m_pDashboard);
        ASSERT_NE(nullptr, m_pDashboard);
        m_Dashboard = m_pDashboard;
    }

    UITandle::Dashboard* m_pDashboard = nullptr;
    wxWeakRef<wxWindow> m_Dashboard;
};

} // namespace kxtest
