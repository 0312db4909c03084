/*
 * Turns a device's PIN request into the delegate that stands behind the PIN screen, and makes the
 * state that does so.
 */
#include "UI/plugins/comctrls/security/PINCodeState.h"

#include "UI/plugins/comctrls/security/CodeScreenParts.h"
#include "UI/plugins/comctrls/security/PINCodeDelegate.h"

namespace UICommonCtrls {

PINCodeState::PINCodeState() : CodeRequestState(L"PINCode", L"UICommonCtrls::PINCodeState") {}

UIKit::IDelegate* PINCodeState::MakeDelegate(const UIKit::SecurityCodeRequiredParameter& request)
{
    // No Cancel, the alternative screen allowed.
    PINCodeDelegate* delegate = new PINCodeDelegate(request.m_device, request.m_strName, request.m_code,
                                                    request.m_retries, false, request.m_bInvalidCode);
    // An unanswered code is not a refused one, so it travels as a note, apart from the
    // invalid-code flag given to the constructor.
    if (request.m_bUnanswered)
        delegate->SetNote(c_szCodeUnansweredNote);
    return delegate;
}

UIKit::IStatePtr TActivatePINCodeState::DoTransition()
{
    return UIKit::IStatePtr(new PINCodeState);
}

} // namespace UICommonCtrls
