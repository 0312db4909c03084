// The live update screen's two small worker threads, each posting its end
// to its listeners (the screen) through its own dispatcher:
// - StartStopChecking starts or stops the library's automatic-check
//   thread, then posts EVT_STARTSTOP_COMPLETED;
// - OperationThread stops the running download (posts nothing), or closes
//   the modem's ports and starts a flash, then posts
//   EVT_FIRMWARE_UPDATE_STARTED when it started.
// Made, started and destroyed on the GUI thread; the destructor joins the
// thread. DoWork runs on the worker and touches no window.
#pragma once

#include "UI/toolkit/controls/EventDispatcher.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/Thread.h"

namespace UILiveUpdate {

class StartStopChecking : public Toolkit::Thread, public UIKit::EventDispatcher
{
public:
    explicit StartStopChecking(bool start);
    ~StartStopChecking() override;
    // False when the thread could not be started.
    bool Start();

protected:
    int DoWork() override;

private:
    Toolkit::smart_ptr<Toolkit::EventObject> m_pStopEvent;
    bool m_bStart;
};

class OperationThread : public Toolkit::Thread, public UIKit::EventDispatcher
{
public:
    enum OperationThreadType
    {
        OperationStopDownload = 0,
        OperationStartFirmwareUpdate = 1
    };

    explicit OperationThread(OperationThreadType type);
    ~OperationThread() override;
    bool Start();

protected:
    int DoWork() override;

private:
    Toolkit::smart_ptr<Toolkit::EventObject> m_pStopEvent;
    OperationThreadType m_eType;
};

typedef Toolkit::smart_ptr<StartStopChecking, Toolkit::smart_ptr_policy> StartStopCheckingPtr;
typedef Toolkit::smart_ptr<OperationThread, Toolkit::smart_ptr_policy> OperationThreadPtr;

} // namespace UILiveUpdate
