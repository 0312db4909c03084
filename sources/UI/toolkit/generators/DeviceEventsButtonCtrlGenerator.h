// UIKit::DeviceEventsButtonCtrlGenerator: builds device-aware buttons from
// button descriptors. Not among the standard generators: the UI plug-ins
// register it, or one for their derived buttons, under their own names.
#pragma once

#include "UI/toolkit/device/DeviceEventsButtonCtrl.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"

namespace UIKit {

class DeviceEventsButtonCtrlGenerator : public ControlGenerator<ButtonCtrlDescriptor, DeviceEventsButtonCtrl>
{
};

} // namespace UIKit
