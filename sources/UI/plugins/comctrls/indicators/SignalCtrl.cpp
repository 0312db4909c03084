#include "UI/plugins/comctrls/indicators/SignalCtrl.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"

namespace UICommonCtrls {

wxBEGIN_EVENT_TABLE(SignalCtrl, UIKit::AnimatedCtrl)
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_FOUND, wxID_ANY, wxCommandEventHandler(SignalCtrl::OnRefreshNeeded))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_LOST, wxID_ANY, wxCommandEventHandler(SignalCtrl::OnRefreshNeeded))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_INFO, wxID_ANY, wxCommandEventHandler(SignalCtrl::OnRefreshNeeded))
wxEND_EVENT_TABLE()

SignalCtrl::SignalCtrl(wxWindow* parent, int id, const wxRect& bounds) : UIKit::AnimatedCtrl(parent, id, bounds)
{
    detail::ListenToDevices(this, true);
}

SignalCtrl::~SignalCtrl()
{
    detail::ListenToDevices(this, false);
}

void SignalCtrl::OnRefreshNeeded(wxCommandEvent&)
{
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    if (!device) {
        SetLevel(0);
        return;
    }
    const Devices::NetworkMode mode = device->GetNetworkMode();
    const unsigned int strength = device->GetSignalStrength();
    device = UIKit::DCControler::DevicePtr();
    SetLevel(FrameFor(strength, mode));
}

void SignalCtrl::SetLevel(SignalLevel level)
{
    Update(level);
}

SignalCtrl::SignalLevel SignalCtrl::FrameFor(unsigned int strength, Devices::NetworkMode mode)
{
    switch (mode) {
    case Devices::NetworkModeNone:
    case Devices::NetworkModeFull:
    case Devices::NetworkModeLimited: {
        const unsigned long long frame = static_cast<unsigned long long>(strength) * 5 / 100;
        return frame > 4 ? 4 : static_cast<SignalLevel>(frame);
    }
    default:
        return c_uRadioOffFrame;
    }
}

} // namespace UICommonCtrls
