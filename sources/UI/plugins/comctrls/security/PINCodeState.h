// UICommonCtrls::PINCodeState and its transition UICommonCtrls::TActivatePINCodeState:
// a device's PIN request shown on the PIN screen.
// Each run of the transition makes a new state.
#pragma once

#include "UI/plugins/comctrls/security/CodeRequestState.h"

namespace UICommonCtrls {

class PINCodeState : public CodeRequestState
{
public:
    PINCodeState();

protected:
    UIKit::IDelegate* MakeDelegate(const UIKit::SecurityCodeRequiredParameter& request) override;
};

class TActivatePINCodeState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

} // namespace UICommonCtrls
