/*
 * Entering this state presses the live update toolbar button and slides in the main screen through
 * the screen controller fetched at construction. Leaving it does no more than the base class.
 */
#include "UI/plugins/liveupdate/MainState.h"

#include "UI/plugins/liveupdate/UILiveUpdateController.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "toolkit/core/Instance.h"

namespace UILiveUpdate {

MainState::MainState() : UIKit::IState(L"LiveUpdateRefresh", L"UILiveUpdate::MainState")
{
    if (UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>())
        m_pController = controller->GetScreenController();
}

MainState::~MainState() {}

bool MainState::Activate(bool visible, UIKit::IStateParameterPtr parameter)
{
    // A call with visible false succeeds without touching the toolbar or the screen.
    if (!visible)
        return true;
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    if (dashboard) {
        if (UIKit::ToolBar* toolbar = dynamic_cast<UIKit::ToolBar*>(dashboard->FindWindow(c_nToolBarId)))
            toolbar->PushButton(c_nToolBarButton, true);
    }
    // Animation 1 is the default; a PreviousSequenceParameter replaces it with the animation it
    // carries.
    UIKit::Animation animation = 1;
    if (auto previous = parameter.DynamicCast<UIKit::PreviousSequenceParameter>())
        animation = previous->m_animation;
    if (m_pController)
        m_pController->DisplayMainScreen(animation);
    return true;
}

bool MainState::Deactivate()
{
    UIKit::IState::Deactivate();
    return true;
}

} // namespace UILiveUpdate
