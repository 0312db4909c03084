#include "UI/plugins/comctrls/indicators/RoamingCtrl.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"

namespace UICommonCtrls {

RoamingCtrl::RoamingCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::DeviceEventsButtonCtrl(parent, id, bounds)
{
    wxCommandEvent none;
    RoamingCtrl::OnDeviceInfo(none);
}

RoamingCtrl::~RoamingCtrl() {}

void RoamingCtrl::OnDeviceInfo(wxCommandEvent&)
{
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    Show(device ? device->IsRoaming() : false);
}

void RoamingCtrl::OnDeviceLost(wxCommandEvent& event)
{
    UIKit::DeviceEventsButtonCtrl::OnDeviceLost(event);
    if (!detail::SelectedDevice())
        Show(false);
}

} // namespace UICommonCtrls
