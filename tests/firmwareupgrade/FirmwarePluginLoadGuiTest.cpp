// The built firmware plug-in as the program loads it: named in the common
// description file beside the common plug-in, loaded through the real UI
// plug-in loader with the sample pack's "firmwareupgrade" description,
// activated, and released as the program's exit does; and a plug-in
// object whose description the pack lacks, which registers nothing.
#include "app/ShellFixture.h"

#include "UI/plugins/firmwareupgrade/FirmwareUpgradePlugin.h"
#include "UI/plugins/firmwareupgrade/LibModule.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "app/UserInterfaceRelease.h"

namespace kxtest {
namespace {

class FirmwarePluginLoadGuiTest : public ShellGuiTest
{
};

const std::vector<const wchar_t*> c_Classes = {L"UIFirmwareUpgrade::ToolBarButton", L"UIFirmwareUpgrade::MainScreen"};

TEST_F(FirmwarePluginLoadGuiTest, RegistersItsClassesAndTransitionUntilReleased)
{
    ASSERT_EQ(0, RunCommand({"cp", KX_COMCTRLS_PLUGIN, f->Folders().Plugins() + "/CommonCtrls.plugin"}));
    ASSERT_EQ(0, RunCommand({"cp", KX_FIRMWAREUPGRADE_PLUGIN, f->Folders().Plugins() + "/UIFirmwareUpgrade.plugin"}));
    WriteFile(Config("quorrel.cdf"),
              "[MainBundle]\nEntry=Core\n\n[Bundle.Core]\nGipDep=CommonCtrls.plugin,UIFirmwareUpgrade.plugin\n");

    ASSERT_TRUE(m_App->ApplicationDidInit());
    EXPECT_TRUE(Toolkit::Instance<UIKit::PluginManager>()->IsPluginLoaded(L"firmwareupgrade"));
    Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>();
    EXPECT_TRUE(transitions->Get(L"UIFirmwareUpgrade::TActivateMainState"));
    Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>();
    for (const wchar_t* name : c_Classes)
        EXPECT_TRUE(factory->GetGenerator(name)) << Toolkit::UTF8::ToUTF8(name);

    UITandle::ReleaseUserInterfacePlugins();
    EXPECT_FALSE(transitions->Get(L"UIFirmwareUpgrade::TActivateMainState"));
    for (const wchar_t* name : c_Classes)
        EXPECT_FALSE(factory->GetGenerator(name)) << Toolkit::UTF8::ToUTF8(name);
}

TEST_F(FirmwarePluginLoadGuiTest, WithoutItsDescriptionItRegistersNothingAndStopsNothing)
{
    UIFirmwareUpgrade::LibModule module;
    module.Initialize();
    UIFirmwareUpgrade::FirmwareUpgrade plugin(L"firmwareupgrade-absent");
    EXPECT_FALSE(plugin.Activate());
    EXPECT_FALSE(Toolkit::Instance<UIKit::TransitionManager>()->Get(L"UIFirmwareUpgrade::TActivateMainState"));
    for (const wchar_t* name : c_Classes)
        EXPECT_FALSE(Toolkit::Instance<UIKit::CtrlFactory>()->GetGenerator(name)) << Toolkit::UTF8::ToUTF8(name);
    EXPECT_TRUE(plugin.Deactivate());
    module.Release();
}

} // namespace
} // namespace kxtest
