#include "DeviceNameCtrl.h"

#include "UI/toolkit/Appearance.h"
#include "SelectedDevice.h"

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
    TString<wchar_t> name;
    if (UIKit::DCControler::DevicePtr device = detail::SelectedDevice()) {
        if (device->GetParameters())
            name = device->GetParameters()->GetFullName();
    } else if (Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>()) {
        name = appearance->GetStr(TString<wchar_t>(L"LB_NODEVICE"));
    }
    SetControlLabel(name);
}

} // namespace UICommonCtrls
