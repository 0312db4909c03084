/*
 * Fixes the base class's last two flags: true makes closing pop the sequence, and false keeps the
 * typed codes from the device controller.
 */
#include "UI/plugins/comctrls/security/RequestPUKCodeDelegate.h"

namespace UICommonCtrls {

RequestPUKCodeDelegate::RequestPUKCodeDelegate(unsigned long long id, const TString<wchar_t>& name,
                                               Devices::SecurityCode code, unsigned int attemptsLeft,
                                               bool previousAttemptFailed)
    : PUKCodeDelegate(id, name, code, attemptsLeft, previousAttemptFailed, true, false)
{
}

} // namespace UICommonCtrls
