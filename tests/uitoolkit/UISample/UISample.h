// The sample UI plug-in the sample appearance pack describes ("UISample"):
// a list state in the sequence "Sample", reached from everywhere by the
// plug-in's identifier (the home entry), and an item state in "SampleItem"
// reached from the list by its forward button; each slides its screen in
// through the dashboard. Activate registers the plug-in's control
// generators and transitions, Deactivate removes them. Its hot keys go
// back ("Back") or bring the list back ("Refresh"). Its rows are list
// rows; it registers the folding row ("UISample::BoxRow") and a worker
// screen ("UISample::WorkerScreen") reached through the dashboard by name.
// Its setting items count the refreshes of their data in their labels
// ("Rows" has 30 rows).
//
// Built as test plug-ins only: UISample.plugin, and variants of the same
// code under other description names (KX_SAMPLE_DESCRIPTION), one of which
// names a description no pack has and so refuses to activate.
#pragma once

#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/navigation/State.h"
#include "UI/toolkit/plugins/Plugin.h"
#include "toolkit/core/LibModule.h"

namespace UISample {

// The sequences and the names the sample registers.
extern const wchar_t* const c_szListSequence;
extern const wchar_t* const c_szItemSequence;
extern const wchar_t* const c_szListTransition;
extern const wchar_t* const c_szItemTransition;
extern const wchar_t* const c_szScreenClass;
extern const wchar_t* const c_szItemScreenClass;
extern const wchar_t* const c_szRowClass;
extern const wchar_t* const c_szWorkerScreenClass;
extern const wchar_t* const c_szBoxRowClass;

// The sample's screens: the navigation a screen gives, and the plug-ins'
// hot keys on key up.
class Screen : public UIKit::ScreenCtrl
{
public:
    Screen(wxWindow* parent, int id, const wxRect& rect, bool usesWorker = false)
        : ScreenCtrl(parent, id, rect, usesWorker)
    {
    }
    // A hot key goes to the plug-ins that declared it; another key goes on
    // as the panel sends it.
    void OnKeyUp(wxKeyEvent& event) override;
};

// A screen with a background query each time it slides in (its progress
// shown meanwhile); the query has nothing to fetch here.
class WorkerScreen : public Screen
{
public:
    WorkerScreen(wxWindow* parent, int id, const wxRect& rect) : Screen(parent, id, rect, true) {}
    ~WorkerScreen() override { Stop(); }
    void OnDoWork() override {}
};

// Slides its screen in (when there is a dashboard).
class ScreenState : public UIKit::IState
{
public:
    ScreenState(const TString<wchar_t>& sequence, const TString<wchar_t>& name, const TString<wchar_t>& screen);
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;

private:
    TString<wchar_t> m_strScreen;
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
    // The settings items the sample pack's "settings" places ("Test::...").
    void GetSettingItems(SettingItems& items) const override;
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
