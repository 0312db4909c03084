// UICommonCtrls::RequestPUKCodeDelegate: the PUK delegate of the user's own
// PIN operations that left the SIM asking for its PUK. No device thread
// waits for an answer, so it hands nothing to the device controller: the
// PUK screen unblocks the SIM itself and then calls doFlush, which leaves
// the sequence.
#pragma once

#include "UI/plugins/comctrls/security/PUKCodeDelegate.h"

namespace UICommonCtrls {

class RequestPUKCodeDelegate : public PUKCodeDelegate
{
public:
    RequestPUKCodeDelegate(unsigned long long id, const TString<wchar_t>& name, Devices::SecurityCode code,
                           unsigned int attemptsLeft, bool previousAttemptFailed);
};

} // namespace UICommonCtrls
