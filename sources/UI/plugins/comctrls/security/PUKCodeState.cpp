/*
 * Builds the delegate behind the PUK screen from a device's request, and makes the state that owns
 * it.
 */
#include "UI/plugins/comctrls/security/PUKCodeState.h"

#include "UI/plugins/comctrls/security/CodeScreenParts.h"
#include "UI/plugins/comctrls/security/PUKCodeDelegate.h"

namespace UICommonCtrls {

PUKCodeState::PUKCodeState() : CodeRequestState(L"PUKCode", L"UICommonCtrls::PUKCodeState") {}

// The request's invalid-code flag becomes the delegate's mark of a failed attempt, which the
// screen reads on entry to decide about the refusal text.
UIKit::IDelegate* PUKCodeState::MakeDelegate(const UIKit::SecurityCodeRequiredParameter& request)
{
    // The codes go to the device controller; closing leaves the sequence.
    PUKCodeDelegate* delegate = new PUKCodeDelegate(request.m_device, request.m_strName, request.m_code,
                                                    request.m_retries, request.m_bInvalidCode, true, true);
    // Set before the delegate is handed over, since the screen picks the note up as it enters.
    if (request.m_bUnanswered)
        delegate->SetNote(c_szCodeUnansweredNote);
    return delegate;
}

UIKit::IStatePtr TActivatePUKCodeState::DoTransition()
{
    return UIKit::IStatePtr(new PUKCodeState);
}

} // namespace UICommonCtrls
