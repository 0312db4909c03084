// The detection library's module: Initialize creates the singletons (port
// table, plug-in manager, discovery thread object, checking pool, control);
// Release drops them in the reverse order.
#pragma once

#include "toolkit/core/LibModule.h"

namespace Detection {

class DetectionModule : public Toolkit::LibModule
{
public:
    virtual ~DetectionModule() {}
    virtual void Initialize();
    virtual void Release();
};

} // namespace Detection

// The one module object, from library load to library unload (else null).
Detection::DetectionModule* DetectionModuleInstance();
extern "C" {
void DlldetectionModuleLoad();
void DlldetectionModuleUnload();
}
