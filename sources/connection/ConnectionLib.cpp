/*
 * Ties the lifetime of the library's three singletons to its module object, which the entry macro
 * defines together with the load and unload functions.
 */
#include "connection/ConnectionLib.h"

#include "connection/ConnectionProfilesManager.h"
#include "connection/ConnectionStatisticsManager.h"
#include "connection/UserSettings.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(Connection::LibConnectionModule, DllconnectionModuleLoad, DllconnectionModuleUnload,
                LibConnectionModuleInstance)

namespace Connection {

void LibConnectionModule::Initialize()
{
    // The two stores are made by their own Create functions, passed in as factories; UserSettings
    // needs none.
    Toolkit::CreateInstance<ConnectionProfilesManager>([] { return ConnectionProfilesManager::Create(); });
    Toolkit::CreateInstance<ConnectionStatisticsManager>([] { return ConnectionStatisticsManager::Create(); });
    Toolkit::CreateInstance<UserSettings>();
}

void LibConnectionModule::Release()
{
    Toolkit::DropInstance<UserSettings>();
    Toolkit::DropInstance<ConnectionStatisticsManager>();
    Toolkit::DropInstance<ConnectionProfilesManager>();
}

} // namespace Connection
