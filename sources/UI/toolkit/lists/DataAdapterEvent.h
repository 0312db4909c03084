// The data-adapter event vocabulary: the event types the code behind a
// list or screen dispatches through a delegate (progress of a data
// adapter's work, rows added, removed and updated, status and controller
// changes), and the three command events that carry them. Each event
// copies itself whole in Clone, so a dispatcher can post it from any
// thread; all are built with identifier 0.
#pragma once

#include "toolkit/core/Export.h"

#include <wx/event.h>

namespace UIKit {

// The event types, allocated when the library loads, in this order.
class KX_EXPORT DataAdapterEvent
{
public:
    static const wxEventType EVT_WORKING_PROGRESS_INIT_BEGIN;
    static const wxEventType EVT_WORKING_PROGRESS_INIT_END;
    static const wxEventType EVT_WORKING_PROGRESS_BEGIN;
    static const wxEventType EVT_WORKING_PROGRESS_END;
    static const wxEventType EVT_WORKING_PROGRESS;
    static const wxEventType EVT_WORKING_PROGRESS_SPINNING;
    static const wxEventType EVT_WORKING_PROGRESS_ERROR;
    static const wxEventType EVT_DATA_ADD;
    static const wxEventType EVT_DATA_REMOVE;
    static const wxEventType EVT_DATA_UPDATE;
    static const wxEventType EVT_STATUS_CHANGED;
    static const wxEventType EVT_CONTROLER_CHANGED;
};

// A data-source row added, removed or updated; it stays with the handler
// it is sent to (no propagation to parent windows).
class KX_EXPORT DataAdapterDataEvent : public wxCommandEvent
{
public:
    DataAdapterDataEvent(wxEventType type, unsigned int row);
    wxEvent* Clone() const override;
    unsigned int GetRow() const { return m_uRow; }

private:
    unsigned int m_uRow;
};

// Progress of a data adapter: the three counts its progress callback
// receives (EVT_WORKING_PROGRESS only; 0 otherwise) and the adapter's
// error (EVT_WORKING_PROGRESS_ERROR only; -1 otherwise).
class KX_EXPORT DataAdapterProgressEvent : public wxCommandEvent
{
public:
    DataAdapterProgressEvent(wxEventType type, unsigned int first = 0, unsigned int second = 0,
                             unsigned int third = 0, int error = -1);
    wxEvent* Clone() const override;
    unsigned int GetFirst() const { return m_uFirst; }
    unsigned int GetSecond() const { return m_uSecond; }
    unsigned int GetThird() const { return m_uThird; }
    int GetError() const { return m_nError; }

private:
    // In the order the progress callback's counts are kept.
    unsigned int m_uThird;
    unsigned int m_uFirst;
    unsigned int m_uSecond;
    int m_nError;
};

// A status or controller change; no payload.
class KX_EXPORT DataAdapterStatusEvent : public wxCommandEvent
{
public:
    explicit DataAdapterStatusEvent(wxEventType type);
    wxEvent* Clone() const override;
};

} // namespace UIKit
