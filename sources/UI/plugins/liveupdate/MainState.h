// UILiveUpdate::MainState: the state "UILiveUpdate::MainState" of the
// sequence "LiveUpdateRefresh". Activated visibly, it pushes the toolbar's
// live update button and slides the dashboard to the live update screen
// with the animation of the sequence left (1 otherwise), the list's
// controller (the plug-in controller's one) as its delegate. Made and
// activated on the thread of the navigation request.
#pragma once

#include "UI/plugins/liveupdate/LiveUpdateScreenController.h"
#include "UI/toolkit/navigation/State.h"

namespace UILiveUpdate {

class MainState : public UIKit::IState
{
public:
    MainState();
    ~MainState() override;
    // True; nothing without `visible`.
    bool Activate(bool visible, UIKit::IStateParameterPtr parameter) override;
    bool Deactivate() override;

    static constexpr int c_nToolBarId = 8001;
    static constexpr int c_nToolBarButton = 15;

private:
    LiveUpdateScreenControllerPtr m_pController;
};

} // namespace UILiveUpdate
