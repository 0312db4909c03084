/*
 * Turns a contact into rows of edit fields and back. Entering the screen rebuilds the rows from
 * the delegate's contact and the phonebook's capabilities, each under a key such as "Name" or
 * "Number2"; reading, filtering and saving find the fields again by these keys. Text events count
 * as the user's changes only between the end of ScreenSlideEnter and ScreenSlideLeave. OnOK writes
 * the fields into the delegate's contact and then lets the base class go on.
 */
#include "UI/plugins/icontact/ContactEditScreen.h"

#include "UI/plugins/icontact/ContactEditDelegate.h"
#include "UI/plugins/icontact/ContactErrorDelegate.h"
#include "UI/plugins/icontact/ContactTexts.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/regExp/RegExp.h"

#include <algorithm>

namespace UIIContact {

namespace {

const wchar_t* const c_szCommonItem = L"UIIContact::ContactEditCommonItem";
const wchar_t* const c_szNoteItem = L"UIIContact::ContactEditNoteItem";

// Null for a null row or one without an "Edit" field, so callers test only this result.
UIKit::EditTextCtrl* EditOf(UIKit::ListItemCtrl* row)
{
    return row ? UIKit::Util::FindControl<UIKit::EditTextCtrl>(row, L"Edit", true) : nullptr;
}

// The key of the n-th row of a repeated field, counted from 1: L"Email" and 2 give "Email2".
// AddItemWithExCaps stores the rows under these keys, and the readers must build them in the same
// way.
TString<wchar_t> Numbered(const wchar_t* key, unsigned int n)
{
    TString<wchar_t> text(key);
    text += TString<wchar_t>(static_cast<unsigned long long>(n));
    return text;
}

// Drops spaces and tabs anywhere in the text, not only at its ends: " 030 12" becomes "03012".
TString<wchar_t> WithoutBlanks(const TString<wchar_t>& text)
{
    TString<wchar_t> out;
    for (wchar_t c : text)
        if (c != L' ' && c != L'\t')
            out += c;
    return out;
}

// Every character but digits, '*', '#' and '+'; made once, freed with the
// plug-in (a pointer kept in the unloaded plug-in's statics was a leak).
Toolkit::RegExp& NumberFilter()
{
    static Toolkit::RegExp filter(TString<char>("[^0-9\\*\\#\\+]"));
    return filter;
}

} // namespace

// Command events travel up from a child window to its parents, so the one EVT_TEXT entry hears the
// edit fields of all rows.
wxBEGIN_EVENT_TABLE(ContactEditScreen, UIKit::ScreenCtrl)
    EVT_BUTTON(UIKit::ScreenCtrl::c_nOkId, ContactEditScreen::OnOK)
    EVT_BUTTON(UIKit::ScreenCtrl::c_nCancelId, ContactEditScreen::OnCancel)
    EVT_TEXT(wxID_ANY, ContactEditScreen::OnTextChange)
wxEND_EVENT_TABLE()

ContactEditScreen::ContactEditScreen(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ScreenCtrl(parent, id, bounds, false), m_pTitle(nullptr), m_pList(nullptr), m_bFiltering(false),
      m_bEntered(false), m_bModified(false)
{
}

ContactEditScreen::~ContactEditScreen()
{
    m_pCaps = Contacts::ContactsCapsPtr();
    m_pContact = Contacts::ContactPtr();
    m_rows.clear();
}

bool ContactEditScreen::Show(bool show)
{
    return UIKit::ScreenCtrl::Show(show);
}

// Goes through UTF-8 because the expression works on char. The bytes of a non-ASCII character are
// all outside the kept set, so such a character goes as a whole. "+49 (0)30-12" becomes
// "+4903012".
TString<wchar_t> ContactEditScreen::FilterNumber(const TString<wchar_t>& number)
{
    const TString<char> utf8 = Toolkit::UTF8::ToUTF8(number);
    return Toolkit::UTF8::ToUNICODE(NumberFilter().Replace(TString<char>(), utf8));
}

// One entry per field the phonebook offers of this kind, so its size is also the highest row
// number to ask for. Empty without capabilities, which leaves the form without such rows.
std::list<Contacts::ContactCapsType> ContactEditScreen::TypesOf(Contacts::ContactExtendedCaps cap) const
{
    std::list<Contacts::ContactCapsType> types;
    if (m_pCaps)
        m_pCaps->GetTypes(cap, types);
    return types;
}

// Starts from nothing each time the screen slides in, since the screen can be entered again with
// another delegate. With no edit delegate it leaves the rows as they are.
void ContactEditScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    ContactEditDelegate* delegate = dynamic_cast<ContactEditDelegate*>(GetDelegate());
    if (!delegate)
        return;
    m_pTitle = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"TitleLabel", true);
    m_pList = UIKit::Util::FindControl<UIKit::ListCtrl>(this, L"List", true);
    if (m_pTitle)
        m_pTitle->SetControlLabel(
            Text(delegate->GetMode() == ContactEditDelegate::ModeAdd ? "LB_ADD_CONTACT" : "LB_ICONTACT_EDIT_TITLE"));
    // Off while the rows are filled, so that text events raised by the filling are not taken for
    // the user's changes and do not enable OK.
    m_bEntered = false;
    if (m_pList)
        m_pList->RemoveAllItems();
    // The list has just dropped its rows; the pointers to them must go too, before a lookup by key
    // can meet them.
    m_rows.clear();
    m_pContact = delegate->GetContact();
    m_pCaps = delegate->GetCaps();
    if (!m_pContact)
        return;
    const Contacts::Contact& c = *m_pContact;
    AddItemWithCaps(L"Name", Contacts::CapsName, Text("LB_ICONTACT_CONTACT_NAME"), c.GetFullName());
    AddItemWithCaps(L"Group", Contacts::CapsGroup, Text("LB_ICONTACT_CONTACT_GROUP"), c.GetGroup());
    // An empty telephone, e-mail or URL pointer still adds an empty text here, which keeps the
    // later values at their positions.
    std::vector<TString<wchar_t>> values;
    for (const Contacts::TelephonePtr& tel : c.GetTelephones()->GetList())
        values.push_back(tel ? tel->GetValue() : TString<wchar_t>());
    AddItemWithExCaps(L"Number", Contacts::CapsTelephone, Text("LB_ICONTACT_CONTACT_NUMBER"), values);
    values.clear();
    for (const Contacts::EMailPtr& mail : c.GetEMails()->GetList())
        values.push_back(mail ? mail->GetValue() : TString<wchar_t>());
    AddItemWithExCaps(L"Email", Contacts::CapsEMail, Text("LB_ICONTACT_CONTACT_EMAIL"), values);
    values.clear();
    for (const Contacts::URLPtr& url : c.GetURLs()->GetList())
        values.push_back(url ? url->GetValue() : TString<wchar_t>());
    AddItemWithExCaps(L"Url", Contacts::CapsURL, Text("LB_ICONTACT_CONTACT_URL"), values);
    AddNoteItemWithCaps(L"Note", Contacts::CapsNote, Text("LB_ICONTACT_CONTACT_NOTE"), c.GetNote());
    // Needs the rows to exist, and replaces whatever the first number row holds. The number is not
    // filtered here; SetFilterNumber goes over all number rows at the user's first change.
    if (!delegate->GetNumber().empty())
        SetItemValue(L"Number1", delegate->GetNumber());
    if (m_pList)
        m_pList->ArrangeItems();
    // A form brought back after a failed save can be saved again as it is.
    m_bModified = delegate->IsUnsaved();
    // Reads the fields and m_bModified, so it comes after both are set.
    SetOKButtonState();
    m_bEntered = true;
}

// The failed save is shown through CallAfter, once this event is done: ShowFailedSave does nothing
// while an edit form is still the current screen.
void ContactEditScreen::ScreenSlideLeave()
{
    UIKit::ScreenCtrl::ScreenSlideLeave();
    m_bEntered = false;
    // A save's error waits for the form to be left.
    CallAfter([] { ShowFailedSave(); });
}

// Makes a row from a named template and adds it to the list, or makes it a child of the screen
// when there is no list. Null when the template is missing or yields something other than a list
// row; that control is destroyed here, as nothing else would hold it. Callers then leave the row
// out.
UIKit::ListItemCtrl* ContactEditScreen::MakeRow(const wchar_t* templateName)
{
    auto templates = Toolkit::Instance<UIKit::TemplateManager>();
    auto factory = Toolkit::Instance<UIKit::CtrlFactory>();
    if (!templates || !factory)
        return nullptr;
    UIKit::BaseCtrlDescriptorPtr descriptor = templates->Get(templateName);
    if (!descriptor)
        return nullptr;
    UIKit::Control* control = factory->CreateControl(descriptor, m_pList ? static_cast<wxWindow*>(m_pList) : this, -1);
    UIKit::ListItemCtrl* row = dynamic_cast<UIKit::ListItemCtrl*>(control);
    if (!row) {
        if (control)
            control->Destroy();
        return nullptr;
    }
    row->RestorePreviousCursor();
    if (m_pList)
        m_pList->AddItem(row);
    return row;
}

// A field the phonebook does not support gets no row, and GetItemValue then returns an empty text
// for its key. OnOK must therefore ask for the capability again before it writes the group or the
// note.
void ContactEditScreen::AddItemWithCaps(const TString<wchar_t>& key, Contacts::ContactCaps cap,
                                        const TString<wchar_t>& label, const TString<wchar_t>& value)
{
    if (!m_pCaps || !m_pCaps->IsSupported(cap))
        return;
    if (UIKit::ListItemCtrl* row = MakeRow(c_szCommonItem)) {
        FillItem(row, label, value, m_pCaps->GetFieldLength(cap));
        m_rows.push_back(std::make_pair(key, row));
    }
}

// As AddItemWithCaps, but with the note's own row template.
void ContactEditScreen::AddNoteItemWithCaps(const TString<wchar_t>& key, Contacts::ContactCaps cap,
                                            const TString<wchar_t>& label, const TString<wchar_t>& value)
{
    if (!m_pCaps || !m_pCaps->IsSupported(cap))
        return;
    if (UIKit::ListItemCtrl* row = MakeRow(c_szNoteItem)) {
        FillItem(row, label, value, m_pCaps->GetFieldLength(cap));
        m_rows.push_back(std::make_pair(key, row));
    }
}

// Pairs the n-th type with the n-th value and leaves the rows past the last value empty: three
// telephone types and one stored number give Number1 with the number, and Number2 and Number3
// empty. Values beyond the number of types get no row.
void ContactEditScreen::AddItemWithExCaps(const TString<wchar_t>& key, Contacts::ContactExtendedCaps cap,
                                          const TString<wchar_t>& label, const std::vector<TString<wchar_t>>& values)
{
    unsigned int count = 0;
    for (Contacts::ContactCapsType type : TypesOf(cap)) {
        const unsigned int length = m_pCaps->GetFieldLength(cap, type);
        const TString<wchar_t> value = count < values.size() ? values[count] : TString<wchar_t>();
        UIKit::ListItemCtrl* row = MakeRow(c_szCommonItem);
        // A row that could not be made is not counted, so the keys stay without gaps and its value
        // goes to the next row.
        if (!row)
            continue;
        FillItem(row, label, value, length);
        ++count;
        m_rows.push_back(std::make_pair(Numbered(key.c_str(), count), row));
    }
}

void ContactEditScreen::FillItem(UIKit::ListItemCtrl* row, const TString<wchar_t>& label,
                                 const TString<wchar_t>& value, unsigned int maxLength)
{
    if (UIKit::StaticTextCtrl* text = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(row, L"Label", false))
        text->SetControlLabel(label);
    if (UIKit::EditTextCtrl* edit = EditOf(row)) {
        // The label of an edit control is its text; GetItemValue reads it back the same way.
        edit->SetControlLabel(value);
        edit->SetMaxChar(maxLength);
    }
}

TString<wchar_t> ContactEditScreen::GetItemValue(const TString<wchar_t>& key)
{
    for (const auto& row : m_rows)
        if (row.first == key) {
            UIKit::EditTextCtrl* edit = EditOf(row.second);
            return edit ? TString<wchar_t>(edit->GetControlLabel()) : TString<wchar_t>();
        }
    return TString<wchar_t>();
}

void ContactEditScreen::SetItemValue(const TString<wchar_t>& key, const TString<wchar_t>& value)
{
    for (const auto& row : m_rows) {
        if (row.first != key)
            continue;
        UIKit::EditTextCtrl* edit = EditOf(row.second);
        if (!edit)
            continue;
        // Setting the text can move the caret, so its place is read first. The filter calls this
        // after a character was typed and rejected, hence one step back: "12a3" with the caret at
        // 3 becomes "123" with the caret at 2, between 2 and 3. A caret at 0 goes to the end, as
        // for a number filled in on entry. The limit to the length keeps it inside a shortened
        // text.
        const unsigned long long caret = edit->GetInsertionPoint();
        edit->SetControlLabel(value);
        unsigned long long at = caret;
        if (!value.empty())
            at = caret == 0 ? value.size() : caret - 1;
        edit->SetInsertionPoint(std::min<unsigned long long>(at, value.size()));
        return;
    }
}

void ContactEditScreen::SetFilterNumber()
{
    // Writing a filtered text can raise a text event, which leads back here through OnTextChange;
    // the flag ends that round.
    if (m_bFiltering)
        return;
    m_bFiltering = true;
    unsigned int n = 0;
    for (size_t i = TypesOf(Contacts::CapsTelephone).size(); i > 0; --i) {
        const TString<wchar_t> key = Numbered(L"Number", ++n);
        const TString<wchar_t> text = GetItemValue(key);
        const TString<wchar_t> filtered = FilterNumber(text);
        // A field that is already in order is not written, so its caret stays where the user put
        // it.
        if (filtered != text)
            SetItemValue(key, filtered);
    }
    m_bFiltering = false;
}

// Stops at the first number row with text. A phonebook without telephone types has no such row, so
// OK stays disabled there.
void ContactEditScreen::SetOKButtonState()
{
    bool number = false;
    const size_t types = TypesOf(Contacts::CapsTelephone).size();
    for (unsigned int n = 1; n <= types && !number; ++n)
        number = !GetItemValue(Numbered(L"Number", n)).empty();
    UIKit::Util::EnableWindow(this, c_nOkId, !GetItemValue(L"Name").empty() && number && m_bModified);
}

// Skip lets other handlers see the event as well, also when it is ignored here.
void ContactEditScreen::OnTextChange(wxCommandEvent& event)
{
    if (IsLoaded() && m_bEntered) {
        m_bModified = true;
        SetOKButtonState();
        SetFilterNumber();
    }
    event.Skip();
}

// Passes the focus on to the name field, so that typing can start there.
void ContactEditScreen::OnSetFocus(wxFocusEvent& event)
{
    for (const auto& row : m_rows)
        if (row.first == L"Name") {
            if (UIKit::EditTextCtrl* edit = EditOf(row.second))
                edit->SetFocus();
            break;
        }
    event.Skip();
}

// The base class comes last: it leads to the delegate's save, which hands on the contact filled in
// here.
void ContactEditScreen::OnOK(wxCommandEvent& event)
{
    ContactEditDelegate* delegate = dynamic_cast<ContactEditDelegate*>(GetDelegate());
    Contacts::ContactPtr contact = delegate ? delegate->GetContact() : Contacts::ContactPtr();
    if (contact) {
        contact->GetName()->FullName = GetItemValue(L"Name");
        // Without the capability there is no row and the text read would be empty, which would
        // wipe the contact's group; the note below is guarded for the same reason.
        if (m_pCaps && m_pCaps->IsSupported(Contacts::CapsGroup))
            contact->SetGroup(GetItemValue(L"Group"));
        if (m_pCaps && m_pCaps->IsSupported(Contacts::CapsNote))
            contact->SetNote(GetItemValue(L"Note"));
        // The list is built anew from the rows, so a cleared field removes its number and an empty
        // row leaves no entry: "123", "" and "456" store two numbers, and "456" becomes the
        // second.
        contact->GetTelephones()->GetList().clear();
        const size_t phones = TypesOf(Contacts::CapsTelephone).size();
        for (unsigned int n = 1; n <= phones; ++n) {
            const TString<wchar_t> text = WithoutBlanks(GetItemValue(Numbered(L"Number", n)));
            if (!text.empty())
                contact->GetTelephones()->Add(Contacts::Telephone::Create(text));
        }
        // E-mails, and the URLs after them, are rebuilt in the same way; without types in the
        // phonebook the list ends up empty.
        contact->GetEMails()->GetList().clear();
        const size_t mails = TypesOf(Contacts::CapsEMail).size();
        for (unsigned int n = 1; n <= mails; ++n) {
            const TString<wchar_t> text = WithoutBlanks(GetItemValue(Numbered(L"Email", n)));
            if (!text.empty())
                contact->GetEMails()->Add(Contacts::EMail::Create(text));
        }
        contact->GetURLs()->GetList().clear();
        const size_t urls = TypesOf(Contacts::CapsURL).size();
        for (unsigned int n = 1; n <= urls; ++n) {
            const TString<wchar_t> text = WithoutBlanks(GetItemValue(Numbered(L"Url", n)));
            if (!text.empty())
                contact->GetURLs()->Add(Contacts::URL::Create(text));
        }
    }
    UIKit::ScreenCtrl::OnOK(event);
}

void ContactEditScreen::OnCancel(wxCommandEvent& event)
{
    UIKit::ScreenCtrl::OnCancel(event);
}

} // namespace UIIContact
