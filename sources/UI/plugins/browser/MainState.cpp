#include "UI/plugins/browser/MainState.h"

#include "UI/plugins/browser/MainStateController.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/ToolBar.h"

namespace UIBrowser {

namespace {

constexpr int c_nToolBarId = 8001;
constexpr int c_nHomeId = 8003;
const wchar_t* const c_szScreenName = L"UIBrowser::MainScreen";

} // namespace

MainState::MainState()
    : UIKit::IState(L"Browser", L"UIBrowser::MainState"), m_pController(new MainStateController)
{
}

MainState::~MainState() {}

bool MainState::Activate(bool visible, UIKit::IStateParameterPtr)
{
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    if (!visible || !dashboard)
        return true;
    if (UIKit::ToolBar* toolbar = dynamic_cast<UIKit::ToolBar*>(dashboard->FindWindow(c_nToolBarId)))
        toolbar->PushButton(c_nHomeId, true);
    dashboard->SlideToScreen(c_szScreenName, 0, m_pController.get(), m_pController.get());
    return true;
}

UIKit::IStatePtr TActivateMainState::DoTransition()
{
    return UIKit::IStatePtr(new MainState);
}

} // namespace UIBrowser
