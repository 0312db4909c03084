// UICommonCtrls::NetworkCategoryCtrl: the selected modem's radio generation
// as a short label ("EDGE", "3G", "4G"; empty without service or modem,
// and when the network type reads the same).
// The enabled state is the device-aware button's. GUI thread; a child
// window owned by its parent.
#pragma once

#include "UI/toolkit/device/DeviceEventsButtonCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "device/DeviceTypes.h"

namespace UICommonCtrls {

class NetworkCategoryCtrl : public UIKit::DeviceEventsButtonCtrl
{
public:
    NetworkCategoryCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~NetworkCategoryCtrl() override;

    void OnDeviceInfo(wxCommandEvent& event) override;
    // Empties the label once no modem is selected any more.
    void OnDeviceLost(wxCommandEvent& event) override;

    // Both second-generation families read "EDGE".
    static const wchar_t* LabelFor(Devices::NetworkType type);
    // What the control shows: its label, or nothing when the type beside
    // it reads the same ("EDGE" EDGE, "3G" 3G), so no text shows twice.
    static const wchar_t* ShownLabelFor(Devices::NetworkType type);
};

class NetworkCategoryCtrlGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, NetworkCategoryCtrl>
{
};

} // namespace UICommonCtrls
