// UIKit::ScreenCtrlGenerator: builds "UIKit::Screen" screens from their
// descriptors, without the background worker (derived screens that run a
// query register generators of their own).
#pragma once

#include "UI/toolkit/ScreenCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

namespace UIKit {

class ScreenCtrlGenerator : public ControlGenerator<ScreenDescriptor, ScreenCtrl, GeneratorStyle::FlagFalse>
{
};

} // namespace UIKit
