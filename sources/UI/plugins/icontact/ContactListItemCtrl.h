// UIIContact::ContactListItemCtrl: one row of the contact list: picture,
// display name and first number; sorted and filtered by the display name
// with A-Z lowered; its context bar edits, deletes, or writes an SMS to the
// contact (handed to the SMS plug-in by transition name). A row keeps its
// contact for life; the list compares rows with contacts by identity.
// While an operation on the contact runs the row is busy: "WorkerAnim"
// turns, the row is disabled and its context bar hidden.
// GUI thread; a child window of its list.
#pragma once

#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "contacts/Contact.h"

#include <wx/bitmap.h>

namespace UIIContact {

class ContactListItemCtrl : public UIKit::ListItemCtrl
{
public:
    ContactListItemCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~ContactListItemCtrl() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    // Outside the list's edit mode, choosing a row opens its editor.
    void Select(bool select) override;
    void DrawCustom(wxDC& dc) override;
    bool ShouldShowContextBar() const override;
    TString<wchar_t> GetSortString() const override;
    bool FilterMatch(const TString<wchar_t>& filter) override;

    Contacts::ContactPtr GetContact() const { return m_contact; }
    void SetContact(Contacts::ContactPtr contact);
    void ShowWorker(bool show);
    bool IsWorking() const { return m_working; }

    const TString<wchar_t>& GetDisplayName() const { return m_name; }
    const TString<wchar_t>& GetNumber() const { return m_number; }
    const wxBitmap& GetIconBitmap() const;
    const wxPoint& GetIconPosition() const { return m_iconPosition; }

    // The first non-empty number of the contact; empty when none.
    static TString<wchar_t> FirstDialableNumber(const Contacts::Contact& contact);

    void OnDelete(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnSendSMS(wxCommandEvent& event);

private:
    void Init();

    Contacts::ContactPtr m_contact;
    TString<wchar_t> m_name;
    TString<wchar_t> m_sortString;
    TString<wchar_t> m_number;
    // The picture, made a bitmap when first drawn: a SIM holds hundreds
    // of rows, most never in view.
    wxImage m_iconImage;
    mutable wxBitmap m_iconBitmap;
    wxPoint m_iconPosition;
    bool m_working;
    Toolkit::smart_ptr<UIKit::PanelCtrlDescriptor> m_iconTemplate;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_nameTemplate;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_numberTemplate;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIIContact
