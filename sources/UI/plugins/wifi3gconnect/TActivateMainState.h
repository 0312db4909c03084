// Wifi3GConnect::TActivateMainState: the transition
// "UIIConnect::TActivateMainState" of the sequence "IConnect", through
// which other plug-ins bring up the connect screens: it gives the state
// singleton. Any thread.
#pragma once

#include "UI/toolkit/navigation/State.h"

namespace Wifi3GConnect {

class TActivateMainState : public UIKit::ITransition
{
public:
    // The state singleton sharing its count; empty (refused) without one.
    UIKit::IStatePtr DoTransition() override;
};

} // namespace Wifi3GConnect
