// UIKit::ContainerListItemCtrlGenerator: builds container list rows (registered by the UI plug-ins that use them) from their descriptors.
#pragma once

#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/lists/ContainerListItemCtrl.h"

namespace UIKit {

class ContainerListItemCtrlGenerator : public ControlGenerator<ButtonCtrlDescriptor, ContainerListItemCtrl>
{
};

} // namespace UIKit
