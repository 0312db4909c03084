// UICommonCtrls::RoamingCtrl: a button shown only while the selected modem
// is roaming; hidden from construction until a modem says so. GUI thread;
// a child window owned by its parent.
#pragma once

#include "UI/toolkit/device/DeviceEventsButtonCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"

namespace UICommonCtrls {

class RoamingCtrl : public UIKit::DeviceEventsButtonCtrl
{
public:
    RoamingCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~RoamingCtrl() override;

    void OnDeviceInfo(wxCommandEvent& event) override;
    // Hides itself once no modem is selected any more.
    void OnDeviceLost(wxCommandEvent& event) override;
};

class RoamingCtrlGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, RoamingCtrl>
{
};

} // namespace UICommonCtrls
