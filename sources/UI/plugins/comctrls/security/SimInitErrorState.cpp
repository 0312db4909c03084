#include "UI/plugins/comctrls/security/SimInitErrorState.h"

#include "UI/plugins/comctrls/security/SimInitErrorDelegate.h"

#include "UI/toolkit/navigation/StateParameters.h"

namespace UICommonCtrls {

SimInitErrorState::SimInitErrorState() : UIKit::IState(L"PINCode", L"UICommonCtrls::SimInitErrorState") {}

SimInitErrorState::~SimInitErrorState()
{
    m_pDelegate = Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy>();
}

// Shown again on every activation (going back to this state included),
// with the delegate of the last error.
bool SimInitErrorState::Activate(bool, UIKit::IStateParameterPtr parameter)
{
    if (Toolkit::smart_ptr<UIKit::DeviceInitializationErrorParameter> error =
            parameter.DynamicCast<UIKit::DeviceInitializationErrorParameter>())
        m_pDelegate = Toolkit::smart_ptr<UIKit::IDelegate, Toolkit::smart_ptr_policy>(
            new SimInitErrorDelegate(error->m_device, error->m_strName, error->m_step));
    if (m_pDelegate)
        m_pDelegate->doMakeScreenAndDisplay(nullptr);
    return true;
}

UIKit::IStatePtr TActivateSimInitErrorState::DoTransition()
{
    return UIKit::IStatePtr(new SimInitErrorState);
}

} // namespace UICommonCtrls
