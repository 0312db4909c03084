// The built live update plug-in as the program loads it: named in the
// common description file beside the common plug-in, loaded through the
// real UI plug-in loader with the sample pack's description, activated
// (its classes, transition and setting items registered, its toolbar
// button handed to the dashboard), and released as the program's exit does.
#include "app/ShellFixture.h"

#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "app/UserInterfaceRelease.h"

namespace kxtest {
namespace {

class LiveUpdatePluginLoadGuiTest : public ShellGuiTest
{
};

TEST_F(LiveUpdatePluginLoadGuiTest, RegistersItsClassesTransitionAndButtonUntilReleased)
{
    ASSERT_EQ(0, RunCommand({"cp", KX_COMCTRLS_PLUGIN, f->Folders().Plugins() + "/CommonCtrls.plugin"}));
    ASSERT_EQ(0, RunCommand({"cp", KX_UILIVEUPDATE_PLUGIN, f->Folders().Plugins() + "/UILiveUpdate.plugin"}));
    WriteFile(Config("quorrel.cdf"),
              "[MainBundle]\nEntry=Core\n\n[Bundle.Core]\nGipDep=CommonCtrls.plugin,UILiveUpdate.plugin\n");

    ASSERT_TRUE(m_App->ApplicationDidInit());
    auto plugins = Toolkit::Instance<UIKit::PluginManager>();
    ASSERT_TRUE(plugins->IsPluginLoaded(L"liveupdaterefresh"));
    EXPECT_TRUE(Toolkit::Instance<UIKit::TransitionManager>()->Get(L"UILiveUpdate::TActivateMainState"));
    Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>();
    const wchar_t* const classes[] = {L"UILiveUpdate::UpdateListItemCtrl", L"UILiveUpdate::ToolBarButton",
                                      L"UILiveUpdate::LiveUpdateScreen", L"UILiveUpdate::FrequencyItemCtrl",
                                      L"UILiveUpdate::CheckUpdateItemCtrl"};
    for (const wchar_t* name : classes)
        EXPECT_TRUE(factory->GetGenerator(name)) << Toolkit::UTF8::ToUTF8(name).c_str();
    // The dashboard's toolbar holds the button (id 15).
    EXPECT_TRUE(PumpUntil([] { return UIKit::App::m_pDashboard && UIKit::App::m_pDashboard->FindWindow(15); }));

    UITandle::ReleaseUserInterfacePlugins();
    EXPECT_FALSE(Toolkit::Instance<UIKit::TransitionManager>()->Get(L"UILiveUpdate::TActivateMainState"));
    for (const wchar_t* name : classes)
        EXPECT_FALSE(factory->GetGenerator(name)) << Toolkit::UTF8::ToUTF8(name).c_str();
}

} // namespace
} // namespace kxtest
