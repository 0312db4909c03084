#include "UI/plugins/comctrls/indicators/BatteryCtrl.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"

namespace UICommonCtrls {

wxBEGIN_EVENT_TABLE(BatteryCtrl, UIKit::AnimatedCtrl)
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_FOUND, wxID_ANY, wxCommandEventHandler(BatteryCtrl::OnDeviceFound))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_INFO, wxID_ANY,
                     wxCommandEventHandler(BatteryCtrl::OnDeviceInformationUpdated))
wxEND_EVENT_TABLE()

BatteryCtrl::BatteryCtrl(wxWindow* parent, int id, const wxRect& bounds) : UIKit::AnimatedCtrl(parent, id, bounds)
{
    detail::ListenToDevices(this, true);
}

BatteryCtrl::~BatteryCtrl()
{
    detail::ListenToDevices(this, false);
}

static unsigned long long DeviceOf(const wxCommandEvent& event)
{
    const UIKit::DeviceEvent* device = dynamic_cast<const UIKit::DeviceEvent*>(&event);
    return device ? device->GetDeviceId() : 0;
}

void BatteryCtrl::OnDeviceFound(wxCommandEvent& event)
{
    SetLevelForDevice(DeviceOf(event));
}

void BatteryCtrl::OnDeviceInformationUpdated(wxCommandEvent& event)
{
    SetLevelForDevice(DeviceOf(event));
}

// The controller only dispatches the selected device's events, so the
// selection is what the event is about.
void BatteryCtrl::SetLevelForDevice(unsigned long long)
{
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    if (!device)
        return;
    const bool charging = device->IsChargerConnected();
    const unsigned int level = device->GetBatteryLevel();
    device = UIKit::DCControler::DevicePtr();
    m_bLevelKnown = charging || level != Devices::c_uBatteryLevelUnknown;
    Update(FrameFor(level, charging));
}

void BatteryCtrl::DrawCustom(wxDC& dc)
{
    if (m_bLevelKnown)
        UIKit::AnimatedCtrl::DrawCustom(dc);
}

unsigned int BatteryCtrl::FrameFor(unsigned int level, bool charging)
{
    if (charging)
        return c_uChargingFrame;
    const unsigned int frame = level / 25;
    return frame > 4 ? 4 : frame;
}

} // namespace UICommonCtrls
