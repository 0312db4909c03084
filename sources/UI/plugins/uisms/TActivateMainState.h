// UISMS::TActivateMainState: the transition "UISMS::TActivateMainState"
// of the sequence "SMS": a new main state for the device selected now.
// Thread of the navigation request.
#pragma once

#include "UI/toolkit/navigation/State.h"

namespace UISMS {

class TActivateMainState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

} // namespace UISMS
