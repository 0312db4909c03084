// UICommonCtrls::TActivateFlightModeState: the transition the pack binds to
// the flight-mode question (event 8015): a new FlightModeState each run.
#pragma once

#include "UI/toolkit/navigation/State.h"

namespace UICommonCtrls {

class TActivateFlightModeState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

} // namespace UICommonCtrls
