// The plug-in loaded by the real UI plug-in loader from the sample pack:
// what it registers by name, that unloading takes it all back, that a pack
// without its description gets nothing registered, that names and keys
// already taken keep what another plug-in put there, and its setting-item
// catalogue and toolbar button.
#include "ComCtrlsFixture.h"

#include "UI/plugins/comctrls/CommonCtrls.h"
#include "UI/toolkit/factory/ICtrlFactoryGenerator.h"
#include "UI/toolkit/generators/PanelCtrlGenerator.h"
#include "UI/toolkit/settings/SettingItem.h"

#include <cstdio>
#include <dlfcn.h>
#include <set>
#include <sstream>

namespace {

using kxtest::ComCtrlsFixture;

bool HasGenerator(const wchar_t* name)
{
    return !Toolkit::Instance<UIKit::CtrlFactory>()->GetGenerator(name).IsNull();
}

std::string Text(const wchar_t* name)
{
    return Toolkit::UTF8::ToUTF8(name);
}

TEST(CommonCtrlsPluginTest, LoadingRegistersTheTablesAndUnloadingRemovesThem)
{
    ComCtrlsFixture fixture;
    ASSERT_TRUE(fixture.LoadCommonCtrls());
    for (const UIKit::GeneratorRow& row : UICommonCtrls::Generators())
        EXPECT_TRUE(HasGenerator(row.name)) << Text(row.name);
    for (const UICommonCtrls::TransitionRow& row : UICommonCtrls::Transitions())
        EXPECT_FALSE(fixture.Transitions().Get(row.name).IsNull()) << Text(row.name);

    Toolkit::Instance<UIKit::PluginManager>()->Unload();
    for (const UIKit::GeneratorRow& row : UICommonCtrls::Generators())
        EXPECT_FALSE(HasGenerator(row.name)) << Text(row.name);
    for (const UICommonCtrls::TransitionRow& row : UICommonCtrls::Transitions())
        EXPECT_TRUE(fixture.Transitions().Get(row.name).IsNull()) << Text(row.name);
}

TEST(CommonCtrlsPluginTest, TheTablesHoldTheNamesTheDescriptionsUse)
{
    EXPECT_EQ(24u, UICommonCtrls::Generators().size());
    EXPECT_EQ(6u, UICommonCtrls::Transitions().size());
    EXPECT_EQ(27u, UICommonCtrls::SettingItemCatalogue().size());
    for (const UIKit::GeneratorRow& row : UICommonCtrls::Generators())
        EXPECT_EQ(0u, std::wstring(row.name).find(L"UICommonCtrls::")) << Text(row.name);
    for (const UICommonCtrls::SettingItemRow& row : UICommonCtrls::SettingItemCatalogue())
        EXPECT_EQ(0u, std::wstring(row.key).find(L"CommonCtrls::")) << Text(row.key);
}

// A pack without "comctrls": activation stops before registering, and
// the deactivation that follows removes nothing, not even a generator
// another plug-in holds under one of the plug-in's names.
TEST(CommonCtrlsPluginTest, MissingDescriptionRegistersNothing)
{
    ComCtrlsFixture fixture;
    const std::string description =
        fixture.Folders().Environment().Tmp().File("appearances") + "/nav.ar/comctrls.xml";
    ASSERT_EQ(0, std::remove(description.c_str()));
    UIKit::CtrlFactory& factory = *Toolkit::Instance<UIKit::CtrlFactory>();
    UIKit::CtrlFactoryGeneratorPtr foreign(new UIKit::PanelCtrlGenerator);
    ASSERT_TRUE(factory.AddGenerator(L"UICommonCtrls::DeviceCtrl", foreign));
    const size_t generators = factory.GetGenerators().size();

    UICommonCtrls::CommonCtrls plugin(L"comctrls");
    EXPECT_FALSE(plugin.Activate());
    EXPECT_EQ(generators, factory.GetGenerators().size());
    for (const UICommonCtrls::TransitionRow& row : UICommonCtrls::Transitions())
        EXPECT_TRUE(fixture.Transitions().Get(row.name).IsNull()) << Text(row.name);

    EXPECT_TRUE(plugin.Deactivate());
    EXPECT_EQ(generators, factory.GetGenerators().size());
    EXPECT_EQ(foreign.get(), factory.GetGenerator(L"UICommonCtrls::DeviceCtrl").get());
}

// A name another plug-in registered first keeps its generator; the
// plug-in's deactivation then removes it by name all the same.
TEST(CommonCtrlsPluginTest, ANameAlreadyRegisteredKeepsTheEarlierGenerator)
{
    ComCtrlsFixture fixture;
    UIKit::CtrlFactoryGeneratorPtr foreign(new UIKit::PanelCtrlGenerator);
    ASSERT_TRUE(Toolkit::Instance<UIKit::CtrlFactory>()->AddGenerator(L"UICommonCtrls::BatteryCtrl", foreign));
    ASSERT_TRUE(fixture.LoadCommonCtrls());
    EXPECT_EQ(foreign.get(), Toolkit::Instance<UIKit::CtrlFactory>()->GetGenerator(L"UICommonCtrls::BatteryCtrl").get());
    Toolkit::Instance<UIKit::PluginManager>()->Unload();
    EXPECT_FALSE(HasGenerator(L"UICommonCtrls::BatteryCtrl"));
}

// The two PIN screen names are two generator objects, so the screen
// manager keeps two independent screens.
TEST(CommonCtrlsPluginTest, BothPinScreenNamesHaveGeneratorsOfTheirOwn)
{
    ComCtrlsFixture fixture;
    ASSERT_TRUE(fixture.LoadCommonCtrls());
    UIKit::CtrlFactory& factory = *Toolkit::Instance<UIKit::CtrlFactory>();
    UIKit::CtrlFactoryGeneratorPtr first = factory.GetGenerator(L"UICommonCtrls::PINCodeScreen");
    UIKit::CtrlFactoryGeneratorPtr second = factory.GetGenerator(L"UICommonCtrls::PINCodeScreen2");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(typeid(*first), typeid(*second));
}

TEST(CommonCtrlsPluginTest, CatalogueFillsAnEmptyMapAndKeepsTakenKeys)
{
    ComCtrlsFixture fixture;
    UICommonCtrls::CommonCtrls plugin(L"comctrls");
    UIKit::Plugin::SettingItems empty;
    plugin.GetSettingItems(empty);
    EXPECT_EQ(UICommonCtrls::SettingItemCatalogue().size(), empty.size());
    for (const UICommonCtrls::SettingItemRow& row : UICommonCtrls::SettingItemCatalogue())
        EXPECT_EQ(1u, empty.count(row.key)) << Text(row.key);

    UIKit::Plugin::SettingItems taken;
    UIKit::SettingItem::Ptr earlier(new UIKit::SettingItem(L"earlier", L"", L""));
    taken[L"CommonCtrls::FlightMode"] = earlier;
    plugin.GetSettingItems(taken);
    EXPECT_EQ(earlier.get(), taken[L"CommonCtrls::FlightMode"].get());
    EXPECT_EQ(UICommonCtrls::SettingItemCatalogue().size(), taken.size());
}

TEST(CommonCtrlsPluginTest, ToolbarButtonComesFromTheTemplateAndNoThumbnail)
{
    // The sample's description has none: a pack with one.
    std::string description = kxtest::ReadFile(std::string(KX_SAMPLE_FOLDER_PACK) + "/comctrls.xml");
    const size_t templates = description.find("<Templates>");
    ASSERT_NE(std::string::npos, templates);
    description.insert(templates + std::string("<Templates>").size(),
                       "<Control class=\"UICommonCtrls::ToolBarButton\" name=\"CommonCtrlsButton\" bounds=\"0,2,24,20\""
                       " id=\"PIdCommonCtrls\"><Enabled>comctrls/thumb_enabled.png</Enabled></Control>");
    ComCtrlsFixture fixture({{"comctrls.xml", description}});
    ASSERT_TRUE(fixture.LoadCommonCtrls());
    UIKit::PluginPtr plugin;
    for (const auto& entry : Toolkit::Instance<UIKit::PluginManager>()->m_plugins)
        if (entry.second)
            plugin = entry.second;
    ASSERT_TRUE(plugin);
    UIKit::CtrlDescriptorList buttons = plugin->GetToolbarButtonDescriptor();
    ASSERT_EQ(1u, buttons.size());
    EXPECT_EQ(L"UICommonCtrls::ToolBarButton", buttons[0]->m_class);
    EXPECT_TRUE(plugin->GetThumbDescriptor().empty());
    plugin->Hotkey(L"Help");
}

TEST(CommonCtrlsPluginTest, NoToolbarButtonWithoutItsTemplate)
{
    ComCtrlsFixture fixture;
    UICommonCtrls::CommonCtrls plugin(L"comctrls");
    EXPECT_TRUE(plugin.GetToolbarButtonDescriptor().empty()) << "no description loaded: no template";
}

} // namespace

namespace {

// The pack lint checks packs against the classes the plug-in registers.
TEST(CommonCtrlsPluginTest, PackLintKnowsTheRegisteredClasses)
{
    std::string out;
    ASSERT_EQ(0, kxtest::RunCommand({KX_PACKLINT_PATH, "--common-classes"}, &out));
    std::set<std::string> listed;
    std::istringstream lines(out);
    for (std::string name, kind; lines >> name >> kind;)
        listed.insert(name);
    std::set<std::string> registered;
    for (const UIKit::GeneratorRow& row : UICommonCtrls::Generators())
        registered.insert(Toolkit::UTF8::ToUTF8(row.name));
    EXPECT_EQ(registered, listed);
}

} // namespace

namespace {

// The built plug-in's factory, as the loader calls it: each call gives an
// object of its own, named "comctrls".
TEST(CommonCtrlsPluginTest, EachFactoryCallGivesAPluginOfItsOwn)
{
    ComCtrlsFixture fixture;
    void* library = ::dlopen(KX_COMCTRLS_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(library) << ::dlerror();
    typedef bool (*Factory)(Toolkit::smart_ptr<UIKit::Plugin>&, UIKit::PluginParameters&);
    Factory factory = reinterpret_cast<Factory>(::dlsym(library, "GetPlugin"));
    ASSERT_TRUE(factory);
    {
        UIKit::PluginParameters parameters(Toolkit::Instance<UIKit::Appearance>());
        Toolkit::smart_ptr<UIKit::Plugin> first, second;
        EXPECT_TRUE(factory(first, parameters));
        EXPECT_TRUE(factory(second, parameters));
        ASSERT_TRUE(first && second);
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(L"comctrls", std::wstring(first->GetPluginName()));
        EXPECT_EQ(L"comctrls", std::wstring(second->GetPluginName()));
    }
    ::dlclose(library);
}

} // namespace
