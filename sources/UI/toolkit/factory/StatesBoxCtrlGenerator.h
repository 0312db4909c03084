// UIKit::StatesBoxCtrlGenerator: builds "UIKit::StatesBoxCtrl" controls from their descriptors.
#pragma once

#include "UI/toolkit/StatesBoxCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"

namespace UIKit {

class StatesBoxCtrlGenerator : public ControlGenerator<StatesBoxCtrlDescriptor, StatesBoxCtrl>
{
};

} // namespace UIKit
