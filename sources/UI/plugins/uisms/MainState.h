// UISMS::MainState: the state of the sequence "SMS". Made by the
// transition for the device selected then, it pins that device's
// conversation list controller; activated, it hands a number to write to
// or a message to open over to the main state controller and slides the
// conversation list in. Made and activated on the thread of the navigation
// request; the slide request is posted by the dashboard.
#pragma once

#include "UI/plugins/uisms/SMSThreadAdapterController.h"
#include "UI/toolkit/navigation/State.h"

namespace UISMS {

class MainState : public UIKit::IState
{
public:
    MainState();
    ~MainState() override;
    // True; nothing without `visible` or without a controller.
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;

    const SMSThreadAdapterControllerPtr& GetController() const { return m_pController; }

private:
    SMSThreadAdapterControllerPtr m_pController;
};

} // namespace UISMS
