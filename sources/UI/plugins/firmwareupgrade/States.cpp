#include "UI/plugins/firmwareupgrade/States.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/ToolBar.h"

namespace UIFirmwareUpgrade {

MainState::MainState() : UIKit::IState(L"UIFirmwareUpgrade", L"UIFirmwareUpgrade::MainState") {}

bool MainState::Activate(bool visible, UIKit::IStateParameterPtr)
{
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    if (!visible || !dashboard)
        return true;
    if (auto* toolbar = dynamic_cast<UIKit::ToolBar*>(dashboard->FindWindow(c_nToolBarId)))
        toolbar->PushButton(c_nToolBarButton, true);
    dashboard->SlideToScreen(L"UIFirmwareUpgrade::MainScreen", 1, nullptr, nullptr);
    return true;
}

UIKit::IStatePtr TActivateMainState::DoTransition()
{
    return UIKit::IStatePtr(new MainState);
}

} // namespace UIFirmwareUpgrade
