// States and transitions of the navigation. A state is the object a UI
// plug-in puts in charge while one of its parts of the interface is in use:
// Activate shows the plug-in's screen (through the dashboard's slide
// request) or starts what it needs, Deactivate lets go. A transition is a
// named factory of states, registered with the transition manager; the
// sequence manager runs one by name and activates the state it returns.
//
// States are activated and deactivated on the thread of the navigation
// request, under the sequence manager's navigation lock; a state that
// touches windows posts what it does to the GUI thread (the dashboard's
// slide and dismiss requests do). States, transitions and parameters are
// held through smart pointers only.
#pragma once

#include "UI/toolkit/navigation/StateParameters.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace UIKit {

class KX_EXPORT IState
{
public:
    // `sequence`: the sequence the state belongs to; `name`: the state's
    // name, "<plug-in namespace>::<name>", the inner key of the event table.
    IState(const TString<wchar_t>& sequence, const TString<wchar_t>& name);
    virtual ~IState();

    // Marks the state active, keeps `visible` and the parameter; true.
    // Overrides may refuse (false), which only going back takes notice of.
    virtual bool Activate(bool visible, IStateParameterPtr parameter);
    // Clears active and visible and drops the parameter; true.
    virtual bool Deactivate();

    // True while the sequence manager's current sequence is the one this
    // state belongs to (the active flag plays no part).
    bool IsActive() const;

    const TString<wchar_t>& GetSequenceName() const { return m_strSequenceName; }
    const TString<wchar_t>& GetStateName() const { return m_strStateName; }
    bool IsVisible() const { return m_bVisible; }
    bool IsActivated() const { return m_bActive; }
    const IStateParameterPtr& GetParameter() const { return m_pParameter; }

protected:
    TString<wchar_t> m_strSequenceName;
    TString<wchar_t> m_strStateName;
    bool m_bVisible;
    bool m_bActive;
    IStateParameterPtr m_pParameter;
};

typedef Toolkit::smart_ptr<IState, Toolkit::smart_ptr_policy> IStatePtr;

// A state that shows one device's request (a code screen) names that device
// for as long as it lives: going elsewhere and back replaces the state's
// parameter, not the request it shows. The device controller asks it which
// screen a withdrawn request takes away.
class KX_EXPORT IDeviceRequestState
{
public:
    virtual ~IDeviceRequestState();
    // The device whose request the state shows; 0 before any.
    virtual unsigned long long GetRequestDevice() const = 0;
};

class KX_EXPORT ITransition
{
public:
    virtual ~ITransition();
    // The state to make current: the same object every time or a new one.
    // An empty state refuses the transition.
    virtual IStatePtr DoTransition() = 0;
};

typedef Toolkit::smart_ptr<ITransition, Toolkit::smart_ptr_policy> ITransitionPtr;

} // namespace UIKit
