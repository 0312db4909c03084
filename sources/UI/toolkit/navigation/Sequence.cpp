/*
 * Moves a sequence from state to state in two steps: RunTransition asks the transition for a state
 * and changes nothing in the sequence, then Enter stores the pair and activates the state.
 * DoTransition joins the two. Calls into states and transitions run inside Toolkit::Guarded.
 */
#include "UI/toolkit/navigation/Sequence.h"

#include "UI/toolkit/navigation/TransitionManager.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

Sequence::Sequence(const TString<wchar_t>& name) : m_strName(name), m_bVisible(false) {}

Sequence::~Sequence() {}

void Sequence::SetVisible(bool visible)
{
    m_bVisible = visible;
    if (m_pState) {
        // The copy keeps the state alive through the call, even if m_pState is replaced meanwhile.
        IStatePtr state = m_pState;
        Toolkit::Guarded("a state's deactivation", [&] { state->Deactivate(); });
    }
}

bool Sequence::DoTransition(const TString<wchar_t>& transition, IStateParameterPtr parameter)
{
    Toolkit::smart_ptr<TransitionManager> transitions = Toolkit::Instance<TransitionManager>();
    if (!transitions)
        return false;
    // Get logs a name it does not know.
    return DoTransition(transitions->Get(transition), parameter);
}

bool Sequence::DoTransition(ITransitionPtr transition, IStateParameterPtr parameter)
{
    return Enter(transition, RunTransition(transition), parameter);
}

IStatePtr Sequence::RunTransition(ITransitionPtr transition) const
{
    IStatePtr state;
    if (!transition)
        return state;
    Toolkit::Guarded("a transition", [&] { state = transition->DoTransition(); });
    if (!state)
        KX_LOG_ERROR("A transition of the sequence [" << m_strName << "] gave no state: refused");
    return state;
}

bool Sequence::Enter(ITransitionPtr transition, IStatePtr state, IStateParameterPtr parameter)
{
    if (!transition || !state)
        return false;
    // Stored before the activation, so GetState already gives the new state while it activates. A
    // state that refuses stays current, and Enter still returns true.
    m_pTransition = transition;
    m_pState = state;
    // A forward move does not look at the answer.
    ActivateState(m_bVisible, parameter);
    return true;
}

bool Sequence::ActivateState(bool visible, IStateParameterPtr parameter)
{
    IStatePtr state = m_pState;
    if (!state)
        return false;
    // Starts as false so that a throw counts as a refusal.
    bool accepted = false;
    Toolkit::Guarded("a state's activation", [&] { accepted = state->Activate(visible, parameter); });
    return accepted;
}

} // namespace UIKit
