// UIIContact::ContactEditDelegate: shows the contact edit screen for a new
// contact (add mode) or a copy of a stored one (edit mode), and on OK has
// the controller add or update it, showing the row busy meanwhile.
// Cancelling drops the copy. A new contact of a number that another part
// handed over (an SMS conversation) goes back there on OK and on Cancel,
// not to the contacts list. The row is held weakly (see
// ContactDeleteDelegate). A save that fails brings the form back as the
// user left it: on OK a copy of this form is kept by the controller until
// the save's outcome. GUI thread.
#pragma once

#include "UI/toolkit/controls/Control.h"
#include "UI/toolkit/lists/Delegate.h"
#include "contacts/Contact.h"
#include "contacts/ContactsCaps.h"

#include <wx/weakref.h>

namespace UIIContact {

class ContactEditDelegate : public UIKit::IDelegate
{
public:
    enum Mode
    {
        ModeAdd = 1,
        ModeEdit = 2
    };

    ContactEditDelegate(Contacts::ContactsCapsPtr caps, Contacts::ContactPtr contact, TString<wchar_t> number,
                        UIKit::Control* row);
    ~ContactEditDelegate() override;

    void doFlush() override;
    void doRollback() override;
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;

    Contacts::ContactPtr GetStoredContact() const { return m_pStored; }
    // The copy the edit screen writes into.
    Contacts::ContactPtr GetContact() const { return m_pEdited; }
    const TString<wchar_t>& GetNumber() const { return m_strNumber; }
    Contacts::ContactsCapsPtr GetCaps() const { return m_pCaps; }
    int GetMode() const { return m_nMode; }
    void SetHandedOver(bool handedOver) { m_bHandedOver = handedOver; }
    bool IsHandedOver() const { return m_bHandedOver; }
    // The form brought back after a failed save: what was typed, changed
    // from the start.
    bool IsUnsaved() const { return m_bUnsaved; }

private:
    // This form as it is now, for after a failed save: a copy of the
    // edited contact, no number to fill in, no row, not handed over.
    Toolkit::smart_ptr<ContactEditDelegate, Toolkit::smart_ptr_policy> Unsaved() const;

    wxWeakRef<UIKit::Control> m_pRow;
    Contacts::ContactPtr m_pStored;
    Contacts::ContactPtr m_pEdited;
    TString<wchar_t> m_strNumber;
    Contacts::ContactsCapsPtr m_pCaps;
    int m_nMode;
    bool m_bHandedOver = false;
    bool m_bUnsaved = false;
};

typedef Toolkit::smart_ptr<ContactEditDelegate, Toolkit::smart_ptr_policy> ContactEditDelegatePtr;

// Leaving a screen opened for a handed-over number: back to the sequence
// that handed it over (the one below the contacts). False, and nothing
// done, when the number was not handed over.
bool ReturnToHandingPart(bool handedOver);

} // namespace UIIContact
