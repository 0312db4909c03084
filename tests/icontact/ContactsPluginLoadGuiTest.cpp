// The built contacts plug-in as the program loads it: named in the common
// description file beside the common plug-in, loaded through the real UI
// plug-in loader with the sample pack's "icontact" description, activated,
// and released as the program's exit does.
#include "app/ShellFixture.h"

#include "UI/plugins/icontact/IContactPlugin.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "app/UserInterfaceRelease.h"

namespace kxtest {
namespace {

class ContactsPluginLoadGuiTest : public ShellGuiTest
{
};

TEST_F(ContactsPluginLoadGuiTest, RegistersItsClassesAndTransitionsUntilReleased)
{
    ASSERT_EQ(0, RunCommand({"cp", KX_COMCTRLS_PLUGIN, f->Folders().Plugins() + "/CommonCtrls.plugin"}));
    ASSERT_EQ(0, RunCommand({"cp", KX_ICONTACT_PLUGIN, f->Folders().Plugins() + "/InterfaceContact.plugin"}));
    WriteFile(Config("quorrel.cdf"),
              "[MainBundle]\nEntry=Core\n\n[Bundle.Core]\nGipDep=CommonCtrls.plugin,InterfaceContact.plugin\n");

    ASSERT_TRUE(m_App->ApplicationDidInit());
    EXPECT_TRUE(Toolkit::Instance<UIKit::PluginManager>()->IsPluginLoaded(L"icontact"));
    Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>();
    EXPECT_TRUE(transitions->Get(L"UIIContact::TActivateMainState"));
    EXPECT_TRUE(transitions->Get(L"UIIContact::TActivateContactListState"));
    Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>();
    const std::vector<const wchar_t*> classes = {
        L"UIIContact::MainScreen",          L"UIIContact::ContactListScreen",   L"UIIContact::ContactEditScreen",
        L"UIIContact::Thumb",               L"UIIContact::ToolBarButton",       L"UIIContact::ContactListItemCtrl",
        L"UIIContact::ContactEditCommonItem", L"UIIContact::ContactEditNoteItem"};
    for (const wchar_t* name : classes)
        EXPECT_TRUE(factory->GetGenerator(name)) << Toolkit::UTF8::ToUTF8(name);

    UITandle::ReleaseUserInterfacePlugins();
    EXPECT_FALSE(transitions->Get(L"UIIContact::TActivateMainState"));
    EXPECT_FALSE(transitions->Get(L"UIIContact::TActivateContactListState"));
    for (const wchar_t* name : classes)
        EXPECT_FALSE(factory->GetGenerator(name)) << Toolkit::UTF8::ToUTF8(name);
}

} // namespace
} // namespace kxtest
