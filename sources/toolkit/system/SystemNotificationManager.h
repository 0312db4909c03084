// SystemNotificationManager: the one source of power and session events
// (sleep, resume, session inactive or ending, session active) for the
// whole process: a listener list and two event objects any thread may
// test. The platform implementation (Create) listens to the desktop's
// services on a thread of its own and calls the Send... operations there.
//
// The singleton (s_pInstance) is created and dropped by the toolkit's
// module.
#pragma once

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/system/SystemNotificationManagerEvent.h"

namespace Toolkit {

class KX_EXPORT SystemNotificationManager : public EventNotifier<SystemNotificationManagerEvent>
{
public:
    virtual ~SystemNotificationManager();

    // A new platform manager whose thread is already started.
    static smart_ptr<SystemNotificationManager, smart_ptr_policy> Create();

    // Each logs one line, sets or resets its event object, then calls the
    // listeners in order (SendRequestSleep logs last, with the flag as the
    // listeners left it). They run inside the platform's event loop: a
    // listener that throws is logged and the others are still told.
    void SendRequestSleep(bool& allow);
    void SendRequestSleepDenied();
    void SendEnterSleep();
    void SendResume();
    void SendUserSessionInactive();
    void SendUserSessionActive();

    // Signalled from the enter-sleep event until the resume event.
    EventObject m_SleepEvent;
    // Signalled from the session-inactive event until the session-active one.
    EventObject m_SessionInactiveEvent;

    static smart_ptr<SystemNotificationManager, smart_ptr_policy>* s_pInstance;

protected:
    SystemNotificationManager();
};

} // namespace Toolkit
