// UIKit::SettingPanelGenerator and UIKit::SettingRootScreenGenerator: build
// "UIKit::SettingPanel" pages and the "UIKit::SettingRootScreen" screen.
#pragma once

#include "UI/toolkit/SettingPanel.h"
#include "UI/toolkit/SettingRootScreen.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

namespace UIKit {

class SettingPanelGenerator : public ControlGenerator<PanelCtrlDescriptor, SettingPanel>
{
};

class SettingRootScreenGenerator : public ControlGenerator<ScreenDescriptor, SettingRootScreen>
{
};

} // namespace UIKit
