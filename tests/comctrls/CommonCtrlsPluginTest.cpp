// The plug-in loaded by the real UI plug-in loader from the sample pack:
// what it registers by name, and that unloading takes it all back.
#include "ComCtrlsFixture.h"

#include "UI/plugins/comctrls/CommonCtrls.h"

namespace {

using kxtest::ComCtrlsFixture;

bool HasGenerator(const wchar_t* name)
{
    return !Toolkit::Instance<UIKit::CtrlFactory>()->GetGenerator(name).IsNull();
}

TEST(CommonCtrlsPluginTest, LoadingRegistersTheTablesAndUnloadingRemovesThem)
{
    ComCtrlsFixture fixture;
    ASSERT_TRUE(fixture.LoadCommonCtrls());
    for (const UICommonCtrls::GeneratorRow& row : UICommonCtrls::Generators())
        EXPECT_EQ(row.make != nullptr, HasGenerator(row.name)) << Toolkit::UTF8::ToUTF8(row.name);
    for (const UICommonCtrls::TransitionRow& row : UICommonCtrls::Transitions())
        EXPECT_EQ(row.make != nullptr, !fixture.Transitions().Get(row.name).IsNull()) << Toolkit::UTF8::ToUTF8(row.name);

    Toolkit::Instance<UIKit::PluginManager>()->Unload();
    for (const UICommonCtrls::GeneratorRow& row : UICommonCtrls::Generators())
        EXPECT_FALSE(HasGenerator(row.name)) << Toolkit::UTF8::ToUTF8(row.name);
    for (const UICommonCtrls::TransitionRow& row : UICommonCtrls::Transitions())
        EXPECT_TRUE(fixture.Transitions().Get(row.name).IsNull()) << Toolkit::UTF8::ToUTF8(row.name);
}

TEST(CommonCtrlsPluginTest, TheTablesHoldTheNamesTheDescriptionsUse)
{
    EXPECT_EQ(24u, UICommonCtrls::Generators().size());
    EXPECT_EQ(6u, UICommonCtrls::Transitions().size());
    EXPECT_EQ(27u, UICommonCtrls::SettingItemCatalogue().size());
}

} // namespace
