#include "UI/plugins/comctrls/security/SimInitErrorScreen.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/security/CodeScreenParts.h"
#include "UI/plugins/comctrls/security/SecurityTexts.h"
#include "UI/plugins/comctrls/security/SimInitErrorDelegate.h"

#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/device/DCControlerEvents.h"

namespace UICommonCtrls {

wxBEGIN_EVENT_TABLE(SimInitErrorScreen, FollowingScreen)
    EVT_COMMAND(wxID_ANY, UIKit::DCControler::EVT_DEVICE_GHOST_LOST, SimInitErrorScreen::OnHideScreen)
    EVT_COMMAND(wxID_ANY, UIKit::DCControler::EVT_DEVICE_PIN_REQUESTED, SimInitErrorScreen::OnHideScreen)
    EVT_COMMAND(wxID_ANY, UIKit::DCControler::EVT_DEVICE_PUK_REQUESTED, SimInitErrorScreen::OnHideScreen)
wxEND_EVENT_TABLE()

SimInitErrorScreen::SimInitErrorScreen(wxWindow* parent, int id, const wxRect& bounds)
    : FollowingScreen(parent, id, bounds), m_pDeviceName(nullptr), m_pMessageLabel(nullptr),
      m_bListening(false)
{
}

SimInitErrorScreen::~SimInitErrorScreen()
{
    Listen(false);
}

const char* SimInitErrorScreen::MessageKey(unsigned int step)
{
    return step == Devices::StepSimBlocked ? "LB_SIMINITBLOCKEDERROR_MESSAGE" : "LB_SIMINITERROR_MESSAGE";
}

bool SimInitErrorScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::ScreenCtrl::LoadDescriptor(descriptor))
        return false;
    m_pDeviceName = FindChild<UIKit::StaticTextCtrl>(this, L"DeviceName");
    m_pMessageLabel = FindChild<UIKit::StaticTextCtrl>(this, L"StaticTextCtrl");
    return m_pDeviceName && m_pMessageLabel;
}

SimInitErrorDelegate* SimInitErrorScreen::ErrorDelegate() const
{
    return LiveDelegate<SimInitErrorDelegate>();
}

void SimInitErrorScreen::Listen(bool listen)
{
    if (listen == m_bListening)
        return;
    detail::ListenToDevices(this, listen);
    m_bListening = listen;
}

void SimInitErrorScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    DropEndedDelegate();
    if (SimInitErrorDelegate* delegate = ErrorDelegate()) {
        SetText(m_pDeviceName, delegate->GetDeviceName());
        SetText(m_pMessageLabel, Str(MessageKey(delegate->GetStep())));
    } else {
        SetText(m_pDeviceName, TString<wchar_t>());
        SetText(m_pMessageLabel, Str("LB_SIMINITERROR_MESSAGE"));
    }
    Listen(true);
}

void SimInitErrorScreen::ScreenSlideLeave()
{
    UIKit::ScreenCtrl::ScreenSlideLeave();
    Listen(false);
}

void SimInitErrorScreen::OnHideScreen(wxCommandEvent& event)
{
    if (!IsShown())
        return;
    const UIKit::DeviceEvent* device = dynamic_cast<const UIKit::DeviceEvent*>(&event);
    if (SimInitErrorDelegate* delegate = ErrorDelegate())
        if (device && delegate->GetDeviceId() != device->GetDeviceId())
            return;
    if (!LeaveIfDelegateEnded())
        m_pDelegate->doRollback();
}

} // namespace UICommonCtrls
