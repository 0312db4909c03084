// UIKit::VScrollBarGenerator: builds "UIKit::VScrollBar" scroll bars from their descriptors.
#pragma once

#include "UI/toolkit/controls/VScrollBar.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

namespace UIKit {

class VScrollBarGenerator : public ControlGenerator<VScrollBarDescriptor, VScrollBar>
{
};

} // namespace UIKit
