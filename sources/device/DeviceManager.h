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
//
// Port handling: port detection reports probed ports (OnPortFound) and lost
// ones (OnPortLost) on its worker threads; the manager attaches a port to
// the device of its serial, creates the device (running its initialisation
// pipeline, with its questions to the user, on that worker), parks a port
// without serial until a device of the same root takes it, or keeps a ghost
// of a modem whose first port failed. Lock order: port-event lock, the
// reported port's record, device-map lock, other port records, a device's
// ports lock or a ghost's lock. A question to the user stops (as cancelled)
// when the device's port goes away or the manager shuts down.
#pragma once

#include "detection/DiscoveryEvent.h"

#include "device/Device.h"
#include "device/DeviceEvent.h"
#include "device/DeviceEvents.h"
#include "device/DeviceTypes.h"
#include "toolkit/core/EventNotifierEx.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <map>
#include <set>

namespace Devices {

typedef Toolkit::smart_ptr<DeviceEvent, Toolkit::smart_ptr_policy> DeviceEventPtr;

class KX_EXPORT DeviceManager : public Detection::DiscoveryEvent, private Toolkit::EventNotifierEx<DeviceEvent>
{
public:
    typedef std::map<unsigned long long, DevicePtr> DevicesMap;
    typedef std::map<unsigned long long, GhostDevicePtr> GhostDevicesMap;

    // Starts the event thread.
    DeviceManager();
    // Stops the event thread after the event in progress; queued events are
    // dropped and their senders released.
    virtual ~DeviceManager();

    virtual void OnPortFound(unsigned short port);
    virtual void OnPortLost(unsigned short port);
    // Every port of the device is treated as lost.
    void DropDevice(unsigned long long uid);
    // False when no device has that UID.
    bool ReinitializeDevice(unsigned long long uid);
    // Takes the port from the ghost of that UID; the caller holds the
    // device-map lock.
    void RemoveGhostPort(unsigned short port, unsigned long long uid);
    // Ends the singleton: stops the questions in progress, clears the maps.
    static void ReleaseInstance();

    // Copies, for inspection.
    void GetGhostDevicesMap(GhostDevicesMap& ghosts);
    std::set<unsigned short> GetWaitingPorts();
    DevicePtr GetPortDevice(unsigned short port);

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

    // Posts a question and waits for its answers, or until the device's
    // questions stop or the manager shuts down; false then (answers
    // untouched).
    bool AskAndWait(Device& device, EventPtr event);
    // The port reports themselves; OnPortFound/OnPortLost log whatever
    // they throw.
    void HandlePortFound(unsigned short port);
    void HandlePortLost(unsigned short port);
    // A port without a serial number (no AT, or not probed) joins the
    // device of another port of the same modem (same root), or waits for
    // that device.
    void JoinDeviceOfItsModem(unsigned short port, const TString<wchar_t>& root);
    // A port of a modem whose device exists.
    void AddPortToDevice(unsigned short port, unsigned long long serial, DevicePtr device);
    // The first port of a modem: the model is identified and the device made
    // and initialised, with the ports that waited for it; a failed
    // initialisation makes a ghost instead. True when a ghost was made or
    // given the port.
    bool CreateDevice(unsigned short port, unsigned long long serial, const TString<wchar_t>& root,
                      const TString<wchar_t>& manufacturer, const TString<wchar_t>& model);
    // A device whose identification threw: forgotten when it has no port.
    void ForgetFailedDevice(const DevicePtr& device, unsigned long long serial);
    // The ghost of a modem whose first port failed at `step`.
    void AddGhostPort(unsigned long long serial, const Parameters& parameters, unsigned short port,
                      InitializationStep step);
    // A new device is announced with its first port; the ports that waited
    // for a device of the same root join it.
    void AdoptWaitingPorts(DevicePtr device, unsigned short port, const TString<wchar_t>& root);
    // Inside a catch block: logs why a modem was not identified, and tells
    // the listeners of a broken configuration or database.
    void ReportIdentificationFailure(unsigned short port, const TString<wchar_t>& manufacturer,
                                     const TString<wchar_t>& model);
    TString<wchar_t> RootOf(unsigned short port);
    // Marks the device whose pipeline runs for `port` (0: every port) and
    // lets it ask again; a loss of that port stops its questions.
    void BeginInitializing(DevicePtr device, unsigned short port);
    void EndInitializing();
    class InitializingScope;

    DevicesMap m_mapDevices;
    GhostDevicesMap m_mapGhostDevices;
    std::set<unsigned short> m_setWaitingPorts;
    std::map<unsigned short, DevicePtr> m_mapPortDevices;
    Toolkit::Mutex m_mtxPortEvents;
    Toolkit::Mutex m_mtxDevices;
    // The device whose port is being initialised right now (questions of
    // its pipeline are stopped when that port is lost meanwhile).
    Toolkit::Mutex m_mtxInitializing;
    DevicePtr m_pInitializingDevice;
    unsigned short m_uInitializingPort;
    // Ports whose loss arrived while a report held the port events: a
    // pipeline that starts for one of them asks nothing.
    std::set<unsigned short> m_setLostDuringReport;
    Toolkit::Mutex m_mtxDropping;
    unsigned long long m_uDroppingDeviceUid;
};

// The manager's device lookup, or null when there is no manager.
KX_EXPORT DevicePtr FindManagedDevice(unsigned long long uid);

} // namespace Devices
