// UICommonCtrls::NetworkTypeCtrl: the selected modem's radio access
// technology as a label ("GSM" to "LTE"; empty for any other code or
// without a modem). The enabled state is the device-aware button's. GUI
// thread; a child window owned by its parent.
#pragma once

#include "UI/toolkit/device/DeviceEventsButtonCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "device/DeviceTypes.h"

namespace UICommonCtrls {

class NetworkTypeCtrl : public UIKit::DeviceEventsButtonCtrl
{
public:
    NetworkTypeCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~NetworkTypeCtrl() override;

    void OnDeviceInfo(wxCommandEvent& event) override;
    // Empties the label once no modem is selected any more.
    void OnDeviceLost(wxCommandEvent& event) override;

    static const wchar_t* LabelFor(Devices::NetworkType type);
};

class NetworkTypeCtrlGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, NetworkTypeCtrl>
{
};

} // namespace UICommonCtrls
