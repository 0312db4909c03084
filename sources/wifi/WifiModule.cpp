#include "wifi/WifiModule.h"

#include "toolkit/core/Instance.h"
#include "wifi/ConnectionProfilesManager.h"
#include "wifi/ConnectionStatisticsManager.h"
#include "wifi/Discovery.h"
#include "wifi/NetworkManager.h"

#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(Wifi::WifiModule, DllwifiModuleLoad, DllwifiModuleUnload, WifiModuleInstance)

namespace Wifi {

void WifiModule::Initialize()
{
    Toolkit::CreateInstance<Discovery>();
    Toolkit::CreateInstance<NetworkManager>();
    Toolkit::CreateInstance<ConnectionProfilesManager>([] { return ConnectionProfilesManager::Create(); });
    Toolkit::CreateInstance<ConnectionStatisticsManager>([] { return ConnectionStatisticsManager::Create(); });
}

void WifiModule::Release()
{
    Toolkit::DropInstance<ConnectionStatisticsManager>();
    Toolkit::DropInstance<ConnectionProfilesManager>();
    Toolkit::DropInstance<NetworkManager>();
    Toolkit::DropInstance<Discovery>();
}

} // namespace Wifi
