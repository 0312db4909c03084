#include "drivedetector/DriveDetectorModule.h"

#include "drivedetector/DriveDetector.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(Detection::DriveDetectorModule, DlldrivedetectormoduleLoad, DlldrivedetectormoduleUnload,
                DriveDetectorModuleInstance)

namespace Detection {

void DriveDetectorModule::Initialize()
{
    Toolkit::CreateInstance<DriveDetector>();
}

void DriveDetectorModule::Release()
{
    Toolkit::DropInstance<DriveDetector>();
}

} // namespace Detection
