// UICommonCtrls::PUKCodeDelegate: what stands behind the PUK screen: the
// request, the PUK and the new PIN typed. For a device's own request OK
// hands both to the device controller, and the screen waits, busy, for
// the modem's verdict as the PIN screen does. Cancel (with two empty codes
// for a device's request) and OK on the user's own request leave the
// modal state and pop the sequence, or dismiss the screen to the one
// shown before. Codes are never logged.
//
// Threads and ownership as PINCodeDelegate.
#pragma once

#include "UI/plugins/comctrls/security/PINCodeDelegate.h"

namespace UICommonCtrls {

class PUKCodeDelegate : public PINCodeDelegate
{
public:
    PUKCodeDelegate(unsigned long long id, const TString<wchar_t>& name, Devices::SecurityCode code,
                    unsigned int attemptsLeft, bool previousAttemptFailed, bool returnToPreviousSequence,
                    bool answerDevice);

    void doFlush() override;
    void doRollback() override;
    // Modal state, then the PUK screen.
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;

    void SetPUKCode(const TString<wchar_t>& text) { m_strPuk = text; }
    const TString<wchar_t>& GetPUKCode() const { return m_strPuk; }
    bool IsAnsweringDevice() const { return m_bAnswerDevice; }

    static const wchar_t* const c_szScreen;

private:
    void Provide(const TString<wchar_t>& puk, const TString<wchar_t>& newPin);
    // Leaves the modal state, then the sequence or the screen.
    void Close();

    TString<wchar_t> m_strPuk;
    bool m_bReturnToPreviousSequence;
    bool m_bAnswerDevice;
};

} // namespace UICommonCtrls
