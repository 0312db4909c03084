// The built SMS plug-in as the program loads it: named in the common
// description file beside the common plug-in, loaded through the real UI
// plug-in loader with the sample pack's "sms" description, activated, and
// released as the program's exit does.
#include "app/ShellFixture.h"

#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "app/UserInterfaceRelease.h"

namespace kxtest {
namespace {

class SmsPluginLoadGuiTest : public ShellGuiTest
{
};

TEST_F(SmsPluginLoadGuiTest, RegistersItsClassesAndTransitionUntilReleased)
{
    ASSERT_EQ(0, RunCommand({"cp", KX_COMCTRLS_PLUGIN, f->Folders().Plugins() + "/CommonCtrls.plugin"}));
    ASSERT_EQ(0, RunCommand({"cp", KX_UISMS_PLUGIN, f->Folders().Plugins() + "/UISMS.plugin"}));
    WriteFile(Config("quorrel.cdf"), "[MainBundle]\nEntry=Core\n\n[Bundle.Core]\nGipDep=CommonCtrls.plugin,UISMS.plugin\n");

    ASSERT_TRUE(m_App->ApplicationDidInit());
    EXPECT_TRUE(Toolkit::Instance<UIKit::PluginManager>()->IsPluginLoaded(L"sms"));
    EXPECT_TRUE(Toolkit::Instance<UIKit::TransitionManager>()->Get(L"UISMS::TActivateMainState"));
    Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>();
    EXPECT_TRUE(factory->GetGenerator(L"UISMS::ReceivedMessagePanelCtrl"));
    EXPECT_TRUE(factory->GetGenerator(L"UISMS::SentMessagePanelCtrl"));

    UITandle::ReleaseUserInterfacePlugins();
    EXPECT_FALSE(Toolkit::Instance<UIKit::TransitionManager>()->Get(L"UISMS::TActivateMainState"));
    EXPECT_FALSE(factory->GetGenerator(L"UISMS::ReceivedMessagePanelCtrl"));
}

} // namespace
} // namespace kxtest
