// UIKit::ListCtrlGenerator: builds borderless "UIKit::ListCtrl" lists from their descriptors.
#pragma once

#include "UI/toolkit/ListCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

namespace UIKit {

class ListCtrlGenerator : public ControlGenerator<ListCtrlDescriptor, ListCtrl, GeneratorStyle::Borderless>
{
};

} // namespace UIKit
