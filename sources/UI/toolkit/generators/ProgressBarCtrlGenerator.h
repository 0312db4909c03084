// UIKit::ProgressBarCtrlGenerator: builds "UIKit::ProgressBarCtrl" controls from their
// descriptors.
#pragma once

#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/ProgressBarCtrlDescriptor.h"

namespace UIKit {

class ProgressBarCtrlGenerator : public ControlGenerator<ProgressBarCtrlDescriptor, ProgressBarCtrl>
{
};

} // namespace UIKit
