#include "UI/plugins/comctrls/indicators/NetworkCategoryCtrl.h"

#include "UI/plugins/comctrls/indicators/NetworkTypeCtrl.h"
#include "UI/plugins/comctrls/indicators/SelectedDevice.h"

#include <cwchar>

namespace UICommonCtrls {

NetworkCategoryCtrl::NetworkCategoryCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::DeviceEventsButtonCtrl(parent, id, bounds)
{
}

NetworkCategoryCtrl::~NetworkCategoryCtrl() {}

void NetworkCategoryCtrl::OnDeviceInfo(wxCommandEvent&)
{
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    const Devices::NetworkType type = device ? device->GetNetworkType() : Devices::NetworkTypeUnknown;
    device = UIKit::DCControler::DevicePtr();
    SetControlLabel(ShownLabelFor(type));
    RefreshUpdate(false);
}

void NetworkCategoryCtrl::OnDeviceLost(wxCommandEvent& event)
{
    UIKit::DeviceEventsButtonCtrl::OnDeviceLost(event);
    if (detail::SelectedDevice())
        return;
    SetControlLabel(L"");
    RefreshUpdate(false);
}

const wchar_t* NetworkCategoryCtrl::LabelFor(Devices::NetworkType type)
{
    switch (type & 0xFF00) {
    case Devices::NetworkTypeGsmGroup:
    case Devices::NetworkTypePacketGroup:
        return L"EDGE";
    case Devices::NetworkType3G:
        return L"3G";
    case Devices::NetworkTypeLte:
        return L"4G";
    default:
        return L"";
    }
}

const wchar_t* NetworkCategoryCtrl::ShownLabelFor(Devices::NetworkType type)
{
    const wchar_t* label = LabelFor(type);
    return std::wcscmp(label, NetworkTypeCtrl::LabelFor(type)) == 0 ? L"" : label;
}

} // namespace UICommonCtrls
