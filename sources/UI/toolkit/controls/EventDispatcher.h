// UIKit::EventDispatcher: how code on any thread reaches the GUI. It keeps
// a list of wxWidgets event handlers (windows, controllers; not owned) and
// hands each its own copy of a command event through the handler's
// pending-event queue, processed later on the GUI thread by the event
// loop. Events dispatched from one thread reach one handler in dispatch
// order. Classes derive from it to become dispatchers (the device
// controller, the pop-up manager, screen delegates).
//
// Any thread: the list is guarded by a recursive lock, so a handler
// removed by another thread gets no further copy once RemoveListener has
// returned. A handler must remove itself before it is destroyed. Event
// classes dispatched this way implement Clone() with all their data.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"

#include <wx/event.h>

#include <list>

namespace UIKit {

class KX_EXPORT EventDispatcher
{
public:
    EventDispatcher();
    virtual ~EventDispatcher();

    // Appends the handler unless it is there already.
    void AddListener(wxEvtHandler* handler);
    void RemoveListener(wxEvtHandler* handler);
    // Queues a copy of the event to every handler; never waits for the GUI.
    void DispatchEvent(wxCommandEvent& event);

    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

private:
    std::list<wxEvtHandler*> m_listeners;
    Toolkit::Mutex m_lock;
};

} // namespace UIKit
