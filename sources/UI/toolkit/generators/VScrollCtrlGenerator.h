// UIKit::VScrollCtrlGenerator: builds "UIKit::VScrollCtrl" scroll areas from their descriptors.
#pragma once

#include "UI/toolkit/controls/VScrollCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

namespace UIKit {

class VScrollCtrlGenerator : public ControlGenerator<VScrollCtrlDescriptor, VScrollCtrl>
{
};

} // namespace UIKit
