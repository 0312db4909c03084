// UICommonCtrls::FlightModeState: the "FlightMode" sequence's state while a
// modem asks whether to switch its radio on. It owns the question's
// delegate (the screen only points at it) until the sequence is left.
// Activated on the GUI thread by the sequence manager.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "UI/toolkit/navigation/State.h"
#include "toolkit/core/SmartPtr.h"

namespace UICommonCtrls {

class FlightModeState : public UIKit::IState
{
public:
    FlightModeState();
    ~FlightModeState() override;

    // Needs a UIKit::DeviceNameParameter: false, and nothing shown, for
    // anything else. The base's flags and parameter stay unset.
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;

    UIKit::IDelegate* GetDelegate() const { return m_pDelegate.get(); }

private:
    Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy> m_pDelegate;
};

} // namespace UICommonCtrls
