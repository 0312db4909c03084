#include "toolkit/system/ToolkitModule.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/system/RestartManagment.h"
#include "toolkit/system/SingleApplicationInstance.h"
#include "toolkit/system/SystemInfo.h"
#include "toolkit/system/SystemNotificationManager.h"
#include "toolkit/core/ThreadPool.h"

Toolkit::ToolkitModule* pToolkitModuleInstance = nullptr;

namespace Toolkit {

namespace {

// Creates the object with `make` when the holder is empty. The holder is
// stored only once the object exists, so a throwing constructor leaves it
// null and the holders made before it in place.
template <class T, class Make>
void CreateMissing(smart_ptr<T, smart_ptr_policy>*& holder, Make make)
{
    if (holder)
        return;
    smart_ptr<T, smart_ptr_policy> object = make();
    holder = new smart_ptr<T, smart_ptr_policy>(object);
}

template <class T>
void Drop(smart_ptr<T, smart_ptr_policy>*& holder)
{
    if (!holder)
        return;
    *holder = nullptr;
    delete holder;
    holder = nullptr;
}

} // namespace

void ToolkitModule::Initialize()
{
    typedef smart_ptr_policy P;
    CreateMissing(ILogger::s_pInstance, [] { return ILogger::Create(); });
    CreateMissing(SystemInfo::s_pInstance, [] { return smart_ptr<SystemInfo, P>(new SystemInfo()); });
    CreateMissing(PathManager::s_pInstance, [] { return smart_ptr<PathManager, P>(new PathManager()); });
    CreateMissing(RestartManagment::s_pInstance,
                  [] { return smart_ptr<RestartManagment, P>(new RestartManagment()); });
    CreateMissing(SingleApplicationInstance::s_pInstance, [] { return SingleApplicationInstance::Create(); });
    CreateMissing(ThreadPool::s_pInstance, [] { return smart_ptr<ThreadPool, P>(new ThreadPool()); });
    CreateMissing(SystemNotificationManager::s_pInstance, [] { return SystemNotificationManager::Create(); });
}

void ToolkitModule::Release()
{
    if (ILogger::s_pInstance)
        ILogger::SetLogger(smart_ptr<ILogger, smart_ptr_policy>());
    Drop(SystemNotificationManager::s_pInstance);
    Drop(ThreadPool::s_pInstance);
    Drop(SingleApplicationInstance::s_pInstance);
    Drop(PathManager::s_pInstance);
    Drop(SystemInfo::s_pInstance);
    Drop(RestartManagment::s_pInstance);
    Drop(ILogger::s_pInstance);
}

} // namespace Toolkit
