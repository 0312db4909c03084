// Generators of the operator and network type screens from their
// descriptions (screen descriptors, no background worker).
#pragma once

#include "NetworkTypeSelectScreen.h"
#include "OperatorSelectScreen.h"

#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

namespace UICommonCtrls {

class OperatorSelectScreenGenerator
    : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, OperatorSelectScreen>
{
};

class NetworkTypeSelectScreenGenerator
    : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, NetworkTypeSelectScreen>
{
};

} // namespace UICommonCtrls
