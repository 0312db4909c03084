// The device manager's event side: the process-wide listener list of device
// events, the device lookup by UID, and the senders that queue events for
// the one event thread. Most events are posted; the device-lost event and
// the three questions to the user (PIN, PUK, flight mode) are sent: the
// sender waits until every listener has returned.
//
// Locks: the listener list's lock is held while an event reaches the
// listeners, and listeners call GetDevice (device-map lock) from there, so
// no thread may wait for the listener list while it holds the device map.
// A listener must not issue a send that waits on the port handling.
#pragma once

#include "device/Device.h"
#include "device/DeviceEvent.h"
#include "device/DeviceEvents.h"
#include "device/DeviceTypes.h"
#include "toolkit/EventNotifierEx.h"
#include "toolkit/Mutex.h"
#include "toolkit/SmartPtr.h"

#include <map>

namespace Devices {

typedef Toolkit::smart_ptr<DeviceEvent, Toolkit::smart_ptr_policy> DeviceEventPtr;

class DeviceManager : private Toolkit::EventNotifierEx<DeviceEvent>
{
public:
    typedef std::map<unsigned long long, DevicePtr> DevicesMap;

    // Starts the event thread.
    DeviceManager();
    // Stops the event thread after the event in progress; queued events are
    // dropped and their senders released.
    virtual ~DeviceManager();

    // Once per listener object; a null listener is ignored.
    void AddListener(DeviceEventPtr listener);
    void RemoveListener(DeviceEventPtr listener);

    // Null when no device has that UID.
    DevicePtr GetDevice(unsigned long long uid);
    // Empties `devices`, then copies the device map into it.
    void GetDevicesMap(DevicesMap& devices);

    void SendDeviceEventDeviceFound(Device& device);
    void SendDeviceEventDeviceLost(Device& device);
    void SendDeviceEventDeviceUpdated(Device& device);
    void SendDeviceEventPortAdded(Device& device, unsigned short port);
    void SendDeviceEventPortLost(Device& device, unsigned short port);
    void SendDeviceEventPortInitProgress(Device& device, unsigned short port, InitializationStep step);
    void SendDeviceEventDeviceInitCompleted(Device& device);
    void SendDeviceEventPinCodeRequested(Device& device, SecurityCode kind, unsigned int attempts, TString<char>& code,
                                         bool& refused, bool& cancelled);
    void SendDeviceEventPukCodeRequested(Device& device, SecurityCode kind, unsigned int attempts, TString<char>& puk,
                                         TString<char>& newPin, bool& refused, bool& cancelled);
    void SendDeviceEventPinPukCodeRequestCancelled(Device& device);
    // Not sent for the device being dropped.
    void SendDeviceEventDeviceInformationUpdated(Device& device);
    void SendDeviceEventGhostDeviceFound(GhostDevicePtr ghost);
    void SendDeviceEventGhostDeviceLost(GhostDevicePtr ghost);
    void SendDeviceEventDeviceInFlightMode(Device& device, FlightMode& mode);
    void SendDeviceEventDeviceInFlightModeCancelled(Device& device);
    void SendDeviceEventDeviceUsedFeaturesChanged(Device& device, Detection::Features features);

    using Toolkit::EventNotifierEx<DeviceEvent>::GetListenerCount;
    using Toolkit::EventNotifierEx<DeviceEvent>::IsEventThread;
    using Toolkit::EventNotifierEx<DeviceEvent>::GetQueuedEventCount;
    using Toolkit::EventNotifierEx<DeviceEvent>::IsShuttingDown;

    static Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy>* s_pInstance;

    DeviceManager(const DeviceManager&) = delete;
    DeviceManager& operator=(const DeviceManager&) = delete;

protected:
    typedef Toolkit::EventNotifierEx<DeviceEvent>::EventPtr EventPtr;
    using Toolkit::EventNotifierEx<DeviceEvent>::Post;
    using Toolkit::EventNotifierEx<DeviceEvent>::Send;

    // OnError on every listener in order, on the calling thread, under the
    // listener list's lock: bypasses the queue.
    void NotifyError(DeviceCriticalErrors error, const TString<wchar_t>& message);

    DevicesMap m_mapDevices;
    Toolkit::Mutex m_mtxDevices;
    Toolkit::Mutex m_mtxDropping;
    unsigned long long m_uDroppingDeviceUid;
};

// The manager's device lookup, or null when there is no manager.
DevicePtr FindManagedDevice(unsigned long long uid);

} // namespace Devices
