#include "UI/plugins/uisms/PopupOnArrivalPanel.h"

#include "UI/plugins/uisms/EditSMSParameter.h"
#include "UI/plugins/uisms/PopupOnArrivalDelegate.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "toolkit/core/Instance.h"

namespace UISMS {

wxBEGIN_EVENT_TABLE(PopupOnArrivalPanel, UIKit::PanelCtrl)
    EVT_BUTTON(8020, PopupOnArrivalPanel::OnOK)
wxEND_EVENT_TABLE()

PopupOnArrivalPanel::PopupOnArrivalPanel(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::PanelCtrl(parent, id, rect, wxBORDER_NONE), m_pIdentity(nullptr), m_pText(nullptr), m_pDelegate(nullptr)
{
}

PopupOnArrivalPanel::~PopupOnArrivalPanel() {}

bool PopupOnArrivalPanel::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::PanelCtrl::LoadDescriptor(descriptor);
    m_pIdentity = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"Identity", true);
    m_pText = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"Text", true);
    return true;
}

TString<wchar_t> PopupOnArrivalPanel::Shortened(const TString<wchar_t>& text)
{
    if (text.size() <= c_uMaxShown)
        return text;
    TString<wchar_t> shown(text.substr(0, c_uMaxShown));
    shown += L"...";
    return shown;
}

void PopupOnArrivalPanel::SetDelegate(UIKit::IDelegate* delegate)
{
    UIKit::PanelCtrl::SetDelegate(delegate);
    m_pDelegate = delegate;
    PopupOnArrivalDelegate* arrival = dynamic_cast<PopupOnArrivalDelegate*>(delegate);
    if (!arrival || arrival->GetSms().IsNull())
        return;
    const Messages::SmsPtr& sms = arrival->GetSms();
    if (m_pIdentity)
        m_pIdentity->SetControlLabel(sms->m_strSenderNumber);
    TString<wchar_t> text;
    {
        Toolkit::MutexLocker lock(*sms);
        text = sms->m_strText;
    }
    if (m_pText)
        m_pText->SetControlLabel(Shortened(text));
}

void PopupOnArrivalPanel::OnOK(wxCommandEvent& event)
{
    if (PopupOnArrivalDelegate* arrival = dynamic_cast<PopupOnArrivalDelegate*>(m_pDelegate)) {
        if (UIKit::App::m_pDashboard)
            UIKit::App::m_pDashboard->ShowOnTop();
        UIKit::IStateParameterPtr parameter(new EditSMSParameter(arrival->GetSms()));
        if (Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>())
            sequences->DoTransition(L"SMS", L"UISMS::TActivateMainState", parameter);
    }
    event.Skip();
}

} // namespace UISMS
