// UIKit::ListItemCtrlGenerator: builds list rows ("UIKit::ListItemCtrl" and "UIKit::ListItemCtrl_") from their descriptors.
#pragma once

#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/lists/ListItemCtrl.h"

namespace UIKit {

class ListItemCtrlGenerator : public ControlGenerator<ButtonCtrlDescriptor, ListItemCtrl>
{
};

} // namespace UIKit
