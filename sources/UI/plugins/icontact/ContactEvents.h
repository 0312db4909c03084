// The contacts UI's two posted events: the end of an import or a change
// (a result flag) and the failure of one (a data adapter error and, for a
// save, the contact that was not saved). The
// controller dispatches them from any thread; each screen gets its own
// copy (Clone) on the GUI thread.
#pragma once

#include "contacts/Contact.h"
#include "data/DataAdapterTypes.h"

#include <wx/event.h>

namespace UIIContact {

class ContactEvent : public wxCommandEvent
{
public:
    ContactEvent(wxEventType type, int result);
    wxEvent* Clone() const override;

    int m_nResult;
};

class ContactErrorEvent : public wxCommandEvent
{
public:
    ContactErrorEvent(wxEventType type, Data::DataAdapterError error,
                      Contacts::ContactPtr unsaved = Contacts::ContactPtr());
    wxEvent* Clone() const override;

    Data::DataAdapterError m_eError;
    // The contact an add or an update failed to save; empty otherwise.
    Contacts::ContactPtr m_pUnsaved;
};

} // namespace UIIContact
