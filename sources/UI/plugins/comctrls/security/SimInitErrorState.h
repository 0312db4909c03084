// UICommonCtrls::SimInitErrorState and its transition UICommonCtrls::TActivateSimInitErrorState:
// shows that a device's SIM step failed.
// Each run of the transition makes a new state. The state owns its
// delegate; the screen only borrows it, and sees it end with the state.
// Activated on the thread of the navigation request.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "UI/toolkit/navigation/State.h"

namespace UICommonCtrls {

class SimInitErrorState : public UIKit::IState
{
public:
    SimInitErrorState();
    ~SimInitErrorState() override;
    // True whatever the parameter; the base's flags and parameter are left
    // alone.
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;

    // The delegate of the last request (empty before the first).
    const Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy>& GetDelegate() const { return m_pDelegate; }

private:
    Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy> m_pDelegate;
};

class TActivateSimInitErrorState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

} // namespace UICommonCtrls
