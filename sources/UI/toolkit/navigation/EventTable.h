// UIKit::EventTable: event descriptors filed by sequence and state, the
// table the event manager and the shortcut manager both keep. Loading
// appends (one "Events" or "Shortcuts" element at a time, the sequence from
// its "sequence" attribute, each child's state from its own "state"); a
// sequence or state met again adds to the lists it already has. Keys
// compare exactly. Lists and descriptors are shared: what Get hands out
// stays valid after the table goes.
//
// No lock: filled on the GUI thread before it is read.
#pragma once

#include "UI/toolkit/factory/PluginDescriptor.h"
#include "UI/toolkit/xml/XMLNode.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <functional>
#include <map>
#include <vector>

namespace UIKit {

typedef Toolkit::smart_ptr<EventDescriptor, Toolkit::smart_ptr_policy> EventDescriptorPtr;

class KX_EXPORT EventTable
{
public:
    // The descriptors of one state, in load order.
    typedef std::vector<EventDescriptorPtr> Descriptors;
    typedef Toolkit::smart_ptr<Descriptors, Toolkit::smart_ptr_policy> DescriptorsPtr;
    // State name -> its descriptors.
    typedef std::map<TString<wchar_t>, DescriptorsPtr> StateDescriptors;
    typedef Toolkit::smart_ptr<StateDescriptors, Toolkit::smart_ptr_policy> StateDescriptorsPtr;

    // Called for each descriptor read; false leaves it out of the table.
    typedef std::function<bool(const EventDescriptorPtr&)> Filter;

    // Files every child element named `element` of `node` (compared
    // without regard to case) under the node's "sequence" attribute, in
    // document order, unless `keep` refuses it.
    void Load(Toolkit::smart_ptr<XMLNode> node, const TString<char>& element, const Filter& keep);

    // The list of that state in that sequence; empty when there is none.
    DescriptorsPtr Get(const TString<wchar_t>& sequence, const TString<wchar_t>& state) const;
    // The first descriptor of that list whose id is `id`; empty when none.
    EventDescriptorPtr Get(const TString<wchar_t>& sequence, const TString<wchar_t>& state, int id) const;

private:
    std::map<TString<wchar_t>, StateDescriptorsPtr> m_mapSequences;
};

} // namespace UIKit
