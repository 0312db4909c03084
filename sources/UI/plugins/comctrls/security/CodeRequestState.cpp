#include "UI/plugins/comctrls/security/CodeRequestState.h"

namespace UICommonCtrls {

CodeRequestState::CodeRequestState(const TString<wchar_t>& sequence, const TString<wchar_t>& name)
    : UIKit::IState(sequence, name)
{
}

CodeRequestState::~CodeRequestState()
{
    m_pDelegate = DelegatePtr();
}

bool CodeRequestState::Activate(bool, UIKit::IStateParameterPtr parameter)
{
    Toolkit::smart_ptr<UIKit::SecurityCodeRequiredParameter> request =
        parameter.DynamicCast<UIKit::SecurityCodeRequiredParameter>();
    if (!request)
        return true;
    m_pParameter = parameter;
    m_device = request->m_device;
    m_pDelegate = DelegatePtr(MakeDelegate(*request));
    m_pDelegate->doMakeScreenAndDisplay(nullptr);
    return true;
}

} // namespace UICommonCtrls
