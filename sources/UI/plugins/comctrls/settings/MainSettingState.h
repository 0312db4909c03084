// UICommonCtrls::MainSettingState and its transition
// UICommonCtrls::TActivateMainSettingState: the settings screen reached
// through the settings button's event. Activation pushes the toolbar's
// settings button and shows the settings from their root panel. GUI
// thread; a new state on every run of the transition; keeps nothing.
#pragma once

#include "UI/toolkit/navigation/State.h"

namespace UICommonCtrls {

class MainSettingState : public UIKit::IState
{
public:
    MainSettingState();
    // Nothing when not visible; true.
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;

    // The settings button of the dashboard's toolbar.
    static constexpr int c_nSettingsButton = 8004;
};

class TActivateMainSettingState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

} // namespace UICommonCtrls
