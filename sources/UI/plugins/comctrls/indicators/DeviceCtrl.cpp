#include "UI/plugins/comctrls/indicators/DeviceCtrl.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/toolkit/controls/UIUtil.h"

namespace UICommonCtrls {

wxBEGIN_EVENT_TABLE(DeviceCtrl, UIKit::PanelCtrl)
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_FOUND, wxID_ANY, wxCommandEventHandler(DeviceCtrl::OnDeviceEvent))
    wx__DECLARE_EVT1(UIKit::DCControler::EVT_DEVICE_LOST, wxID_ANY, wxCommandEventHandler(DeviceCtrl::OnDeviceEvent))
wxEND_EVENT_TABLE()

DeviceCtrl::DeviceCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::PanelCtrl(parent, id, bounds, c_lStyle)
{
    detail::ListenToDevices(this, true);
}

DeviceCtrl::~DeviceCtrl()
{
    detail::ListenToDevices(this, false);
}

bool DeviceCtrl::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::PanelCtrl::LoadDescriptor(descriptor))
        return false;
    SetNoDeviceState(true);
    return true;
}

void DeviceCtrl::OnDeviceEvent(wxCommandEvent&)
{
    SetNoDeviceState(!detail::SelectedDevice());
}

void DeviceCtrl::SetNoDeviceState(bool noDevice)
{
    static const struct
    {
        const wchar_t* name;
        bool shownWithoutDevice;
    } c_layout[] = {
        {L"Busy", true},          {L"Status", true},         {L"SignalCtrl", false},
        {L"BatteryCtrl", false},  {L"DeviceNameCtrl", false}, {L"ProfileCtrl", false},
    };
    for (const auto& entry : c_layout)
        UIKit::Util::ShowWindow(this, entry.name, entry.shownWithoutDevice == noDevice, false);
    Enable(!noDevice);
}

} // namespace UICommonCtrls
