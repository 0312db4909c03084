// Listener of SystemNotificationManager: power and session events. Called
// on the manager's own thread with its listener list locked; a listener
// that needs the GUI thread posts its work there. Every operation but the
// destructor does nothing by default.
#pragma once

#include "toolkit/core/Export.h"

namespace Toolkit {

class KX_EXPORT SystemNotificationManagerEvent
{
public:
    virtual ~SystemNotificationManagerEvent() {}
    // The flag is handed from listener to listener.
    virtual void OnRequestSleep(bool& allow) {}
    virtual void OnRequestSleepDenied() {}
    virtual void OnEnterSleep() {}
    virtual void OnResume() {}
    virtual void OnUserSessionInactive() {}
    virtual void OnUserSessionActive() {}
};

} // namespace Toolkit
