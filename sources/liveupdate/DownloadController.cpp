#include "liveupdate/DownloadController.h"

#include "liveupdate/Delays.h"
#include "liveupdate/LiveUpdatePluginManager.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

namespace LiveUpdateLib {

namespace {

LiveUpdatePluginManager::PluginList Plugins(bool software)
{
    auto manager = Toolkit::Instance<LiveUpdatePluginManager>();
    if (!manager)
        return LiveUpdatePluginManager::PluginList();
    return software ? manager->GetSWPlugins() : manager->GetFWPlugins();
}

} // namespace

DownloadControllerPtr DownloadController::Create(const UpdateList& updates)
{
    return DownloadControllerPtr(new DownloadController(updates));
}

DownloadController::DownloadController(const UpdateList& updates)
    : m_StopEvent(false, false), m_bNotifyListeners(true), m_lstUpdates(updates), m_bStopRequested(false),
      m_uCurrentPluginId(0), m_bPluginStopped(false)
{
}

DownloadController::~DownloadController()
{
    if (IsRunning())
        Stop(false);
    Wait();
}

bool DownloadController::Start()
{
    return Run();
}

void DownloadController::Send()
{
    ForEachListener([&](const ListenerPtr& listener) {
        Toolkit::Guarded("OnDownload", [&] { listener->OnDownload(m_pDownloadInfos); });
    });
}

bool DownloadController::DownloadWith(const LiveUpdatePluginPtr& plugin, const LiveUpdateInfos& entry, bool software,
                                      unsigned int& finished)
{
    DownloadInfos& record = *m_pDownloadInfos;
    record.m_uPluginId = entry.m_uPluginId;
    record.m_strDescription = entry.m_strDescription;
    record.m_strName = entry.m_strName;
    record.m_strVersion = entry.m_strVersion;
    record.m_u64FileSize = entry.m_u64FileSize;
    unsigned long long a = 0, b = 0, value = 0;
    bool started = false;
    Toolkit::Guarded("LiveUpdatePlugin::Download", [&] { started = plugin->Download(); });
    if (!started) {
        record.m_eProgressStatus = plugin->GetProgress(a, b, value);
        record.m_u64Downloaded = value;
        Send();
        return true;
    }
    m_uCurrentPluginId = plugin->GetId();
    ProgressStatus status = PROGRESS_NONE;
    do {
        status = plugin->GetProgress(a, b, value);
        if (status != PROGRESS_NONE) {
            record.m_eProgressStatus = status;
            record.m_u64Downloaded = value;
            if (m_bNotifyListeners)
                Send();
            if (software)
                KX_LOG_INFO("----> OnDownload(): " << static_cast<int>(status));
        }
        // After a Stop the pause reaches the upgrader within milliseconds:
        // read it again soon rather than a whole poll later.
        if ((status == PROGRESS_NONE || status == DOWNLOADING) && m_StopEvent.Wait(Delays::Get().downloadPoll))
            Toolkit::Thread::Sleep(5);
    } while (status == PROGRESS_NONE || status == DOWNLOADING);
    m_uCurrentPluginId = 0;
    if (status == DOWNLOADED) {
        ++finished;
        return true;
    }
    return false;
}

int DownloadController::DoWork()
{
    KX_LOG_INFO(">>> DownloadController::DoWork()");
    m_pDownloadInfos = DownloadInfosPtr(new DownloadInfos());
    unsigned int finished = 0;
    for (const LiveUpdateInfosPtr& entry : m_lstUpdates) {
        if (m_bStopRequested || m_bPluginStopped || !entry)
            break;
        bool failed = false;
        bool taken = false;
        for (const LiveUpdatePluginPtr& plugin : Plugins(true))
            if (!failed && plugin && plugin->GetId() == entry->m_uPluginId) {
                taken = true;
                failed = !DownloadWith(plugin, *entry, true, finished);
            }
        for (const LiveUpdatePluginPtr& plugin : Plugins(false))
            if (!failed && plugin && plugin->GetId() == entry->m_uPluginId) {
                taken = true;
                failed = !DownloadWith(plugin, *entry, false, finished);
            }
        if (!taken)
            KX_LOG_WARNING("No upgrader " << entry->m_uPluginId << " for the update " << entry->m_strName
                                          << ": not downloaded");
        if (failed)
            break;
    }
    const unsigned int count = static_cast<unsigned int>(m_lstUpdates.size());
    KX_LOG_INFO("Download(s) " << finished << "/" << count);
    // A Pause that meets downloads already complete has nothing left to
    // stop: they stay ready to install. A stop without notification (a new
    // request, the library's end) still ends the run silently.
    if (finished == count && (!m_bStopRequested || m_bNotifyListeners)) {
        m_pDownloadInfos->m_eProgressStatus = INSTALL;
        Send();
    } else if (m_bNotifyListeners && m_bStopRequested) {
        m_pDownloadInfos->m_eProgressStatus = ABORTED;
        Send();
    }
    KX_LOG_INFO("<<< DownloadController::DoWork()");
    return 0;
}

void DownloadController::Stop(bool notify)
{
    m_bNotifyListeners = notify;
    m_bStopRequested = true;
    for (const LiveUpdatePluginPtr& plugin : Plugins(true))
        if (plugin)
            Toolkit::Guarded("PauseDownload", [&] { plugin->PauseDownload(); });
    for (const LiveUpdatePluginPtr& plugin : Plugins(false))
        if (plugin)
            Toolkit::Guarded("PauseDownload", [&] { plugin->PauseDownload(); });
    m_StopEvent.Signal();
    Wait();
}

void DownloadController::StopPlugin(unsigned int id)
{
    for (const LiveUpdatePluginPtr& plugin : Plugins(false)) {
        if (plugin && plugin->GetId() == id && id == m_uCurrentPluginId) {
            m_bPluginStopped = true;
            plugin->PauseDownload();
            return;
        }
    }
}

} // namespace LiveUpdateLib
