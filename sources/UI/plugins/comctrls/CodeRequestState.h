// UICommonCtrls::CodeRequestState: what the PIN, PUK and request-PUK
// states share. Activation with a request of the device controller's kind
// (UIKit::SecurityCodeRequiredParameter) makes the state's delegate,
// replacing the one before, and shows its screen; any other parameter
// shows nothing. The state owns its delegate; the screen only borrows it,
// and sees it end with the state. Activated on the thread of the
// navigation request.
#pragma once

#include "UI/toolkit/Delegate.h"
#include "UI/toolkit/State.h"
#include "UI/toolkit/StateParameters.h"

namespace UICommonCtrls {

typedef Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy> DelegatePtr;

class CodeRequestState : public UIKit::IState
{
public:
    CodeRequestState(const TString<wchar_t>& sequence, const TString<wchar_t>& name);
    // The delegate first.
    ~CodeRequestState() override;
    // True whatever the parameter. The base's flags are left alone; a
    // request is kept as the state's parameter.
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;

    // The delegate of the last request (empty before the first).
    const DelegatePtr& GetDelegate() const { return m_pDelegate; }

protected:
    // The delegate answering that request.
    virtual UIKit::IDelegate* MakeDelegate(const UIKit::SecurityCodeRequiredParameter& request) = 0;

private:
    DelegatePtr m_pDelegate;
};

} // namespace UICommonCtrls
