// UICommonCtrls::SettingsPinCodeDelegate: the PIN delegate of the PIN
// request setting's own operation. It always offers Cancel; OK hands the
// PIN to the device controller, where the operation takes it, and Cancel
// hands nothing; both go back to the screen shown before and then leave
// the modal state (which ends the operation's wait). Lives on the operation's
// pool worker for one prompt; its screen follows its life.
#pragma once

#include "UI/plugins/comctrls/security/PINCodeDelegate.h"

namespace UICommonCtrls {

class SettingsPinCodeDelegate : public PINCodeDelegate
{
public:
    // `previousAttemptFailed`: the operation's last PIN was refused.
    SettingsPinCodeDelegate(unsigned long long id, const TString<wchar_t>& name, Devices::SecurityCode code,
                            unsigned int attemptsLeft, bool previousAttemptFailed = false);

    void doFlush() override;
    void doRollback() override;
};

} // namespace UICommonCtrls
