/*
 * Puts a yes/no question in front of a deletion. The constructor fixes the texts, the messages and
 * the target controller; doMakeScreenAndDisplay slides the question in with this object as its
 * delegate, and doFlush queues the deletion instead of carrying it out itself.
 */
#include "UI/plugins/uisms/DeleteSMSController.h"

#include "UI/toolkit/controls/App.h"

namespace UISMS {

namespace {

const UIKit::Animation c_DeleteScreenAnimation = 3;
const UIKit::Animation c_DeleteReturnAnimation = 4;

} // namespace

DeleteSMSController::DeleteSMSController(const TString<wchar_t>& title, const TString<wchar_t>& question,
                                         const std::vector<Messages::SmsPtr>& messages,
                                         SmsController* adapterController)
    : m_vMessages(messages), m_pAdapterController(adapterController)
{
    SetTitleText(title);
    SetMessageText(question);
}

DeleteSMSController::~DeleteSMSController()
{
    m_vMessages.clear();
}

void DeleteSMSController::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(c_DeleteReturnAnimation);
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(L"UICommonCtrls::QuestionScreen", c_DeleteScreenAnimation, this, nullptr);
}

void DeleteSMSController::doFlush()
{
    if (m_pAdapterController) {
        // One message lock at a time, none while the queue's is taken.
        for (const Messages::SmsPtr& sms : m_vMessages) {
            if (!sms)
                continue;
            Toolkit::MutexLocker lock(*sms);
            sms->m_eStatus = static_cast<Messages::PduStatus>(1);
        }
        // The list goes over whole, null entries included: three messages make one operation, not
        // three. Without a controller nothing is marked or queued, but the base doFlush below
        // still runs.
        m_pAdapterController->PushOperation(SmsController::OpClear, m_vMessages);
    }
    UIKit::IDelegate::doFlush();
}

} // namespace UISMS
