#include "SettingsPinCodeDelegate.h"

namespace UICommonCtrls {

SettingsPinCodeDelegate::SettingsPinCodeDelegate(unsigned long long id, const TString<wchar_t>& name,
                                                 Devices::SecurityCode code, unsigned int attemptsLeft)
    : PINCodeDelegate(id, name, code, attemptsLeft, true, false)
{
}

void SettingsPinCodeDelegate::doFlush()
{
    m_bCancelled = false;
    ProvidePin(m_strPin);
    LeaveModalState();
    UIKit::IDelegate::doFlush();
}

void SettingsPinCodeDelegate::doRollback()
{
    m_bCancelled = true;
    LeaveModalState();
    UIKit::IDelegate::doRollback();
}

} // namespace UICommonCtrls
