// Host notification listeners: a watcher thread that tells its listeners a
// new scan is needed. On this platform, LinuxNotificationListener watches
// "/dev" for created and deleted entries.
#pragma once

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/Thread.h"

namespace Detection {

class KX_EXPORT HostOSNotificationListenerEvent
{
public:
    virtual ~HostOSNotificationListenerEvent() {}
    // On the watcher's thread, under its listener list's lock.
    virtual void NeedRescan() {}
};

class KX_EXPORT HostOSNotificationListener : public Toolkit::EventNotifier<HostOSNotificationListenerEvent>,
                                   public Toolkit::Thread
{
public:
    virtual ~HostOSNotificationListener() {}

    // A new platform listener, its thread not started (start it with Run).
    // Throws Toolkit::InotifyException when "/dev"
    // cannot be watched.
    static Toolkit::smart_ptr<HostOSNotificationListener> CreateInstance();

    // NeedRescan on every listener, in order.
    void SendEvent();
};

typedef Toolkit::smart_ptr<HostOSNotificationListener> HostOSNotificationListenerPtr;

} // namespace Detection
