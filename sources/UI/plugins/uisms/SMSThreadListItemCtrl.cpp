#include "UI/plugins/uisms/SMSThreadListItemCtrl.h"

#include "UI/plugins/uisms/RowSupport.h"
#include "UI/toolkit/controls/LinkTestSupport.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ThreadPool.h"

#include <wx/dcclient.h>

namespace UISMS {

wxBEGIN_EVENT_TABLE(SMSThreadListItemCtrl, BASESMSThreadListItemCtrl)
    EVT_BUTTON(8026, SMSThreadListItemCtrl::OnDelete)
wxEND_EVENT_TABLE()

namespace {

wxRect Inset(const wxRect& bounds)
{
    return wxRect(bounds.x + 2, bounds.y + 2, bounds.width - 4, bounds.height - 4);
}

bool IsWebAddress(const TString<wchar_t>& url)
{
    const wxString text = Wx(url).Lower();
    return text.StartsWith(L"http://") || text.StartsWith(L"https://");
}

} // namespace

TestNetworkNotifier::TestNetworkNotifier(SMSThreadListItemCtrl* row) : m_pRow(row) {}

TestNetworkNotifier::~TestNetworkNotifier() {}

void TestNetworkNotifier::OnNetworkTestEnded(bool connected)
{
    SMSThreadListItemCtrl* row = m_pRow;
    m_GuiHop.Run("a message row's network test result", [row, connected] { row->OnNetworkTestEnded(connected); });
}

SMSThreadListItemCtrl::SMSThreadListItemCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : BASESMSThreadListItemCtrl(parent, id, bounds), m_bUnread(false), m_bTesting(false)
{
    m_pNotifier = Toolkit::smart_ptr<TestNetworkNotifier, Toolkit::smart_ptr_policy>(new TestNetworkNotifier(this));
    m_pTest = Toolkit::smart_ptr<WebClient::TestNetworkOperation, Toolkit::smart_ptr_policy>(
        new WebClient::TestNetworkOperation(WebClient::Network::c_uMaxRetry, WebClient::Network::c_uRetryDelay));
    m_pTest->AddListener(m_pNotifier.get());
}

SMSThreadListItemCtrl::~SMSThreadListItemCtrl()
{
    // Waits for a notification already running; the notifier then drops
    // what it had posted to the GUI thread.
    if (m_pTest) {
        m_pTest->RemoveListener(m_pNotifier.get());
        m_pTest->Cancel();
    }
}

bool SMSThreadListItemCtrl::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    BASESMSThreadListItemCtrl::LoadDescriptor(descriptor);
    if (!descriptor.IsNull()) {
        m_pThumb = TemplateAs<UIKit::PanelCtrlDescriptor>(descriptor, L"Thumb");
        m_pIdentity = TemplateAs<UIKit::StaticTextCtrlDescriptor>(descriptor, L"Identity");
        m_pDate = TemplateAs<UIKit::StaticTextCtrlDescriptor>(descriptor, L"Date");
        m_pMessage = TemplateAs<UIKit::StaticTextCtrlDescriptor>(descriptor, L"Message");
        m_pNotRead = TemplateAs<UIKit::StaticTextCtrlDescriptor>(descriptor, L"MessageNotRead");
        m_pIncomplete = TemplateAs<UIKit::PanelCtrlDescriptor>(descriptor, L"IncompleteIndicator");
    }
    RestorePreviousCursor();
    return true;
}

void SMSThreadListItemCtrl::SetControlSize(int x, int y, int width, int height)
{
    UIKit::Control::SetControlSize(x, y, width, height);
}

void SMSThreadListItemCtrl::OnSize(wxSizeEvent& event)
{
    BASESMSThreadListItemCtrl::OnSize(event);
}

TString<wchar_t> SMSThreadListItemCtrl::GetSortString() const
{
    return m_strSort;
}

bool SMSThreadListItemCtrl::IsSent() const
{
    return !m_pSms.IsNull() && m_pSms->m_strSenderNumber.empty();
}

void SMSThreadListItemCtrl::SetSms(const TString<wchar_t>& name, Messages::SmsPtr sms,
                                   Toolkit::smart_ptr<Toolkit::DateTime> deliveryTime)
{
    m_pSms = sms;
    m_pDeliveryTime = deliveryTime;
    if (sms.IsNull())
        return;
    m_strIdentity = IsSent() ? AppearanceText("LB_SMS_ME") : name;
    Toolkit::smart_ptr<Toolkit::DateTime> stamp;
    TString<wchar_t> text;
    bool unreadStatus;
    {
        Toolkit::MutexLocker lock(*sms);
        if (static_cast<int>(sms->GetPartCount()) != sms->GetReceivedPartCount() && m_pIncomplete.IsNull()) {
            m_strIdentity += L" ";
            m_strIdentity += AppearanceText("LB_INCOMPLETE");
        }
        stamp = sms->m_pTimeStamp;
        text = sms->m_strText;
        unreadStatus = sms->m_eStatus == Messages::ReceivedUnread;
    }
    if (!stamp.IsNull()) {
        UIKit::Util::FormatDateTime(m_strDate, *stamp);
        m_strSort = stamp->GetSortableString();
    }
    if (!m_pMessage.IsNull()) {
        wxClientDC dc(this);
        const wxSize box = m_pMessage->m_bounds.GetSize();
        UIKit::FontDescriptorPtr font = m_pMessage->m_pFont;
        m_bUnread = false;
        if (unreadStatus && !m_pNotRead.IsNull()) {
            font = m_pNotRead->m_pFont;
            m_bUnread = true;
        }
        const int rowTemplate = GetDescriptor().IsNull() ? box.y : GetDescriptor()->m_bounds.height;
        const int maxText = c_nMaxRowHeight - (rowTemplate - box.y);
        const wxSize wrapped = WrapBounded(dc, box, font, text, maxText, m_strWrapped);
        if (wrapped.y > box.y)
            SetControlSize(-1, -1, GetSize().x, wrapped.y + rowTemplate - box.y);
        m_Links.SetText(text, m_strWrapped);
    }
    if (!deliveryTime.IsNull())
        SetToolTip(Wx(DeliveryTooltip(name, *deliveryTime)));
}

void SMSThreadListItemCtrl::DrawCustom(wxDC& dc)
{
    BASESMSThreadListItemCtrl::DrawCustom(dc);
    const bool sent = IsSent();
    const bool enabled = IsEnabled();
    if (!m_pThumb.IsNull()) {
        const UIKit::ImageDescriptorPtr& image = sent ? m_pThumb->m_pBackgroundDisabled : m_pThumb->m_pBackground;
        if (!image.IsNull() && image->m_image.IsOk())
            dc.DrawBitmap(wxBitmap(image->m_image), m_pThumb->m_bounds.x, m_pThumb->m_bounds.y, false);
    }
    const bool sentColour = sent && !m_pIdentity.IsNull() && m_pIdentity->m_foreSelectedColor.IsOk();
    if (!m_pIdentity.IsNull()) {
        if (HasFont(m_pIdentity)) {
            dc.SetTextForeground(sentColour ? m_pIdentity->m_foreSelectedColor
                                 : enabled  ? m_pIdentity->m_pFont->m_fore
                                            : m_pIdentity->m_pFont->m_disabled);
            dc.SetFont(*m_pIdentity->m_pFont->m_font);
        }
        dc.DrawLabel(Wx(m_strIdentity), wxNullBitmap, Inset(m_pIdentity->m_bounds), m_pIdentity->m_placement);
    }
    if (enabled && !m_pDate.IsNull()) {
        if (HasFont(m_pDate)) {
            dc.SetTextForeground(sentColour ? m_pIdentity->m_foreSelectedColor : m_pDate->m_pFont->m_fore);
            dc.SetFont(*m_pDate->m_pFont->m_font);
        }
        dc.DrawLabel(Wx(m_strDate), wxNullBitmap, Inset(m_pDate->m_bounds), m_pDate->m_placement);
    }
    if (!m_pMessage.IsNull()) {
        const Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor>& text =
            m_bUnread && !m_pNotRead.IsNull() ? m_pNotRead : m_pMessage;
        if (HasFont(text)) {
            const wxColour colour = enabled ? text->m_pFont->m_fore : text->m_pFont->m_disabled;
            dc.SetFont(*text->m_pFont->m_font);
            dc.SetTextForeground(colour);
            m_Links.SetFont(text->m_pFont);
            m_Links.SetColor(colour);
        }
        m_Links.DrawCustom(dc, m_pMessage->m_bounds, m_pMessage->m_placement);
    }
}

void SMSThreadListItemCtrl::OnLeftUp(wxMouseEvent& event)
{
    // The click may rebuild the list and destroy this row.
    wxWeakRef<SMSThreadListItemCtrl> self(this);
    BASESMSThreadListItemCtrl::OnLeftUp(event);
    if (!self)
        return;
    m_strClickedLink.clear();
    wxPoint at = event.GetPosition();
    m_Links.GetLink(at, m_strClickedLink);
    if (m_strClickedLink.empty())
        return;
    SetWaitCursor();
    // One run at a time: the result acts on the link clicked last.
    if (m_bTesting)
        return;
    UIKit::PrepareLinkTest(*m_pTest);
    Toolkit::smart_ptr<Toolkit::ThreadPool> pool = Toolkit::Instance<Toolkit::ThreadPool>();
    if (!pool) {
        OnNetworkTestEnded(false);
        return;
    }
    m_bTesting = true;
    pool->AddOperation(m_pTest.DynamicCast<Toolkit::BackgroundOperation>(), true);
}

void SMSThreadListItemCtrl::OnNetworkTestEnded(bool connected)
{
    m_bTesting = false;
    RestorePreviousCursor();
    if (m_strClickedLink.empty())
        return;
    if (connected) {
        KX_LOG_INFO("UISMS::SMSThreadListItemCtrl::OnNetworkTestEnded: Opening Browser");
        if (IsWebAddress(m_strClickedLink))
            UIKit::Util::OpenBrowserUrl(m_strClickedLink);
        else
            KX_LOG_WARNING("A link of a message that is no web address is not opened.");
        return;
    }
    KX_LOG_INFO("UISMS::SMSThreadListItemCtrl::OnNetworkTestEnded: Starting Connection");
    UIKit::IStateParameterPtr parameter(new UIKit::ConnectUrlParameter(m_strClickedLink, true));
    if (Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>())
        sequences->DoTransition(L"IConnect", L"UIIConnect::TActivateMainState", parameter);
}

void SMSThreadListItemCtrl::OnDelete(wxCommandEvent& event)
{
    event.SetInt(GetId() - c_nFirstRowId);
    event.Skip();
}

} // namespace UISMS
