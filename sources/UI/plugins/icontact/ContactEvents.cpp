/*
 * Builds the two events and their copies: wxWidgets copies an event through Clone when it is
 * posted, so a field added to a class must be passed on there too.
 */
#include "UI/plugins/icontact/ContactEvents.h"

namespace UIIContact {

ContactEvent::ContactEvent(wxEventType type, int result) : wxCommandEvent(type, 0), m_nResult(result) {}

wxEvent* ContactEvent::Clone() const
{
    return new ContactEvent(GetEventType(), m_nResult);
}

ContactErrorEvent::ContactErrorEvent(wxEventType type, Data::DataAdapterError error, Contacts::ContactPtr unsaved)
    : wxCommandEvent(type, 0), m_eError(error), m_pUnsaved(unsaved)
{
}

wxEvent* ContactErrorEvent::Clone() const
{
    return new ContactErrorEvent(GetEventType(), m_eError, m_pUnsaved);
}

} // namespace UIIContact
