#include "detection/DetectionModule.h"

#include "detection/Checking.h"
#include "detection/Discovery.h"
#include "detection/DiscoveryControl.h"
#include "detection/DiscoveryPluginManager.h"
#include "detection/PortManager.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(Detection::DetectionModule, DlldetectionModuleLoad, DlldetectionModuleUnload, DetectionModuleInstance)

namespace Detection {

void DetectionModule::Initialize()
{
    Toolkit::CreateInstance<PortManager>();
    Toolkit::CreateInstance<DiscoveryPluginManager>();
    Toolkit::CreateInstance<Discovery>();
    Toolkit::CreateInstance<Checking>();
    Toolkit::CreateInstance<DiscoveryControl>();
}

void DetectionModule::Release()
{
    // Stopped here, while the other singletons still exist, even when
    // another user still holds a suspension.
    if (Toolkit::smart_ptr<DiscoveryControl> control = Toolkit::Instance<DiscoveryControl>())
        control->ForceStop();
    Toolkit::DropInstance<DiscoveryControl>();
    Toolkit::DropInstance<Checking>();
    Toolkit::DropInstance<Discovery>();
    Toolkit::DropInstance<DiscoveryPluginManager>();
    Toolkit::DropInstance<PortManager>();
}

} // namespace Detection
