// UICommonCtrls::DeviceNameCtrl: the selected modem's full name, or the
// culture's no-device text ("LB_NODEVICE") when none is selected. GUI
// thread; a child window owned by its parent, registered with the device
// controller's dispatcher for its whole life.
#pragma once

#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"

namespace UICommonCtrls {

class DeviceNameCtrl : public UIKit::StaticTextCtrl
{
public:
    DeviceNameCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~DeviceNameCtrl() override;

    void OnRefreshNeeded(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

class DeviceNameCtrlGenerator : public UIKit::ControlGenerator<UIKit::StaticTextCtrlDescriptor, DeviceNameCtrl>
{
};

} // namespace UICommonCtrls
