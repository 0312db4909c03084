// UIKit::SequenceManager: the navigation. The interface is a stack of
// sequences; the top one is current and has one current state. A move
// makes a sequence current and runs a named transition in it, directly
// (DoTransition) or by firing an identifier through the event table
// (DoEvent: the current state's events first, then the wildcard ones of
// sequence "*" and state "*"); going back pops the top sequence and
// re-activates the state of the one below. Home, settings, update and the
// agreement prompt are fixed wildcard events.
//
// A transition that is not registered changes nothing: it is looked up
// before any sequence is switched.
//
// Threads: every navigation request holds the navigation lock for its
// whole run and every stack access the stack lock, always in that order;
// both are recursive, so a request may make another on its thread (a
// state's activation may navigate). States are activated and deactivated
// on the requesting thread, under the navigation lock. The singleton is
// made by the UI toolkit's module.
#pragma once

#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/navigation/Sequence.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace UIKit {

class KX_EXPORT SequenceManager
{
public:
    SequenceManager();
    ~SequenceManager();

    // The top of the stack; empty when the stack is.
    SequencePtr GetCurrentSequence() const;
    // The sequence of that name on the stack, else a new one (not pushed).
    SequencePtr GetSequence(const TString<wchar_t>& name);
    // Puts the sequence on top (taking it out of the stack first when it is
    // lower), the old top made not visible and the new one visible (each
    // deactivating its state). False, and nothing changed, when it is
    // already the top.
    bool SetCurrentSequence(SequencePtr sequence);

    // Leaves the dashboard's modal state, then runs the transition in the
    // named sequence made current. False when the sequence is already
    // current, when no transition has that name (nothing is switched) or
    // when the transition gives no state.
    bool DoTransition(const TString<wchar_t>& sequence, const TString<wchar_t>& transition,
                      IStateParameterPtr parameter);
    // Fires the events of `id` listed for that state of that sequence, in
    // order: the first whose target sequence is not current runs (true when
    // its transition did). A device's request while that device's request
    // state is current (its code given, the modem's answer awaited) takes
    // that state's place, whatever its sequence: the one shown leaves the
    // stack without the sequence below being re-activated.
    bool DoEvent(const TString<wchar_t>& sequence, const TString<wchar_t>& state, int id,
                 IStateParameterPtr parameter);
    // The current state's events for `id`, then the wildcard ones.
    bool DoEvent(int id);
    // Pops the top sequence and re-activates the state of the new top with
    // a PreviousSequenceParameter; a state that refuses puts the popped
    // sequence back on top.
    void PreviousSequence(Animation animation);
    // The wildcard event of the smallest plug-in id (up to 9). When its
    // sequence is current already, its transition runs again there (the
    // state shown deactivated first): home leads to its first screen from
    // any depth.
    void DoHome();
    // The wildcard event of "ID_SETTINGS"; as home when its sequence is
    // current already.
    void DoSettings();
    // The wildcard event of "PIdLiveUpdate".
    void DoLiveUpdate();
    // Fires the wildcard event of "PIdUIEula" when the preferences ask for
    // the agreement and it was not accepted for this version; true when it
    // was fired.
    bool DoEula();
    // Empties the stack without deactivating any state (the dashboard
    // closes).
    void OnApplicationExit();

    // The agreement's preferences: the dictionary, the key that asks for
    // the prompt (non-empty) and the key holding the version accepted.
    static const TString<char> c_strEulaConfig;
    static const TString<char> c_strMustValid;
    static const TString<char> c_strValided;

    static Toolkit::smart_ptr<SequenceManager, Toolkit::smart_ptr_policy>* s_pInstance;

    SequenceManager(const SequenceManager&) = delete;
    SequenceManager& operator=(const SequenceManager&) = delete;

private:
    // Fires the first wildcard event with that id; nothing when none.
    void DoWildcardEvent(int id);
    // Makes `target` current with the state of `transition`; false, and
    // nothing changed, when the transition gives no state.
    bool Switch(SequencePtr target, ITransitionPtr transition, IStateParameterPtr parameter);
    // True when `parameter` is a request of the device whose request state
    // is current.
    bool AsksAgain(const IStateParameterPtr& parameter) const;
    // The request's state in place of the current sequence's; false, and
    // nothing changed, when the transition gives no state.
    bool ReplaceShownRequest(SequencePtr target, ITransitionPtr transition, IStateParameterPtr parameter);
    // Switch, or when `target` is current, the transition run again in it
    // with the state shown deactivated first; false when it gives no state.
    bool Reenter(SequencePtr target, ITransitionPtr transition);

    mutable Toolkit::Mutex m_NavigationMutex;
    mutable Toolkit::Mutex m_StackMutex;
    std::vector<SequencePtr> m_Stack;
};

} // namespace UIKit
