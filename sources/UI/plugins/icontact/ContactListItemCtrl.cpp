/*
 * Shows one contact as a list row and starts its edit, delete and SMS actions. LoadDescriptor
 * keeps the templates that say where icon, name and number go; SetContact then has Init work out
 * the texts, the sort string and the icon, and DrawCustom paints them without child controls. The
 * templates must be loaded before the contact is set, or Init stops short of the icon. While a job
 * runs on the contact, ShowWorker disables the row and hides its actions.
 */
#include "UI/plugins/icontact/ContactListItemCtrl.h"

#include "UI/plugins/icontact/ContactControler.h"
#include "UI/plugins/icontact/ContactTexts.h"
#include "UI/toolkit/controls/AnimatedCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

namespace UIIContact {

namespace {

const int c_nDeleteId = 8026;
// Comes from the edit button and also from Select, which posts the same id.
const int c_nEditId = 8027;
const int c_nSendId = 8028;

// The result can be null, for a name the descriptor lacks or a template of another type; Init and
// DrawCustom test for it and leave that part out.
template <class D>
Toolkit::smart_ptr<D> TemplateAs(const UIKit::BaseCtrlDescriptorPtr& descriptor, const wchar_t* name)
{
    return descriptor->GetTemplate(name, false).template DynamicCast<D>();
}

// Without a font in the template the device context keeps the font and colour it had.
void UseFont(wxDC& dc, const UIKit::StaticTextCtrlDescriptor& text, bool enabled)
{
    if (text.m_pFont.IsNull() || !text.m_pFont->m_font)
        return;
    dc.SetTextForeground(enabled ? text.m_pFont->m_fore : text.m_pFont->m_disabled);
    dc.SetFont(*text.m_pFont->m_font);
}

} // namespace

wxBEGIN_EVENT_TABLE(ContactListItemCtrl, UIKit::ListItemCtrl)
    EVT_BUTTON(c_nDeleteId, ContactListItemCtrl::OnDelete)
    EVT_BUTTON(c_nEditId, ContactListItemCtrl::OnEdit)
    EVT_BUTTON(c_nSendId, ContactListItemCtrl::OnSendSMS)
wxEND_EVENT_TABLE()

ContactListItemCtrl::ContactListItemCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ListItemCtrl(parent, id, bounds), m_iconPosition(0, 0), m_working(false)
{
    // A SIM holds hundreds of contacts: the context bar's buttons and the
    // busy mark are made when the row comes into view.
    DeferChildren();
}

ContactListItemCtrl::~ContactListItemCtrl() {}

bool ContactListItemCtrl::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::ListItemCtrl::LoadDescriptor(descriptor);
    // A null descriptor leaves the earlier templates in place.
    if (!descriptor.IsNull()) {
        m_iconTemplate = TemplateAs<UIKit::PanelCtrlDescriptor>(descriptor, L"ContactIcon");
        m_nameTemplate = TemplateAs<UIKit::StaticTextCtrlDescriptor>(descriptor, L"ContactName");
        m_numberTemplate = TemplateAs<UIKit::StaticTextCtrlDescriptor>(descriptor, L"ContactNumber");
    }
    return true;
}

// Init runs even for the same contact object, since its fields can have changed since the last
// call.
void ContactListItemCtrl::SetContact(Contacts::ContactPtr contact)
{
    if (m_contact.get() != contact.get())
        m_contact = contact;
    Init();
}

void ContactListItemCtrl::Init()
{
    m_name.clear();
    m_number.clear();
    if (!m_contact)
        return;
    if (Contacts::NamePtr name = m_contact->GetName())
        m_name = name->GetFullName();
    // Lower case, so that sorting and FilterMatch do not depend on how the name is written.
    m_sortString = Lowered(m_name);
    // Kept apart from m_number, which gets a line break added: for "0301" the row holds "0301\n",
    // while the photo lookup below needs the plain "0301".
    TString<wchar_t> first;
    if (Contacts::TelephonesPtr telephones = m_contact->GetTelephones()) {
        if (!telephones->GetList().empty() && telephones->GetList().front()) {
            first = telephones->GetList().front()->GetValue();
            m_number = first;
            m_number += L"\n";
        }
    }
    // The contact's own photo comes first; only without one is the photo taken from the contact
    // that the controller finds under the first number.
    Contacts::PhotoPtr photo = m_contact->GetPhoto();
    if (!photo || !photo->HasBytes()) {
        ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
        Contacts::ContactPtr other = controler ? controler->GetOutLookContactWithPhoneNumber(first)
                                               : Contacts::ContactPtr();
        if (other && other->GetPhoto() && other->GetPhoto()->HasBytes())
            photo = other->GetPhoto();
    }
    // Both are cleared together: GetIconBitmap makes a new bitmap only when there is none, so a
    // bitmap left here would go on showing the old photo.
    m_iconImage = wxImage();
    m_iconBitmap = wxNullBitmap;
    if (!m_iconTemplate)
        return;
    const wxRect& box = m_iconTemplate->m_bounds;
    wxImage image;
    if (photo && photo->HasBytes())
        image = UIKit::Util::ConvertBytesToImage(photo->GetBytes());
    // The scaled photo keeps its proportions, and the offset places it in the box: a box at (10,
    // 5) and an offset of (4, 0) put it at (14, 5). Without a usable photo the template's
    // background image is drawn at the corner of the box.
    if (image.IsOk()) {
        wxPoint offset(0, 0);
        UIKit::Util::ScaleWithRatio(box.GetSize(), image, offset);
        m_iconPosition = wxPoint(box.x + offset.x, box.y + offset.y);
        m_iconImage = image;
        return;
    }
    m_iconPosition = box.GetPosition();
    if (m_iconTemplate->m_pBackground && m_iconTemplate->m_pBackground->m_image.IsOk())
        m_iconImage = m_iconTemplate->m_pBackground->m_image;
}

// The bitmap is made from the image at the first drawing and then kept, so rows that never come
// into view cost none.
const wxBitmap& ContactListItemCtrl::GetIconBitmap() const
{
    if (!m_iconBitmap.IsOk() && m_iconImage.IsOk())
        m_iconBitmap = wxBitmap(m_iconImage);
    return m_iconBitmap;
}

TString<wchar_t> ContactListItemCtrl::GetSortString() const
{
    return m_sortString;
}

// Compares with the lower-case name, so the caller must pass the filter in lower case: "nn" finds
// "Anna". The number is not searched.
bool ContactListItemCtrl::FilterMatch(const TString<wchar_t>& filter)
{
    return m_sortString.find(filter) != TString<wchar_t>::npos;
}

bool ContactListItemCtrl::ShouldShowContextBar() const
{
    return !m_working && IsEnabled() && !IsEditMode();
}

void ContactListItemCtrl::ShowWorker(bool show)
{
    // The children are made late, and the busy mark is one of them: without this call a row not
    // yet in view would have none to show.
    EnsureChildren();
    // Both this flag and the enabled state must be set before the context bar is handled, as
    // ShouldShowContextBar reads them.
    m_working = show;
    Enable(!show);
    if (UIKit::AnimatedCtrl* anim = UIKit::Util::FindControl<UIKit::AnimatedCtrl>(this, L"WorkerAnim", true))
        anim->Show(show);
    // A bar that hides by itself is left alone while the pointer is outside the row; otherwise it
    // goes when the work starts and comes back when it ends.
    if (!(AutoHideContextBar() && !IsInside()))
        ShowContextBar(ShouldShowContextBar());
    RefreshUpdate(true);
}

void ContactListItemCtrl::Select(bool select)
{
    UIKit::Control::Select(select);
    if (!select || IsEditMode())
        return;
    // Selecting a row opens the contact as its edit button does. The event is posted, not handled
    // here, so the form opens only after the selection is finished. In edit mode a row is only
    // selected.
    wxCommandEvent edit(wxEVT_COMMAND_BUTTON_CLICKED, c_nEditId);
    edit.SetEventObject(this);
    GetEventHandler()->AddPendingEvent(edit);
}

void ContactListItemCtrl::DrawCustom(wxDC& dc)
{
    UIKit::ListItemCtrl::DrawCustom(dc);
    const bool enabled = IsEnabled();
    // GetIconBitmap must be called first, as it fills the m_iconBitmap drawn next.
    if (m_iconTemplate && GetIconBitmap().IsOk())
        dc.DrawBitmap(m_iconBitmap, m_iconPosition.x, m_iconPosition.y, true);
    if (m_nameTemplate) {
        UseFont(dc, *m_nameTemplate, enabled);
        dc.DrawText(Wx(m_name), m_nameTemplate->m_bounds.x, m_nameTemplate->m_bounds.y);
    }
    if (m_numberTemplate) {
        UseFont(dc, *m_numberTemplate, enabled);
        dc.DrawLabel(Wx(m_number), wxNullBitmap, m_numberTemplate->m_bounds, 0, -1, nullptr);
    }
}

// Passes over empty entries, unlike Init, which takes the first entry as it is: for "" and "0301"
// the result is "0301". Empty when no entry has a number.
TString<wchar_t> ContactListItemCtrl::FirstDialableNumber(const Contacts::Contact& contact)
{
    if (Contacts::TelephonesPtr telephones = contact.GetTelephones())
        for (const Contacts::TelephonePtr& tel : telephones->GetList())
            if (tel && !tel->GetValue().empty())
                return tel->GetValue();
    return TString<wchar_t>();
}

void ContactListItemCtrl::OnDelete(wxCommandEvent&)
{
    if (ContactControlerPtr controler = Toolkit::Instance<ContactControler>())
        controler->DeleteContactDelegate(m_contact, this);
}

// The form depends on what the selected device's phonebook can hold, so without a device nothing
// opens. The row goes along to be shown busy during the save.
void ContactListItemCtrl::OnEdit(wxCommandEvent&)
{
    Devices::DevicePtr device = SelectedDevice();
    ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
    if (!device || !controler)
        return;
    controler->EditContactDelegate(controler->GetCaps(device->GetUid()), m_contact, TString<wchar_t>(), this);
}

// A contact without a number still leads to the SMS screen, with an empty number. When the
// transition is refused, only the log tells of it.
void ContactListItemCtrl::OnSendSMS(wxCommandEvent&)
{
    const TString<wchar_t> number = m_contact ? FirstDialableNumber(*m_contact) : TString<wchar_t>();
    UIKit::IStateParameterPtr parameter(new UIKit::ContactSendSMSParameter(number));
    Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>();
    if (!sequences || !sequences->DoTransition(L"SMS", L"UISMS::TActivateMainState", parameter))
        KX_LOG_INFO("No SMS screen is loaded: no message is written to the contact.");
}

} // namespace UIIContact
