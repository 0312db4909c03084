#include "liveupdate/FirmwareUpdateController.h"

#include "liveupdate/Delays.h"
#include "liveupdate/LiveUpdatePluginManager.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

namespace LiveUpdateLib {

Toolkit::smart_ptr<FirmwareUpdateController, Toolkit::smart_ptr_policy>* FirmwareUpdateController::s_pInstance =
    nullptr;

namespace {

LiveUpdatePluginPtr FindFirmwarePlugin(unsigned int id)
{
    auto manager = Toolkit::Instance<LiveUpdatePluginManager>();
    if (!manager)
        return LiveUpdatePluginPtr();
    for (const LiveUpdatePluginPtr& plugin : manager->GetFWPlugins())
        if (plugin && plugin->GetId() == id)
            return plugin;
    return LiveUpdatePluginPtr();
}

// Hands the progress thread's readings to the flash worker.
class ProgressRelay : public LiveUpdateEvent
{
public:
    explicit ProgressRelay(FirmwareUpdateController& worker) : m_Worker(worker) {}
    void ProgressUpdate(unsigned long long first, unsigned long long second, unsigned long long third,
                        ProgressStatus status) override
    {
        m_Worker.ProgressUpdate(first, second, third, status);
    }

private:
    FirmwareUpdateController& m_Worker;
};

} // namespace

ProgressControllerPtr ProgressController::Create(unsigned int pluginId)
{
    return ProgressControllerPtr(new ProgressController(pluginId));
}

ProgressController::ProgressController(unsigned int pluginId)
    : m_StopEvent(false, false), m_uPluginId(pluginId), m_u64ProgressMin(0), m_u64ProgressMax(0),
      m_u64ProgressValue(0), m_eProgressStatus(PROGRESS_NONE), m_bStop(false)
{
}

ProgressController::~ProgressController()
{
    if (IsRunning())
        Stop();
    Wait();
}

bool ProgressController::Start()
{
    m_StopEvent.Reset();
    return Run();
}

void ProgressController::Stop()
{
    m_bStop = true;
    m_StopEvent.Signal();
    Wait();
}

void ProgressController::Poll(const LiveUpdatePluginPtr& plugin)
{
    unsigned long long a = 0, b = 0, c = 0;
    const ProgressStatus status = plugin->GetProgress(a, b, c);
    if (status == m_eProgressStatus && a == m_u64ProgressMin && b == m_u64ProgressMax && c == m_u64ProgressValue)
        return;
    m_eProgressStatus = status;
    m_u64ProgressMin = a;
    m_u64ProgressMax = b;
    m_u64ProgressValue = c;
    ForEachListener([&](const ListenerPtr& listener) {
        Toolkit::Guarded("ProgressUpdate", [&] { listener->ProgressUpdate(a, b, c, status); });
    });
}

int ProgressController::DoWork()
{
    const LiveUpdatePluginPtr plugin = FindFirmwarePlugin(m_uPluginId);
    for (;;) {
        if (plugin)
            Poll(plugin);
        if (m_bStop || m_StopEvent.Wait(Delays::Get().progressPoll))
            break;
    }
    if (plugin)
        Poll(plugin);
    KX_LOG_INFO("<<< DoWork()=" << static_cast<int>(plugin ? m_eProgressStatus : PROGRESS_NONE));
    return 0;
}

FirmwareUpdateControllerPtr FirmwareUpdateController::Create(unsigned int)
{
    return FirmwareUpdateControllerPtr(new FirmwareUpdateController());
}

FirmwareUpdateController::FirmwareUpdateController()
    : m_StopEvent(false, false), m_bNotifyListeners(true), m_uPluginId(0)
{
}

FirmwareUpdateController::~FirmwareUpdateController()
{
    if (IsRunning())
        Stop(false);
    Wait();
}

bool FirmwareUpdateController::Start(unsigned int id)
{
    m_uPluginId = id;
    return Run();
}

void FirmwareUpdateController::Stop(bool notify)
{
    m_bNotifyListeners = notify;
    m_StopEvent.Signal();
    Wait();
}

void FirmwareUpdateController::ProgressUpdate(unsigned long long first, unsigned long long second,
                                              unsigned long long third, ProgressStatus status)
{
    if (!m_bNotifyListeners)
        return;
    DownloadInfosPtr record;
    {
        std::lock_guard<std::mutex> lock(m_RecordMutex);
        record = m_pDownloadInfos;
    }
    if (!record)
        return;
    record->m_u64ProgressMin = first;
    record->m_u64ProgressMax = second;
    record->m_u64ProgressValue = third;
    record->m_eProgressStatus = status;
    ForEachListener([&](const ListenerPtr& listener) {
        Toolkit::Guarded("OnFirmwareUpdate", [&] { listener->OnFirmwareUpdate(record); });
    });
}

int FirmwareUpdateController::DoWork()
{
    const LiveUpdatePluginPtr plugin = FindFirmwarePlugin(m_uPluginId);
    bool result = false;
    if (plugin) {
        DownloadInfosPtr record(new DownloadInfos());
        record->m_uPluginId = plugin->GetId();
        record->m_eProgressStatus = PROGRESS_NONE;
        {
            std::lock_guard<std::mutex> lock(m_RecordMutex);
            m_pDownloadInfos = record;
        }
        m_pProgressController = ProgressController::Create(plugin->GetId());
        // The progress thread is stopped below, before this object can go:
        // a relay by reference is enough.
        LiveUpdateEventPtr self(new ProgressRelay(*this));
        m_pProgressController->AddListener(self);
        m_pProgressController->Start();
        KX_LOG_INFO("ProgressController started");
        Toolkit::Guarded("LiveUpdatePlugin::Start", [&] { result = plugin->Start(); });
        m_pProgressController->Stop();
        m_pProgressController->RemoveListener(self);
        KX_LOG_INFO("ProgressController stopped");
        m_pProgressController = ProgressControllerPtr();
    }
    if (m_bNotifyListeners) {
        ForEachListener([&](const ListenerPtr& listener) {
            Toolkit::Guarded("OnFirmwareUpdateCompleted", [&] { listener->OnFirmwareUpdateCompleted(result); });
        });
    }
    return 0;
}

} // namespace LiveUpdateLib
