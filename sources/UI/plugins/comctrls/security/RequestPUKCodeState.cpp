/*
 * Makes the state that puts a RequestPUKCodeDelegate behind the PUK screen, the type by which the
 * screen knows that it must do the unblocking.
 */
#include "UI/plugins/comctrls/security/RequestPUKCodeState.h"

#include "UI/plugins/comctrls/security/RequestPUKCodeDelegate.h"

namespace UICommonCtrls {

RequestPUKCodeState::RequestPUKCodeState() : CodeRequestState(L"RequestPUKCode", L"UICommonCtrls::RequestPUKCodeState") {}

// No note is taken from the request here; the screen keeps its own flag for a PUK of the user's
// that went unanswered.
UIKit::IDelegate* RequestPUKCodeState::MakeDelegate(const UIKit::SecurityCodeRequiredParameter& request)
{
    // The screen unblocks the SIM itself: nothing goes to the controller.
    return new RequestPUKCodeDelegate(request.m_device, request.m_strName, request.m_code, request.m_retries,
                                      request.m_bInvalidCode);
}

UIKit::IStatePtr TActivateRequestPUKCodeState::DoTransition()
{
    return UIKit::IStatePtr(new RequestPUKCodeState);
}

} // namespace UICommonCtrls
