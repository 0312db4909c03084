/*
 * Loads the conversations once and then hands over what is waiting. The slide-in asks the data
 * source whether it is synchronized and sets m_bUsesWorker accordingly before it passes on to the
 * base class. The worker leaves its result in one flag, and the finished handler reads that flag
 * to choose between the list and the error screen. A pending hand-over is therefore looked for on
 * both paths, but only after the messages are loaded.
 */
#include "UI/plugins/uisms/SMSListScreen.h"

#include "UI/plugins/uisms/SMSThreadAdapterController.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/device/DCControler.h"
#include "toolkit/core/Instance.h"

namespace UISMS {

namespace {

// Leaving the error screen slides back the way it came.
const UIKit::Animation c_ErrorReturnAnimation = 4;

// Looked up anew at each call, so the answer follows the device selected at that moment. Null when
// no device is selected or one of the two singletons is missing.
SmsControllerPtr SelectedController()
{
    Toolkit::smart_ptr<UIKit::DCControler> devices = Toolkit::Instance<UIKit::DCControler>();
    MainStateControllerPtr main = Toolkit::Instance<MainStateController>();
    Devices::DevicePtr device = devices ? devices->GetSelectedDevice() : Devices::DevicePtr();
    return device && main ? main->GetController(device) : SmsControllerPtr();
}

} // namespace

SMSListScreenErrorDelegate::SMSListScreenErrorDelegate(const TString<wchar_t>& title, const TString<wchar_t>& message)
{
    SetTitleText(title);
    SetMessageText(message);
    ShowOkButton(false);
    SetReturnAnimation(c_ErrorReturnAnimation);
}

SMSListScreen::SMSListScreen(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ScreenCtrl(parent, id, rect, true), m_bSyncSucceeded(false)
{
}

SMSListScreen::~SMSListScreen()
{
    // The worker's pass writes this screen's field.
    Stop();
    m_pSyncErrorDelegate = SMSListScreenErrorDelegatePtr();
}

void SMSListScreen::ScreenSlideEnter()
{
    if (SmsController* controller = dynamic_cast<SmsController*>(GetDataSource())) {
        if (controller->IsSynchronized()) {
            if (SMSThreadAdapterController* conversations = dynamic_cast<SMSThreadAdapterController*>(controller))
                conversations->InitAllContactInThread();
            // Without a worker run OnWorkerThreadFinished does not do the hand-over, so it is done
            // here.
            m_bUsesWorker = false;
            CheckPendingAdd();
        } else {
            m_bUsesWorker = true;
        }
    }
    UIKit::ScreenCtrl::ScreenSlideEnter();
}

void SMSListScreen::OnDoWork()
{
    // Without a controller the flag stays as it was: false from the constructor, so a first run
    // with no device selected ends on the error screen.
    if (SmsControllerPtr controller = SelectedController())
        m_bSyncSucceeded = controller->Synchronize();
}

void SMSListScreen::OnWorkerThreadFinished(wxCommandEvent& event)
{
    UIKit::ScreenCtrl::OnWorkerThreadFinished(event);
    if (m_bSyncSucceeded) {
        SetDataSource(GetDataSource());
        CheckPendingAdd();
        return;
    }
    // The dashboard is given a plain pointer, so the member has to keep the delegate alive while
    // the screen shows it.
    m_pSyncErrorDelegate = SMSListScreenErrorDelegatePtr(
        new SMSListScreenErrorDelegate(Text("LB_ERROR"), Text("LB_SMS_ERROR_DESC")));
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(L"UICommonCtrls::ErrorScreen", 0, m_pSyncErrorDelegate.get(),
                                               nullptr);
}

void SMSListScreen::CheckPendingAdd()
{
    // Both are checked before anything is taken: the calls below remove what they return, and
    // leaving early keeps it waiting for the next call.
    SMSThreadAdapterControllerPtr controller = SelectedController().DynamicCast<SMSThreadAdapterController>();
    MainStateControllerPtr main = Toolkit::Instance<MainStateController>();
    if (!controller || !main)
        return;
    TString<wchar_t> number;
    if (main->GetAndRemoveLastPendingSMSWrite(number)) {
        controller->DoAddMessage(std::vector<TString<wchar_t>>{number});
        return;
    }
    if (Messages::SmsPtr pending = main->TakePendingSms())
        controller->DisplayThreadWithMessage(pending);
}

} // namespace UISMS
