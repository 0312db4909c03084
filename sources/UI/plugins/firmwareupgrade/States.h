// The firmware plug-in's state "UIFirmwareUpgrade::MainState" of the
// sequence "UIFirmwareUpgrade" and its transition
// "UIFirmwareUpgrade::TActivateMainState" (a new state at every call).
// Activated visibly, the state pushes the toolbar's firmware button and
// slides the dashboard to the firmware screen. GUI thread (the navigation
// runtime).
#pragma once

#include "UI/toolkit/navigation/State.h"

namespace UIFirmwareUpgrade {

class MainState : public UIKit::IState
{
public:
    MainState();
    // True; nothing without `visible`. The base is not activated.
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;

    static constexpr int c_nToolBarId = 8001;
    static constexpr int c_nToolBarButton = 14;
};

class TActivateMainState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

} // namespace UIFirmwareUpgrade
