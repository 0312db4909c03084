#include "PUKCodeState.h"

#include "PUKCodeDelegate.h"

#include "UI/toolkit/StateParameters.h"

namespace UICommonCtrls {

PUKCodeState::PUKCodeState() : UIKit::IState(L"PUKCode", L"UICommonCtrls::PUKCodeState") {}

PUKCodeState::~PUKCodeState()
{
    m_pDelegate = Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy>();
}

bool PUKCodeState::Activate(bool, UIKit::IStateParameterPtr parameter)
{
    Toolkit::smart_ptr<UIKit::SecurityCodeRequiredParameter> request =
        parameter.DynamicCast<UIKit::SecurityCodeRequiredParameter>();
    if (!request)
        return true;
    // A device's request: the codes go to the device controller.
    PUKCodeDelegate* delegate = new PUKCodeDelegate(request->m_device, request->m_strName, request->m_code,
                                                    request->m_retries, request->m_bInvalidCode, true, true);
    m_pDelegate = Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy>(delegate);
    delegate->doMakeScreenAndDisplay(nullptr);
    return true;
}

UIKit::IStatePtr TActivatePUKCodeState::DoTransition()
{
    return UIKit::IStatePtr(new PUKCodeState);
}

} // namespace UICommonCtrls
