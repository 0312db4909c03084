// UILiveUpdate::LiveUpdate: the live update plug-in object of both builds
// ("liveupdaterefresh", the software-only one "liveupdate"). Activation
// reads the appearance description,
// registers the plug-in's control classes and the transition
// "UILiveUpdate::TActivateMainState", and starts the controller;
// deactivation stops the controller and removes the registrations. Hot
// keys go to the controller. GUI thread; owned by the UI plug-in manager.
#pragma once

#include "UI/toolkit/factory/ICtrlFactoryGenerator.h"
#include "UI/toolkit/navigation/State.h"
#include "UI/toolkit/plugins/Plugin.h"

#include <vector>

namespace UILiveUpdate {

extern const wchar_t* const c_szPluginName;
extern const wchar_t* const c_szTransitionName;

struct GeneratorRow
{
    const wchar_t* name;
    UIKit::ICtrlFactoryGenerator* (*make)();
    // Registered after the transition.
    bool afterTransition;
};

// Defined by each plug-in: its generators in registration order, and the
// transition that activates its main state.
const std::vector<GeneratorRow>& Generators();
UIKit::ITransitionPtr MakeTransition();
// Inserts the plug-in's setting items (a key already there keeps its item).
void AddSettingItems(UIKit::Plugin::SettingItems& items);

class LiveUpdate : public UIKit::Plugin
{
public:
    explicit LiveUpdate(const TString<wchar_t>& name);
    bool Activate() override;
    bool Deactivate() override;
    void GetSettingItems(SettingItems& items) const override;
    void Hotkey(const TString<wchar_t>& name) override;
    UIKit::CtrlDescriptorList GetThumbDescriptor() const override;
    UIKit::CtrlDescriptorList GetToolbarButtonDescriptor() const override;
};

} // namespace UILiveUpdate
