#include "UI/plugins/comctrls/indicators/DeviceNameCtrl.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/security/SecurityTexts.h"

namespace UICommonCtrls {

wxBEGIN_EVENT_TABLE(DeviceNameCtrl, UIKit::StaticTextCtrl)
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_LOST, wxID_ANY, wxCommandEventHandler(DeviceNameCtrl::OnRefreshNeeded))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_FOUND, wxID_ANY,
                     wxCommandEventHandler(DeviceNameCtrl::OnRefreshNeeded))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_INFO, wxID_ANY, wxCommandEventHandler(DeviceNameCtrl::OnRefreshNeeded))
wxEND_EVENT_TABLE()

DeviceNameCtrl::DeviceNameCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::StaticTextCtrl(parent, id, bounds)
{
    detail::ListenToDevices(this, true);
}

DeviceNameCtrl::~DeviceNameCtrl()
{
    detail::ListenToDevices(this, false);
}

void DeviceNameCtrl::OnRefreshNeeded(wxCommandEvent&)
{
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    SetControlLabel(device ? DeviceDisplayName(*device) : Str("LB_NODEVICE"));
}

} // namespace UICommonCtrls
