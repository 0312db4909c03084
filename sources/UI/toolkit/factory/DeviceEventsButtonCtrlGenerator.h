// UIKit::DeviceEventsButtonCtrlGenerator: builds "UIKit::DeviceEventsButtonCtrl" controls from button descriptors.
#pragma once

#include "UI/toolkit/DeviceEventsButtonCtrl.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"

namespace UIKit {

class DeviceEventsButtonCtrlGenerator : public ControlGenerator<ButtonCtrlDescriptor, DeviceEventsButtonCtrl>
{
};

} // namespace UIKit
