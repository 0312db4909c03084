// UIKit::CheckedListItemCtrlGenerator: builds checked list rows ("UIKit::CheckedListItemCtrl_") from their descriptors.
#pragma once

#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"

namespace UIKit {

class CheckedListItemCtrlGenerator : public ControlGenerator<ButtonCtrlDescriptor, CheckedListItemCtrl>
{
};

} // namespace UIKit
