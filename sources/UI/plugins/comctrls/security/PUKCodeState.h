// UICommonCtrls::PUKCodeState and its transition UICommonCtrls::TActivatePUKCodeState:
// a device's PUK request shown on the PUK screen.
// Each run of the transition makes a new state.
#pragma once

#include "UI/plugins/comctrls/security/CodeRequestState.h"

namespace UICommonCtrls {

class PUKCodeState : public CodeRequestState
{
public:
    PUKCodeState();

protected:
    UIKit::IDelegate* MakeDelegate(const UIKit::SecurityCodeRequiredParameter& request) override;
};

class TActivatePUKCodeState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

} // namespace UICommonCtrls
