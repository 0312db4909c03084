// The UI plug-in manager over real test plug-ins copied into the temporary
// plug-ins folder, listed by a common description file of the test's own
// and loaded through the real loader: activation, keys, the items of their
// descriptions, navigation to their states and their hot keys.
#include "UI/toolkit/appearance/ConfDataFile.h"
#include "UI/toolkit/controls/HotkeysManager.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/navigation/ShortcutManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "support/LoadedLibrary.h"
#include "uitoolkit/NavigationFixture.h"

namespace {

using namespace UIKit;

const int c_nPluginForward = 8042;

class PluginManagerTest : public ::testing::Test
{
protected:
    void Install(const std::string& built, const std::string& file) { f.InstallPlugin(built, file); }
    std::string Plugin(const std::string& file) { return f.Folders().Plugins() + "/" + file; }
    void List(const std::string& names) { f.ListPlugins(names); }

    PluginManager& Manager() { return *Toolkit::Instance<PluginManager>(); }

    std::vector<std::wstring> Keys()
    {
        std::vector<std::wstring> keys;
        for (const auto& p : Manager().m_plugins)
            keys.push_back(p.first);
        return keys;
    }

    kxtest::NavigationFixture f;
};

TEST_F(PluginManagerTest, AnEmptyListLoadsNothing)
{
    List("");
    kxtest::Log().Clear();
    Manager().Load();
    EXPECT_TRUE(kxtest::Log().Contains(
        L"Graphical Interface Plugin filter list is empty! => plugins loading will abort..."));
    EXPECT_TRUE(Manager().m_plugins.empty());
    EXPECT_FALSE(Manager().IsPluginLoaded(L"UISample"));
}

TEST_F(PluginManagerTest, KeepsThePluginsThatActivateTheOthersGoWithTheirLibraries)
{
    Install("UISample.plugin", "UISample.plugin");
    Install("MissingSample.plugin", "MissingSample.plugin");
    // The same plug-in under another file: a second plug-in of the same
    // descriptor name.
    Install("UISample.plugin", "SecondSample.plugin");
    List("UISample.plugin,MissingSample.plugin,SecondSample.plugin,Absent.plugin");
    kxtest::Log().Clear();
    Manager().Load();

    EXPECT_EQ((std::vector<std::wstring>{L"101UISample", L"102UISample"}), Keys());
    EXPECT_NE(Manager().m_plugins[L"101UISample"], Manager().m_plugins[L"102UISample"]);
    EXPECT_TRUE(Manager().IsPluginLoaded(L"UISample"));
    EXPECT_FALSE(Manager().IsPluginLoaded(L"UISampleMissing"));
    EXPECT_FALSE(Manager().IsPluginLoaded(L"uisample"));
    EXPECT_TRUE(kxtest::Log().Contains(L"The library 'UISampleMissing' is not a GraphicalInterfacePlugin!"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Register 'Graphical Interface Plugin' named 'UISample'."));
    // A plug-in kept is the normal case, no warning.
    for (const std::wstring& line : kxtest::Log().LinesAt(Toolkit::LogWarning))
        EXPECT_EQ(std::wstring::npos, line.find(L"Register 'Graphical Interface Plugin'")) << line.c_str();
    EXPECT_TRUE(kxtest::Log().Contains(L"Plug-in name [Absent.plugin] matches 0 files in ["))
        << "a listed plug-in that is not there is reported";
    EXPECT_FALSE(kxtest::IsFileMapped(Plugin("MissingSample.plugin"))) << "its library went with the refused object";
    EXPECT_TRUE(kxtest::IsFileMapped(Plugin("UISample.plugin")));
    EXPECT_TRUE(kxtest::IsFileMapped(Plugin("SecondSample.plugin")));

    // Items were loaded once all were activated: both plug-ins' events
    // and templates (the generators of the first registration serve).
    Toolkit::smart_ptr<EventManager::EventDescriptors> wildcard = f.Events().Get(L"*", L"*");
    ASSERT_TRUE(wildcard);
    EXPECT_EQ(2u, wildcard->size());
    EXPECT_TRUE(Toolkit::Instance<TemplateManager>()->Get(L"UISample::Screen"));
    EXPECT_TRUE(Toolkit::Instance<ShortcutManager>()->Get(L"Sample", L"UISample::List", 8040));

    Manager().Unload();
    EXPECT_TRUE(Manager().IsPluginLoaded(L"UISample")) << "kept until the manager goes";
    EXPECT_FALSE(f.Transitions().Get(L"UISample::TList")) << "deactivated: its transitions are removed";
    EXPECT_FALSE(Toolkit::Instance<CtrlFactory>()->GetGenerator(L"UISample::Screen"));
    EXPECT_TRUE(kxtest::IsFileMapped(Plugin("UISample.plugin")));
}

TEST_F(PluginManagerTest, AFiredEventReachesThePluginsStatesAndItsHotKeys)
{
    Install("UISample.plugin", "UISample.plugin");
    List("UISample.plugin");
    Manager().Load();
    ASSERT_EQ((std::vector<std::wstring>{L"101UISample"}), Keys());
    f.LoadEvents(L"testdashboard");

    // Its identifier is the smallest plug-in identifier: home is its list.
    f.Sequences().DoHome();
    EXPECT_EQ(L"Sample/UISample::List", f.Current());
    EXPECT_TRUE(f.Sequences().DoEvent(c_nPluginForward));
    EXPECT_EQ(L"SampleItem/UISample::Item", f.Current());

    // F5 (344) brings the list back, Escape (27) goes back.
    Toolkit::smart_ptr<HotkeysManager> hotkeys = Toolkit::Instance<HotkeysManager>();
    EXPECT_TRUE(hotkeys->IsHotkey(344, L"UISample", L"Refresh"));
    TString<wchar_t> name;
    EXPECT_TRUE(hotkeys->Find(344, name));
    EXPECT_EQ(L"Refresh", name);
    EXPECT_EQ(L"Sample/UISample::List", f.Current());
    EXPECT_TRUE(f.Sequences().DoEvent(c_nPluginForward));
    EXPECT_TRUE(hotkeys->Find(27, name));
    EXPECT_EQ(L"Back", name);
    EXPECT_EQ(L"Sample/UISample::List", f.Current());
}

// The module's release drops what the plug-ins registered (transitions,
// generators, templates) before the plug-ins, whose libraries go last:
// nothing of a plug-in's code is run after its library is unmapped.
TEST(PluginModuleReleaseTest, PluginsGoAfterWhatTheyRegistered)
{
    std::string path;
    {
        kxtest::NavigationFixture f;
        path = f.InstallPlugin("UISample.plugin", "UISample.plugin");
        f.ListPlugins("UISample.plugin");
        Toolkit::Instance<PluginManager>()->Load();
        f.LoadEvents(L"testdashboard");
        f.Sequences().DoHome();
        ASSERT_EQ(L"Sample/UISample::List", f.Current());
        ASSERT_TRUE(kxtest::IsFileMapped(path));
        // No Unload: its transitions, generators and states stay registered.
    }
    EXPECT_FALSE(kxtest::IsFileMapped(path) || kxtest::IsFileMapped(path + " (deleted)"));
}

} // namespace
