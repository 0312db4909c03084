// UIKit::StaticTextCtrlGenerator: builds "UIKit::StaticTextCtrl" controls from their
// descriptors.
#pragma once

#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"

namespace UIKit {

class StaticTextCtrlGenerator : public ControlGenerator<StaticTextCtrlDescriptor, StaticTextCtrl>
{
};

} // namespace UIKit
