#include "UI/plugins/icontact/States.h"

#include "UI/plugins/icontact/ContactControler.h"
#include "UI/plugins/icontact/ContactListScreen.h"
#include "UI/plugins/icontact/ContactTexts.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "toolkit/core/Instance.h"

namespace UIIContact {

namespace {

constexpr int c_nToolBarId = 8001;
constexpr int c_nToolBarButton = 5;
constexpr UIKit::Animation c_MainAnimation = 1;
constexpr UIKit::Animation c_ListAnimation = 0;

void Slide(const wchar_t* screen, UIKit::Animation animation)
{
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(screen, animation, nullptr, nullptr);
}

} // namespace

MainState::MainState() : UIKit::IState(L"IContact", L"UIIContact::MainState") {}

MainState::~MainState()
{
    if (ContactControlerPtr controler = Toolkit::Instance<ContactControler>())
        controler->RemoveProgressionListener(this);
}

bool MainState::Activate(bool visible, UIKit::IStateParameterPtr parameter)
{
    UIKit::IState::Activate(visible, parameter);
    ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
    if (controler)
        controler->AddProgressionListener(this);
    if (!visible)
        return true;
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        if (UIKit::ToolBar* toolbar = dynamic_cast<UIKit::ToolBar*>(dashboard->FindWindow(c_nToolBarId)))
            toolbar->PushButton(c_nToolBarButton, true);
    Devices::DevicePtr device = SelectedDevice();
    if (parameter && controler)
        if (auto add = parameter.DynamicCast<UIKit::AddContactParameter>()) {
            TString<wchar_t> number = add->m_strNumber;
            controler->AddPendingNumber(number);
        }
    if (device && controler && controler->IsContactsOK(device->GetUid())) {
        Slide(L"UIIContact::ContactListScreen", c_MainAnimation);
        // Already in front, the list does not slide in again: it takes the
        // number now.
        if (auto* list = dynamic_cast<ContactListScreen*>(UIKit::App::m_pDashboard
                                                              ? UIKit::App::m_pDashboard->GetCurrentRunningScreen()
                                                              : nullptr))
            list->CallAfter([list] { list->CheckPendingAdd(); });
    } else
        Slide(L"UIIContact::MainScreen", c_MainAnimation);
    return true;
}

bool MainState::Deactivate()
{
    UIKit::IState::Deactivate();
    if (ContactControlerPtr controler = Toolkit::Instance<ContactControler>())
        controler->RemoveProgressionListener(this);
    return true;
}

ContactListState::ContactListState() : UIKit::IState(L"IContact", L"UIIContact::ContactListState") {}

bool ContactListState::Activate(bool visible, UIKit::IStateParameterPtr)
{
    if (visible)
        Slide(L"UIIContact::ContactListScreen", c_ListAnimation);
    return true;
}

UIKit::IStatePtr TActivateMainState::DoTransition()
{
    return UIKit::IStatePtr(new MainState);
}

UIKit::IStatePtr TActivateContactListState::DoTransition()
{
    return UIKit::IStatePtr(new ContactListState);
}

} // namespace UIIContact
