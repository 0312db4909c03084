// The flash workers. FirmwareUpdateController runs one firmware upgrader's
// Start (the whole flash, minutes long) on its own thread and reports its
// end with OnFirmwareUpdateCompleted; ProgressController runs beside it,
// reads the upgrader's GetProgress every Delays::progressPoll and reports
// each change with ProgressUpdate, which the flash worker passes on as
// OnFirmwareUpdate. The progress thread has ended (with one last reading)
// before the completion is sent. A flash cannot be interrupted: Stop
// waits for Start to return.
//
// Threads: each DoWork on its own thread; ProgressUpdate and
// OnFirmwareUpdate on the progress thread; Start, Stop and the
// destructors on the owner's. The controller keeps the worker of the
// current flash in FirmwareUpdateController::s_pInstance.
#pragma once

#include "liveupdate/LiveUpdateEvent.h"

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Thread.h"

#include <atomic>
#include <mutex>

namespace LiveUpdateLib {

class ProgressController;
typedef Toolkit::smart_ptr<ProgressController, Toolkit::smart_ptr_policy> ProgressControllerPtr;
class FirmwareUpdateController;
typedef Toolkit::smart_ptr<FirmwareUpdateController, Toolkit::smart_ptr_policy> FirmwareUpdateControllerPtr;

class KX_EXPORT ProgressController : public Toolkit::Thread, public Toolkit::EventNotifier<LiveUpdateEvent>
{
public:
    static ProgressControllerPtr Create(unsigned int pluginId);
    virtual ~ProgressController();

    bool Start();
    void Stop();

protected:
    explicit ProgressController(unsigned int pluginId);
    int DoWork() override;

private:
    void Poll(const LiveUpdatePluginPtr& plugin);

    Toolkit::EventObject m_StopEvent;
    unsigned int m_uPluginId;
    unsigned long long m_u64ProgressMin;
    unsigned long long m_u64ProgressMax;
    unsigned long long m_u64ProgressValue;
    ProgressStatus m_eProgressStatus;
    std::atomic<bool> m_bStop;
};

class KX_EXPORT FirmwareUpdateController : public Toolkit::Thread,
                                           public Toolkit::EventNotifier<LiveUpdateEvent>,
                                           public LiveUpdateEvent
{
public:
    static FirmwareUpdateControllerPtr Create(unsigned int pluginId = 0);
    FirmwareUpdateController();
    virtual ~FirmwareUpdateController();

    bool Start(unsigned int id);
    void Stop(bool notify);
    void ProgressUpdate(unsigned long long first, unsigned long long second, unsigned long long third,
                        ProgressStatus status) override;

    static Toolkit::smart_ptr<FirmwareUpdateController, Toolkit::smart_ptr_policy>* s_pInstance;

protected:
    int DoWork() override;

private:
    Toolkit::EventObject m_StopEvent;
    std::atomic<bool> m_bNotifyListeners;
    unsigned int m_uPluginId;
    ProgressControllerPtr m_pProgressController;
    DownloadInfosPtr m_pDownloadInfos;
    // The record is written on the progress thread and made on the flash
    // thread.
    std::mutex m_RecordMutex;
};

} // namespace LiveUpdateLib
