#include "UI/toolkit/navigation/SequenceManager.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/navigation/EventManager.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/Instance.h"
#include "toolkit/data/Version.h"

#include <algorithm>

namespace UIKit {

Toolkit::smart_ptr<SequenceManager, Toolkit::smart_ptr_policy>* SequenceManager::s_pInstance = nullptr;

const TString<char> SequenceManager::c_strEulaConfig("Eula");
const TString<char> SequenceManager::c_strMustValid("MustValidLinux");
const TString<char> SequenceManager::c_strValided("Valided");

namespace {

// The sequence and state of the events that apply everywhere.
const wchar_t* const c_szWildcard = L"*";

// The identifiers of the fixed entries (the description vocabulary's
// "ID_SETTINGS", "PIdLiveUpdate" and "PIdUIEula"); home is the smallest
// plug-in identifier, up to "PIdUIEula".
const int c_nSettingsId = 8004;
const int c_nLiveUpdateId = 15;
const int c_nEulaId = 9;
const int c_nLastHomeId = 9;

// Any thread: the dashboard posts the change to the GUI thread.
void LeaveModalState()
{
    if (IDashboard* dashboard = App::m_pDashboard)
        dashboard->ModalStateLeave();
}

ITransitionPtr FindTransition(const TString<wchar_t>& name)
{
    Toolkit::smart_ptr<TransitionManager> transitions = Toolkit::Instance<TransitionManager>();
    // Get logs a name it does not know.
    return transitions ? transitions->Get(name) : ITransitionPtr();
}

// The wildcard list, shared (never empty: no list gives an empty one).
Toolkit::smart_ptr<EventManager::EventDescriptors> WildcardEvents()
{
    Toolkit::smart_ptr<EventManager> events = Toolkit::Instance<EventManager>();
    Toolkit::smart_ptr<EventManager::EventDescriptors> list =
        events ? events->Get(c_szWildcard, c_szWildcard) : Toolkit::smart_ptr<EventManager::EventDescriptors>();
    return list ? list : Toolkit::smart_ptr<EventManager::EventDescriptors>(new EventManager::EventDescriptors);
}

} // namespace

SequenceManager::SequenceManager() : m_NavigationMutex(false), m_StackMutex(false) {}

SequenceManager::~SequenceManager() {}

SequencePtr SequenceManager::GetCurrentSequence() const
{
    Toolkit::MutexLocker stack(m_StackMutex);
    return m_Stack.empty() ? SequencePtr() : m_Stack.back();
}

SequencePtr SequenceManager::GetSequence(const TString<wchar_t>& name)
{
    {
        Toolkit::MutexLocker stack(m_StackMutex);
        for (const SequencePtr& sequence : m_Stack) {
            if (sequence->GetName() == name)
                return sequence;
        }
    }
    return SequencePtr(new Sequence(name));
}

bool SequenceManager::SetCurrentSequence(SequencePtr sequence)
{
    Toolkit::MutexLocker stack(m_StackMutex);
    if (!sequence || (!m_Stack.empty() && m_Stack.back() == sequence))
        return false;
    if (!m_Stack.empty())
        m_Stack.back()->SetVisible(false);
    m_Stack.erase(std::remove(m_Stack.begin(), m_Stack.end(), sequence), m_Stack.end());
    m_Stack.push_back(sequence);
    sequence->SetVisible(true);
    return true;
}

bool SequenceManager::DoTransition(const TString<wchar_t>& sequence, const TString<wchar_t>& transition,
                                   IStateParameterPtr parameter)
{
    Toolkit::MutexLocker navigation(m_NavigationMutex);
    LeaveModalState();
    SequencePtr target = GetSequence(sequence);
    if (target == GetCurrentSequence())
        return false;
    return Switch(target, FindTransition(transition), parameter);
}

// The state is asked for before anything moves: a transition without one
// leaves the current sequence and its state as they were.
bool SequenceManager::Switch(SequencePtr target, ITransitionPtr transition, IStateParameterPtr parameter)
{
    if (!target || !transition)
        return false;
    IStatePtr state = target->RunTransition(transition);
    if (!state || !SetCurrentSequence(target))
        return false;
    return target->Enter(transition, state, parameter);
}

bool SequenceManager::DoEvent(const TString<wchar_t>& sequence, const TString<wchar_t>& state, int id,
                              IStateParameterPtr parameter)
{
    Toolkit::MutexLocker navigation(m_NavigationMutex);
    Toolkit::smart_ptr<EventManager> events = Toolkit::Instance<EventManager>();
    if (!events)
        return false;
    Toolkit::smart_ptr<EventManager::EventDescriptors> list = events->Get(sequence, state);
    if (!list)
        return false;
    SequencePtr candidate = GetSequence(sequence);
    const bool again = AsksAgain(parameter);
    for (const EventDescriptorPtr& event : *list) {
        if (event->m_id != id)
            continue;
        // An event naming the source sequence keeps the candidate of the
        // events before it.
        if (event->m_sequence != sequence)
            candidate = GetSequence(event->m_sequence);
        if (candidate == GetCurrentSequence() && !again)
            continue;
        ITransitionPtr transition = FindTransition(event->m_transition);
        if (!transition)
            return false;
        return again ? ReplaceShownRequest(candidate, transition, parameter) : Switch(candidate, transition, parameter);
    }
    return false;
}

bool SequenceManager::AsksAgain(const IStateParameterPtr& parameter) const
{
    Toolkit::smart_ptr<DeviceNameParameter> request = parameter.DynamicCast<DeviceNameParameter>();
    SequencePtr current = GetCurrentSequence();
    IStatePtr state = current ? current->GetState() : IStatePtr();
    const IDeviceRequestState* shown = dynamic_cast<const IDeviceRequestState*>(state.get());
    return request && shown && request->m_device != 0 && shown->GetRequestDevice() == request->m_device;
}

// The code screen waits for the modem's answer to the code given: what
// the device asks next (the same code again, another one, its SIM error)
// comes in its place, and the sequence below never shows in between.
bool SequenceManager::ReplaceShownRequest(SequencePtr target, ITransitionPtr transition, IStateParameterPtr parameter)
{
    SequencePtr shown = GetCurrentSequence();
    IStatePtr state = target ? target->RunTransition(transition) : IStatePtr();
    if (!state)
        return false;
    if (target == shown) {
        target->SetVisible(true);
        return target->Enter(transition, state, parameter);
    }
    {
        Toolkit::MutexLocker stack(m_StackMutex);
        m_Stack.erase(std::remove(m_Stack.begin(), m_Stack.end(), shown), m_Stack.end());
    }
    shown->SetVisible(false);
    SetCurrentSequence(target);
    return target->Enter(transition, state, parameter);
}

bool SequenceManager::DoEvent(int id)
{
    Toolkit::MutexLocker navigation(m_NavigationMutex);
    SequencePtr current = GetCurrentSequence();
    IStatePtr state = current ? current->GetState() : IStatePtr();
    if (state && DoEvent(current->GetName(), state->GetStateName(), id, IStateParameterPtr()))
        return true;
    return DoEvent(c_szWildcard, c_szWildcard, id, IStateParameterPtr());
}

void SequenceManager::PreviousSequence(Animation animation)
{
    Toolkit::MutexLocker navigation(m_NavigationMutex);
    SequencePtr popped;
    {
        Toolkit::MutexLocker stack(m_StackMutex);
        LeaveModalState();
        if (!m_Stack.empty()) {
            popped = m_Stack.back();
            m_Stack.pop_back();
        }
    }
    SequencePtr top = GetCurrentSequence();
    if (!top)
        return;
    top->SetVisible(true);
    if (top->GetState() &&
        !top->ActivateState(true, IStateParameterPtr(new PreviousSequenceParameter(animation))))
        SetCurrentSequence(popped);
}

void SequenceManager::DoHome()
{
    Toolkit::MutexLocker navigation(m_NavigationMutex);
    // The smallest plug-in identifier; of its events the one loaded last:
    // a plug-in may take over an entry listed before it.
    EventDescriptorPtr home;
    const Toolkit::smart_ptr<EventManager::EventDescriptors> wildcard = WildcardEvents();
    for (const EventDescriptorPtr& event : *wildcard) {
        if (event->m_id <= c_nLastHomeId && (!home || event->m_id <= home->m_id))
            home = event;
    }
    if (home)
        Reenter(GetSequence(home->m_sequence), FindTransition(home->m_transition));
}

void SequenceManager::DoWildcardEvent(int id)
{
    Toolkit::MutexLocker navigation(m_NavigationMutex);
    const Toolkit::smart_ptr<EventManager::EventDescriptors> wildcard = WildcardEvents();
    for (const EventDescriptorPtr& event : *wildcard) {
        if (event->m_id == id) {
            DoEvent(c_szWildcard, event->m_state, id, IStateParameterPtr());
            return;
        }
    }
}

void SequenceManager::DoSettings()
{
    Toolkit::MutexLocker navigation(m_NavigationMutex);
    const Toolkit::smart_ptr<EventManager::EventDescriptors> wildcard = WildcardEvents();
    for (const EventDescriptorPtr& event : *wildcard) {
        if (event->m_id != c_nSettingsId)
            continue;
        SequencePtr target = GetSequence(event->m_sequence);
        if (target == GetCurrentSequence())
            Reenter(target, FindTransition(event->m_transition));
        else
            DoEvent(c_szWildcard, event->m_state, c_nSettingsId, IStateParameterPtr());
        return;
    }
}

// Below the first screen of its state (a page under the settings root) the
// entry's sequence is current already, and an event to it is passed over:
// the transition runs again there instead, so that home and settings lead
// to their first screen from any depth.
bool SequenceManager::Reenter(SequencePtr target, ITransitionPtr transition)
{
    if (!target || target != GetCurrentSequence())
        return Switch(target, transition, IStateParameterPtr());
    IStatePtr state = target->RunTransition(transition);
    if (!state)
        return false;
    // The state shown is deactivated before the new one is activated.
    target->SetVisible(true);
    return target->Enter(transition, state, IStateParameterPtr());
}

void SequenceManager::DoLiveUpdate()
{
    DoWildcardEvent(c_nLiveUpdateId);
}

bool SequenceManager::DoEula()
{
    Toolkit::MutexLocker navigation(m_NavigationMutex);
    Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open(c_strEulaConfig);
    if (!preferences)
        return false;
    TString<wchar_t> mustValid;
    if (!preferences->Get(c_strMustValid, mustValid) || mustValid.empty())
        return false;
    TString<wchar_t> valided;
    if (preferences->Get(c_strValided, valided) && valided == Toolkit::Version::GetCurrent().ToString())
        return false;
    const Toolkit::smart_ptr<EventManager::EventDescriptors> wildcard = WildcardEvents();
    for (const EventDescriptorPtr& event : *wildcard) {
        if (event->m_id == c_nEulaId) {
            DoEvent(c_szWildcard, event->m_state, c_nEulaId, IStateParameterPtr());
            return true;
        }
    }
    return false;
}

void SequenceManager::OnApplicationExit()
{
    std::vector<SequencePtr> released;
    Toolkit::MutexLocker stack(m_StackMutex);
    released.swap(m_Stack);
}

} // namespace UIKit
