#include "wifi/WifiModule.h"

#include "wifi/ConnectionProfilesManager.h"
#include "wifi/ConnectionStatisticsManager.h"
#include "wifi/Discovery.h"
#include "wifi/NetworkManager.h"

#include "toolkit/core/ModuleEntry.h"
#include "toolkit/core/SingletonHolder.h"

KX_MODULE_ENTRY(Wifi::WifiModule, DllwifiModuleLoad, DllwifiModuleUnload, WifiModuleInstance)

namespace Wifi {

void WifiModule::Initialize()
{
    Toolkit::CreateSingleton(Discovery::s_pInstance, [] { return DiscoveryPtr(new Discovery()); });
    Toolkit::CreateSingleton(NetworkManager::s_pInstance, [] { return NetworkManagerPtr(new NetworkManager()); });
    Toolkit::CreateSingleton(ConnectionProfilesManager::s_pInstance,
                             [] { return ConnectionProfilesManager::Create(); });
    Toolkit::CreateSingleton(ConnectionStatisticsManager::s_pInstance,
                             [] { return ConnectionStatisticsManager::Create(); });
}

void WifiModule::Release()
{
    Toolkit::DropSingleton(ConnectionStatisticsManager::s_pInstance);
    Toolkit::DropSingleton(ConnectionProfilesManager::s_pInstance);
    Toolkit::DropSingleton(NetworkManager::s_pInstance);
    Toolkit::DropSingleton(Discovery::s_pInstance);
}

} // namespace Wifi
