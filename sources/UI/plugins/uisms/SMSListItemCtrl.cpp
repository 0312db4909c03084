/*
 * Prepares and paints one conversation row of the SMS list. LoadDescriptor collects the templates,
 * SetInformation turns a thread into fitted texts, a scaled photo and a badge count, and
 * DrawCustom paints mostly from those results. The sender's name is either a label on the child
 * button or drawn by the row, depending on the templates and on whether the button is shown.
 * Clicks are passed on to the list or to the contacts screen. LoadDescriptor must come before
 * SetInformation, which uses the badge without a test.
 */
#include "UI/plugins/uisms/SMSListItemCtrl.h"

#include "UI/plugins/uisms/RowSupport.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

#include <wx/dcclient.h>

namespace UISMS {

wxBEGIN_EVENT_TABLE(ConversationRow, BASESMSListItemCtrl)
    EVT_BUTTON(8025, ConversationRow::OnAddContact)
    EVT_BUTTON(8026, ConversationRow::OnDelete)
wxEND_EVENT_TABLE()

namespace {

const int c_nEditId = 8027;

} // namespace

ConversationRow::ConversationRow(wxWindow* parent, int id, const wxRect& bounds, Look look)
    : BASESMSListItemCtrl(parent, id, bounds), m_eLook(look), m_PhotoPosition(0, 0), m_pSender(nullptr)
{
}

ConversationRow::~ConversationRow() {}

bool ConversationRow::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    BASESMSListItemCtrl::LoadDescriptor(descriptor);
    if (!descriptor.IsNull()) {
        m_pThumb = TemplateAs<UIKit::PanelCtrlDescriptor>(descriptor, L"Thumb");
        m_pDate = TemplateAs<UIKit::StaticTextCtrlDescriptor>(descriptor, L"Date");
        m_pMessage = TemplateAs<UIKit::StaticTextCtrlDescriptor>(descriptor, L"Message");
        m_pName = TemplateAs<UIKit::StaticTextCtrlDescriptor>(descriptor, L"Name");
        m_pBadge = StickerPtr(new Sticker(TemplateAs<UIKit::ButtonCtrlDescriptor>(descriptor, L"NewSMSPanel")));
    } else {
        // An empty sticker stands in, so that m_pBadge is set whichever way the row was loaded.
        m_pBadge = StickerPtr(new Sticker(Toolkit::smart_ptr<UIKit::ButtonCtrlDescriptor>()));
    }
    m_pSender = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"Sender", true);
    // The row itself may carry the name: only a child counts.
    if (m_pSender == static_cast<UIKit::ButtonCtrl*>(this))
        m_pSender = nullptr;
    return true;
}

// Null without a sender button, or when the button's description is not a text one; callers then
// leave out fitting and drawing the name.
Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> ConversationRow::SenderDescriptor() const
{
    if (!m_pSender)
        return Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor>();
    return m_pSender->GetDescriptor().DynamicCast<UIKit::StaticTextCtrlDescriptor>();
}

namespace {

// `bounds` less the description's padding (2 pixels on every side without
// one).
wxRect InsideOf(const wxRect& bounds, const UIKit::StaticTextCtrlDescriptor* descriptor)
{
    if (descriptor && descriptor->m_hasPadding) {
        const wxRect& p = descriptor->m_padding;  // top, left, right, bottom
        // The rectangle type is borrowed for four margins, so x is the top and y the left. Margins
        // of top 1, left 5, right 3, bottom 2 turn a 100 by 20 area at (0, 0) into one of 92 by 17
        // at (5, 1).
        return wxRect(bounds.x + p.y, bounds.y + p.x, bounds.width - p.y - p.width, bounds.height - p.x - p.height);
    }
    return wxRect(bounds.x + 2, bounds.y + 2, bounds.width - 4, bounds.height - 4);
}

wxRect TextBox(const UIKit::StaticTextCtrlDescriptor& text)
{
    return InsideOf(text.m_bounds, &text);
}

} // namespace

// Needs a sender button: m_pSender is used here without a test, so callers check it first.
wxRect ConversationRow::SenderBox() const
{
    return InsideOf(m_pSender->GetRect(), SenderDescriptor().get());
}

void ConversationRow::SetInformation(SMSThreadPtr thread)
{
    m_pThread = thread;
    if (thread.IsNull())
        return;
    const TString<wchar_t>& display = thread->m_strDisplayName;
    if (m_pSender) {
        // With a name area of its own the sender button is an action only
        // (an icon): the name is drawn by the row, and a click on it is a
        // click on the row.
        m_pSender->SetControlLabel(m_pName.IsNull() ? display : TString<wchar_t>());
        m_pSender->Show(thread->m_pContact.IsNull() && !display.empty());
    }
    Toolkit::smart_ptr<Toolkit::DateTime> date = thread->GetDisplayDate();
    if (!date.IsNull()) {
        if (m_eLook == FirstLook)
            UIKit::Util::FormatRelativeDate(m_strDate, *date);
        else
            UIKit::Util::FormatDateTime(m_strDate, *date);
        // Sorting uses the date's own sortable form, because the displayed text may be relative
        // and would not sort by time.
        m_strSort = date->GetSortableString();
    }
    wxClientDC dc(this);
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> sender = SenderDescriptor();
    if (!m_pName.IsNull()) {
        const wxRect box = TextBox(*m_pName);
        UIKit::Util::FormatLabel(dc, box.GetSize(), m_pName->m_pFont, display, UIKit::Util::FormatCut, m_strName);
    } else if (m_pSender && m_pSender->IsShown() && !sender.IsNull()) {
        // A visible button shows its own label, so the full name set above is replaced by one that
        // fits. For a hidden button DrawCustom does the fitting.
        TString<wchar_t> fitted;
        UIKit::Util::FormatLabel(dc, SenderBox().GetSize(), sender->m_pFont, display, UIKit::Util::FormatCut, fitted);
        m_pSender->SetControlLabel(fitted);
    }
    if (!m_pMessage.IsNull()) {
        TString<wchar_t> latest;
        thread->GetDisplayMessage(latest);
        UIKit::Util::FormatLabel(dc, m_pMessage->m_bounds.GetSize(), m_pMessage->m_pFont, latest,
                                 UIKit::Util::FormatCut, m_strMessage);
    }
    if (!m_pThumb.IsNull()) {
        if (thread->m_imgPhoto.IsOk()) {
            // Scaling works on a deep copy, so the thread keeps its photo at full size. The offset
            // places the result within the thumb: a thumb at (10, 4) with offset (3, 0) draws at
            // (13, 4).
            wxImage scaled = thread->m_imgPhoto.Copy();
            wxPoint offset(0, 0);
            UIKit::Util::ScaleWithRatio(m_pThumb->m_bounds.GetSize(), scaled, offset);
            m_PhotoPosition = wxPoint(m_pThumb->m_bounds.x + offset.x, m_pThumb->m_bounds.y + offset.y);
            m_Photo = wxBitmap(scaled);
        } else {
            // Drops the photo of a thread shown earlier, so that DrawCustom can fall back to the
            // placeholder.
            m_Photo = wxNullBitmap;
        }
    }
    // A delivery report goes before the date. The first look gets the full date as its tooltip
    // because the row itself shows only the relative one.
    if (!thread->m_pAckDate.IsNull())
        SetToolTip(Wx(DeliveryTooltip(display, *thread->m_pAckDate)));
    else if (!date.IsNull() && m_eLook == FirstLook) {
        TString<wchar_t> when;
        UIKit::Util::FormatDateTime(when, *date);
        SetToolTip(Wx(when));
    }
    m_pBadge->SetCount(thread->m_uUnreadCount);
    UpdateLayout();
}

// Needs a thumb template, which both picture sources in DrawCustom already imply. The picture is
// drawn unscaled from the thumb's top left corner.
void ConversationRow::DrawPicture(wxDC& dc, const wxImage& image)
{
    dc.DrawBitmap(wxBitmap(image), m_pThumb->m_bounds.x, m_pThumb->m_bounds.y, false);
}

// Paints from back to front: photo or placeholder, name, date, message, and last the unread marks,
// which must lie on top. A disabled row keeps its name and message in the disabled colour but
// loses its date and unread marks.
void ConversationRow::DrawCustom(wxDC& dc)
{
    BASESMSListItemCtrl::DrawCustom(dc);
    if (m_pThread.IsNull())
        return;
    const bool enabled = IsEnabled();
    const unsigned int unread = m_pThread->m_uUnreadCount;
    const wxImage* selected = nullptr;
    if (!m_pThumb.IsNull() && !m_pThumb->m_pBackgroundSelected.IsNull() && m_pThumb->m_pBackgroundSelected->m_image.IsOk())
        selected = &m_pThumb->m_pBackgroundSelected->m_image;

    if (m_Photo.IsOk()) {
        dc.DrawBitmap(m_Photo, m_PhotoPosition.x, m_PhotoPosition.y, true);
    } else if (!m_pThumb.IsNull() && m_eLook == FirstLook) {
        // In the first look the "Selected" picture takes the placeholder's place while unread, so
        // a contact's photo hides it; the second look draws it at the end, over the photo.
        if (unread != 0 && selected) {
            DrawPicture(dc, *selected);
        } else {
            const wxImage* background = nullptr;
            if (!m_pThumb->m_pBackground.IsNull() && m_pThumb->m_pBackground->m_image.IsOk())
                background = &m_pThumb->m_pBackground->m_image;
            else if (UIKit::ButtonCtrlDescriptor* button = dynamic_cast<UIKit::ButtonCtrlDescriptor*>(m_pThumb.get()))
                if (!button->m_pImageEnabled.IsNull() && button->m_pImageEnabled->m_image.IsOk())
                    background = &button->m_pImageEnabled->m_image;
            if (background)
                DrawPicture(dc, *background);
        }
    }

    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> sender = SenderDescriptor();
    if (!m_pName.IsNull()) {
        if (HasFont(m_pName)) {
            dc.SetTextForeground(enabled ? m_pName->m_pFont->m_fore : m_pName->m_pFont->m_disabled);
            dc.SetFont(*m_pName->m_pFont->m_font);
        }
        dc.DrawLabel(Wx(m_strName), wxNullBitmap, TextBox(*m_pName), m_pName->m_placement);
    } else if (m_pSender && !m_pSender->IsShown() && !sender.IsNull()) {
        if (HasFont(sender)) {
            dc.SetTextForeground(enabled ? sender->m_pFont->m_fore : sender->m_pFont->m_disabled);
            dc.SetFont(*sender->m_pFont->m_font);
        }
        // The button is hidden, for a known contact or in edit mode, so the row draws the name in
        // the button's area. It is fitted here because ToggleEditMode can hide the button after
        // SetInformation has run.
        const wxRect box = SenderBox();
        TString<wchar_t> fitted;
        UIKit::Util::FormatLabel(dc, box.GetSize(), sender->m_pFont, m_pThread->m_strDisplayName,
                                 UIKit::Util::FormatCut, fitted);
        dc.DrawLabel(Wx(fitted), wxNullBitmap, box, sender->m_placement);
    }
    if (!m_pDate.IsNull() && enabled) {
        if (HasFont(m_pDate)) {
            dc.SetTextForeground(m_pDate->m_pFont->m_fore);
            dc.SetFont(*m_pDate->m_pFont->m_font);
        }
        dc.DrawLabel(Wx(m_strDate), wxNullBitmap, m_pDate->m_bounds, m_pDate->m_placement);
    }
    if (!m_pMessage.IsNull()) {
        if (HasFont(m_pMessage)) {
            dc.SetTextForeground(enabled ? m_pMessage->m_pFont->m_fore : m_pMessage->m_pFont->m_disabled);
            dc.SetFont(*m_pMessage->m_pFont->m_font);
        }
        dc.DrawLabel(Wx(m_strMessage), wxNullBitmap, m_pMessage->m_bounds, m_pMessage->m_placement);
    }
    if (unread != 0 && enabled) {
        if (m_eLook == SecondLook && selected)
            DrawPicture(dc, *selected);
        m_pBadge->Draw(dc, GetSize());
    }
}

void ConversationRow::OnApplyControl(wxCommandEvent&) {}

TString<wchar_t> ConversationRow::GetSortString() const
{
    return m_strSort;
}

void ConversationRow::ToggleEditMode()
{
    BASESMSListItemCtrl::ToggleEditMode();
    // The base has already switched modes, so IsEditMode gives the new state. Once the button is
    // hidden, DrawCustom draws the name instead.
    if (!m_pThread.IsNull() && m_pSender)
        m_pSender->Show(!IsEditMode() && m_pThread->m_pContact.IsNull());
}

void ConversationRow::OnAddContact(wxCommandEvent&)
{
    if (m_pThread.IsNull())
        return;
    UIKit::IStateParameterPtr parameter(new UIKit::AddContactParameter(m_pThread->m_strDisplayName));
    Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>();
    // A failed transition is only logged; the row stays as it was.
    if (!sequences || !sequences->DoTransition(L"IContact", L"UIIContact::TActivateMainState", parameter))
        KX_LOG_INFO("No contacts screen is loaded: the number is not added to the contacts.");
}

void ConversationRow::OnDelete(wxCommandEvent& event)
{
    // Turns the window id into the row's index: an id of c_nFirstRowId + 2 gives 2. Skip then lets
    // the click travel on to the parent windows with that index in it.
    event.SetInt(GetId() - c_nFirstRowId);
    event.Skip();
}

void ConversationRow::OnDefaultControl(wxCommandEvent&)
{
    // Queued rather than handled at once, so the current click is finished before the edit starts.
    // The event object tells the receiver which row was meant.
    wxCommandEvent edit(wxEVT_COMMAND_BUTTON_CLICKED, c_nEditId);
    edit.SetEventObject(this);
    GetEventHandler()->AddPendingEvent(edit);
}

} // namespace UISMS
