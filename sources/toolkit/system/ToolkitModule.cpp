#include "toolkit/system/ToolkitModule.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/SingletonHolder.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/system/RestartManagment.h"
#include "toolkit/system/SingleApplicationInstance.h"
#include "toolkit/system/SystemInfo.h"
#include "toolkit/system/SystemNotificationManager.h"
#include "toolkit/core/ThreadPool.h"

Toolkit::ToolkitModule* pToolkitModuleInstance = nullptr;

namespace Toolkit {

void ToolkitModule::Initialize()
{
    typedef smart_ptr_policy P;
    CreateSingleton(ILogger::s_pInstance, [] { return ILogger::Create(); });
    CreateSingleton(SystemInfo::s_pInstance, [] { return smart_ptr<SystemInfo, P>(new SystemInfo()); });
    CreateSingleton(PathManager::s_pInstance, [] { return smart_ptr<PathManager, P>(new PathManager()); });
    CreateSingleton(RestartManagment::s_pInstance,
                    [] { return smart_ptr<RestartManagment, P>(new RestartManagment()); });
    CreateSingleton(SingleApplicationInstance::s_pInstance, [] { return SingleApplicationInstance::Create(); });
    CreateSingleton(ThreadPool::s_pInstance, [] { return smart_ptr<ThreadPool, P>(new ThreadPool()); });
    CreateSingleton(SystemNotificationManager::s_pInstance, [] { return SystemNotificationManager::Create(); });
}

void ToolkitModule::Release()
{
    if (ILogger::s_pInstance)
        ILogger::SetLogger(smart_ptr<ILogger, smart_ptr_policy>());
    DropSingleton(SystemNotificationManager::s_pInstance);
    DropSingleton(ThreadPool::s_pInstance);
    DropSingleton(SingleApplicationInstance::s_pInstance);
    DropSingleton(PathManager::s_pInstance);
    DropSingleton(SystemInfo::s_pInstance);
    DropSingleton(RestartManagment::s_pInstance);
    DropSingleton(ILogger::s_pInstance);
}

} // namespace Toolkit
