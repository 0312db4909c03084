// The sample UI plug-in the sample appearance pack describes ("UISample"):
// a list state in the sequence "Sample", reached from everywhere by the
// plug-in's identifier (the home entry), and an item state in "SampleItem"
// reached from the list by OK. Activate registers the plug-in's control
// generators and transitions, Deactivate removes them. Its hot keys go
// back ("Back") or bring the list back ("Refresh").
//
// Built as test plug-ins only: UISample.plugin, and variants of the same
// code under other description names (KX_SAMPLE_DESCRIPTION), one of which
// names a description no pack has and so refuses to activate.
#pragma once

#include "UI/toolkit/LibModule.h"
#include "UI/toolkit/Plugin.h"
#include "UI/toolkit/State.h"

namespace UISample {

// The sequences and the names the sample registers.
extern const wchar_t* const c_szListSequence;
extern const wchar_t* const c_szItemSequence;
extern const wchar_t* const c_szListTransition;
extern const wchar_t* const c_szItemTransition;
extern const wchar_t* const c_szScreenClass;
extern const wchar_t* const c_szRowClass;

// Slides the plug-in's screen in when the dashboard exists.
class ScreenState : public UIKit::IState
{
public:
    ScreenState(const TString<wchar_t>& sequence, const TString<wchar_t>& name);
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;
};

// Gives the same state every time.
class StateTransition : public UIKit::ITransition
{
public:
    explicit StateTransition(UIKit::IStatePtr state) : m_pState(state) {}
    UIKit::IStatePtr DoTransition() override { return m_pState; }

private:
    UIKit::IStatePtr m_pState;
};

class Plugin : public UIKit::Plugin
{
public:
    explicit Plugin(const TString<wchar_t>& description);
    bool Activate() override;
    bool Deactivate() override;
    void Hotkey(const TString<wchar_t>& name) override;
};

// The plug-in library's module: it has no singleton of its own; a UI
// plug-in's module creates them here.
class Module : public Toolkit::LibModule
{
public:
    void Initialize() override {}
    void Release() override {}
};

} // namespace UISample
