// UIKit::ScreenCtrlGenerator: builds "UIKit::Screen" controls (screens
// described as templates) without a background worker.
#pragma once

#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace UIKit {

class ScreenCtrlGenerator : public ControlGenerator<ScreenDescriptor, ScreenCtrl, GeneratorStyle::WithoutWorker>
{
};

} // namespace UIKit
