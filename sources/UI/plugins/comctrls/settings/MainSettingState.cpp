#include "UI/plugins/comctrls/settings/MainSettingState.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

namespace {

// The dashboard's toolbar window.
constexpr int c_nToolBarId = 8001;
constexpr UIKit::Animation c_nSettingsOpen = 1;

} // namespace

MainSettingState::MainSettingState() : UIKit::IState(L"Settings", L"UICommonCtrls::MainSettingState") {}

bool MainSettingState::Activate(bool visible, UIKit::IStateParameterPtr parameter)
{
    if (!visible)
        return true;
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        if (UIKit::ToolBar* toolbar = dynamic_cast<UIKit::ToolBar*>(dashboard->FindWindow(c_nToolBarId)))
            toolbar->PushButton(c_nSettingsButton, true);
    UIKit::Animation animation = c_nSettingsOpen;
    if (Toolkit::smart_ptr<UIKit::PreviousSequenceParameter> back =
            parameter.DynamicCast<UIKit::PreviousSequenceParameter>())
        animation = back->m_animation;
    if (Toolkit::smart_ptr<UIKit::MainSettingsController> settings = Toolkit::Instance<UIKit::MainSettingsController>())
        settings->DisplaySettingPanel(animation);
    return true;
}

UIKit::IStatePtr TActivateMainSettingState::DoTransition()
{
    return UIKit::IStatePtr(new MainSettingState);
}

} // namespace UICommonCtrls
