// The device library's module: creates the driver manager, the device
// manager and the user settings when the module registry initialises it,
// and releases them in the reverse order.
#pragma once

#include "toolkit/core/LibModule.h"

namespace Devices {

class DeviceModule : public Toolkit::LibModule
{
public:
    virtual ~DeviceModule() {}
    virtual void Initialize();
    virtual void Release();
};

} // namespace Devices

Devices::DeviceModule* DeviceModuleInstance();

extern "C" {
void DlldeviceModuleLoad();
void DlldeviceModuleUnload();
}
