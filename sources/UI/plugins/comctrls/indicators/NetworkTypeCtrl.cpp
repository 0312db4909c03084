#include "UI/plugins/comctrls/indicators/NetworkTypeCtrl.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"

namespace UICommonCtrls {

NetworkTypeCtrl::NetworkTypeCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::DeviceEventsButtonCtrl(parent, id, bounds)
{
}

NetworkTypeCtrl::~NetworkTypeCtrl() {}

void NetworkTypeCtrl::OnDeviceInfo(wxCommandEvent&)
{
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    const Devices::NetworkType type = device ? device->GetNetworkType() : Devices::NetworkTypeUnknown;
    device = UIKit::DCControler::DevicePtr();
    SetControlLabel(LabelFor(type));
    RefreshUpdate(false);
}

void NetworkTypeCtrl::OnDeviceLost(wxCommandEvent& event)
{
    UIKit::DeviceEventsButtonCtrl::OnDeviceLost(event);
    if (detail::SelectedDevice())
        return;
    SetControlLabel(L"");
    RefreshUpdate(false);
}

const wchar_t* NetworkTypeCtrl::LabelFor(Devices::NetworkType type)
{
    switch (type) {
    case Devices::NetworkTypeGsm:
        return L"GSM";
    case Devices::NetworkTypeGprs:
        return L"GPRS";
    case Devices::NetworkTypeEdge:
        return L"EDGE";
    case Devices::NetworkType3G:
        return L"3G";
    case Devices::NetworkTypeWcdma:
        return L"WCDMA";
    case Devices::NetworkTypeHsupa:
    case Devices::NetworkTypeHsdpa:
        return L"3.5G";
    case Devices::NetworkTypeUmts:
        return L"UMTS";
    case Devices::NetworkTypeLte:
        return L"LTE";
    default:
        return L"";
    }
}

} // namespace UICommonCtrls
