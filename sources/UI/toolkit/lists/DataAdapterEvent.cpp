// The data-adapter event types, allocated at load in their order, and the
// events that carry them. Any thread.
#include "UI/toolkit/lists/DataAdapterEvent.h"

namespace UIKit {

const wxEventType DataAdapterEvent::EVT_WORKING_PROGRESS_INIT_BEGIN = wxNewEventType();
const wxEventType DataAdapterEvent::EVT_WORKING_PROGRESS_INIT_END = wxNewEventType();
const wxEventType DataAdapterEvent::EVT_WORKING_PROGRESS_BEGIN = wxNewEventType();
const wxEventType DataAdapterEvent::EVT_WORKING_PROGRESS_END = wxNewEventType();
const wxEventType DataAdapterEvent::EVT_WORKING_PROGRESS = wxNewEventType();
const wxEventType DataAdapterEvent::EVT_WORKING_PROGRESS_SPINNING = wxNewEventType();
const wxEventType DataAdapterEvent::EVT_WORKING_PROGRESS_ERROR = wxNewEventType();
const wxEventType DataAdapterEvent::EVT_DATA_ADD = wxNewEventType();
const wxEventType DataAdapterEvent::EVT_DATA_REMOVE = wxNewEventType();
const wxEventType DataAdapterEvent::EVT_DATA_UPDATE = wxNewEventType();
const wxEventType DataAdapterEvent::EVT_STATUS_CHANGED = wxNewEventType();
const wxEventType DataAdapterEvent::EVT_CONTROLER_CHANGED = wxNewEventType();

DataAdapterDataEvent::DataAdapterDataEvent(wxEventType type, unsigned int row) : wxCommandEvent(type, 0), m_uRow(row)
{
    // A row event is for the listener it was posted to: unheard there, it
    // must not climb to a list around that listener and change its rows.
    m_propagationLevel = wxEVENT_PROPAGATE_NONE;
}

wxEvent* DataAdapterDataEvent::Clone() const
{
    return new DataAdapterDataEvent(*this);
}

DataAdapterProgressEvent::DataAdapterProgressEvent(wxEventType type, unsigned int first, unsigned int second,
                                                   unsigned int third, int error)
    : wxCommandEvent(type, 0), m_uThird(third), m_uFirst(first), m_uSecond(second), m_nError(error)
{
}

wxEvent* DataAdapterProgressEvent::Clone() const
{
    return new DataAdapterProgressEvent(*this);
}

DataAdapterStatusEvent::DataAdapterStatusEvent(wxEventType type) : wxCommandEvent(type, 0) {}

wxEvent* DataAdapterStatusEvent::Clone() const
{
    return new DataAdapterStatusEvent(*this);
}

} // namespace UIKit
