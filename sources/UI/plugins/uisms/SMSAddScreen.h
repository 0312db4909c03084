// UISMS::SMSAddScreen: a new message: the recipients (numbers separated
// by line ends, ";" or ","), the text, its character and part count, OK
// enabled only when the modem can send and the text fits, the draft
// "newsms" rewritten at every keystroke, the contact picker, and the
// progress panel while the composition's batch goes out (saying that it
// waits for the modem once the send takes long).
//
// GUI thread only. Made once by its generator and reused by every
// composition (a new delegate each time); it owns the picker of its last
// add-contact action and listens to the device controller's events.
#pragma once

#include "UI/plugins/uisms/PickContactController.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "encoding/PduEncoder.h"

#include <wx/timer.h>

#include <vector>

namespace UIKit {
class EditTextCtrl;
class StaticTextCtrl;
} // namespace UIKit

namespace UISMS {

class AddNewSMSController;
class SMSThreadAdapterController;

class SMSAddScreen : public UIKit::ScreenCtrl
{
public:
    SMSAddScreen(wxWindow* parent, int id, const wxRect& rect);
    ~SMSAddScreen() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnSetFocus(wxFocusEvent& event) override;
    void ScreenSlideEnter() override;
    // Another composition: a form of its own, whose text is its draft.
    void SetDelegate(UIKit::IDelegate* delegate) override;
    void OnOK(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;
    virtual void OnTextChange(wxCommandEvent& event);
    virtual void OnAddContact(wxCommandEvent& event);
    void OnDeviceEvent(wxCommandEvent& event);
    void OnWaitNotice(wxTimerEvent& event);

    void CheckDevice();
    void UpdateButton();
    // Appends the typed tokens (after a pick or OK), then the
    // composition's recipients, each once; empties the composition's list.
    void MergeRecipients(std::vector<TString<wchar_t>>& list);
    void FormatRecipients(TString<wchar_t>& out);
    static bool RecipientExists(const TString<wchar_t>& number, const std::vector<TString<wchar_t>>& list);
    // The tokens between separators, blanks kept.
    static std::vector<TString<wchar_t>> SplitRecipients(const TString<wchar_t>& text);

    // More parts than a message's 8-bit part counter can number.
    static constexpr unsigned int c_uMaxParts = 255;

private:
    AddNewSMSController* Composition() const;
    SMSThreadAdapterController* Drafts() const;
    // The count of the trimmed text: 0 parts for an empty one.
    unsigned int PartsOf(const TString<wchar_t>& text);

    UIKit::EditTextCtrl* m_pRecipients;
    UIKit::EditTextCtrl* m_pMessage;
    UIKit::StaticTextCtrl* m_pInformation;
    PickContactControllerPtr m_pPicker;
    Toolkit::smart_ptr<Encoding::PduEncoder, Toolkit::smart_ptr_policy> m_pEncoder;
    bool m_bPickPending;
    bool m_bDeviceReady;
    // OK or Cancel ended the form: its draft is cleared, and a text change
    // handled after them (the recount queued on entry) writes none back.
    bool m_bFormEnded;
    // Started by a send: the progress panel then says that it waits for
    // the modem.
    wxTimer m_WaitNotice;

    wxDECLARE_EVENT_TABLE();
};

// How long a send goes before its screen says that it waits for the modem
// (a modem answers a send in a few seconds; a stalled one only after the
// send's own time-out, a minute).
constexpr int c_nModemWaitNoticeMs = 3000;

// The character and part count line: empty for an empty text.
TString<wchar_t> CountText(const TString<wchar_t>& text, unsigned int parts);
// The selected modem can send: a network mode that is not flight mode or
// detached, a service, an operator with a long name.
bool SelectedDeviceCanSend();

} // namespace UISMS
