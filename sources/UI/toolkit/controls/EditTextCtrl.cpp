// The skinned entry field and its native text field: creation from the
// descriptor, focus and key forwarding, the text accessors and the two
// filters. GUI thread; the focus and key notifications are posted and
// handled on a later pass of the event loop.
#include "UI/toolkit/controls/EditTextCtrl.h"

#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "UI/toolkit/controls/WxText.h"

#include <gtk/gtk.h>

namespace UIKit {

const wxEventType EditTextCtrl::EVT_EDIT_TEXT_SET_FOCUS = wxNewEventType();
const wxEventType EditTextCtrl::EVT_EDIT_TEXT_KILL_FOCUS = wxNewEventType();

wxBEGIN_EVENT_TABLE(MyTextControl, wxTextCtrl)
    EVT_KILL_FOCUS(MyTextControl::OnKillFocus)
    EVT_SET_FOCUS(MyTextControl::OnSetFocus)
    EVT_CHAR(MyTextControl::OnChar)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(EditTextCtrl, PanelCtrl)
    EVT_COMMAND(wxID_ANY, EditTextCtrl::EVT_EDIT_TEXT_SET_FOCUS, EditTextCtrl::OnEditTextSetFocusEvent)
    EVT_COMMAND(wxID_ANY, EditTextCtrl::EVT_EDIT_TEXT_KILL_FOCUS, EditTextCtrl::OnEditTextKillFocusEvent)
    EVT_CHAR(EditTextCtrl::OnCharEvent)
wxEND_EVENT_TABLE()

namespace {

// The skins' fields are as high as their text; the theme's entry is far
// higher and pads the text away from the left edge.
const char* const c_szEntryCss =
    "entry { min-height: 0; padding-top: 0; padding-bottom: 0; padding-left: 2px; padding-right: 2px; }";

// The text styles of a placement's horizontal alignment.
long AlignmentStyle(int placement)
{
    if (placement & wxALIGN_CENTRE_HORIZONTAL)
        return wxTE_CENTRE;
    if (placement & wxALIGN_RIGHT)
        return wxTE_RIGHT;
    return 0;
}

} // namespace

MyTextControl::MyTextControl(EditTextCtrl& owner, wxWindow* parent, int id, const wxString& value,
                             const wxPoint& pos, const wxSize& size, long style, const wxValidator& validator,
                             const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name), m_Owner(owner)
{
    static const wxCursor ibeam(wxCURSOR_IBEAM);
    SetCursor(ibeam);
    FitToBounds();
}

MyTextControl::~MyTextControl() {}

void MyTextControl::FitToBounds()
{
    if (IsMultiLine())
        return;
    GtkWidget* entry = static_cast<GtkWidget*>(GetHandle());
    if (!entry)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, c_szEntryCss, -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(entry), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

// The native field needs its focus events too (caret, selection): they go
// on after the owner is told.
void MyTextControl::OnSetFocus(wxFocusEvent& event)
{
    wxCommandEvent told(EditTextCtrl::EVT_EDIT_TEXT_SET_FOCUS, -1);
    m_Owner.GetEventHandler()->AddPendingEvent(told);
    event.Skip();
}

void MyTextControl::OnKillFocus(wxFocusEvent& event)
{
    wxCommandEvent told(EditTextCtrl::EVT_EDIT_TEXT_KILL_FOCUS, -1);
    m_Owner.GetEventHandler()->AddPendingEvent(told);
    event.Skip();
}

// Tab and a plain Enter only reach the panel's key handling: no tab
// character, no line break, no native focus move. Other keys reach the
// field as well.
void MyTextControl::OnChar(wxKeyEvent& event)
{
    m_Owner.GetEventHandler()->AddPendingEvent(event);
    const int key = event.GetKeyCode();
    if (key == WXK_TAB || (key == WXK_RETURN && !event.ControlDown()))
        return;
    event.Skip();
}

EditTextCtrl::EditTextCtrl(wxWindow* parent, int id, const wxRect& rect)
    : PanelCtrl(parent, id, rect, wxNO_BORDER), m_pText(nullptr), m_bMultiline(false), m_bSelectAllOnFocus(true)
{
}

EditTextCtrl::~EditTextCtrl() {}

bool EditTextCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    PanelCtrl::LoadDescriptor(descriptor);
    Toolkit::smart_ptr<EditTextCtrlDescriptor> edit = descriptor.DynamicCast<EditTextCtrlDescriptor>();
    if (!edit)
        return true; // a plain panel, without a field
    m_bMultiline = edit->m_multiline;
    m_bSelectAllOnFocus = !m_bMultiline;
    long style = AlignmentStyle(edit->m_placement);
    if (edit->m_password)
        style |= wxTE_PASSWORD;
    if (edit->m_multiline)
        style |= wxTE_MULTILINE;
    if (!edit->m_border)
        style |= wxNO_BORDER;
    if (edit->m_readOnly)
        style |= wxTE_READONLY;
    m_pText = new MyTextControl(*this, this, edit->m_id, wxEmptyString, wxPoint(0, 0),
                                wxSize(edit->m_bounds.width, edit->m_bounds.height), style);
    m_pFont = edit->m_pFont;
    if (m_pFont) {
        m_pText->SetForegroundColour(m_pFont->m_fore);
        if (m_pFont->m_font && m_pFont->m_font->IsOk())
            m_pText->SetFont(*m_pFont->m_font);
    }
    m_pText->Show();
    return true;
}

const TString<wchar_t>& EditTextCtrl::GetControlLabel() const
{
    if (m_pText)
        const_cast<EditTextCtrl*>(this)->m_strLabel = m_pText->GetValue().ToStdWstring();
    return PanelCtrl::GetControlLabel();
}

void EditTextCtrl::SetControlLabel(const TString<wchar_t>& text)
{
    if (m_pText)
        m_pText->SetValue(Wx(text));
}

bool EditTextCtrl::Show(bool show)
{
    const bool changed = wxWindow::Show(show);
    if (show && m_pText)
        m_pText->SetValue(wxEmptyString);
    return changed;
}

bool EditTextCtrl::AcceptsFocusFromKeyboard() const
{
    return IsShown() && IsEnabled();
}

bool EditTextCtrl::AcceptsApplyDefaultFromKeyBoard() const
{
    return IsShown() && IsEnabled() && !m_bMultiline;
}

void EditTextCtrl::OnSetFocus(wxFocusEvent& event)
{
    if (!m_pText)
        return;
    if (m_bSelectAllOnFocus) {
        SetSelection(static_cast<unsigned int>(-1), static_cast<unsigned int>(-1));
        m_pText->SetFocus();
        return;
    }
    // After the native focus, which selects a one-line field whole.
    m_pText->SetFocus();
    m_pText->SetInsertionPointEnd();
}

void EditTextCtrl::OnEditTextSetFocus(wxCommandEvent& event)
{
    wxFocusEvent focus;
    Control::OnSetFocus(focus);
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent onward(EVT_EDIT_TEXT_SET_FOCUS, -1);
        parent->GetEventHandler()->AddPendingEvent(onward);
    }
}

void EditTextCtrl::OnEditTextKillFocus(wxCommandEvent& event)
{
    wxFocusEvent focus;
    Control::OnKillFocus(focus);
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent onward(EVT_EDIT_TEXT_KILL_FOCUS, -1);
        parent->GetEventHandler()->AddPendingEvent(onward);
    }
}

void EditTextCtrl::OnChar(wxKeyEvent& event)
{
    PanelCtrl::OnKeyDown(event);
}

void EditTextCtrl::SetMaxChar(unsigned int count)
{
    if (m_pText)
        m_pText->SetMaxLength(count);
}

void EditTextCtrl::GetSelection(unsigned int& from, unsigned int& to) const
{
    from = to = 0;
    if (!m_pText)
        return;
    long start = 0, end = 0;
    m_pText->GetSelection(&start, &end);
    from = static_cast<unsigned int>(start);
    to = static_cast<unsigned int>(end);
}

void EditTextCtrl::SetSelection(unsigned int from, unsigned int to)
{
    if (m_pText)
        m_pText->SetSelection(static_cast<int>(from), static_cast<int>(to));
}

unsigned long long EditTextCtrl::GetInsertionPoint() const
{
    return m_pText ? static_cast<unsigned long long>(static_cast<long long>(m_pText->GetInsertionPoint())) : 0;
}

void EditTextCtrl::SetInsertionPoint(unsigned long long position)
{
    if (m_pText)
        m_pText->SetInsertionPoint(static_cast<long>(position));
}

bool EditTextCtrl::HasBeenModifiedByUser() const
{
    return m_pText ? m_pText->IsModified() : true;
}

template <class Keep>
bool EditTextCtrl::Filter(TString<wchar_t>& result, Keep keep)
{
    const TString<wchar_t> text = GetControlLabel();
    result.clear();
    for (wchar_t c : text)
        if (keep(c))
            result.push_back(c);
    if (result.size() == text.size())
        return false;
    unsigned int from = 0, to = 0;
    GetSelection(from, to);
    const unsigned int removed = static_cast<unsigned int>(text.size() - result.size());
    SetControlLabel(result);
    const unsigned int caret = from < removed ? 0 : from - removed;
    SetSelection(caret, caret);
    return true;
}

bool EditTextCtrl::FilterDigits(TString<wchar_t>& result)
{
    return Filter(result, [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

bool EditTextCtrl::FilterAlphaNumeric(TString<wchar_t>& result)
{
    return Filter(result, [](wchar_t c) { return c >= 32 && c <= 255; });
}

} // namespace UIKit
