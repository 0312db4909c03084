// UICommonCtrls::PUKCodeScreen: the screen on which the user types a PUK
// and a new PIN twice. For a device's own request OK goes to the
// PUKCodeDelegate, which answers the device controller. After the user's
// own PIN operation blocked the SIM (RequestPUKCodeDelegate) no device
// thread waits: the screen unblocks the SIM itself on its worker, shows
// the PUK attempts it reads there, and reports a failure on the shared
// error screen with its own delegate part. A PUK the modem did not answer
// in time is judged by the SIM's state read once it answers: unblocked is
// success, a SIM that still asks for its PUK shows the screen again with
// the attempts read anew and a note that the modem did not answer. While
// the modem is asked, the screen is disabled and says that it waits.
//
// Threads: GUI thread, but OnDoWork on the screen's worker, which reaches
// the screen only through posted events; the mutex guards the two codes
// between them. The worker is stopped in the destructor, before the codes
// go. Codes are never logged.
#pragma once

#include "UI/plugins/comctrls/security/CodeScreenParts.h"
#include "UI/plugins/comctrls/security/FollowingScreen.h"

#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "device/PinCodeAdapter.h"
#include "toolkit/core/Mutex.h"

namespace UICommonCtrls {

class PUKCodeDelegate;

class PUKCodeScreen : public FollowingScreen
{
public:
    PUKCodeScreen(wxWindow* parent, int id, const wxRect& bounds);
    ~PUKCodeScreen() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnSetFocus(wxFocusEvent& event) override;
    void ScreenSlideEnter() override;
    void OnDoWork() override;
    void OnOK(wxCommandEvent& event) override;
    // The user confirmed the error screen: back to a fresh PUK screen.
    void doFlush() override;

    // The attempts text (the count right after its text) on the
    // information label, after the refused text when the last code was
    // refused, or after the note when the modem did not answer it.
    void FormatRetryCount(unsigned int attempts);
    void OnTextChange(wxCommandEvent& event);
    void OnPukCodeChanged(wxCommandEvent& event);
    void OnPukRetryCountUpdated(wxCommandEvent& event);

    static const char* CodeNameKey(unsigned int code);

    static const wxEventType EVT_PUKRETRYCOUNT_UPDATED;
    static const wxEventType EVT_PUKCODECHANGED;

protected:
    void ShowAwaitingModem() override;

private:
    PUKCodeDelegate* CodeDelegate() const;
    bool IsUserRequest() const;

    UIKit::EditTextCtrl* m_pPukEdit;
    UIKit::EditTextCtrl* m_pPin1Edit;
    UIKit::EditTextCtrl* m_pPin2Edit;
    UIKit::StaticTextCtrl* m_pDeviceLabel;
    UIKit::StaticTextCtrl* m_pInformationLabel;
    UIKit::StaticTextCtrl* m_pTitleLabel;
    UIKit::StaticTextCtrl* m_pPukLabel;
    Toolkit::Mutex m_mutex;
    TString<char> m_strPuk;
    TString<char> m_strNewPin;
    CodeRefusal m_refusal;
    // The note said in the refusal's place on this showing; null for none.
    const char* m_szNote = nullptr;
    // Said on the next showing: the user's own PUK went unanswered.
    bool m_bUnansweredPending = false;

    wxDECLARE_EVENT_TABLE();
};

// The PUK attempts read on the worker.
class PukRetryCountEvent : public wxCommandEvent
{
public:
    explicit PukRetryCountEvent(const Devices::PinRetryCount& counts);
    wxEvent* Clone() const override { return new PukRetryCountEvent(m_retryCount); }
    Devices::PinRetryCount m_retryCount;
};

// The result of unblocking the SIM (0 success); with 7 (no answer in
// time), `stillAsked` when the SIM was read since and still asks for its
// PUK.
class PukCodeChangedEvent : public wxCommandEvent
{
public:
    explicit PukCodeChangedEvent(Devices::PinCodeResult error, bool stillAsked = false);
    wxEvent* Clone() const override { return new PukCodeChangedEvent(m_error, m_bStillAsked); }
    Devices::PinCodeResult m_error;
    bool m_bStillAsked;
};

// Builds the screen from its description.
class PUKCodeScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, PUKCodeScreen>
{
};

} // namespace UICommonCtrls
