#include "wifi/WifiModule.h"

#include "wifi/ConnectionProfilesManager.h"
#include "wifi/ConnectionStatisticsManager.h"
#include "wifi/Discovery.h"
#include "wifi/NetworkManager.h"

#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(Wifi::WifiModule, DllwifiModuleLoad, DllwifiModuleUnload, WifiModuleInstance)

namespace Wifi {

namespace {

template <class T>
void Drop(Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy>*& holder)
{
    Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy>* old = holder;
    holder = nullptr;
    delete old;
}

} // namespace

void WifiModule::Initialize()
{
    if (!Discovery::s_pInstance)
        Discovery::s_pInstance = new DiscoveryPtr(new Discovery());
    if (!NetworkManager::s_pInstance)
        NetworkManager::s_pInstance = new NetworkManagerPtr(new NetworkManager());
    if (!ConnectionProfilesManager::s_pInstance)
        ConnectionProfilesManager::s_pInstance = new ConnectionProfilesManagerPtr(ConnectionProfilesManager::Create());
    if (!ConnectionStatisticsManager::s_pInstance)
        ConnectionStatisticsManager::s_pInstance =
            new ConnectionStatisticsManagerPtr(ConnectionStatisticsManager::Create());
}

void WifiModule::Release()
{
    Drop(ConnectionStatisticsManager::s_pInstance);
    Drop(ConnectionProfilesManager::s_pInstance);
    Drop(NetworkManager::s_pInstance);
    Drop(Discovery::s_pInstance);
}

} // namespace Wifi
