#include "UI/plugins/liveupdate/TActivateMainState.h"

#include "UI/plugins/liveupdate/MainState.h"

namespace UILiveUpdate {

UIKit::IStatePtr TActivateMainState::DoTransition()
{
    return UIKit::IStatePtr(new MainState);
}

} // namespace UILiveUpdate
