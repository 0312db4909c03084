#include "UI/plugins/comctrls/flightmode/TActivateFlightModeState.h"

#include "UI/plugins/comctrls/flightmode/FlightModeState.h"

namespace UICommonCtrls {

UIKit::IStatePtr TActivateFlightModeState::DoTransition()
{
    return UIKit::IStatePtr(new FlightModeState);
}

} // namespace UICommonCtrls
