/*
 * Keeps the navigation events in one EventTable: Load fills it, and the two Get calls look events
 * up by sequence and state, with or without an id.
 */
#include "UI/toolkit/navigation/EventManager.h"

namespace UIKit {

Toolkit::smart_ptr<EventManager, Toolkit::smart_ptr_policy>* EventManager::s_pInstance = nullptr;

EventManager::EventManager() {}

EventManager::~EventManager() {}

void EventManager::Load(Toolkit::smart_ptr<XMLNode> node)
{
    // The filter drops events whose id is -1 before the table stores them.
    m_Table.Load(node, "Event", [](const EventDescriptorPtr& event) { return event->m_id != -1; });
}

Toolkit::smart_ptr<EventManager::EventDescriptors, Toolkit::smart_ptr_policy>
EventManager::Get(const TString<wchar_t>& sequence, const TString<wchar_t>& state) const
{
    return m_Table.Get(sequence, state);
}

EventDescriptorPtr EventManager::Get(const TString<wchar_t>& sequence, const TString<wchar_t>& state, int id) const
{
    return m_Table.Get(sequence, state, id);
}

} // namespace UIKit
