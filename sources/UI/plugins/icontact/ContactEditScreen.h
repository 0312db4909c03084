// UIIContact::ContactEditScreen: creates or changes a contact within the
// phonebook's capabilities: one row per supported field (name, group, one
// per telephone, e-mail and URL type, note), each held to its length;
// number fields keep only digits, '*', '#' and '+' as the user types or
// pastes; OK is enabled once a name and a number are present and something
// changed, and writes the fields into the delegate's copy before the
// delegate saves it. The name goes to the phonebook only through the SIM
// adapter's encoding and checks.
// GUI thread; owned by the screen placeholder, the rows by its list.
#pragma once

#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "contacts/Contact.h"
#include "contacts/ContactsCaps.h"

#include <utility>
#include <vector>

namespace UIKit {
class ListCtrl;
class ListItemCtrl;
class StaticTextCtrl;
}

namespace UIIContact {

class ContactEditScreen : public UIKit::ScreenCtrl
{
public:
    ContactEditScreen(wxWindow* parent, int id, const wxRect& bounds);
    ~ContactEditScreen() override;

    bool Show(bool show = true) override;
    void OnSetFocus(wxFocusEvent& event) override;
    void ScreenSlideEnter() override;
    void ScreenSlideLeave() override;
    void OnOK(wxCommandEvent& event) override;
    void OnCancel(wxCommandEvent& event) override;
    void OnTextChange(wxCommandEvent& event);

    // The text of the row's "Edit" field; empty without such a row.
    TString<wchar_t> GetItemValue(const TString<wchar_t>& key);
    void SetItemValue(const TString<wchar_t>& key, const TString<wchar_t>& value);
    const std::vector<std::pair<TString<wchar_t>, UIKit::ListItemCtrl*>>& GetRows() const { return m_rows; }

    // A number as the filter leaves it.
    static TString<wchar_t> FilterNumber(const TString<wchar_t>& number);

private:
    void AddItemWithCaps(const TString<wchar_t>& key, Contacts::ContactCaps cap, const TString<wchar_t>& label,
                         const TString<wchar_t>& value);
    void AddNoteItemWithCaps(const TString<wchar_t>& key, Contacts::ContactCaps cap, const TString<wchar_t>& label,
                             const TString<wchar_t>& value);
    void AddItemWithExCaps(const TString<wchar_t>& key, Contacts::ContactExtendedCaps cap,
                           const TString<wchar_t>& label, const std::vector<TString<wchar_t>>& values);
    UIKit::ListItemCtrl* MakeRow(const wchar_t* templateName);
    void FillItem(UIKit::ListItemCtrl* row, const TString<wchar_t>& label, const TString<wchar_t>& value,
                  unsigned int maxLength);
    void SetFilterNumber();
    void SetOKButtonState();
    std::list<Contacts::ContactCapsType> TypesOf(Contacts::ContactExtendedCaps cap) const;

    std::vector<std::pair<TString<wchar_t>, UIKit::ListItemCtrl*>> m_rows;
    UIKit::StaticTextCtrl* m_pTitle;
    UIKit::ListCtrl* m_pList;
    Contacts::ContactPtr m_pContact;
    Contacts::ContactsCapsPtr m_pCaps;
    bool m_bFiltering;
    bool m_bEntered;
    bool m_bModified;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIIContact
