// UIIContact::ContactDeleteDelegate: asks on the common question screen
// whether the chosen contacts go, and on yes has the controller delete them
// in one job, showing the rows busy meanwhile. The rows are held weakly:
// the list replaces a row when an update ends, also while the question
// shows. GUI thread; held by whoever made it until its screen is gone.
#pragma once

#include "UI/toolkit/controls/Control.h"
#include "UI/toolkit/lists/Delegate.h"
#include "contacts/Contact.h"

#include <wx/weakref.h>

#include <utility>
#include <vector>

namespace UIIContact {

class ContactDeleteDelegate : public UIKit::IDelegate
{
public:
    typedef std::pair<Contacts::ContactPtr, wxWeakRef<UIKit::Control>> Entry;

    ContactDeleteDelegate();
    ~ContactDeleteDelegate() override;

    void AddContactToDelete(Contacts::ContactPtr contact, UIKit::Control* row);
    // Yes: the deletion is queued (with a selected device); back in any case.
    void doFlush() override;
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;

    const std::vector<Entry>& GetContacts() const { return m_vecContacts; }

private:
    std::vector<Entry> m_vecContacts;
};

typedef Toolkit::smart_ptr<ContactDeleteDelegate, Toolkit::smart_ptr_policy> ContactDeleteDelegatePtr;

// The three contacts delegates slide their screen in the same way.
void SlideDelegateScreen(UIKit::IDelegate& delegate, const wchar_t* screen);

} // namespace UIIContact
