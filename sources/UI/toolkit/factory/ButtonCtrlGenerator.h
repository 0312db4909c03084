// UIKit::ButtonCtrlGenerator: builds "UIKit::ButtonCtrl" controls from their descriptors.
#pragma once

#include "UI/toolkit/ButtonCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"

namespace UIKit {

class ButtonCtrlGenerator : public ControlGenerator<ButtonCtrlDescriptor, ButtonCtrl>
{
};

} // namespace UIKit
