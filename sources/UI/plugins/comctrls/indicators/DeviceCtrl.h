// UICommonCtrls::DeviceCtrl: the dashboard's device area, a panel that
// switches its named children between the no-device layout ("Busy",
// "Status") and the device layout ("SignalCtrl", "BatteryCtrl",
// "DeviceNameCtrl", "ProfileCtrl"), and is enabled only with a modem.
// While no modem is selected, one that asks for its PIN or PUK (before it
// is found) is named in "Status" in place of its no-device text, until it
// is found or its question withdrawn.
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
    void OnCodeRequest(wxCommandEvent& event);
    void SetNoDeviceState(bool noDevice);

    static constexpr long c_lStyle = 0x200000;

private:
    // "Status" names the asking modem, or shows its own text again.
    void ShowAskingDevice();

    // The modem whose PIN or PUK question is open, 0 for none.
    unsigned long long m_uAskingDevice = 0;
    // "Status"'s text from the description.
    TString<wchar_t> m_strNoDeviceText;

    wxDECLARE_EVENT_TABLE();
};

class DeviceCtrlGenerator : public UIKit::ControlGenerator<UIKit::PanelCtrlDescriptor, DeviceCtrl>
{
};

} // namespace UICommonCtrls
