// UIKit::AnimatedCtrlGenerator: builds "UIKit::AnimatedCtrl" controls from their
// descriptors.
#pragma once

#include "UI/toolkit/controls/AnimatedCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/ProgressBarCtrlDescriptor.h"

namespace UIKit {

class AnimatedCtrlGenerator : public ControlGenerator<AnimatedCtrlDescriptor, AnimatedCtrl>
{
};

} // namespace UIKit
