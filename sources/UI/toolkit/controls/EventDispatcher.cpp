#include "UI/toolkit/controls/EventDispatcher.h"

#include <algorithm>

namespace UIKit {

EventDispatcher::EventDispatcher() : m_lock(false) {}

EventDispatcher::~EventDispatcher() {}

void EventDispatcher::AddListener(wxEvtHandler* handler)
{
    Toolkit::MutexLocker lock(m_lock);
    if (std::find(m_listeners.begin(), m_listeners.end(), handler) == m_listeners.end())
        m_listeners.push_back(handler);
}

void EventDispatcher::RemoveListener(wxEvtHandler* handler)
{
    Toolkit::MutexLocker lock(m_lock);
    m_listeners.remove(handler);
}

void EventDispatcher::DispatchEvent(wxCommandEvent& event)
{
    Toolkit::MutexLocker lock(m_lock);
    for (std::list<wxEvtHandler*>::const_iterator it = m_listeners.begin(); it != m_listeners.end(); ++it)
        if (*it)
            (*it)->AddPendingEvent(event);
}

} // namespace UIKit
