#include "UI/toolkit/controls/App.h"

namespace UIKit {

wxApp* App::m_wxApp = nullptr;
IDashboard* App::m_pDashboard = nullptr;
App::Identity App::m_identity;

App::App() {}

App::~App() {}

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
