// One modem, as far as the jobs, the unsolicited-reply dispatch and the
// device events need it: its 64-bit UID (the modem's serial) and its
// dispatcher of unsolicited replies. Always owned through a smart pointer.
#pragma once

#include "device/CommunicationChannelEvent.h"
#include "device/ProtocolEventsManager.h"
#include "toolkit/SmartPtr.h"

namespace Devices {

class Device : public CommunicationChannelEvent
{
public:
    // Creates the dispatcher (its thread starts here).
    explicit Device(unsigned long long uid);
    // Safe on the device's own dispatcher thread: the dispatcher is then
    // released on another thread instead of joining itself.
    virtual ~Device();

    unsigned long long GetUid() const { return m_uUid; }
    ProtocolEventsManagerPtr GetProtocolEventsManager() const { return m_pProtocolEventsManager; }

    void AddProtocolEventHandler(ProtocolEventHandlerPtr handler);
    void RemoveProtocolEventHandler(ProtocolEventHandlerPtr handler);

    virtual void OnUsedFeaturesChanged(Detection::Features features) {}

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

private:
    unsigned long long m_uUid;
    ProtocolEventsManagerPtr m_pProtocolEventsManager;
};

typedef Toolkit::smart_ptr<Device, Toolkit::smart_ptr_policy> DevicePtr;

} // namespace Devices
