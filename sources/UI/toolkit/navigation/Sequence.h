// UIKit::Sequence: one named thread of the user's work on the navigation
// stack ("popup", "Eula", a plug-in's sequences), with its current state and
// the transition that made it. Owned through smart pointers by the
// sequence manager's stack and by whoever holds one; changed only by the
// sequence manager, under its navigation lock. The states and transitions
// are the plug-ins' code: what they throw is logged here and goes no
// further (the request sees a refusal).
#pragma once

#include "UI/toolkit/navigation/State.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace UIKit {

class KX_EXPORT Sequence
{
public:
    explicit Sequence(const TString<wchar_t>& name);
    ~Sequence();

    // Stores the flag, then deactivates the state, if any (becoming
    // current or not current alike).
    void SetVisible(bool visible);
    bool IsVisible() const { return m_bVisible; }

    // Looks the transition up by name and runs it (below); false when no
    // transition has that name.
    bool DoTransition(const TString<wchar_t>& transition, IStateParameterPtr parameter);
    // Runs the transition, keeps it and the state it returns, and activates
    // that state with the sequence's visible flag and the parameter. A
    // transition that returns no state is refused: nothing is kept or
    // activated, false.
    bool DoTransition(ITransitionPtr transition, IStateParameterPtr parameter);
    // The two halves of the above, so that the sequence manager learns
    // whether there is a state before it switches sequences: the state the
    // transition returns (none, logged, when it returns none or throws),
    // then keeping the transition and that state and activating it (false,
    // nothing kept, for no state).
    IStatePtr RunTransition(ITransitionPtr transition) const;
    bool Enter(ITransitionPtr transition, IStatePtr state, IStateParameterPtr parameter);

    // Activates the state the sequence has; false when it has none, or
    // when the state refuses or throws (logged).
    bool ActivateState(bool visible, IStateParameterPtr parameter);

    const TString<wchar_t>& GetName() const { return m_strName; }
    IStatePtr GetState() const { return m_pState; }
    ITransitionPtr GetTransition() const { return m_pTransition; }

    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

private:
    TString<wchar_t> m_strName;
    bool m_bVisible;
    ITransitionPtr m_pTransition;
    IStatePtr m_pState;
};

typedef Toolkit::smart_ptr<Sequence, Toolkit::smart_ptr_policy> SequencePtr;

} // namespace UIKit
