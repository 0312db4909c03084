// UICommonCtrls::RequestPUKCodeState and its transition UICommonCtrls::TActivateRequestPUKCodeState:
// the PUK screen after the user's own PIN operation left the
// SIM asking for its PUK.
// Each run of the transition makes a new state.
#pragma once

#include "UI/plugins/comctrls/security/CodeRequestState.h"

namespace UICommonCtrls {

class RequestPUKCodeState : public CodeRequestState
{
public:
    RequestPUKCodeState();

protected:
    UIKit::IDelegate* MakeDelegate(const UIKit::SecurityCodeRequiredParameter& request) override;
};

class TActivateRequestPUKCodeState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

} // namespace UICommonCtrls
