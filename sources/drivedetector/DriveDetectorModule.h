// The drive detector library's module: Initialize makes the detector
// singleton on the system's roots (unless a test installed its own),
// Release drops it. On the thread that drives the module registry.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"

namespace Detection {

class KX_EXPORT DriveDetectorModule : public Toolkit::LibModule
{
public:
    virtual ~DriveDetectorModule() {}
    void Initialize() override;
    void Release() override;
};

} // namespace Detection

KX_EXPORT Detection::DriveDetectorModule* DriveDetectorModuleInstance();

extern "C" {
KX_EXPORT void DlldrivedetectormoduleLoad();
KX_EXPORT void DlldrivedetectormoduleUnload();
}
