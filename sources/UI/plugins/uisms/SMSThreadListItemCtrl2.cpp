#include "UI/plugins/uisms/SMSThreadListItemCtrl2.h"

#include "UI/plugins/uisms/MainStateController.h"
#include "UI/plugins/uisms/RowSupport.h"
#include "UI/plugins/uisms/SMSThreadAdapterController.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "toolkit/core/Instance.h"

#include <wx/dcclient.h>

namespace UISMS {

wxBEGIN_EVENT_TABLE(SMSThreadListItemCtrl2, BASESMSThreadListItemCtrl)
    EVT_BUTTON(8026, SMSThreadListItemCtrl2::OnDelete)
    EVT_BUTTON(8042, SMSThreadListItemCtrl2::OnForward)
wxEND_EVENT_TABLE()

namespace {

Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> TextDescriptor(UIKit::Control& control)
{
    return control.GetDescriptor().DynamicCast<UIKit::StaticTextCtrlDescriptor>();
}

} // namespace

SMSThreadListItemCtrl2::SMSThreadListItemCtrl2(wxWindow* parent, int id, const wxRect& bounds)
    : BASESMSThreadListItemCtrl(parent, id, bounds), m_pPanel(nullptr)
{
}

SMSThreadListItemCtrl2::~SMSThreadListItemCtrl2() {}

bool SMSThreadListItemCtrl2::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    BASESMSThreadListItemCtrl::LoadDescriptor(descriptor);
    RestorePreviousCursor();
    return true;
}

void SMSThreadListItemCtrl2::OnSize(wxSizeEvent& event)
{
    BASESMSThreadListItemCtrl::OnSize(event);
}

TString<wchar_t> SMSThreadListItemCtrl2::GetSortString() const
{
    return m_strSort;
}

void SMSThreadListItemCtrl2::SetSms(const TString<wchar_t>& name, Messages::SmsPtr sms,
                                    Toolkit::smart_ptr<Toolkit::DateTime> deliveryTime)
{
    m_pSms = sms;
    const bool sent = !sms.IsNull() && sms->m_strSenderNumber.empty();
    if (!sms.IsNull() && !m_pPanel) {
        if (Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>())
            m_pPanel = factory->CreateControl<UIKit::Control>(
                sent ? L"UISMS::SentMessagePanelCtrl" : L"UISMS::ReceivedMessagePanelCtrl", this, -1);
    }
    if (!sms.IsNull() && m_pPanel) {
        UIKit::Util::SetWindowLabel(m_pPanel, TString<wchar_t>(L"Sender"), sent ? AppearanceText("LB_SMS_ME") : name);
        Toolkit::smart_ptr<Toolkit::DateTime> stamp;
        {
            Toolkit::MutexLocker lock(*sms);
            stamp = sms->m_pTimeStamp;
        }
        UIKit::StaticTextCtrl* date = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(m_pPanel, L"Date", true);
        if (!stamp.IsNull()) {
            TString<wchar_t> text;
            UIKit::Util::FormatDateTime(text, *stamp);
            m_strSort = stamp->GetSortableString();
            if (date) {
                UIKit::ButtonCtrl* forward = UIKit::Util::FindControl<UIKit::ButtonCtrl>(m_pPanel, L"Forward", true);
                Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> dateTemplate = TextDescriptor(*date);
                if (forward && !dateTemplate.IsNull()) {
                    wxClientDC dc(this);
                    if (!dateTemplate->m_pFont.IsNull() && dateTemplate->m_pFont->m_font)
                        dc.SetFont(*dateTemplate->m_pFont->m_font);
                    const int width = dc.GetTextExtent(Wx(text)).x + 16;
                    date->SetWidth(static_cast<unsigned int>(width));
                    if (!sent) {
                        const wxRect at = forward->GetRect();
                        forward->SetControlSize(date->GetPosition().x + width, at.y, at.width, at.height);
                    } else {
                        const wxRect& bounds = dateTemplate->m_bounds;
                        date->Move(bounds.x + bounds.width - width, bounds.y);
                    }
                }
                date->SetControlLabel(text);
            }
        }
        UIKit::StaticTextCtrl* message = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(m_pPanel, L"MessageText", true);
        Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> messageTemplate;
        if (message)
            messageTemplate = TextDescriptor(*message);
        if (message && !messageTemplate.IsNull()) {
            const int rowTemplate = GetDescriptor().IsNull() ? 0 : GetDescriptor()->m_bounds.height;
            const wxSize box(messageTemplate->m_bounds.width - 8, messageTemplate->m_bounds.height);
            wxClientDC dc(this);
            TString<wchar_t> wrapped;
            const wxSize size = WrapBounded(dc, box, messageTemplate->m_pFont, TextOf(*sms),
                                            c_nMaxRowHeight - (rowTemplate - box.y), wrapped);
            if (size.y > box.y) {
                const unsigned int height = static_cast<unsigned int>(rowTemplate + size.y - box.y);
                SetHeight(height);
                m_pPanel->SetHeight(height);
                message->SetHeight(static_cast<unsigned int>(size.y));
            }
            message->SetControlLabel(wrapped);
        }
    }
    if (!deliveryTime.IsNull())
        SetToolTip(Wx(DeliveryTooltip(name, *deliveryTime)));
}

void SMSThreadListItemCtrl2::OnDelete(wxCommandEvent& event)
{
    event.SetInt(GetId() - c_nFirstRowId);
    event.Skip();
}

void SMSThreadListItemCtrl2::OnForward(wxCommandEvent&)
{
    if (m_pSms.IsNull())
        return;
    Toolkit::smart_ptr<UIKit::DCControler> devices = Toolkit::Instance<UIKit::DCControler>();
    UIKit::DCControler::DevicePtr device = devices ? devices->GetSelectedDevice() : UIKit::DCControler::DevicePtr();
    if (!device)
        return;
    MainStateControllerPtr main = Toolkit::Instance<MainStateController>();
    if (!main)
        return;
    SMSThreadAdapterControllerPtr controller = main->GetController(device).DynamicCast<SMSThreadAdapterController>();
    if (!controller)
        return;
    controller->DoAddMessage(TextOf(*m_pSms));
}

} // namespace UISMS
