// UIKit::EventManager: the navigation table. For each sequence and each
// state in it, the events that can be fired there: the identifier that
// fires one, the sequence to make current and the transition to run. The
// table comes from the "Events" elements of the dashboard's description and
// of every UI plug-in's; it only grows (an event loaded twice is listed
// twice). The sequence "*" with the state "*" holds the events that apply
// everywhere.
//
// Filled on the GUI thread at start-up and plug-in loading, read afterwards
// (by the sequence manager, under its navigation lock): no lock of its own.
// Lists and descriptors are handed out shared and stay valid after the
// manager goes. The singleton is made by the UI toolkit's module.
#pragma once

#include "UI/toolkit/navigation/EventTable.h"
#include "UI/toolkit/xml/XMLNode.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace UIKit {

class KX_EXPORT EventManager
{
public:
    // The events of one state, in load order.
    typedef EventTable::Descriptors EventDescriptors;
    // State name -> its events.
    typedef EventTable::StateDescriptors SequenceStateEvents;

    EventManager();
    ~EventManager();

    // Adds the "Event" children of one "Events" element, under the
    // element's "sequence" attribute and each event's "state". An event
    // whose "id" is not a name of the description vocabulary is dropped
    // without a message.
    void Load(Toolkit::smart_ptr<XMLNode> node);

    // The events of that state in that sequence; empty when there is none.
    Toolkit::smart_ptr<EventDescriptors, Toolkit::smart_ptr_policy> Get(const TString<wchar_t>& sequence,
                                                                      const TString<wchar_t>& state) const;
    // The first of them whose id is `id`; empty when there is none.
    EventDescriptorPtr Get(const TString<wchar_t>& sequence, const TString<wchar_t>& state, int id) const;

    static Toolkit::smart_ptr<EventManager, Toolkit::smart_ptr_policy>* s_pInstance;

    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

private:
    EventTable m_Table;
};

} // namespace UIKit
