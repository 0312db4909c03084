// The GSM settings plug-in's module object: it makes the profile
// controller singleton when the modules are initialised (an existing one
// stays) and drops it when they are released. The plug-in's activation
// starts the controller's device events. GUI thread.
#pragma once

#include "toolkit/core/LibModule.h"

namespace UIGsmSettings {

class LibSettingsModule : public Toolkit::LibModule
{
public:
    void Initialize() override;
    void Release() override;
};

} // namespace UIGsmSettings

// The library's module object; null while the library is unloaded.
UIGsmSettings::LibSettingsModule* GsmConnectModule();
