// UIKit::MonthPickerCtrlGenerator: builds "UIKit::MonthPickerCtrl" controls from their descriptors.
#pragma once

#include "UI/toolkit/controls/MonthPickerCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

namespace UIKit {

class MonthPickerCtrlGenerator : public ControlGenerator<PanelCtrlDescriptor, MonthPickerCtrl>
{
};

} // namespace UIKit
