// UIKit::StatesBoxCtrlGenerator: builds "UIKit::StatesBoxCtrl" controls from their descriptors.
#pragma once

#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"

namespace UIKit {

class StatesBoxCtrlGenerator : public ControlGenerator<StatesBoxCtrlDescriptor, StatesBoxCtrl>
{
};

} // namespace UIKit
