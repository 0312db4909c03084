// UIKit::TransitionManager: the transitions by name ("UISMS::
// TActivateMainState", "popup::popupstate"), exact and case-sensitive. UI
// plug-ins add theirs when they are activated and remove them when they are
// deactivated; a later Add under a taken name replaces the earlier one
// (logged). Plug-ins reach each other's states only through these names.
//
// No lock: transitions are added and removed on the GUI thread (plug-in
// activation, start-up, shutdown) and looked up under the sequence
// manager's navigation lock. The singleton is made by the UI toolkit's
// module.
#pragma once

#include "UI/toolkit/navigation/State.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <map>

namespace UIKit {

class KX_EXPORT TransitionManager
{
public:
    TransitionManager();
    ~TransitionManager();

    // Registers the transition; one already under the name is replaced,
    // with a warning.
    void Add(const TString<wchar_t>& name, ITransitionPtr transition);
    // The transition of that name; empty, with an error line, when none.
    ITransitionPtr Get(const TString<wchar_t>& name) const;
    // Removes the name's transition; nothing when it has none.
    void Remove(const TString<wchar_t>& name);

    static Toolkit::smart_ptr<TransitionManager, Toolkit::smart_ptr_policy>* s_pInstance;

    TransitionManager(const TransitionManager&) = delete;
    TransitionManager& operator=(const TransitionManager&) = delete;

private:
    std::map<TString<wchar_t>, ITransitionPtr> m_mapTransitions;
};

} // namespace UIKit
