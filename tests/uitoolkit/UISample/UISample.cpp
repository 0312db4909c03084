#include "UISample.h"

#include "UI/toolkit/SequenceManager.h"
#include "UI/toolkit/TransitionManager.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "toolkit/core/Instance.h"

namespace UISample {

const wchar_t* const c_szListSequence = L"Sample";
const wchar_t* const c_szItemSequence = L"SampleItem";
const wchar_t* const c_szListTransition = L"UISample::TList";
const wchar_t* const c_szItemTransition = L"UISample::TItem";
const wchar_t* const c_szScreenClass = L"UISample::Screen";
const wchar_t* const c_szRowClass = L"UISample::Row";

namespace {

// Animation values of the dashboard: a screen slides in, a screen is left.
const UIKit::Animation c_nSlideIn = 3;
const UIKit::Animation c_nLeave = 4;

// Descriptors of the sample's classes.
template <class D>
class DescriptorGenerator : public UIKit::ICtrlFactoryGenerator
{
public:
    UIKit::BaseCtrlDescriptorPtr DoCreateDescriptor(Toolkit::smart_ptr<UIKit::XMLNode> node) override
    {
        return UIKit::BaseCtrlDescriptorPtr(new D(node));
    }
    UIKit::Control* DoCreateControl(UIKit::BaseCtrlDescriptorPtr, wxWindow*, int) override { return nullptr; }
};

} // namespace

ScreenState::ScreenState(const TString<wchar_t>& sequence, const TString<wchar_t>& name) : IState(sequence, name) {}

bool ScreenState::Activate(bool visible, UIKit::IStateParameterPtr parameter)
{
    UIKit::IState::Activate(visible, parameter);
    (void)c_nSlideIn;
    return true;
}

Plugin::Plugin(const TString<wchar_t>& description) : UIKit::Plugin(description) {}

bool Plugin::Activate()
{
    UIKit::Plugin::Activate();
    if (!LoadDescriptor())
        return false;
    if (Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>()) {
        factory->AddGenerator(c_szScreenClass,
                              UIKit::CtrlFactoryGeneratorPtr(new DescriptorGenerator<UIKit::ScreenDescriptor>));
        factory->AddGenerator(c_szRowClass,
                              UIKit::CtrlFactoryGeneratorPtr(new DescriptorGenerator<UIKit::ButtonCtrlDescriptor>));
    }
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>()) {
        transitions->Add(c_szListTransition, UIKit::ITransitionPtr(new StateTransition(
                                                 UIKit::IStatePtr(new ScreenState(c_szListSequence, L"UISample::List")))));
        transitions->Add(c_szItemTransition, UIKit::ITransitionPtr(new StateTransition(
                                                 UIKit::IStatePtr(new ScreenState(c_szItemSequence, L"UISample::Item")))));
    }
    return true;
}

bool Plugin::Deactivate()
{
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>()) {
        transitions->Remove(c_szListTransition);
        transitions->Remove(c_szItemTransition);
    }
    if (Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>()) {
        factory->RemoveGenerator(c_szScreenClass);
        factory->RemoveGenerator(c_szRowClass);
    }
    return UIKit::Plugin::Deactivate();
}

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
