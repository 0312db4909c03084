// UILiveUpdate::MainState of the software-only plug-in: the state
// "UILiveUpdate::MainState" of the sequence "LiveUpdate". Activated
// visibly, it pushes the toolbar's live update button and slides the
// dashboard to the download screen. Thread of the navigation request.
#pragma once

#include "UI/toolkit/navigation/State.h"
#include "webclient/HttpGet.h"

namespace UILiveUpdate {

class MainState : public UIKit::IState, public WebClient::LiveUpdateEvent
{
public:
    MainState();
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;
    bool Deactivate() override;

    static constexpr int c_nToolBarId = 8001;
    static constexpr int c_nToolBarButton = 15;
};

class TActivateMainState : public UIKit::ITransition
{
public:
    UIKit::IStatePtr DoTransition() override;
};

} // namespace UILiveUpdate
