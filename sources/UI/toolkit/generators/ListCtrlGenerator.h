// UIKit::ListCtrlGenerator: builds borderless "UIKit::ListCtrl" lists from their descriptors.
#pragma once

#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/lists/ListCtrl.h"

namespace UIKit {

class ListCtrlGenerator : public ControlGenerator<ListCtrlDescriptor, ListCtrl, GeneratorStyle::Borderless>
{
};

} // namespace UIKit
