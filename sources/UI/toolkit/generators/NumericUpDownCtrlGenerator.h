// UIKit::NumericUpDownCtrlGenerator: builds "UIKit::NumericUpDownCtrl" controls from their descriptors.
#pragma once

#include "UI/toolkit/controls/NumericUpDownCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

namespace UIKit {

class NumericUpDownCtrlGenerator : public ControlGenerator<PanelCtrlDescriptor, NumericUpDownCtrl>
{
};

} // namespace UIKit
