/*
 * Maps the control class names used in descriptions to the generators that build them, and puts
 * that table into force while the plug-in is active. Activate and Deactivate pass the same table
 * and the same transition name, so exactly what was added is taken out again. The controller runs
 * only between the two: it is started after the registrations and stopped before their removal.
 * The two descriptor getters ask for templates by names that also stand in the table.
 */
#include "UI/plugins/uisms/SMSPlugin.h"

#include "UI/plugins/uisms/MainStateController.h"
#include "UI/plugins/uisms/PopupOnArrivalPanel.h"
#include "UI/plugins/uisms/SMSAddScreen.h"
#include "UI/plugins/uisms/SMSEditScreen.h"
#include "UI/plugins/uisms/SMSListScreen.h"
#include "UI/plugins/uisms/SMSListItemCtrl.h"
#include "UI/plugins/uisms/SMSThreadListItemCtrl.h"
#include "UI/plugins/uisms/SMSThreadListItemCtrl2.h"
#include "UI/plugins/uisms/Thumb.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/plugins/uisms/TActivateMainState.h"
#include "UI/toolkit/generators/PanelCtrlGenerator.h"
#include "UI/toolkit/generators/ScreenCtrlGenerator.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "toolkit/core/Instance.h"

namespace UISMS {

const wchar_t* const c_szPluginName = L"sms";

namespace {

// Adding and removing the transition both go by this name, so they have to share it.
const wchar_t* const c_szTransitionName = L"UISMS::TActivateMainState";

// Rows and dashboard buttons: built on button descriptions.
template <class Ctrl>
using RowGenerator = UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, Ctrl>;

// The toolbar button is a ThumbTiny of the blinking kind.
class ThumbTinyGenerator : public RowGenerator<ThumbTiny>
{
protected:
    ThumbTiny* Construct(wxWindow* parent, int id, const wxRect& bounds) override
    {
        // The fourth argument, the kind, is the reason for overriding Construct here instead of
        // using RowGenerator<ThumbTiny> directly.
        return new ThumbTiny(parent, id, bounds, ThumbTiny::ThumbToolbar);
    }
};

template <class Screen>
using ScreenGenerator = UIKit::ControlGenerator<UIKit::ScreenDescriptor, Screen>;

} // namespace

const UIKit::GeneratorTable& Generators()
{
    // Built at the first call and shared by every later one. A class may stand under several
    // names: SMSEditScreen is built for both "UISMS::SMSEditScreen" and
    // "UISMS::SMSThreadEditScreen". The message panels and the contact picker need no class of
    // their own and use the toolkit's generators.
    static const UIKit::GeneratorTable rows = {
        {L"UISMS::SMSListItemCtrl", UIKit::MakeGenerator<RowGenerator<SMSListItemCtrl>>},
        {L"UISMS::SMSListItemCtrl2", UIKit::MakeGenerator<RowGenerator<SMSListItemCtrl2>>},
        {L"UISMS::SMSThreadListItemCtrl", UIKit::MakeGenerator<RowGenerator<SMSThreadListItemCtrl>>},
        {L"UISMS::SMSThreadListItemCtrl2", UIKit::MakeGenerator<RowGenerator<SMSThreadListItemCtrl2>>},
        {L"UISMS::ReceivedMessagePanelCtrl", UIKit::MakeGenerator<UIKit::PanelCtrlGenerator>},
        {L"UISMS::SentMessagePanelCtrl", UIKit::MakeGenerator<UIKit::PanelCtrlGenerator>},
        {L"UISMS::Thumb", UIKit::MakeGenerator<RowGenerator<Thumb>>},
        {L"UISMS::ToolBarButton", UIKit::MakeGenerator<ThumbTinyGenerator>},
        {L"UISMS::PopupOnArrivalPanel",
         UIKit::MakeGenerator<UIKit::ControlGenerator<UIKit::PanelCtrlDescriptor, PopupOnArrivalPanel>>},
        {L"UISMS::SMSAddScreen", UIKit::MakeGenerator<ScreenGenerator<SMSAddScreen>>},
        {L"UISMS::SMSEditScreen", UIKit::MakeGenerator<ScreenGenerator<SMSEditScreen>>},
        {L"UISMS::SMSListScreen", UIKit::MakeGenerator<ScreenGenerator<SMSListScreen>>},
        {L"UISMS::SMSThreadEditScreen", UIKit::MakeGenerator<ScreenGenerator<SMSEditScreen>>},
        {L"UISMS::SMSPickContactScreen", UIKit::MakeGenerator<UIKit::ScreenCtrlGenerator>},
    };
    return rows;
}

SMS::SMS(const TString<wchar_t>& name) : UIKit::Plugin(name) {}

bool SMS::Activate()
{
    UIKit::Plugin::Activate();
    // A failed load leaves before anything is registered, so there is no registration to take
    // back.
    if (!LoadDescriptor())
        return false;
    UIKit::AddGenerators(Generators());
    // Without a transition manager the plug-in still activates, only without its transition.
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>())
        transitions->Add(c_szTransitionName, UIKit::ITransitionPtr(new TActivateMainState));
    // Last, so that the control classes and the transition are in place before the controller
    // begins its work.
    if (MainStateControllerPtr controller = Toolkit::Instance<MainStateController>())
        controller->Start();
    return true;
}

bool SMS::Deactivate()
{
    UIKit::Plugin::Deactivate();
    // With no descriptor the removals are skipped, and that counts as success.
    if (m_pDescriptor.IsNull())
        return true;
    if (MainStateControllerPtr controller = Toolkit::Instance<MainStateController>())
        controller->Stop();
    UIKit::RemoveGenerators(Generators());
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>())
        transitions->Remove(c_szTransitionName);
    return true;
}

UIKit::CtrlDescriptorList SMS::GetThumbDescriptor() const
{
    return TemplateDescriptors(L"UISMS::Thumb");
}

UIKit::CtrlDescriptorList SMS::GetToolbarButtonDescriptor() const
{
    return TemplateDescriptors(L"UISMS::ToolBarButton");
}

} // namespace UISMS
