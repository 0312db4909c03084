// The connect plug-in's module object: it makes the plug-in's state
// singleton (MainState) when the modules are initialised and drops it when
// they are released. Nothing is started here: the plug-in's activation
// starts the state. GUI thread (module load, initialisation, release).
#pragma once

#include "toolkit/core/LibModule.h"

namespace Wifi3GConnect {

class LibModule : public Toolkit::LibModule
{
public:
    void Initialize() override;
    void Release() override;
};

} // namespace Wifi3GConnect

// The library's module object; null while the library is unloaded.
Wifi3GConnect::LibModule* Wifi3GConnectModule();
