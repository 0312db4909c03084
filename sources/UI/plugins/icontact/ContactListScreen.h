// UIIContact::ContactListScreen: the contacts of the selected device, one
// row per contact object (rows are kept while their contact stays, added
// and removed as the controller's list changes), sorted by name and
// filtered by the search field. Add opens the editor (the memory-full
// error when the phonebook is full); the Delete button starts choosing
// rows, a second press asks whether the chosen contacts go; it is off
// while there is nothing to choose or nothing chosen, and Escape or
// leaving the screen stops choosing. A number left
// by another plug-in opens the editor at the next slide-in; a failed
// operation shows its error and frees the busy rows.
// GUI thread; owned by the screen placeholder. It is its list's delegate
// for the multiple selection.
#pragma once

#include "UI/plugins/icontact/ContactDeleteDelegate.h"
#include "UI/plugins/icontact/ContactEditDelegate.h"
#include "UI/plugins/icontact/ContactErrorDelegate.h"
#include "UI/toolkit/lists/ListCtrlDelegate.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace UIKit {
class ListCtrl;
}

namespace UIIContact {

class ContactListScreen : public UIKit::ScreenCtrl, public UIKit::ListCtrlDelegate
{
public:
    ContactListScreen(wxWindow* parent, int id, const wxRect& bounds);
    ~ContactListScreen() override;

    void doFlush() override {}
    void doRollback() override {}
    bool shouldRefresh() override { return false; }
    void applyMultiSelection() override;
    virtual void ContactEventEnd(wxCommandEvent& event);
    virtual void ContactError(wxCommandEvent& event);

    bool Show(bool show = true) override;
    void OnSetFocus(wxFocusEvent& event) override;
    void ScreenSlideEnter() override;
    void ScreenSlideLeave() override;
    void OnAdd(wxCommandEvent& event) override;
    // The first press starts choosing rows, the second asks about them;
    // nothing with no row chosen.
    void OnDelete(wxCommandEvent& event) override;
    // A row chosen or no longer chosen.
    void OnListItemSelected(wxCommandEvent& event) override;
    // While choosing: stops choosing, nothing deleted.
    void OnEsc(wxCommandEvent& event) override;

    void FilterTextChange(wxCommandEvent& event);
    void CheckPendingAdd();
    void AddRemoveItem();

    UIKit::ListCtrl* GetList();
    // The Delete button under the list (not a row's).
    UIKit::ButtonCtrl* GetDeleteButton();

private:
    // Whether a row is chosen.
    bool AnyChosen();
    // Delete on while it can do something: rows to choose from, and while
    // choosing, one chosen.
    void UpdateDeleteButton();
    // Back to the plain list, nothing deleted.
    void StopChoosing();
    // The editor for a new contact, or the memory-full error; `handedOver`:
    // the number came from another part, which they go back to.
    void OpenEditorFor(const TString<wchar_t>& number, bool handedOver);
    void OnEndEvent(wxCommandEvent& event) { ContactEventEnd(event); }
    void OnErrorEvent(wxCommandEvent& event) { ContactError(event); }

    ContactEditDelegatePtr m_addDelegate;
    ContactDeleteDelegatePtr m_deleteDelegate;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIIContact
