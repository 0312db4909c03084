/*
 * Registers a small plug-in's screens, rows and transitions with the toolkit's shared managers and
 * takes them away again. Activate loads the descriptor, then fills the control factory and the
 * transition manager; a transition hands out its ScreenState, whose Activate asks the dashboard to
 * slide in a screen by class name. Keys enter through Screen::OnKeyUp, while Hotkey receives a
 * name and drives the SequenceManager. The name constants tie the parts together, so a state must
 * be given the same string its screen's generator is registered under. A manager that does not
 * exist is passed over without failing the activation.
 */
#include "UISample.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/HotkeysManager.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/generators/ContainerListItemCtrlGenerator.h"
#include "UI/toolkit/generators/ListItemCtrlGenerator.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/settings/SettingItem.h"
#include "toolkit/core/Instance.h"

namespace UISample {

// Namespace-level const pointers are local to their file by default; the extern declarations in
// the header are what let other files link to these.
const wchar_t* const c_szListSequence = L"Sample";
const wchar_t* const c_szItemSequence = L"SampleItem";
const wchar_t* const c_szListTransition = L"UISample::TList";
const wchar_t* const c_szItemTransition = L"UISample::TItem";
const wchar_t* const c_szScreenClass = L"UISample::Screen";
const wchar_t* const c_szItemScreenClass = L"UISample::ItemScreen";
const wchar_t* const c_szRowClass = L"UISample::Row";
const wchar_t* const c_szWorkerScreenClass = L"UISample::WorkerScreen";
const wchar_t* const c_szBoxRowClass = L"UISample::BoxRow";

namespace {

// Animation values of the dashboard: a screen slides in, a screen is left.
const UIKit::Animation c_nSlideIn = 3;
const UIKit::Animation c_nLeave = 4;

// The sample's rows are plain list rows.
typedef UIKit::ListItemCtrlGenerator RowGenerator;
typedef UIKit::ControlGenerator<UIKit::ScreenDescriptor, Screen> ScreenGenerator;
typedef UIKit::ControlGenerator<UIKit::ScreenDescriptor, WorkerScreen> WorkerScreenGenerator;

// Deactivate walks this list to undo Activate. A generator added there under a new name needs its
// name here too, or it stays in the factory after the plug-in is deactivated.
const wchar_t* const c_szGenerators[] = {c_szScreenClass, c_szItemScreenClass, c_szRowClass, c_szWorkerScreenClass,
                                          c_szBoxRowClass};

} // namespace

ScreenState::ScreenState(const TString<wchar_t>& sequence, const TString<wchar_t>& name,
                         const TString<wchar_t>& screen)
    : IState(sequence, name), m_strScreen(screen)
{
}

// The base call comes first so that the flags and the parameter are already set when the slide is
// requested. The result is true with or without a dashboard, so the state can also be activated
// where there is no window to slide.
bool ScreenState::Activate(bool visible, UIKit::IStateParameterPtr parameter)
{
    UIKit::IState::Activate(visible, parameter);
    // Any thread: from another one the dashboard posts the slide.
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->SlideToScreen(m_strScreen, c_nSlideIn, nullptr, nullptr);
    return true;
}

void Screen::OnKeyUp(wxKeyEvent& event)
{
    // The modifiers are folded into the key code as an offset, so one number stands for the whole
    // combination in the lookup.
    const int code = event.GetKeyCode() + HotkeyModifierOffset(m_bControlDown, m_bShiftDown);
    Toolkit::smart_ptr<UIKit::HotkeysManager> hotkeys = Toolkit::Instance<UIKit::HotkeysManager>();
    TString<wchar_t> name;
    if (hotkeys && hotkeys->Find(code, name)) {
        // On a hit the modifier flags are reset here, because the early return keeps the event
        // from ScreenCtrl::OnKeyUp.
        m_bControlDown = false;
        m_bShiftDown = false;
        return;
    }
    ScreenCtrl::OnKeyUp(event);
}

Plugin::Plugin(const TString<wchar_t>& description) : UIKit::Plugin(description) {}

bool Plugin::Activate()
{
    UIKit::Plugin::Activate();
    // Loading comes before any registration, so a plug-in whose descriptor cannot be loaded
    // returns false with no generator or transition left to take back.
    if (!LoadDescriptor())
        return false;
    if (Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>()) {
        factory->AddGenerator(c_szScreenClass, UIKit::CtrlFactoryGeneratorPtr(new ScreenGenerator));
        factory->AddGenerator(c_szItemScreenClass, UIKit::CtrlFactoryGeneratorPtr(new ScreenGenerator));
        factory->AddGenerator(c_szRowClass, UIKit::CtrlFactoryGeneratorPtr(new RowGenerator));
        factory->AddGenerator(c_szWorkerScreenClass, UIKit::CtrlFactoryGeneratorPtr(new WorkerScreenGenerator));
        // Folding rows are the plug-ins' to register.
        factory->AddGenerator(c_szBoxRowClass, UIKit::CtrlFactoryGeneratorPtr(new UIKit::ContainerListItemCtrlGenerator));
    }
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>()) {
        // One state object per activation: StateTransition keeps it and returns the same one on
        // each run, so its flags and parameter carry over between visits.
        UIKit::IStatePtr list(new ScreenState(c_szListSequence, L"UISample::List", c_szScreenClass));
        UIKit::IStatePtr item(new ScreenState(c_szItemSequence, L"UISample::Item", c_szItemScreenClass));
        transitions->Add(c_szListTransition, UIKit::ITransitionPtr(new StateTransition(list)));
        transitions->Add(c_szItemTransition, UIKit::ITransitionPtr(new StateTransition(item)));
    }
    return true;
}

bool Plugin::Deactivate()
{
    // Undone in the reverse of Activate's order: the transitions go before the generators of the
    // screens they lead to. Removing a transition name that was never added is harmless.
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>()) {
        transitions->Remove(c_szListTransition);
        transitions->Remove(c_szItemTransition);
    }
    if (Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>()) {
        for (const wchar_t* name : c_szGenerators)
            factory->RemoveGenerator(name);
    }
    return UIKit::Plugin::Deactivate();
}

namespace {

// A row that shows how often its data was refreshed: "<name> <count>".
class CountingItem : public UIKit::SettingItem
{
public:
    // The bare name is kept apart from the label, because Initialize overwrites the label;
    // building on the old label would pile up the counts.
    explicit CountingItem(const TString<wchar_t>& name)
        : UIKit::SettingItem(name, c_szRowTemplate, c_szPanelTemplate), m_strName(name)
    {
    }
    bool Initialize() override
    {
        // Counts before it writes, so the first refresh of "Modem" gives "Modem 1" and the second
        // "Modem 2".
        SetLabel(m_strName + L" " + TString<wchar_t>(++m_nRefreshes));
        return true;
    }

private:
    TString<wchar_t> m_strName;
    int m_nRefreshes = 0;
};

UIKit::SettingItemPtr Item(const TString<wchar_t>& name)
{
    return UIKit::SettingItemPtr(new CountingItem(name));
}

} // namespace

// Builds new items on each call, so the counts start again from zero for whoever asks next. The
// map keys carry the "Test::" prefix, the item names do not.
void Plugin::GetSettingItems(SettingItems& items) const
{
    for (const wchar_t* name : {L"Language", L"AutoStart", L"Modem", L"Firmware", L"Loop"})
        items[TString<wchar_t>(L"Test::") + name] = Item(name);
    // The group itself is a plain SettingItem, so its label shows no count; its rows are counting
    // items named Row1 to Row30.
    UIKit::SettingItemPtr rows(new UIKit::SettingItem(L"Rows", UIKit::SettingItem::c_szRowTemplate,
                                                      UIKit::SettingItem::c_szPanelTemplate));
    for (int n = 1; n <= 30; ++n) {
        UIKit::SettingItemPtr row = Item(L"Row" + TString<wchar_t>(n));
        rows->AddItem(row);
        row->SetParentItem(rows);
    }
    items[L"Test::Rows"] = rows;
}

// A name other than these two does nothing, and so does the whole method while there is no
// SequenceManager.
void Plugin::Hotkey(const TString<wchar_t>& name)
{
    Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>();
    if (!sequences)
        return;
    if (name == L"Back")
        sequences->PreviousSequence(c_nLeave);
    else if (name == L"Refresh")
        sequences->DoTransition(c_szListSequence, c_szListTransition, UIKit::IStateParameterPtr());
}

} // namespace UISample
