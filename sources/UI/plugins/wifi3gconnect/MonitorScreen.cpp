/*
 * Plays the waiting animation and listens to the controller for just the time the screen is on
 * display. Entering runs StartMonitoring and leaving runs StopMonitoring, each ahead of the base
 * class's own slide handling. The child controls are looked up once in LoadDescriptor and may be
 * missing, so each use tests its pointer first.
 */
#include "UI/plugins/wifi3gconnect/MonitorScreen.h"

#include "UI/plugins/wifi3gconnect/Support.h"
#include "UI/toolkit/controls/AnimatedCtrl.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"

namespace Wifi3GConnect {

// Passing false leaves the view unregistered until StartMonitoring calls Add.
MonitorScreen::MonitorScreen(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ScreenCtrl(parent, id, rect, false),
      m_pOK(nullptr),
      m_pAnimation(nullptr),
      m_pLabel(nullptr),
      m_registration(this, false)
{
}

MonitorScreen::~MonitorScreen()
{
    // Covers a screen destroyed while still on display, when ScreenSlideLeave has not run.
    m_registration.Remove();
}

bool MonitorScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::ScreenCtrl::LoadDescriptor(descriptor))
        return false;
    m_pOK = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"OK", true);
    m_pAnimation = UIKit::Util::FindControl<UIKit::AnimatedCtrl>(this, L"AnimatedCtrl", true);
    m_pLabel = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"MonitorLabel", true);
    return true;
}

void MonitorScreen::ScreenSlideEnter()
{
    StartMonitoring();
    UIKit::ScreenCtrl::ScreenSlideEnter();
}

void MonitorScreen::ScreenSlideLeave()
{
    StopMonitoring(false);
    UIKit::ScreenCtrl::ScreenSlideLeave();
}

void MonitorScreen::StartMonitoring()
{
    if (m_pAnimation)
        m_pAnimation->Start(0);
    if (m_pOK) {
        m_pOK->Enable(true);
        m_pOK->Show(true);
    }
    if (m_pLabel)
        m_pLabel->SetControlLabel(Text("LB_VORAVEZIVAZO_TRYNETWORK"));
    m_registration.Add();
}

void MonitorScreen::StopMonitoring(bool)
{
    if (m_pAnimation)
        m_pAnimation->Stop();
    m_registration.Remove();
    if (m_pOK) {
        m_pOK->Enable(true);
        m_pOK->Show(true);
    }
}

} // namespace Wifi3GConnect
