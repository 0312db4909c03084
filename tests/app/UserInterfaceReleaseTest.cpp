// The UI plug-ins' release on the exit path: every start's plug-in manager
// has its plug-ins deactivated (their transitions and generators gone),
// however many ran before it in the process.
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "app/UserInterfaceRelease.h"
#include "support/TempDir.h"
#include "uitoolkit/NavigationFixture.h"

namespace kxtest {
namespace {

TEST(UserInterfaceReleaseTest, EachManagerInTurnHasItsPluginsDeactivated)
{
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        // The test plug-in's description beside the sample pack's.
        NavigationFixture f(
            {{"UISample.xml", ReadFile(std::string(KX_SOURCE_TREE) + "/tests/data/packs/sample.ar/UISample.xml")}});
        ASSERT_TRUE(f.LoadSamplePlugin());
        ASSERT_TRUE(f.Transitions().Get(L"UISample::TList"));
        UITandle::ReleaseUserInterfacePlugins();
        EXPECT_FALSE(f.Transitions().Get(L"UISample::TList")) << "deactivated";
        EXPECT_FALSE(Toolkit::Instance<UIKit::CtrlFactory>()->GetGenerator(L"UISample::Screen"));
        UITandle::ReleaseUserInterfacePlugins();
        EXPECT_TRUE(Toolkit::Instance<UIKit::PluginManager>()->IsPluginLoaded(L"UISample"))
            << "kept until the manager goes";
    }
}

} // namespace
} // namespace kxtest
