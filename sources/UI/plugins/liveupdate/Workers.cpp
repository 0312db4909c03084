#include "UI/plugins/liveupdate/Workers.h"

#include "UI/plugins/liveupdate/LiveUpdateScreen.h"
#include "UI/plugins/liveupdate/UILiveUpdateController.h"
#include "toolkit/core/Instance.h"

namespace UILiveUpdate {

StartStopChecking::StartStopChecking(bool start) : m_pStopEvent(new Toolkit::EventObject(false, false)), m_bStart(start)
{
}

StartStopChecking::~StartStopChecking()
{
    m_pStopEvent->Signal();
    Wait();
}

bool StartStopChecking::Start()
{
    return Run();
}

int StartStopChecking::DoWork()
{
    if (UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>()) {
        if (m_bStart)
            controller->StartCheckForUpdateInBackgroundThread();
        else
            controller->StopCheckForUpdateInBackgroundThread();
    }
    wxCommandEvent done(LiveUpdateScreen::EVT_STARTSTOP_COMPLETED, 0);
    DispatchEvent(done);
    return 0;
}

OperationThread::OperationThread(OperationThreadType type)
    : m_pStopEvent(new Toolkit::EventObject(false, false)), m_eType(type)
{
}

OperationThread::~OperationThread()
{
    m_pStopEvent->Signal();
    Wait();
}

bool OperationThread::Start()
{
    return Run();
}

int OperationThread::DoWork()
{
    UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>();
    if (!controller)
        return 0;
    if (m_eType == OperationStopDownload) {
        controller->StopDownload();
    } else if (m_eType == OperationStartFirmwareUpdate && controller->StartFirmwareUpdate()) {
        wxCommandEvent started(LiveUpdateScreen::EVT_FIRMWARE_UPDATE_STARTED, 0);
        DispatchEvent(started);
    }
    return 0;
}

} // namespace UILiveUpdate
