// UICommonCtrls::DeviceCtrl: the dashboard's device area, a panel that
// switches its named children between the no-device layout ("Busy",
// "Status") and the device layout ("SignalCtrl", "BatteryCtrl",
// "DeviceNameCtrl", "ProfileCtrl"), and is enabled only with a modem.
// Names the description lacks are skipped. GUI thread; a child window
// owned by its parent, registered with the device controller's dispatcher
// for its whole life.
#pragma once

#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

namespace UICommonCtrls {

class DeviceCtrl : public UIKit::PanelCtrl
{
public:
    DeviceCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~DeviceCtrl() override;

    // The panel's loading, then the no-device layout; false when the panel
    // refuses the description.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnDeviceEvent(wxCommandEvent& event);
    void SetNoDeviceState(bool noDevice);

    static constexpr long c_lStyle = 0x200000;

private:
    wxDECLARE_EVENT_TABLE();
};

class DeviceCtrlGenerator : public UIKit::ControlGenerator<UIKit::PanelCtrlDescriptor, DeviceCtrl>
{
};

} // namespace UICommonCtrls
