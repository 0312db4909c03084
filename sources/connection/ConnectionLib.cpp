#include "connection/ConnectionLib.h"

#include "connection/ConnectionProfilesManager.h"
#include "connection/ConnectionStatisticsManager.h"
#include "connection/UserSettings.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(Connection::LibConnectionModule, DllconnectionModuleLoad, DllconnectionModuleUnload,
                LibConnectionModuleInstance)

namespace Connection {

namespace {

template <class T>
void Drop(Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy>*& holder)
{
    Toolkit::smart_ptr<T, Toolkit::smart_ptr_policy>* old = holder;
    holder = nullptr;
    delete old;
}

} // namespace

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
    Drop(UserSettings::s_pInstance);
    Drop(ConnectionStatisticsManager::s_pInstance);
    Drop(ConnectionProfilesManager::s_pInstance);
}

} // namespace Connection
