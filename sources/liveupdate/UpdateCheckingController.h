// UpdateCheckingController: the worker of one check of one kind: every
// loaded upgrader of that kind is asked Check in turn (on this thread),
// each answer is sent as OnUpdateFound, then OnUpdateCheckingCompleted. A
// connection error right after a Check makes its answer
// UPGRADE_CXN_ERROR. Stop(false) mutes it; every Stop pauses the
// upgraders' transfers, which ends a Check waiting for the server at
// once (the transfers are bounded anyway), then joins.
//
// Threads: DoWork and the notifications on its own thread; Stop and the
// destructor on the owner's.
#pragma once

#include "liveupdate/LiveUpdateEvent.h"

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Thread.h"

#include <atomic>

namespace LiveUpdateLib {

class UpdateCheckingController;
typedef Toolkit::smart_ptr<UpdateCheckingController, Toolkit::smart_ptr_policy> UpdateCheckingControllerPtr;

class KX_EXPORT UpdateCheckingController : public Toolkit::Thread, public Toolkit::EventNotifier<LiveUpdateEvent>
{
public:
    static UpdateCheckingControllerPtr Create(CheckUpdateType type);
    virtual ~UpdateCheckingController();

    bool Start();
    void Stop(bool notify);
    // The check has told its end: the thread only returns from here on,
    // so the next check may start (a listener starts it from that call).
    bool HasCompleted() const { return m_bCompleted; }

protected:
    explicit UpdateCheckingController(CheckUpdateType type);
    int DoWork() override;

private:
    void Ask(const LiveUpdatePluginPtr& plugin);
    void SendFound(const LiveUpdateInfosPtr& infos);

    Toolkit::EventObject m_StopEvent;
    LiveUpdateInfosPtr m_pLastInfos;
    std::atomic<bool> m_bDispathEvent;
    // Set by Stop: no further upgrader is asked (its transfers would not
    // be paused).
    std::atomic<bool> m_bStopRequested;
    std::atomic<bool> m_bCompleted{false};
    CheckUpdateType m_eCheckType;
};

} // namespace LiveUpdateLib
