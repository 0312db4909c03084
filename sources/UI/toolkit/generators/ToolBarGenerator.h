// UIKit::ToolBarGenerator: builds "UIKit::ToolBar" controls from their descriptors.
#pragma once

#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

namespace UIKit {

class ToolBarGenerator : public ControlGenerator<ToolbarCtrlDescriptor, ToolBar>
{
};

} // namespace UIKit
