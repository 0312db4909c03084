#include "device/DeviceModule.h"

#include "device/DeviceManager.h"
#include "device/UserSettings.h"
#include "device/configuration/DriverManager.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(Devices::DeviceModule, DlldeviceModuleLoad, DlldeviceModuleUnload, DeviceModuleInstance)

namespace Devices {

void DeviceModule::Initialize()
{
    Toolkit::CreateInstance<DriverManager>();
    Toolkit::CreateInstance<DeviceManager>();
    Toolkit::CreateInstance<UserSettings>();
}

void DeviceModule::Release()
{
    Toolkit::DropInstance<UserSettings>();
    DeviceManager::ReleaseInstance();
    Toolkit::DropInstance<DriverManager>();
}

} // namespace Devices
