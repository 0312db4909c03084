// UILiveUpdate::TActivateMainState: the transition
// "UILiveUpdate::TActivateMainState" of the sequence "LiveUpdateRefresh":
// a new main state at every call. Thread of the navigation request.
#pragma once

#include "UI/toolkit/navigation/State.h"

namespace UILiveUpdate {

class TActivateMainState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

} // namespace UILiveUpdate
