// UILiveUpdate::BackgroundProcess: the automatic update check of the
// software-only live update. A thread that decides when a version check
// is due (posting MainControler::EVT_AUTO_CHECK) and reminds of a waiting
// update (EVT_NEWUPDATE_DETECTED with the available flag); it never talks
// to the engine. The time of the next planned check is the preference
// "DateTimeCheck": once a result is known, a further check is asked each
// time that time has passed, and the one after it planned a period later.
// Its waits come from ScreenDelays.
//
// Threads: the loop on its own thread; Start, Stop and the flag setters
// from the controller (GUI thread or a pool worker). The flags are atomic;
// events reach the controller as posted copies.
#pragma once

#include "UI/toolkit/controls/EventDispatcher.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/Thread.h"

#include <atomic>

namespace UILiveUpdate {

class BackgroundProcess : public UIKit::EventDispatcher, public Toolkit::Thread
{
public:
    BackgroundProcess(bool resultKnown, int checkPeriodHours);
    ~BackgroundProcess() override;

    void Start();
    // Ends the loop and joins the thread.
    void Stop();
    void SetUpdate(bool known) { m_bUpdate = known; }
    void SetManualRequest(bool manual) { m_bManualRequest = manual; }
    void SetUpdateAvailable(bool available) { m_bUpdateAvailable = available; }
    bool IsCheckUpdateEnable();

protected:
    int DoWork() override;

private:
    std::atomic<bool> m_bStop;
    Toolkit::smart_ptr<Toolkit::EventObject, Toolkit::smart_ptr_policy> m_pWakeUp;
    std::atomic<bool> m_bUpdate;
    std::atomic<bool> m_bManualRequest;
    std::atomic<bool> m_bUpdateAvailable;
    int m_nCheckPeriod;
};

typedef Toolkit::smart_ptr<BackgroundProcess, Toolkit::smart_ptr_policy> BackgroundProcessPtr;

} // namespace UILiveUpdate
