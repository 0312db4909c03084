#include "RequestPUKCodeState.h"

#include "RequestPUKCodeDelegate.h"

#include "UI/toolkit/StateParameters.h"

namespace UICommonCtrls {

RequestPUKCodeState::RequestPUKCodeState() : UIKit::IState(L"RequestPUKCode", L"UICommonCtrls::RequestPUKCodeState") {}

RequestPUKCodeState::~RequestPUKCodeState()
{
    m_pDelegate = Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy>();
}

bool RequestPUKCodeState::Activate(bool, UIKit::IStateParameterPtr parameter)
{
    Toolkit::smart_ptr<UIKit::SecurityCodeRequiredParameter> request =
        parameter.DynamicCast<UIKit::SecurityCodeRequiredParameter>();
    if (!request)
        return true;
    // The screen unblocks the SIM itself: nothing goes to the controller.
    RequestPUKCodeDelegate* delegate = new RequestPUKCodeDelegate(request->m_device, request->m_strName, request->m_code,
                                                    request->m_retries, request->m_bInvalidCode);
    m_pDelegate = Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy>(delegate);
    delegate->doMakeScreenAndDisplay(nullptr);
    return true;
}

UIKit::IStatePtr TActivateRequestPUKCodeState::DoTransition()
{
    return UIKit::IStatePtr(new RequestPUKCodeState);
}

} // namespace UICommonCtrls
