#include "UI/plugins/uisms/TActivateMainState.h"

#include "UI/plugins/uisms/MainState.h"

namespace UISMS {

UIKit::IStatePtr TActivateMainState::DoTransition()
{
    return UIKit::IStatePtr(new MainState);
}

} // namespace UISMS
