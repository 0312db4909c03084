// UICommonCtrls::BatteryCtrl: the selected modem's battery as one frame of
// a six-frame strip (0-4 empty to full, 5 charging). Follows the device
// controller's found and information events; keeps its last frame when
// the modem goes (the device panel hides it then). A level the modem does
// not tell draws nothing: an empty battery would be a false alarm. GUI thread; a child
// window owned by its parent, registered with the controller's dispatcher
// for its whole life.
#pragma once

#include "UI/toolkit/controls/AnimatedCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/ProgressBarCtrlDescriptor.h"

namespace UICommonCtrls {

class BatteryCtrl : public UIKit::AnimatedCtrl
{
public:
    BatteryCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~BatteryCtrl() override;

    void OnDeviceFound(wxCommandEvent& event);
    void OnDeviceInformationUpdated(wxCommandEvent& event);
    // Shows the selected device's level; nothing without one.
    void SetLevelForDevice(unsigned long long deviceId);

    // The charger first: a charging modem shows 5 whatever its level.
    static unsigned int FrameFor(unsigned int level, bool charging);

    static constexpr unsigned int c_uChargingFrame = 5;

    void DrawCustom(wxDC& dc) override;
    // False while the selected modem's level is unknown (nothing drawn).
    bool IsLevelKnown() const { return m_bLevelKnown; }

private:
    bool m_bLevelKnown = true;

    wxDECLARE_EVENT_TABLE();
};

class BatteryCtrlGenerator : public UIKit::ControlGenerator<UIKit::AnimatedCtrlDescriptor, BatteryCtrl>
{
};

} // namespace UICommonCtrls
