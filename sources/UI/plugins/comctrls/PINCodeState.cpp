#include "PINCodeState.h"

#include "PINCodeDelegate.h"

#include "UI/toolkit/StateParameters.h"

namespace UICommonCtrls {

PINCodeState::PINCodeState() : UIKit::IState(L"PINCode", L"UICommonCtrls::PINCodeState") {}

PINCodeState::~PINCodeState()
{
    m_pDelegate = Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy>();
}

bool PINCodeState::Activate(bool, UIKit::IStateParameterPtr parameter)
{
    Toolkit::smart_ptr<UIKit::SecurityCodeRequiredParameter> request =
        parameter.DynamicCast<UIKit::SecurityCodeRequiredParameter>();
    if (!request)
        return true;
    // A device's request: no Cancel, the alternative screen allowed.
    PINCodeDelegate* delegate = new PINCodeDelegate(request->m_device, request->m_strName, request->m_code,
                                                    request->m_retries, false, request->m_bInvalidCode);
    m_pDelegate = Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy>(delegate);
    delegate->doMakeScreenAndDisplay(nullptr);
    return true;
}

UIKit::IStatePtr TActivatePINCodeState::DoTransition()
{
    return UIKit::IStatePtr(new PINCodeState);
}

} // namespace UICommonCtrls
