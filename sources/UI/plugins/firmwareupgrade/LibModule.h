// The firmware plug-in's module object: it makes the firmware controller
// singleton when the modules are initialised and drops it at release.
// GUI thread (module load, initialisation, release).
#pragma once

#include "toolkit/core/LibModule.h"

namespace UIFirmwareUpgrade {

class LibModule : public Toolkit::LibModule
{
public:
    void Initialize() override;
    void Release() override;
};

} // namespace UIFirmwareUpgrade

// The library's module object; null while the library is unloaded.
UIFirmwareUpgrade::LibModule* UIFirmwareUpgradeModule();
