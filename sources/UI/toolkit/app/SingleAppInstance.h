// UIKit::SingleApplicationInstance: one running program at a time, with
// activation. The toolkit decides at start whether another instance holds
// the single-instance lock; a second start then asks the running one, over
// the local IPC channel, to bring its window to the front, and exits. The
// running instance listens from SetAsActiveInstance on.
// Made first by the UI module and released last; GUI thread only.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/system/IPCConnectionEvent.h"
#include "toolkit/system/IPCServer.h"

namespace UIKit {

class KX_EXPORT SingleApplicationInstance
{
public:
    // The server on the default channel (not listening yet) with the
    // activation handler registered.
    SingleApplicationInstance();
    ~SingleApplicationInstance();

    // The toolkit's answer, decided when its module started; false without
    // the toolkit's single-instance object.
    bool IsAlreadyRunning() const;
    // Sends "IPC_ACTIVATE" to the running instance; true when it accepted.
    bool BringPreviousInstanceToFront() const;
    // Starts listening; false when the channel cannot be opened.
    bool SetAsActiveInstance();

    static Toolkit::smart_ptr<SingleApplicationInstance, Toolkit::smart_ptr_policy>* s_pInstance;

    SingleApplicationInstance(const SingleApplicationInstance&) = delete;
    SingleApplicationInstance& operator=(const SingleApplicationInstance&) = delete;

private:
    Toolkit::smart_ptr<Toolkit::IPCServer, Toolkit::smart_ptr_policy> m_pServer;
    Toolkit::smart_ptr<Toolkit::IPCConnectionEvent, Toolkit::smart_ptr_policy> m_pActivation;
};

} // namespace UIKit
