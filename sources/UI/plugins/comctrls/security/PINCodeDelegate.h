// UICommonCtrls::PINCodeDelegate: what stands behind the PIN screen: the
// request (device, code, attempts left, whether the last code was wrong)
// and the PIN typed. OK hands the PIN to the device controller and the
// screen stays, busy, until the modem has settled it: the device's next
// request takes this one's place, or the controller goes back to the
// previous sequence. Cancel hands an empty one (no answer: the device asks
// again), leaves the modal state and goes back to the previous sequence,
// which ends the state owning this delegate. The code is never logged.
//
// Threads: made where its state is activated (the GUI thread, or a pool
// worker for the settings' own requests); the setters, doFlush and
// doRollback on the GUI thread. Owned by its state (or the settings
// operation); the screen holds a plain pointer and follows its life.
#pragma once

#include "UI/plugins/comctrls/security/DelegateLife.h"

#include "UI/toolkit/lists/Delegate.h"
#include "device/DeviceTypes.h"
#include "toolkit/core/TString.h"

namespace UICommonCtrls {

class PINCodeDelegate : public UIKit::IDelegate, public EndingDelegate
{
public:
    PINCodeDelegate(unsigned long long id, const TString<wchar_t>& name, Devices::SecurityCode code,
                    unsigned int attemptsLeft, bool cancelAllowed, bool previousAttemptFailed);
    ~PINCodeDelegate() override;

    void doFlush() override;
    void doRollback() override;
    // Modal state, then the PIN screen ("...PINCodeScreen2" for a device's
    // request when the pack describes it).
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;

    void SetPINCode(const TString<wchar_t>& text) { m_strPin = text; }
    const TString<wchar_t>& GetPINCode() const { return m_strPin; }

    unsigned long long GetDeviceId() const { return m_uDeviceId; }
    const TString<wchar_t>& GetDeviceIdText() const { return m_strDeviceId; }
    const TString<wchar_t>& GetDeviceName() const { return m_strDeviceName; }
    unsigned int GetAttemptsLeft() const { return m_uAttemptsLeft; }
    Devices::SecurityCode GetCode() const { return m_eCode; }
    bool IsCancelled() const { return m_bCancelled; }
    bool IsCancelAllowed() const { return m_bCancelAllowed; }
    bool IsPreviousAttemptFailed() const { return m_bPreviousAttemptFailed; }
    // True once the code went to the device, whose modem has yet to settle
    // it: the screen waits, its entry disabled.
    bool IsAwaitingModem() const { return m_bAwaitingModem; }
    // A text key said before the attempts in place of the refusal; null
    // for none.
    void SetNote(const char* key) { m_szNote = key; }
    const char* GetNote() const { return m_szNote; }

    static const wchar_t* const c_szScreen;
    static const wchar_t* const c_szScreen2;

protected:
    // The PIN for the device controller (UTF-8).
    void ProvidePin(const TString<wchar_t>& pin);

    unsigned long long m_uDeviceId;
    TString<wchar_t> m_strDeviceId;
    TString<wchar_t> m_strDeviceName;
    unsigned int m_uAttemptsLeft;
    Devices::SecurityCode m_eCode;
    TString<wchar_t> m_strPin;
    bool m_bCancelled;
    bool m_bCancelAllowed;
    bool m_bPreviousAttemptFailed;
    bool m_bAwaitingModem = false;
    const char* m_szNote = nullptr;
};

// Shared by the code delegates: the dashboard's modal state, and going
// back to the previous sequence. Nothing without a dashboard or sequences.
void EnterModalState();
void LeaveModalState();
void BackToPreviousSequence();

} // namespace UICommonCtrls
