/*
 * Gives the shared MainState instance as the target of the transition and keeps no state itself.
 */
#include "UI/plugins/wifi3gconnect/TActivateMainState.h"

#include "UI/plugins/wifi3gconnect/MainState.h"
#include "toolkit/core/Instance.h"

namespace Wifi3GConnect {

UIKit::IStatePtr TActivateMainState::DoTransition()
{
    return UIKit::IStatePtr(Toolkit::Instance<MainState>());
}

} // namespace Wifi3GConnect
