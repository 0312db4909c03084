#include "TActivateFlightModeState.h"

#include "FlightModeState.h"

namespace UICommonCtrls {

UIKit::IStatePtr TActivateFlightModeState::DoTransition()
{
    return UIKit::IStatePtr(new FlightModeState);
}

} // namespace UICommonCtrls
