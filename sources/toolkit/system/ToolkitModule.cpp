#include "toolkit/system/ToolkitModule.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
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
    // A throwing constructor leaves its singleton missing and the ones made
    // before it in place.
    Toolkit::CreateInstance<ILogger>([] { return ILogger::Create(); });
    Toolkit::CreateInstance<SystemInfo>();
    Toolkit::CreateInstance<PathManager>();
    Toolkit::CreateInstance<RestartManagment>();
    Toolkit::CreateInstance<SingleApplicationInstance>([] { return SingleApplicationInstance::Create(); });
    Toolkit::CreateInstance<ThreadPool>();
    Toolkit::CreateInstance<SystemNotificationManager>([] { return SystemNotificationManager::Create(); });
}

void ToolkitModule::Release()
{
    // The module's own threads end first: a statement they have in flight
    // holds no reference to the logger, which the swap below may destroy.
    Toolkit::DropInstance<SystemNotificationManager>();
    Toolkit::DropInstance<ThreadPool>();
    if (Toolkit::Instance<ILogger>())
        ILogger::SetLogger(smart_ptr<ILogger, smart_ptr_policy>());
    Toolkit::DropInstance<SingleApplicationInstance>();
    Toolkit::DropInstance<PathManager>();
    Toolkit::DropInstance<SystemInfo>();
    Toolkit::DropInstance<RestartManagment>();
    Toolkit::DropInstance<ILogger>();
}

} // namespace Toolkit
