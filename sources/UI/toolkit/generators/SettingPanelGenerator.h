// UIKit::SettingPanelGenerator and UIKit::SettingRootScreenGenerator: build
// "UIKit::SettingPanel" pages and the "UIKit::SettingRootScreen" screen.
#pragma once

#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/settings/SettingPanel.h"
#include "UI/toolkit/settings/SettingRootScreen.h"

namespace UIKit {

class SettingPanelGenerator : public ControlGenerator<PanelCtrlDescriptor, SettingPanel>
{
};

class SettingRootScreenGenerator : public ControlGenerator<ScreenDescriptor, SettingRootScreen>
{
};

} // namespace UIKit
