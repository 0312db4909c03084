// UISMS::SMSEditScreen: one open conversation: its title, the message
// bubbles (the list takes them from the conversation controller), the
// reply box with its count, the send button enabled only when the modem
// can send and the reply fits, and the conversation's own draft (read on
// the way in, written on the way out and by a send, cleared once the send
// succeeded). While a reply is on its way its text stays in the box, which
// takes no keys, and the count line says so (and that it waits for the
// modem once the send takes long); a failed one stays there to be sent
// again.
//
// GUI thread only. Made once by its generator (under both of its names)
// and reused by every conversation; listens to the device controller's
// events.
#pragma once

#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "encoding/PduEncoder.h"

#include <wx/timer.h>

namespace UIKit {
class EditTextCtrl;
class StaticTextCtrl;
} // namespace UIKit

namespace UISMS {

class EditSMSThreadController;

class SMSEditScreen : public UIKit::ScreenCtrl
{
public:
    SMSEditScreen(wxWindow* parent, int id, const wxRect& rect);
    ~SMSEditScreen() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnSetFocus(wxFocusEvent& event) override;
    void ScreenSlideEnter() override;
    void ScreenSlideLeave() override;
    void OnSend(wxCommandEvent& event);
    void OnTextChange(wxCommandEvent& event);
    void OnDeviceEvent(wxCommandEvent& event);
    void OnWaitNotice(wxTimerEvent& event);
    virtual void OnProgressBegin(wxCommandEvent& event);
    virtual void OnProgressEnd(wxCommandEvent& event);
    virtual void OnProgress(wxCommandEvent& event);

    void CheckDevice();
    void UpdateButton();
    // The reply of the conversation of draft key `key` ended (the owner,
    // on the GUI thread): a sent one leaves the box, a failed one stays.
    void OnReplyEnded(const TString<char>& key, bool sent);
    bool IsReplySending() const { return m_bReplySending; }

    static constexpr int c_nSendId = 8028;

private:
    EditSMSThreadController* Conversation() const;
    unsigned int PartsOf(const TString<wchar_t>& text);
    void SetReplySending(bool sending);
    void ShowCount();

    UIKit::EditTextCtrl* m_pResponse;
    UIKit::StaticTextCtrl* m_pInformation;
    Toolkit::smart_ptr<Encoding::PduEncoder, Toolkit::smart_ptr_policy> m_pEncoder;
    TString<char> m_strCacheKey;
    bool m_bDeviceReady;
    bool m_bReplySending;
    // The reply has been on its way long enough to say that it waits for
    // the modem.
    bool m_bWaitingModem;
    wxTimer m_WaitNotice;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UISMS
