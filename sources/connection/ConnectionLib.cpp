#include "connection/ConnectionLib.h"

#include "connection/ConnectionProfilesManager.h"
#include "connection/ConnectionStatisticsManager.h"
#include "connection/UserSettings.h"
#include "toolkit/core/ModuleEntry.h"
#include "toolkit/core/SingletonHolder.h"

KX_MODULE_ENTRY(Connection::LibConnectionModule, DllconnectionModuleLoad, DllconnectionModuleUnload,
                LibConnectionModuleInstance)

namespace Connection {

void LibConnectionModule::Initialize()
{
    if (!ConnectionProfilesManager::s_pInstance)
        ConnectionProfilesManager::s_pInstance = new ConnectionProfilesManagerPtr(ConnectionProfilesManager::Create());
    if (!ConnectionStatisticsManager::s_pInstance)
        ConnectionStatisticsManager::s_pInstance =
            new ConnectionStatisticsManagerPtr(ConnectionStatisticsManager::Create());
    if (!UserSettings::s_pInstance)
        UserSettings::s_pInstance = new UserSettingsPtr(new UserSettings());
}

void LibConnectionModule::Release()
{
    Toolkit::DropSingleton(UserSettings::s_pInstance);
    Toolkit::DropSingleton(ConnectionStatisticsManager::s_pInstance);
    Toolkit::DropSingleton(ConnectionProfilesManager::s_pInstance);
}

} // namespace Connection
