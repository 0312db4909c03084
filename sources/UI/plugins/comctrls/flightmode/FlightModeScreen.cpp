#include "UI/plugins/comctrls/flightmode/FlightModeScreen.h"

#include "UI/plugins/comctrls/flightmode/FlightModeDelegate.h"
#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/device/DCControlerEvents.h"
#include "toolkit/core/ILogger.h"

namespace UICommonCtrls {

const wchar_t* const FlightModeScreen::c_szDeviceNameCtrl = L"DeviceName";
const wchar_t* const FlightModeScreen::c_szStatusCtrl = L"Status";

FlightModeScreen::FlightModeScreen(wxWindow* parent, int id, const wxRect& rect, bool usesWorker)
    : UIKit::ScreenCtrl(parent, id, rect, usesWorker), m_pDeviceName(nullptr), m_bListening(false)
{
    Connect(UIKit::DCControler::EVT_DEVICE_IN_FLIGHT_MODE_CANCELLED,
            wxCommandEventHandler(FlightModeScreen::OnHideScreen));
}

FlightModeScreen::~FlightModeScreen()
{
    StopListening();
}

bool FlightModeScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::ScreenCtrl::LoadDescriptor(descriptor))
        return false;
    m_pDeviceName = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, c_szDeviceNameCtrl, true);
    if (!m_pDeviceName)
        KX_LOG_ERROR("The flight mode screen's description has no '" << c_szDeviceNameCtrl << "' text.");
    return m_pDeviceName != nullptr;
}

void FlightModeScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    FlightModeDelegate* delegate = dynamic_cast<FlightModeDelegate*>(GetDelegate());
    if (m_pDeviceName)
        UIKit::Util::SetWindowLabel(this, c_szDeviceNameCtrl, delegate ? delegate->GetDeviceName() : TString<wchar_t>());
    UIKit::Util::SetWindowLabel(this, c_szStatusCtrl, AppearanceText("LB_FLIGHT_MODE_REQUEST"));
    if (!m_bListening) {
        detail::ListenToDevices(this, true);
        m_bListening = true;
    }
}

void FlightModeScreen::ScreenSlideLeave()
{
    UIKit::ScreenCtrl::ScreenSlideLeave();
    StopListening();
}

void FlightModeScreen::StopListening()
{
    if (!m_bListening)
        return;
    m_bListening = false;
    detail::ListenToDevices(this, false);
}

void FlightModeScreen::OnHideScreen(wxCommandEvent& event)
{
    if (!IsShown())
        return;
    // Without a delegate of its own the screen is its own.
    UIKit::IDelegate* shown = GetDelegate() ? GetDelegate() : static_cast<UIKit::IDelegate*>(this);
    FlightModeDelegate* delegate = dynamic_cast<FlightModeDelegate*>(shown);
    UIKit::DeviceEvent* device = dynamic_cast<UIKit::DeviceEvent*>(&event);
    if (delegate && device && delegate->GetDeviceId() != device->GetDeviceId())
        return;
    shown->doFlush();
}

} // namespace UICommonCtrls
