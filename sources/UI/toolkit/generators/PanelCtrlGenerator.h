// UIKit::PanelCtrlGenerator: builds borderless "UIKit::PanelCtrl" controls
// from their descriptors.
#pragma once

#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

namespace UIKit {

class PanelCtrlGenerator : public ControlGenerator<PanelCtrlDescriptor, PanelCtrl, GeneratorStyle::Borderless>
{
};

} // namespace UIKit
