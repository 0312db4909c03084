// UIKit::LabeledListItemCtrlGenerator: builds list rows with a detail text ("UIKit::LabeledListItemCtrl_") from their descriptors.
#pragma once

#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/lists/LabeledListItemCtrl.h"

namespace UIKit {

class LabeledListItemCtrlGenerator : public ControlGenerator<ButtonCtrlDescriptor, LabeledListItemCtrl>
{
};

} // namespace UIKit
