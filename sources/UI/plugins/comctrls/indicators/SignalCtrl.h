// UICommonCtrls::SignalCtrl: the selected modem's signal as one frame of a
// six-frame strip (0-4 weakest to strongest, 5 radio off: flight mode or
// detached); frame 0 without a modem. GUI thread; a child window owned by
// its parent, registered with the device controller's dispatcher for its
// whole life.
#pragma once

#include "UI/toolkit/controls/AnimatedCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/ProgressBarCtrlDescriptor.h"
#include "device/DeviceTypes.h"

namespace UICommonCtrls {

class SignalCtrl : public UIKit::AnimatedCtrl
{
public:
    // The frame index of the strip.
    typedef unsigned int SignalLevel;

    SignalCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~SignalCtrl() override;

    void OnRefreshNeeded(wxCommandEvent& event);
    void SetLevel(SignalLevel level);

    // `strength` in percent; a mode that reports no radio shows 5.
    static SignalLevel FrameFor(unsigned int strength, Devices::NetworkMode mode);

    static constexpr SignalLevel c_uRadioOffFrame = 5;

private:
    wxDECLARE_EVENT_TABLE();
};

class SignalCtrlGenerator : public UIKit::ControlGenerator<UIKit::AnimatedCtrlDescriptor, SignalCtrl>
{
};

} // namespace UICommonCtrls
