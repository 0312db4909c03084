// UIFirmwareUpgrade::FirmwareUpgrade: the firmware plug-in object
// ("firmwareupgrade"). Activation reads the appearance description
// "firmwareupgrade", registers the toolbar button's and the screen's
// control classes and the transition "UIFirmwareUpgrade::TActivateMainState",
// and starts the firmware controller; deactivation stops the controller
// and undoes the registrations. GUI thread; owned by the UI plug-in
// manager, whose last reference unloads the library.
#pragma once

#include "UI/toolkit/plugins/GeneratorTable.h"
#include "UI/toolkit/plugins/Plugin.h"

namespace UIFirmwareUpgrade {

extern const wchar_t* const c_szPluginName;
extern const wchar_t* const c_szTransitionName;

// The plug-in's generators in registration (and removal) order.
const UIKit::GeneratorTable& Generators();

class FirmwareUpgrade : public UIKit::Plugin
{
public:
    explicit FirmwareUpgrade(const TString<wchar_t>& name);
    ~FirmwareUpgrade() override;
    // False, nothing registered, without the plug-in's description.
    bool Activate() override;
    // True; stops and removes only what a successful Activate did.
    bool Deactivate() override;
    UIKit::CtrlDescriptorList GetThumbDescriptor() const override;
    UIKit::CtrlDescriptorList GetToolbarButtonDescriptor() const override;
};

} // namespace UIFirmwareUpgrade
