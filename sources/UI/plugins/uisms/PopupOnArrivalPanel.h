// UISMS::PopupOnArrivalPanel: the content of the arrival pop-up: the
// sender's number ("Identity"), the start of the text ("Text", 100
// characters and "...") and an OK button ("ID_OK") that brings the
// dashboard forward and opens the SMS screens on the message. The pop-up
// window closes itself on the same click.
// GUI thread; a child of its pop-up window, which keeps the delegate.
#pragma once

#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/lists/Delegate.h"

namespace UISMS {

class PopupOnArrivalPanel : public UIKit::PanelCtrl
{
public:
    PopupOnArrivalPanel(wxWindow* parent, int id, const wxRect& rect);
    ~PopupOnArrivalPanel() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void SetDelegate(UIKit::IDelegate* delegate) override;
    virtual void OnOK(wxCommandEvent& event);

    // The text as the panel shows it: longer than c_uMaxShown characters,
    // cut there and ended with "...".
    static TString<wchar_t> Shortened(const TString<wchar_t>& text);
    static constexpr size_t c_uMaxShown = 100;

private:
    UIKit::StaticTextCtrl* m_pIdentity;
    UIKit::StaticTextCtrl* m_pText;
    UIKit::IDelegate* m_pDelegate;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UISMS
