#include "device/DeviceModule.h"

#include "device/DeviceManager.h"
#include "device/UserSettings.h"
#include "device/configuration/DriverManager.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(Devices::DeviceModule, DlldeviceModuleLoad, DlldeviceModuleUnload, DeviceModuleInstance)

namespace Devices {

void DeviceModule::Initialize()
{
    if (!DriverManager::s_pInstance)
        DriverManager::s_pInstance =
            new Toolkit::smart_ptr<DriverManager, Toolkit::smart_ptr_policy>(new DriverManager());
    if (!DeviceManager::s_pInstance)
        DeviceManager::s_pInstance =
            new Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy>(new DeviceManager());
    if (!UserSettings::s_pInstance)
        UserSettings::s_pInstance =
            new Toolkit::smart_ptr<UserSettings, Toolkit::smart_ptr_policy>(new UserSettings());
}

void DeviceModule::Release()
{
    if (UserSettings::s_pInstance) {
        delete UserSettings::s_pInstance;
        UserSettings::s_pInstance = nullptr;
    }
    DeviceManager::ReleaseInstance();
    if (DriverManager::s_pInstance) {
        delete DriverManager::s_pInstance;
        DriverManager::s_pInstance = nullptr;
    }
}

} // namespace Devices
