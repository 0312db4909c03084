// UISMS::SMSThreadListItemCtrl2: the message row built from a panel of the
// appearance pack ("UISMS::SentMessagePanelCtrl" or
// "UISMS::ReceivedMessagePanelCtrl", chosen by the first message shown)
// whose named controls it fills: "Sender", "Date" (sized to its text, the
// "Forward" button after it on a received message), "MessageText" (the
// wrapped text, the row growing with it up to c_nMaxRowHeight). The
// forward button opens the compose screen with the text. No links.
// GUI thread only; the panel is a child window of the row.
#pragma once

#include "UI/plugins/uisms/BASESMSThreadListItemCtrl.h"

namespace UISMS {

class SMSThreadListItemCtrl2 : public BASESMSThreadListItemCtrl
{
public:
    SMSThreadListItemCtrl2(wxWindow* parent, int id, const wxRect& bounds);
    ~SMSThreadListItemCtrl2() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnSize(wxSizeEvent& event) override;
    TString<wchar_t> GetSortString() const override;
    void SetSms(const TString<wchar_t>& name, Messages::SmsPtr sms,
                Toolkit::smart_ptr<Toolkit::DateTime> deliveryTime) override;

    void OnDelete(wxCommandEvent& event);
    void OnForward(wxCommandEvent& event);

    UIKit::Control* GetMessagePanel() const { return m_pPanel; }

private:
    UIKit::Control* m_pPanel;
    Messages::SmsPtr m_pSms;
    TString<wchar_t> m_strSort;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UISMS
