#include "UI/plugins/comctrls/security/SettingsPinCodeDelegate.h"

namespace UICommonCtrls {

SettingsPinCodeDelegate::SettingsPinCodeDelegate(unsigned long long id, const TString<wchar_t>& name,
                                                 Devices::SecurityCode code, unsigned int attemptsLeft,
                                                 bool previousAttemptFailed)
    : PINCodeDelegate(id, name, code, attemptsLeft, true, previousAttemptFailed)
{
}

// The modal state is left last: its end lets the operation go on, and the
// operation frees this delegate as soon as its prompt is over.
void SettingsPinCodeDelegate::doFlush()
{
    m_bCancelled = false;
    ProvidePin(m_strPin);
    UIKit::IDelegate::doFlush();
    LeaveModalState();
}

void SettingsPinCodeDelegate::doRollback()
{
    m_bCancelled = true;
    UIKit::IDelegate::doRollback();
    LeaveModalState();
}

} // namespace UICommonCtrls
