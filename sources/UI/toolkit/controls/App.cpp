#include "UI/toolkit/controls/App.h"

namespace UIKit {

wxApp* App::m_wxApp = nullptr;
IDashboard* App::m_pDashboard = nullptr;
App::Identity App::m_identity;

App::App() {}

App::~App()
{
    // An application object made and gone beside the running one (a
    // restart's check, a test) must not leave the access point dangling.
    if (m_wxApp == this)
        m_wxApp = nullptr;
}

bool App::OnInit()
{
    m_wxApp = this;
    return true;
}

int App::OnExit()
{
    return wxApp::OnExit();
}

} // namespace UIKit
