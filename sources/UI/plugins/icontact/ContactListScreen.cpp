/*
 * Keeps the rows of its list control in step with the controller's contacts for the selected
 * device. Sliding in and the controller's end events run the same reconciliation, AddRemoveItem.
 * Deleting is a mode held in two places, m_bMultiSelection and the list's edit mode, which are
 * switched together: OnDelete enters it, then hands the chosen rows to a delete delegate, and
 * StopChoosing leaves it without deleting. The Add button and a number waiting in the controller
 * both end in OpenEditorFor.
 */
#include "UI/plugins/icontact/ContactListScreen.h"

#include "UI/plugins/icontact/ContactControler.h"
#include "UI/plugins/icontact/ContactEvents.h"
#include "UI/plugins/icontact/ContactListItemCtrl.h"
#include "UI/plugins/icontact/ContactTexts.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "toolkit/core/Instance.h"

#include <algorithm>
#include <unordered_set>

namespace UIIContact {

namespace {

// The event table matches text events by this id, so the search field must carry it for typing to
// reach FilterTextChange.
const int c_nFilterId = 8033;

} // namespace

wxBEGIN_EVENT_TABLE(ContactListScreen, UIKit::ScreenCtrl)
    EVT_TEXT(c_nFilterId, ContactListScreen::FilterTextChange)
    wx__DECLARE_EVT1(ContactControler::EVT_CONTACT_PROGRESS_END, wxID_ANY,
                     wxCommandEventHandler(ContactListScreen::OnEndEvent))
    wx__DECLARE_EVT1(ContactControler::EVT_CONTACT_PROGRESS_ERROR, wxID_ANY,
                     wxCommandEventHandler(ContactListScreen::OnErrorEvent))
wxEND_EVENT_TABLE()

ContactListScreen::ContactListScreen(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ScreenCtrl(parent, id, bounds, false)
{
    // Registered as its wxEvtHandler base; the destructor removes the same pointer, so the
    // controller is not left with a destroyed window among its listeners.
    if (ContactControlerPtr controler = Toolkit::Instance<ContactControler>())
        controler->AddListener(static_cast<wxEvtHandler*>(this));
}

ContactListScreen::~ContactListScreen()
{
    if (ContactControlerPtr controler = Toolkit::Instance<ContactControler>())
        controler->RemoveListener(static_cast<wxEvtHandler*>(this));
}

bool ContactListScreen::Show(bool show)
{
    return UIKit::ScreenCtrl::Show(show);
}

UIKit::ListCtrl* ContactListScreen::GetList()
{
    return UIKit::Util::FindControl<UIKit::ListCtrl>(this, L"List", true);
}

void ContactListScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    // The dashboard handed the list the screen's plain delegate; the
    // multiple selection is this screen's.
    if (UIKit::ListCtrl* list = GetList())
        list->SetDelegate(static_cast<UIKit::ListCtrlDelegate*>(this));
    // Run at every slide-in, so contacts or a selected device that changed while the screen was
    // away are picked up here.
    AddRemoveItem();
    // After this slide has ended: the editor slides in over the list, or
    // the error of a save that waited.
    CallAfter([this] {
        CheckPendingAdd();
        ShowFailedSave();
    });
}

void ContactListScreen::ScreenSlideLeave()
{
    UIKit::ScreenCtrl::ScreenSlideLeave();
    // A choice left behind would greet the user's next click on a row.
    if (m_bMultiSelection)
        StopChoosing();
}

// Contacts without a row get one, and rows whose contact is gone are removed. With rows for A and
// B and contacts B and C, C gains a row, A's row goes and B's stays untouched. When the list,
// device, controller or factory is missing it returns early and the old rows stay.
void ContactListScreen::AddRemoveItem()
{
    UIKit::ListCtrl* list = GetList();
    if (!list)
        return;
    // The existing rows are gathered before anything is added or removed, so the loops below do
    // not walk the child list while it changes, and the removal pass sees only old rows.
    const wxWindowList children = list->GetChildren();
    std::vector<ContactListItemCtrl*> rows;
    for (wxWindow* child : children)
        if (ContactListItemCtrl* row = dynamic_cast<ContactListItemCtrl*>(child))
            rows.push_back(row);
    Devices::DevicePtr device = SelectedDevice();
    ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
    auto factory = Toolkit::Instance<UIKit::CtrlFactory>();
    if (!device || !controler || !factory)
        return;
    ContactList contacts;
    controler->GetContacts(device->GetUid(), contacts);
    const bool wasEmpty = list->GetItems().empty();
    // Looked up by pointer: a scan of every row for every contact made a
    // long list quadratic.
    std::unordered_set<const Contacts::Contact*> shown, listed;
    // The comparison is by object, not by content: a contact replaced by a new object loses its
    // row and gets another, even under the same name. An empty list needs neither set, since every
    // contact gets a row and none can be stale.
    if (!wasEmpty) {
        for (ContactListItemCtrl* row : rows)
            shown.insert(row->GetContact().get());
        for (const Contacts::ContactPtr& contact : contacts)
            listed.insert(contact.get());
    }
    unsigned int id = list->GetFreeIndex();
    for (const Contacts::ContactPtr& contact : contacts) {
        if (!wasEmpty && shown.count(contact.get()) != 0)
            continue;
        ContactListItemCtrl* row =
            factory->CreateControl<ContactListItemCtrl>(L"UIIContact::ContactListItemCtrl", list, id++);
        if (!row)
            continue;
        // Set before the row joins the list, so its name is there when the list sorts or filters
        // by it.
        row->SetContact(contact);
        list->AddItem(row);
    }
    if (!wasEmpty) {
        for (ContactListItemCtrl* row : rows)
            if (listed.count(row->GetContact().get()) == 0)
                list->RemoveItem(row);
    }
    // Sorting and arranging wait until all rows are added and removed, so they run once per
    // reconciliation, and the Delete button is judged by the final rows.
    list->Sort(0, true);
    list->ArrangeItems();
    UpdateDeleteButton();
    RefreshUpdate(false);
}

// Room in the phonebook is checked before the device is asked for, so a full phonebook is reported
// without building an editor. `handedOver` goes to both outcomes, the error and the editor.
void ContactListScreen::OpenEditorFor(const TString<wchar_t>& number, bool handedOver)
{
    ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
    if (!controler)
        return;
    if (!controler->CanAddContact()) {
        ShowContactError(Data::DataMemoryFull, handedOver);
        return;
    }
    Devices::DevicePtr device = SelectedDevice();
    if (!device)
        return;
    // The contact pointer is empty because there is nothing to edit yet. The member keeps the
    // delegate referenced after this method returns; opening another editor replaces it.
    m_addDelegate = ContactEditDelegatePtr(
        new ContactEditDelegate(controler->GetCaps(device->GetUid()), Contacts::ContactPtr(), number, nullptr));
    m_addDelegate->SetHandedOver(handedOver);
    m_addDelegate->doMakeScreenAndDisplay(nullptr);
}

void ContactListScreen::OnAdd(wxCommandEvent&)
{
    OpenEditorFor(TString<wchar_t>(), false);
}

// Fetching the number also removes it from the controller, so it opens the editor at one slide-in
// and not again at the next.
void ContactListScreen::CheckPendingAdd()
{
    ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
    TString<wchar_t> number;
    if (controler && controler->GetAndRemoveLastPendingNumber(number))
        OpenEditorFor(number, true);
}

void ContactListScreen::FilterTextChange(wxCommandEvent&)
{
    UIKit::ListCtrl* list = GetList();
    if (!list)
        return;
    TString<wchar_t> text;
    UIKit::Util::GetWindowLabel(this, L"SearchText", text);
    // The filter is the whole current text, not the change, so clearing the field sets an empty
    // filter.
    list->SetFilter(text);
}

// Focus given to the screen is passed on to the search field; Skip lets the default focus handling
// run as well.
void ContactListScreen::OnSetFocus(wxFocusEvent& event)
{
    if (UIKit::EditTextCtrl* search = UIKit::Util::FindControl<UIKit::EditTextCtrl>(this, L"SearchText", true))
        search->SetFocus();
    event.Skip();
}

UIKit::ButtonCtrl* ContactListScreen::GetDeleteButton()
{
    return UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"Delete", false);
}

// Items of other types are passed over, as in applyMultiSelection, so selecting one does not turn
// Delete on.
bool ContactListScreen::AnyChosen()
{
    UIKit::ListCtrl* list = GetList();
    if (!list)
        return false;
    for (UIKit::ListItemCtrl* item : list->GetItems())
        if (dynamic_cast<ContactListItemCtrl*>(item) && item->IsSelected())
            return true;
    return false;
}

void ContactListScreen::UpdateDeleteButton()
{
    UIKit::ButtonCtrl* button = GetDeleteButton();
    UIKit::ListCtrl* list = GetList();
    if (!button || !list)
        return;
    // With three rows the button is on; after the first press, with none of them chosen, it goes
    // off until one is. Comparing with the present state first avoids needless redraws.
    const bool on = m_bMultiSelection ? AnyChosen() : !list->GetItems().empty();
    if (button->IsEnabled() != on) {
        button->Enable(on);
        button->RefreshUpdate(false);
    }
}

void ContactListScreen::StopChoosing()
{
    cancelMultiSelection();
    UIKit::ListCtrl* list = GetList();
    // ToggleEditMode flips the mode, so without the IsEditMode test a list already back to normal
    // would be put into edit mode.
    if (list && list->IsEditMode())
        list->ToggleEditMode();
    UpdateDeleteButton();
}

void ContactListScreen::OnDelete(wxCommandEvent&)
{
    UIKit::ListCtrl* list = GetList();
    if (!list)
        return;
    if (!m_bMultiSelection) {
        if (list->GetItems().empty())
            return;
        beginMultiSelection();
        // Outside edit mode choosing a row opens its editor, so the list must be in edit mode
        // before the user can mark rows.
        list->ToggleEditMode();
        UpdateDeleteButton();
        return;
    }
    // Asking about "the chosen contacts" with none chosen.
    if (!AnyChosen())
        return;
    applyMultiSelection();
}

void ContactListScreen::OnListItemSelected(wxCommandEvent&)
{
    UpdateDeleteButton();
}

// While choosing, the base handler is not called, so this Escape ends the choice and goes no
// further.
void ContactListScreen::OnEsc(wxCommandEvent& event)
{
    if (m_bMultiSelection) {
        StopChoosing();
        return;
    }
    UIKit::ScreenCtrl::OnEsc(event);
}

void ContactListScreen::applyMultiSelection()
{
    // Cleared first, so UpdateDeleteButton below goes by the number of rows again and not by what
    // is chosen.
    m_bMultiSelection = false;
    UIKit::ListCtrl* list = GetList();
    if (!list)
        return;
    m_deleteDelegate = ContactDeleteDelegatePtr(new ContactDeleteDelegate());
    // The chosen rows are collected before edit mode ends, so the result does not depend on what
    // leaving that mode does to the selection. Each contact goes with its row.
    for (UIKit::ListItemCtrl* item : list->GetItems()) {
        ContactListItemCtrl* row = dynamic_cast<ContactListItemCtrl*>(item);
        if (row && row->IsSelected())
            m_deleteDelegate->AddContactToDelete(row->GetContact(), row);
    }
    if (list->IsEditMode())
        list->ToggleEditMode();
    UpdateDeleteButton();
    m_deleteDelegate->doMakeScreenAndDisplay(nullptr);
}

void ContactListScreen::ContactEventEnd(wxCommandEvent&)
{
    // The event is not read: whichever operation ended, comparing contacts with rows finds what
    // changed.
    AddRemoveItem();
}

void ContactListScreen::ContactError(wxCommandEvent& event)
{
    ContactErrorEvent* error = dynamic_cast<ContactErrorEvent*>(&event);
    if (!error)
        return;
    // Told even with the modem gone: what was typed comes back.
    if (!ShowSaveError(*error)) {
        Devices::DevicePtr device = SelectedDevice();
        ContactControlerPtr controler = Toolkit::Instance<ContactControler>();
        if (!device || !controler || !controler->IsContactsOK(device->GetUid()))
            return;
        ShowContactError(error->m_eError);
    }
    if (UIKit::ListCtrl* list = GetList())
        for (wxWindow* child : list->GetChildren())
            if (ContactListItemCtrl* row = dynamic_cast<ContactListItemCtrl*>(child))
                row->ShowWorker(false);
}

} // namespace UIIContact
