/*
 * Connects the contacts screens to the toolkit. Activate loads the descriptor, registers control
 * generators and two transitions, then starts the contact controller; Deactivate stops the
 * controller and takes the registrations out again. Both use the one table from Generators() and
 * the same transition names, so what is removed is what was added.
 */
#include "UI/plugins/icontact/IContactPlugin.h"

#include "UI/plugins/icontact/ContactControler.h"
#include "UI/plugins/icontact/ContactEditScreen.h"
#include "UI/plugins/icontact/ContactListItemCtrl.h"
#include "UI/plugins/icontact/ContactListScreen.h"
#include "UI/plugins/icontact/FeaturedButtonCtrl.h"
#include "UI/plugins/icontact/MainScreen.h"
#include "UI/plugins/icontact/States.h"
#include "UI/plugins/icontact/Thumb.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/generators/ListItemCtrlGenerator.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "toolkit/core/Instance.h"

namespace UIIContact {

const wchar_t* const c_szPluginName = L"icontact";

namespace {

const wchar_t* const c_szMainTransition = L"UIIContact::TActivateMainState";
const wchar_t* const c_szListTransition = L"UIIContact::TActivateContactListState";

// Ties a control class to the button descriptor; the contact row uses it as well as the real
// buttons.
template <class Ctrl>
using ButtonGenerator = UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, Ctrl>;
template <class Screen>
using ScreenGenerator = UIKit::ControlGenerator<UIKit::ScreenDescriptor, Screen>;

} // namespace

// Built on the first call and kept for the rest of the program, so the reference stays valid. The
// names are lookup keys: AddRemoveItem creates its rows by "UIIContact::ContactListItemCtrl", so
// renaming an entry here means changing its users too.
const UIKit::GeneratorTable& Generators()
{
    static const UIKit::GeneratorTable rows = {
        {L"UIIContact::MainScreen", &UIKit::MakeGenerator<ScreenGenerator<MainScreen>>},
        {L"UIIContact::ContactListScreen", &UIKit::MakeGenerator<ScreenGenerator<ContactListScreen>>},
        {L"UIIContact::ContactEditScreen", &UIKit::MakeGenerator<ScreenGenerator<ContactEditScreen>>},
        {L"UIIContact::Thumb", &UIKit::MakeGenerator<ButtonGenerator<Thumb>>},
        {L"UIIContact::ToolBarButton", &UIKit::MakeGenerator<ButtonGenerator<FeaturedButtonCtrl>>},
        {L"UIIContact::ContactListItemCtrl", &UIKit::MakeGenerator<ButtonGenerator<ContactListItemCtrl>>},
        {L"UIIContact::ContactEditCommonItem", &UIKit::MakeGenerator<UIKit::ListItemCtrlGenerator>},
        {L"UIIContact::ContactEditNoteItem", &UIKit::MakeGenerator<UIKit::ListItemCtrlGenerator>},
    };
    return rows;
}

IContact::IContact(const TString<wchar_t>& name) : UIKit::Plugin(name) {}

bool IContact::Activate()
{
    UIKit::Plugin::Activate();
    // Loaded before anything is registered, so a failure returns false with no generators or
    // transitions to take back and the controller not started.
    if (!LoadDescriptor())
        return false;
    UIKit::AddGenerators(Generators());
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>()) {
        transitions->Add(c_szMainTransition, UIKit::ITransitionPtr(new TActivateMainState));
        transitions->Add(c_szListTransition, UIKit::ITransitionPtr(new TActivateContactListState));
    }
    // Started last, so the generators and transitions are in place before the controller begins
    // its work.
    if (ContactControlerPtr controler = Toolkit::Instance<ContactControler>())
        controler->Start();
    return true;
}

bool IContact::Deactivate()
{
    UIKit::Plugin::Deactivate();
    // A null descriptor is taken as an activation that did not get past loading, with nothing to
    // undo; that still counts as success.
    if (m_pDescriptor.IsNull())
        return true;
    // Stopped before the generators and transitions go, the reverse of the order in Activate.
    if (ContactControlerPtr controler = Toolkit::Instance<ContactControler>())
        controler->Stop();
    UIKit::RemoveGenerators(Generators());
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>()) {
        transitions->Remove(c_szMainTransition);
        transitions->Remove(c_szListTransition);
    }
    return true;
}

UIKit::CtrlDescriptorList IContact::GetThumbDescriptor() const
{
    // The template has the same name as the control's entry in Generators(); the toolbar button
    // below follows the same rule.
    return TemplateDescriptors(L"UIIContact::Thumb");
}

UIKit::CtrlDescriptorList IContact::GetToolbarButtonDescriptor() const
{
    return TemplateDescriptors(L"UIIContact::ToolBarButton");
}

} // namespace UIIContact
