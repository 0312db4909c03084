#include "liveupdate/UpdateCheckingController.h"

#include "liveupdate/LiveUpdatePluginManager.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

namespace LiveUpdateLib {

namespace {

LiveUpdatePluginManager::PluginList CheckingPlugins(bool software)
{
    auto manager = Toolkit::Instance<LiveUpdatePluginManager>();
    if (!manager)
        return LiveUpdatePluginManager::PluginList();
    return software ? manager->GetSWPlugins() : manager->GetFWPlugins();
}

} // namespace

UpdateCheckingControllerPtr UpdateCheckingController::Create(CheckUpdateType type)
{
    return UpdateCheckingControllerPtr(new UpdateCheckingController(type));
}

UpdateCheckingController::UpdateCheckingController(CheckUpdateType type)
    : m_StopEvent(false, false), m_bDispathEvent(true), m_bStopRequested(false), m_eCheckType(type)
{
}

UpdateCheckingController::~UpdateCheckingController()
{
    if (IsRunning())
        Stop(false);
    Wait();
}

bool UpdateCheckingController::Start()
{
    return Run();
}

void UpdateCheckingController::Stop(bool notify)
{
    m_bDispathEvent = notify;
    m_bStopRequested = true;
    // Every upgrader, the firmware ones too: a Check of either kind may be
    // waiting for a transfer.
    for (const LiveUpdatePluginPtr& plugin : CheckingPlugins(true))
        if (plugin)
            Toolkit::Guarded("PauseDownload", [&] { plugin->PauseDownload(); });
    for (const LiveUpdatePluginPtr& plugin : CheckingPlugins(false))
        if (plugin)
            Toolkit::Guarded("PauseDownload", [&] { plugin->PauseDownload(); });
    m_StopEvent.Signal();
    Wait();
}

void UpdateCheckingController::SendFound(const LiveUpdateInfosPtr& infos)
{
    if (!m_bDispathEvent)
        return;
    ForEachListener([&](const ListenerPtr& listener) {
        Toolkit::Guarded("OnUpdateFound", [&] { listener->OnUpdateFound(infos); });
    });
}

void UpdateCheckingController::Ask(const LiveUpdatePluginPtr& plugin)
{
    if (m_bStopRequested)
        return;
    UpgradeState state = NONE;
    TString<wchar_t> description, name, version;
    unsigned long long downloaded = 0, fileSize = 0;
    bool result = false;
    Toolkit::Guarded("LiveUpdatePlugin::Check",
                     [&] { result = plugin->Check(state, description, name, version, downloaded, fileSize); });
    unsigned long long a = 0, b = 0, c = 0;
    if (plugin->GetProgress(a, b, c) == CXN_ERROR)
        state = UPGRADE_CXN_ERROR;
    LiveUpdateInfosPtr infos(new LiveUpdateInfos());
    infos->m_uPluginId = plugin->GetId();
    infos->m_eUpgradeState = state;
    infos->m_strDescription = description;
    infos->m_strName = name;
    infos->m_strVersion = version;
    infos->m_u64DownloadedSize = downloaded;
    infos->m_u64FileSize = fileSize;
    infos->m_bCheckResult = result;
    m_pLastInfos = infos;
    SendFound(infos);
}

int UpdateCheckingController::DoWork()
{
    KX_LOG_INFO(">>> UpdateCheckingController::DoWork()");
    if (m_eCheckType == CHECK_SOFTWARE) {
        KX_LOG_INFO("Checks software update");
        for (const LiveUpdatePluginPtr& plugin : CheckingPlugins(true))
            if (plugin)
                Ask(plugin);
    } else if (m_eCheckType == CHECK_FIRMWARE) {
        KX_LOG_INFO("Checks firmware update");
        const LiveUpdatePluginManager::PluginList plugins = CheckingPlugins(false);
        if (plugins.empty()) {
            m_pLastInfos = LiveUpdateInfosPtr(new LiveUpdateInfos());
            SendFound(m_pLastInfos);
        }
        for (const LiveUpdatePluginPtr& plugin : plugins)
            if (plugin)
                Ask(plugin);
    }
    m_bCompleted = true;
    if (m_bDispathEvent) {
        KX_LOG_INFO(" Sent event OnUpdateCheckingCompleted:" << static_cast<int>(m_eCheckType));
        ForEachListener([&](const ListenerPtr& listener) {
            Toolkit::Guarded("OnUpdateCheckingCompleted", [&] { listener->OnUpdateCheckingCompleted(); });
        });
    }
    KX_LOG_INFO("<<< UpdateCheckingController::DoWork(), m_bDispathEvent=" << (m_bDispathEvent ? 1 : 0));
    return 0;
}

} // namespace LiveUpdateLib
