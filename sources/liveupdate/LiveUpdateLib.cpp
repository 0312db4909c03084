#include "liveupdate/LiveUpdateLib.h"

#include "liveupdate/LiveUpdateSettings.h"
#include "toolkit/core/Instance.h"

#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(LiveUpdateLib::LiveUpdateLibModule, DllliveupdatelibmoduleLoad, DllliveupdatelibmoduleUnload,
                LiveUpdateLibModuleInstance)

namespace LiveUpdateLib {

void LiveUpdateLibModule::Initialize()
{
    Toolkit::CreateInstance<LiveUpdateSettings>();
}

void LiveUpdateLibModule::Release()
{
    Toolkit::DropInstance<LiveUpdateSettings>();
}

} // namespace LiveUpdateLib
