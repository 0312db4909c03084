// UIKit::EditTextCtrl: the skinned entry field. A panel hosting a native
// text field (UIKit::MyTextControl) made from the descriptor's password,
// multi-line, read-only and border styles, alignment and font, at the
// descriptor's bounds. The panel forwards the focus to the field (a
// one-line field selected whole, a multi-line one with the caret after its
// text), reports the field's focus changes as EVT_EDIT_TEXT_SET_FOCUS and
// EVT_EDIT_TEXT_KILL_FOCUS (posted, then posted on to the parent), and
// hands the field's keys to the panel's key handling. The field's own
// events (text updated) carry the descriptor's id up the parent chain.
// GUI thread; the field is a child window of the panel.
#pragma once

#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/factory/FontDescriptor.h"
#include "toolkit/core/Export.h"

#include <wx/textctrl.h>

namespace UIKit {

class EditTextCtrl;

class KX_EXPORT MyTextControl : public wxTextCtrl
{
public:
    MyTextControl(EditTextCtrl& owner, wxWindow* parent, int id, const wxString& value, const wxPoint& pos,
                  const wxSize& size, long style, const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = wxTextCtrlNameStr);
    ~MyTextControl() override;

private:
    void OnKillFocus(wxFocusEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnChar(wxKeyEvent& event);
    // GTK 3's theme gives an entry a minimum height far above the skins'
    // fields: the field is held to its bounds, without the theme's
    // vertical padding.
    void FitToBounds();

    EditTextCtrl& m_Owner;

    wxDECLARE_EVENT_TABLE();
};

class KX_EXPORT EditTextCtrl : public PanelCtrl
{
public:
    EditTextCtrl(wxWindow* parent, int id, const wxRect& rect);
    ~EditTextCtrl() override;

    // Empties the field when showing.
    bool Show(bool show = true) override;
    bool AcceptsFocusFromKeyboard() const override;
    const TString<wchar_t>& GetControlLabel() const override;
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    bool AcceptsApplyDefaultFromKeyBoard() const override;
    // Sets the field's text (which sends its text-updated event).
    void SetControlLabel(const TString<wchar_t>& text) override;
    void OnSetFocus(wxFocusEvent& event) override;

    virtual void SetMaxChar(unsigned int count);
    virtual void GetSelection(unsigned int& from, unsigned int& to) const;
    virtual void SetSelection(unsigned int from, unsigned int to);
    virtual void OnEditTextSetFocus(wxCommandEvent& event);
    virtual void OnEditTextKillFocus(wxCommandEvent& event);
    virtual void OnChar(wxKeyEvent& event);

    unsigned long long GetInsertionPoint() const;
    void SetInsertionPoint(unsigned long long position);
    bool HasBeenModifiedByUser() const;
    // Keep only digits (resp. characters 32 to 255) of the field's text;
    // true when something was removed and the field rewritten.
    bool FilterDigits(TString<wchar_t>& result);
    bool FilterAlphaNumeric(TString<wchar_t>& result);

    MyTextControl* GetTextField() const { return m_pText; }
    // Whether the focus the panel hands on selects the whole text (a value
    // the user types anew, the one-line fields' default) or puts the caret
    // after it (a text the user goes on writing, the multi-line fields'
    // default). Loading sets the default.
    void SetSelectAllOnFocus(bool selectAll) { m_bSelectAllOnFocus = selectAll; }
    bool SelectsAllOnFocus() const { return m_bSelectAllOnFocus; }

    static const wxEventType EVT_EDIT_TEXT_SET_FOCUS;
    static const wxEventType EVT_EDIT_TEXT_KILL_FOCUS;

private:
    template <class Keep>
    bool Filter(TString<wchar_t>& result, Keep keep);
    void OnEditTextSetFocusEvent(wxCommandEvent& event) { OnEditTextSetFocus(event); }
    void OnEditTextKillFocusEvent(wxCommandEvent& event) { OnEditTextKillFocus(event); }
    void OnCharEvent(wxKeyEvent& event) { OnChar(event); }

    MyTextControl* m_pText;
    bool m_bMultiline;
    bool m_bSelectAllOnFocus;
    FontDescriptorPtr m_pFont;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
