// UIKit::ButtonCtrlGenerator: builds "UIKit::ButtonCtrl" controls from their descriptors.
#pragma once

#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"

namespace UIKit {

class ButtonCtrlGenerator : public ControlGenerator<ButtonCtrlDescriptor, ButtonCtrl>
{
};

} // namespace UIKit
