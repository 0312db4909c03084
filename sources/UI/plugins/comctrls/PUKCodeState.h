// UICommonCtrls::PUKCodeState and its transition UICommonCtrls::TActivatePUKCodeState:
// answers a device's PUK request with the PUK screen.
// Each run of the transition makes a new state. The state owns its
// delegate; the screen only borrows it, and sees it end with the state.
// Activated on the thread of the navigation request.
#pragma once

#include "UI/toolkit/Delegate.h"
#include "UI/toolkit/State.h"

namespace UICommonCtrls {

class PUKCodeState : public UIKit::IState
{
public:
    PUKCodeState();
    ~PUKCodeState() override;
    // True whatever the parameter; the base's flags and parameter are left
    // alone.
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;

    // The delegate of the last request (empty before the first).
    const Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy>& GetDelegate() const { return m_pDelegate; }

private:
    Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy> m_pDelegate;
};

class TActivatePUKCodeState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

} // namespace UICommonCtrls
