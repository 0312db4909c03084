// The built connect plug-in as the program loads it: named in the common
// description file, loaded through the real UI plug-in loader beside the
// common plug-in, activated with the network choice running; released as
// the program's exit does.
#include "app/ShellFixture.h"

#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "UI/toolkit/settings/SettingItem.h"
#include "VoravTestSupport.h"
#include "app/UserInterfaceRelease.h"
#include "support/SingletonScope.h"
#include "toolkit/core/ThreadPool.h"

namespace kxtest {
namespace {

class ConnectPluginLoadGuiTest : public ShellGuiTest
{
};

// Loaded, the plug-in answers to the name its description gives, its
// transition is registered and the automatic-connection item shows while
// the strategy has its option; released, nothing of it stays registered.
// (Its module makes its state when the program initialises the modules,
// which this process does not: the staged program's tests run that.)
TEST_F(ConnectPluginLoadGuiTest, LoadsActivatesAndReleases)
{
    for (const char* plugin : {kxvoravtest::Plugins::ModemMonitor, kxvoravtest::Plugins::WifiMonitor,
                               kxvoravtest::Plugins::Strategy})
        ASSERT_EQ(0, RunCommand({"cp", std::string(KX_VORAV_TEST_PLUGIN_DIR) + "/" + plugin,
                                 f->Folders().Plugins() + "/" + plugin}));
    ASSERT_EQ(0, RunCommand({"cp", KX_COMCTRLS_PLUGIN, f->Folders().Plugins() + "/CommonCtrls.plugin"}));
    ASSERT_EQ(0, RunCommand({"cp", KX_WIFI3G_PLUGIN, f->Folders().Plugins() + "/Wifi3GConnect.plugin"}));
    WriteFile(Config("quorrel.cdf"),
              "[MainBundle]\nEntry=Core\n\n[Bundle.Core]\nGipDep=CommonCtrls.plugin,Wifi3GConnect.plugin\n");
    SingletonScope<Toolkit::ThreadPool> pool(new Toolkit::ThreadPool());
    kxvoravtest::VoravSingletons vorav(kxvoravtest::FastDelays());
    kxvoravtest::StrategyConfig strategy;
    strategy.option = true;
    strategy.optionDefault = true;
    kxvoravtest::World::Get().SetStrategy(strategy);

    ASSERT_TRUE(m_App->ApplicationDidInit());
    EXPECT_TRUE(Toolkit::Instance<UIKit::PluginManager>()->IsPluginLoaded(L"WIFI3G Connect"));
    EXPECT_TRUE(Toolkit::Instance<UIKit::TransitionManager>()->Get(L"UIIConnect::TActivateMainState"));
    ASSERT_TRUE(vorav.Manager().Start());

    UIKit::SettingItemPtr item =
        Toolkit::Instance<UIKit::MainSettingsController>()->GetSettingItem(L"WIFI3G::AutoConnect");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->IsVisible());
    // Its code goes with the plug-in.
    item = UIKit::SettingItemPtr();

    UITandle::ReleaseUserInterfacePlugins();
    EXPECT_FALSE(Toolkit::Instance<UIKit::TransitionManager>()->Get(L"UIIConnect::TActivateMainState"));
}

} // namespace
} // namespace kxtest
