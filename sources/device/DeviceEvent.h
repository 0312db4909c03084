// The listener interface of everything in a modem's life that the rest of
// the system follows. Every callback has an empty default; all but OnError
// run on the device manager's one event thread. The device or placeholder
// passed by reference is valid for the call only: keep its UID and ask
// DeviceManager::GetDevice for it later.
#pragma once

#include "detection/Port.h"
#include "device/DeviceTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Devices {

class Device;

class KX_EXPORT DeviceEvent
{
public:
    virtual ~DeviceEvent() {}

    virtual void OnDeviceFound(Device& device) {}
    // Sent: the device stays in the manager's map until every listener returned.
    virtual void OnDeviceLost(Device& device) {}
    virtual void OnDeviceUpdated(Device& device) {}
    virtual void OnPortAdded(Device& device, unsigned short port) {}
    virtual void OnPortLost(Device& device, unsigned short port) {}
    virtual void OnPortInitProgress(Device& device, unsigned short port, InitializationStep step) {}
    virtual void OnDeviceInitCompleted(Device& device) {}
    // Sent: write the code, or set `cancelled`; `refused` tells that the
    // code given last time was refused. The last listener to write wins.
    virtual void OnPinCodeRequested(Device& device, SecurityCode kind, unsigned int attempts, TString<char>& code,
                                    bool& refused, bool& cancelled)
    {
    }
    virtual void OnPukCodeRequested(Device& device, SecurityCode kind, unsigned int attempts, TString<char>& puk,
                                    TString<char>& newPin, bool& refused, bool& cancelled)
    {
    }
    virtual void OnPinPukCodeRequestCancelled(Device& device) {}
    virtual void OnDeviceInformationUpdated(Device& device) {}
    // Called directly on the port-detection worker, not through the queue.
    virtual void OnError(DeviceCriticalErrors error, const TString<wchar_t>& message) {}
    virtual void OnGhostDeviceFound(GhostDevice& ghost) {}
    virtual void OnGhostDeviceLost(GhostDevice& ghost) {}
    // Sent: write the user's choice into `mode`.
    virtual void OnDeviceInFlightMode(Device& device, FlightMode& mode) {}
    virtual void OnDeviceInFlightModeCancelled(Device& device) {}
    virtual void OnDeviceUsedFeaturesChanged(Device& device, Detection::Features features) {}
};

} // namespace Devices
