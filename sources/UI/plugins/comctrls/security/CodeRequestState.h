// UICommonCtrls::CodeRequestState: what the PIN, PUK and request-PUK
// states share. Activation with a request of the device controller's kind
// (UIKit::SecurityCodeRequiredParameter) makes the state's delegate,
// replacing the one before, and shows its screen; any other parameter
// shows nothing. The state keeps the request's device itself (a parameter
// goes with the next activation). The state owns its delegate; the screen only borrows it,
// and sees it end with the state. Activated on the thread of the
// navigation request.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "UI/toolkit/navigation/State.h"
#include "UI/toolkit/navigation/StateParameters.h"

namespace UICommonCtrls {

typedef Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy> DelegatePtr;

class CodeRequestState : public UIKit::IState, public UIKit::IDeviceRequestState
{
public:
    CodeRequestState(const TString<wchar_t>& sequence, const TString<wchar_t>& name);
    // The delegate first.
    ~CodeRequestState() override;
    // True whatever the parameter. The base's flags are left alone; a
    // request is kept as the state's parameter.
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;

    // The device of the last request; kept while the user is elsewhere and
    // comes back, so that its withdrawal still finds this screen.
    unsigned long long GetRequestDevice() const override { return m_device; }

    // The delegate of the last request (empty before the first).
    const DelegatePtr& GetDelegate() const { return m_pDelegate; }

protected:
    // The delegate answering that request.
    virtual UIKit::IDelegate* MakeDelegate(const UIKit::SecurityCodeRequiredParameter& request) = 0;

private:
    DelegatePtr m_pDelegate;
    unsigned long long m_device = 0;
};

} // namespace UICommonCtrls
