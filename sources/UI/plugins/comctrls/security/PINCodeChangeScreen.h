// UICommonCtrls::PINCodeChangeScreen: the screen on which the user changes
// the selected modem's SIM PIN (old PIN, new PIN twice). Entering it reads
// the PIN attempts left on the worker; OK runs the change there, the screen
// disabled and saying that it waits for the modem. Success goes back to
// the caller, a failure shows the shared error screen with the screen's
// own delegate part (a change the modem did not answer says that the new
// PIN may be in force), and a SIM that asks for its PUK raises the
// request-PUK event (8014).
//
// Threads: GUI thread, but OnDoWork on the screen's worker, which reaches
// the screen only through posted events; the mutex guards the two codes
// between them. The worker is stopped in the destructor, before the codes
// go. Codes are never logged.
#pragma once

#include "UI/plugins/comctrls/security/CodeScreenParts.h"

#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "device/PinCodeAdapter.h"
#include "toolkit/core/Mutex.h"

namespace UICommonCtrls {

class PINCodeChangeScreen : public UIKit::ScreenCtrl
{
public:
    PINCodeChangeScreen(wxWindow* parent, int id, const wxRect& bounds);
    ~PINCodeChangeScreen() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void ScreenSlideEnter() override;
    void OnDoWork() override;
    void OnOK(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;
    // The user confirmed the error screen: back to a fresh change screen.
    void doFlush() override;

    void OnTextChange(wxCommandEvent& event);
    void OnPinRetryCountUpdated(wxCommandEvent& event);
    void OnPinCodeChanged(wxCommandEvent& event);

    static const wxEventType EVT_PINRETRYCOUNT_UPDATED;
    static const wxEventType EVT_PINCODECHANGED;
    // The event that opens the PUK screen of the user's own request.
    static constexpr int c_nRequestPukEvent = 8014;

private:
    // The selected device's name on "DeviceLabel" (the device may have
    // changed since the screen was last shown).
    void ShowDeviceName();
    void BackToCaller();

    UIKit::StaticTextCtrl* m_pDeviceLabel;
    UIKit::StaticTextCtrl* m_pInformationLabel;
    UIKit::EditTextCtrl* m_pOldPinEdit;
    UIKit::EditTextCtrl* m_pNewPinEdit;
    UIKit::EditTextCtrl* m_pConfirmPinEdit;
    UIKit::StaticTextCtrl* m_pPinLabel;
    TString<char> m_strOldPin;
    TString<char> m_strNewPin;
    Toolkit::Mutex m_mutex;
    CodeRefusal m_refusal;

    wxDECLARE_EVENT_TABLE();
};

// The PIN attempts read on the worker.
class PinRetryCountEvent : public wxCommandEvent
{
public:
    explicit PinRetryCountEvent(const Devices::PinRetryCount& counts);
    wxEvent* Clone() const override { return new PinRetryCountEvent(m_retryCount); }
    Devices::PinRetryCount m_retryCount;
};

// The result of a change (0 success) and the SIM's state with it.
class PinCodeChangedEvent : public wxCommandEvent
{
public:
    PinCodeChangedEvent(Devices::PinCodeResult error, Devices::SecurityCode state);
    wxEvent* Clone() const override { return new PinCodeChangedEvent(m_error, m_securityCode); }
    Devices::PinCodeResult m_error;
    Devices::SecurityCode m_securityCode;
};

// Builds the screen from its description.
class PINCodeChangeScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, PINCodeChangeScreen>
{
};

} // namespace UICommonCtrls
