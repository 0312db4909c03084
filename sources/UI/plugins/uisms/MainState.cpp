/*
 * Brings the user into the SMS screens for one device. The constructor looks up the controller of
 * the selected device; Activate then presses the toolbar button, leaves any request with the main
 * state controller and slides the list in, with the controller as both delegate and data source.
 */
#include "UI/plugins/uisms/MainState.h"

#include "UI/plugins/uisms/EditSMSParameter.h"
#include "UI/plugins/uisms/MainStateController.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/device/DCControler.h"
#include "toolkit/core/Instance.h"

namespace UISMS {

namespace {

constexpr int c_nToolBarId = 8001;
constexpr int c_nToolBarButton = 4;
constexpr UIKit::Animation c_ListAnimation = 1;

void PushToolBarButton()
{
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    if (!dashboard)
        return;
    // The cast yields null both for a missing window and for one that is not a toolbar, so either
    // case does nothing.
    if (UIKit::ToolBar* toolbar = dynamic_cast<UIKit::ToolBar*>(dashboard->FindWindow(c_nToolBarId)))
        toolbar->PushButton(c_nToolBarButton, true);
}

} // namespace

MainState::MainState() : UIKit::IState(L"SMS", L"SMS::MainState")
{
    Toolkit::smart_ptr<UIKit::DCControler> devices = Toolkit::Instance<UIKit::DCControler>();
    // Any missing link, be it no device selected or no controller for it, leaves m_pController
    // empty, and Activate then does nothing.
    Devices::DevicePtr device = devices ? devices->GetSelectedDevice() : Devices::DevicePtr();
    MainStateControllerPtr main = Toolkit::Instance<MainStateController>();
    if (device && main)
        m_pController = main->GetController(device).DynamicCast<SMSThreadAdapterController>();
}

MainState::~MainState() {}

bool MainState::Activate(bool visible, UIKit::IStateParameterPtr parameter)
{
    if (!visible || !m_pController)
        return true;
    PushToolBarButton();
    SMSThreadAdapterControllerPtr controller = m_pController;
    MainStateControllerPtr main = Toolkit::Instance<MainStateController>();
    // The request is stored before the slide, so it is already waiting when the list screen comes
    // up.
    if (parameter && main) {
        if (auto contact = parameter.DynamicCast<UIKit::ContactSendSMSParameter>()) {
            TString<wchar_t> number = contact->m_strNumber;
            main->AddPendingSMSWrite(number);
        } else if (auto edit = parameter.DynamicCast<EditSMSParameter>()) {
            main->SetPendingSms(edit->m_pSms);
        }
    }
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(L"UISMS::SMSListScreen", c_ListAnimation, controller.get(),
                                               controller.get());
    controller->CheckMemorySpace(true);
    return true;
}

} // namespace UISMS
