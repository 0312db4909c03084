// The detection library's module: Initialize creates the singletons (port
// table, plug-in manager, discovery thread object, checking pool, control);
// Release drops them in the reverse order.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"

namespace Detection {

class KX_EXPORT DetectionModule : public Toolkit::LibModule
{
public:
    virtual ~DetectionModule() {}
    virtual void Initialize();
    virtual void Release();
};

} // namespace Detection

// The one module object, from library load to library unload (else null).
KX_EXPORT Detection::DetectionModule* DetectionModuleInstance();
extern "C" {
KX_EXPORT void DlldetectionModuleLoad();
KX_EXPORT void DlldetectionModuleUnload();
}
