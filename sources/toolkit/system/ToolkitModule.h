// ToolkitModule: the toolkit library's own module. Its Initialize creates
// the toolkit's singletons that do not exist yet, in this order: the
// process logger (a null logger), SystemInfo, PathManager,
// RestartManagment, SingleApplicationInstance (which performs the
// single-instance check), ThreadPool, SystemNotificationManager. Release
// first installs a null logger (retiring the program's file logger, which
// writes out its queue), then drops SystemNotificationManager, ThreadPool,
// SingleApplicationInstance, PathManager, SystemInfo, RestartManagment and
// last the logger holder.
//
// Called by the module registry only, with the registry's lock held, on
// the thread that drives it. The toolkit's load entry (ToolkitEntry.cpp)
// registers the one instance, pToolkitModuleInstance, before any other
// library can register, so the registry initialises it first and releases
// it last.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"

namespace Toolkit {

class KX_EXPORT ToolkitModule : public LibModule
{
public:
    ToolkitModule() {}
    virtual ~ToolkitModule() {}
    virtual void Initialize();
    virtual void Release();
};

} // namespace Toolkit

// The one toolkit module; null until the library's load entry has run.
extern KX_EXPORT Toolkit::ToolkitModule* pToolkitModuleInstance;
