// The device library's module: creates the driver manager, the device
// manager and the user settings when the module registry initialises it,
// and releases them in the reverse order.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/LibModule.h"

namespace Devices {

class KX_EXPORT DeviceModule : public Toolkit::LibModule
{
public:
    virtual ~DeviceModule() {}
    virtual void Initialize();
    virtual void Release();
};

} // namespace Devices

KX_EXPORT Devices::DeviceModule* DeviceModuleInstance();

extern "C" {
KX_EXPORT void DlldeviceModuleLoad();
KX_EXPORT void DlldeviceModuleUnload();
}
