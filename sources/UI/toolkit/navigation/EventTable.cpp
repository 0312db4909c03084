/*
 * Builds and searches a two-level map, from sequence to state to a shared list of events in load
 * order. Load adds to what is already there, and both Get calls only read. The one with an id
 * searches the list the other returns.
 */
#include "UI/toolkit/navigation/EventTable.h"

#include "UI/toolkit/appearance/XMLLoader.h"

namespace UIKit {

void EventTable::Load(Toolkit::smart_ptr<XMLNode> node, const TString<char>& element, const Filter& keep)
{
    XMLLoader loader(node);
    const TString<wchar_t> sequence = loader.ReadString("", "sequence");
    // A sequence seen before yields its existing states, so several elements for one sequence add
    // up.
    StateDescriptorsPtr& states = m_mapSequences[sequence];
    if (!states)
        states = StateDescriptorsPtr(new StateDescriptors);

    std::vector<Toolkit::smart_ptr<XMLNode>> children;
    loader.GetNodes(children, element);
    for (const Toolkit::smart_ptr<XMLNode>& child : children) {
        EventDescriptorPtr descriptor(new EventDescriptor(child));
        if (keep && !keep(descriptor))
            continue;
        DescriptorsPtr& list = (*states)[descriptor->m_state];
        if (!list)
            list = DescriptorsPtr(new Descriptors);
        list->push_back(descriptor);
    }
}

EventTable::DescriptorsPtr EventTable::Get(const TString<wchar_t>& sequence, const TString<wchar_t>& state) const
{
    // Searching with find keeps a lookup of an unknown name from adding an empty entry.
    std::map<TString<wchar_t>, StateDescriptorsPtr>::const_iterator s = m_mapSequences.find(sequence);
    if (s == m_mapSequences.end() || !s->second)
        return DescriptorsPtr();
    StateDescriptors::const_iterator list = s->second->find(state);
    if (list == s->second->end())
        return DescriptorsPtr();
    // This is the table's own list, not a copy: a later Load for the same state shows in it.
    return list->second;
}

EventDescriptorPtr EventTable::Get(const TString<wchar_t>& sequence, const TString<wchar_t>& state, int id) const
{
    DescriptorsPtr list = Get(sequence, state);
    if (!list)
        return EventDescriptorPtr();
    for (const EventDescriptorPtr& descriptor : *list) {
        // With duplicate ids the one loaded first wins.
        if (descriptor->m_id == id)
            return descriptor;
    }
    return EventDescriptorPtr();
}

} // namespace UIKit
