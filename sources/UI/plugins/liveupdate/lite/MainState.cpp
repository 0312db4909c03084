#include "UI/plugins/liveupdate/lite/MainState.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/ToolBar.h"

namespace UILiveUpdate {

MainState::MainState() : UIKit::IState(L"LiveUpdate", L"UILiveUpdate::MainState") {}

bool MainState::Activate(bool visible, UIKit::IStateParameterPtr)
{
    if (!visible)
        return true;
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    if (!dashboard)
        return true;
    if (UIKit::ToolBar* toolbar = dynamic_cast<UIKit::ToolBar*>(dashboard->FindWindow(c_nToolBarId)))
        toolbar->PushButton(c_nToolBarButton, true);
    dashboard->SlideToScreen(L"UILiveUpdate::DownloadScreen", 1, nullptr, nullptr);
    return true;
}

bool MainState::Deactivate()
{
    UIKit::IState::Deactivate();
    return true;
}

UIKit::IStatePtr TActivateMainState::DoTransition()
{
    return UIKit::IStatePtr(new MainState);
}

} // namespace UILiveUpdate
