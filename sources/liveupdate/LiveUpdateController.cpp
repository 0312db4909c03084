#include "liveupdate/LiveUpdateController.h"

#include "liveupdate/Delays.h"
#include "liveupdate/DescriptorsManager.h"
#include "liveupdate/LiveUpdatePluginManager.h"
#include "liveupdate/LiveUpdateSettings.h"

#include "detection/DiscoveryControl.h"
#include "device/Device.h"
#include "device/DeviceManager.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/PrivateFolder.h"
#include "webclient/HttpGetFile.h"

namespace LiveUpdateLib {

Toolkit::smart_ptr<LiveUpdateController, Toolkit::smart_ptr_policy>* LiveUpdateController::s_pInstance = nullptr;

namespace {

bool UpdateChecking()
{
    bool on = false;
    LiveUpdateSettings::Current()->GetUpdateCheckValue(on);
    return on;
}

TString<wchar_t> FirmwarePluginOf(Devices::Device& device)
{
    const Devices::ParametersPtr& parameters = device.GetParameters();
    return parameters ? Toolkit::UTF8::ToUNICODE(parameters->GetDeviceSettings().m_strFirmwarePlugin)
                      : TString<wchar_t>();
}

} // namespace

LiveUpdateController::LiveUpdateController()
    : m_mtxController(false), m_bIgnoreDeviceLostEvent(false), m_bFirmwareUpdateRunning(false), m_bStarted(false),
      m_bDiscoverySuspended(false)
{
    Toolkit::CreateInstance<WebClient::HttpGetFile>();
    Toolkit::CreateInstance<DescriptorsManager>();
    Toolkit::CreateInstance<LiveUpdatePluginManager>();
}

LiveUpdateController::~LiveUpdateController()
{
    Stop();
    Toolkit::DropInstance<LiveUpdatePluginManager>();
    Toolkit::DropInstance<DescriptorsManager>();
    if (auto client = Toolkit::Instance<WebClient::HttpGetFile>())
        client->ReleaseClient();
    Toolkit::DropInstance<WebClient::HttpGetFile>();
}

Toolkit::smart_ptr<LiveUpdateController, Toolkit::smart_ptr_policy> LiveUpdateController::Self()
{
    Toolkit::smart_ptr<LiveUpdateController, Toolkit::smart_ptr_policy>* holder = s_pInstance;
    if (holder && holder->get() == this)
        return *holder;
    return Toolkit::smart_ptr<LiveUpdateController, Toolkit::smart_ptr_policy>();
}

template <class F>
void LiveUpdateController::Send(const char* what, F f)
{
    ForEachListener([&](const ListenerPtr& listener) { Toolkit::Guarded(what, [&] { f(*listener); }); });
}

UpdatesManagerThreadPtr LiveUpdateController::Queue()
{
    std::lock_guard<std::mutex> lock(m_mtxWorkers);
    return m_spUpdatesManagerThread;
}

void LiveUpdateController::StartQueue()
{
    UpdatesManagerThreadPtr queue(new UpdatesManagerThread());
    queue->AddListener(UpdatesManagerEventPtr(Self()));
    {
        std::lock_guard<std::mutex> lock(m_mtxWorkers);
        m_spUpdatesManagerThread = queue;
    }
    queue->Start();
}

void LiveUpdateController::StopQueue()
{
    UpdatesManagerThreadPtr queue;
    {
        std::lock_guard<std::mutex> lock(m_mtxWorkers);
        queue = m_spUpdatesManagerThread;
        m_spUpdatesManagerThread = UpdatesManagerThreadPtr();
    }
    if (queue) {
        queue->Stop();
        queue->RemoveListener(UpdatesManagerEventPtr(Self()));
    }
}

void LiveUpdateController::Start()
{
    if (auto devices = Toolkit::Instance<Devices::DeviceManager>())
        devices->AddListener(Devices::DeviceEventPtr(Self()));
    if (auto manager = Toolkit::Instance<LiveUpdatePluginManager>())
        manager->LoadSWUpgrader();
    StartQueue();
    if (UpdateChecking())
        StartCheckForUpdateInBackgroundThread();
    m_bStarted = true;
}

void LiveUpdateController::Stop()
{
    if (!m_bStarted)
        return;
    StopQueue();
    StopFirmwareUpdate();
    StopDownload(false);
    StopControlAvailabilityOfUpdates();
    StopCheckForUpdateInBackgroundThread();
    if (auto manager = Toolkit::Instance<LiveUpdatePluginManager>())
        manager->UnloadSWUpgrader();
    if (auto devices = Toolkit::Instance<Devices::DeviceManager>())
        devices->RemoveListener(Devices::DeviceEventPtr(Self()));
    m_bStarted = false;
}

void LiveUpdateController::StartControlAvailabilityOfUpdates(CheckUpdateType type)
{
    UpdatesManagerThreadPtr queue = Queue();
    if (!queue) {
        KX_LOG_ERROR("@@@ UpdatesManagerThread not valid");
        return;
    }
    if (type == CHECK_ALL) {
        queue->Add(CHECK_FIRMWARE);
        queue->Add(CHECK_SOFTWARE);
    } else if (type != CHECK_NONE) {
        queue->Add(type);
    }
}

void LiveUpdateController::StartDownload(const UpdateList& updates)
{
    DownloadControllerPtr running;
    {
        std::lock_guard<std::mutex> lock(m_mtxWorkers);
        running = m_spDownloadController;
    }
    if (running && running->IsRunning()) {
        KX_LOG_INFO("Download already started. Waiting end of process...");
        StopDownload(false);
    }
    DownloadControllerPtr worker = DownloadController::Create(updates);
    if (!worker)
        return;
    worker->AddListener(LiveUpdateEventPtr(Self()));
    {
        std::lock_guard<std::mutex> lock(m_mtxWorkers);
        m_spDownloadController = worker;
    }
    worker->Start();
}

void LiveUpdateController::StopDownload(bool notify)
{
    DownloadControllerPtr worker;
    {
        std::lock_guard<std::mutex> lock(m_mtxWorkers);
        worker = m_spDownloadController;
    }
    if (!worker)
        return;
    worker->Stop(notify);
    worker->RemoveListener(LiveUpdateEventPtr(Self()));
}

void LiveUpdateController::ClosePorts(unsigned int pluginId)
{
    auto manager = Toolkit::Instance<LiveUpdatePluginManager>();
    if (!manager || manager->FindManagmentPortsMode(pluginId) == 0)
        return;
    m_bIgnoreDeviceLostEvent = true;
    DiscoveryControl(true);
    Toolkit::Thread::Sleep(Delays::Get().portsSettle);
}

bool LiveUpdateController::StartFirmwareUpdate(unsigned int pluginId)
{
    KX_LOG_INFO(">>> StartFirmwareUpdate");
    StopFirmwareUpdate();
    m_bFirmwareUpdateRunning = true;
    FirmwareUpdateControllerPtr worker;
    {
        std::lock_guard<std::mutex> lock(m_mtxWorkers);
        if (!FirmwareUpdateController::s_pInstance)
            FirmwareUpdateController::s_pInstance = new FirmwareUpdateControllerPtr(FirmwareUpdateController::Create());
        worker = *FirmwareUpdateController::s_pInstance;
    }
    worker->AddListener(LiveUpdateEventPtr(Self()));
    worker->Start(pluginId);
    KX_LOG_INFO("<<< StartFirmwareUpdate");
    return true;
}

void LiveUpdateController::StopFirmwareUpdate()
{
    if (m_bFirmwareUpdateRunning) {
        FirmwareUpdateControllerPtr* holder = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mtxWorkers);
            holder = FirmwareUpdateController::s_pInstance;
            FirmwareUpdateController::s_pInstance = nullptr;
        }
        if (holder) {
            FirmwareUpdateControllerPtr worker = *holder;
            delete holder;
            worker->Stop(false);
            worker->RemoveListener(LiveUpdateEventPtr(Self()));
        }
    }
    m_bIgnoreDeviceLostEvent = false;
    m_bFirmwareUpdateRunning = false;
}

void LiveUpdateController::OpenPorts(unsigned int pluginId)
{
    auto manager = Toolkit::Instance<LiveUpdatePluginManager>();
    if (manager && manager->FindManagmentPortsMode(pluginId) == 1)
        DiscoveryControl(false);
}

bool LiveUpdateController::FirmwareUpdateCompleted(unsigned int)
{
    DiscoveryControl(false);
    return true;
}

void LiveUpdateController::DiscoveryControl(bool suspend)
{
    if (auto discovery = Toolkit::Instance<Detection::DiscoveryControl>()) {
        if (suspend)
            discovery->Suspend();
        else
            discovery->Resume();
    }
    KX_LOG_INFO((suspend ? "Discovery suspended." : "Discovery resumed."));
    m_bDiscoverySuspended = suspend;
}

bool LiveUpdateController::SwitchUrl(LiveUpdateMode mode)
{
    Toolkit::MutexLocker lock(m_mtxController);
    KX_LOG_INFO(">>> SwitchUrl( " << static_cast<int>(mode) << " )");
    StopQueue();
    if (auto manager = Toolkit::Instance<LiveUpdatePluginManager>()) {
        if (manager->GetSWFirstPlugin()) {
            for (const LiveUpdatePluginPtr& plugin : manager->GetSWPlugins()) {
                plugin->PauseDownload();
                plugin->SetMode(mode);
            }
            LiveUpdateSettings::Current()->SetDownloadMode(mode);
        }
        for (const LiveUpdatePluginPtr& plugin : manager->GetFWPlugins()) {
            plugin->PauseDownload();
            plugin->SetMode(mode);
        }
    }
    // A check still running asked the other server: muted and ended here,
    // its end would otherwise resume the new queue in the middle of its
    // own check.
    StopControlAvailabilityOfUpdates();
    StartQueue();
    StartControlAvailabilityOfUpdates(CHECK_ALL);
    KX_LOG_INFO("<<< SwitchUrl()");
    return true;
}

int LiveUpdateController::FindUIMode(unsigned int pluginId)
{
    auto manager = Toolkit::Instance<LiveUpdatePluginManager>();
    return manager ? manager->FindUIMode(pluginId) : 0;
}

bool LiveUpdateController::IsCheckCompleted()
{
    UpdatesManagerThreadPtr queue = Queue();
    return !queue || (queue->IsEmpty() && !queue->IsPaused());
}

bool LiveUpdateController::IsFirstAutoCheckCompleted()
{
    std::lock_guard<std::mutex> lock(m_mtxWorkers);
    // Without automatic checking no first check ever comes: the screens
    // waiting for it would show their check's progress for ever.
    return !m_spCheckUpdatesThread || m_spCheckUpdatesThread->IsChecked();
}

void LiveUpdateController::StartCheckForUpdateInBackgroundThread()
{
    StopCheckForUpdateInBackgroundThread();
    int period = 0;
    LiveUpdateSettings::Current()->GetUpdateFrequencyValue(period);
    CheckUpdatesThreadPtr timer = CheckUpdatesThread::Create(period);
    if (!timer)
        return;
    timer->AddListener(LiveUpdateEventPtr(Self()));
    {
        std::lock_guard<std::mutex> lock(m_mtxWorkers);
        m_spCheckUpdatesThread = timer;
    }
    KX_LOG_INFO("CheckUpdatesThread started");
}

void LiveUpdateController::StopCheckForUpdateInBackgroundThread()
{
    CheckUpdatesThreadPtr timer;
    {
        std::lock_guard<std::mutex> lock(m_mtxWorkers);
        timer = m_spCheckUpdatesThread;
        m_spCheckUpdatesThread = CheckUpdatesThreadPtr();
    }
    if (!timer)
        return;
    timer->RemoveListener(LiveUpdateEventPtr(Self()));
    timer->Stop(false);
    KX_LOG_INFO("CheckUpdatesThread stopped");
}

bool LiveUpdateController::IsDownloadRunning()
{
    std::lock_guard<std::mutex> lock(m_mtxWorkers);
    return m_spDownloadController && m_spDownloadController->IsRunning();
}

void LiveUpdateController::DropCheckForDownload()
{
    KX_LOG_INFO("#### Download running, update discovery ignored. ####");
    LiveUpdateInfosPtr empty(new LiveUpdateInfos());
    Send("OnUpdateFound", [&](LiveUpdateEvent& l) { l.OnUpdateFound(empty); });
}

bool LiveUpdateController::StartCheck(CheckUpdateType type)
{
    UpdateCheckingControllerPtr running;
    {
        std::lock_guard<std::mutex> lock(m_mtxWorkers);
        running = m_spUpdateCheckingController;
    }
    // A check that has told its end may still be returning: the queue
    // starts the next one from that very call, which must not be refused
    // (the queue would wait for it for ever).
    if (running && running->IsRunning() && !running->HasCompleted()) {
        KX_LOG_INFO((type == CHECK_SOFTWARE ? "m_spUpdateCheckingController already started."
                                            : ">>>>>>>>>> m_spUpdateCheckingController already started."));
        return true;
    }
    // A check beside a download would follow its descriptors on the
    // progress the download worker reads, and stopping the last check
    // pauses every transfer: it is dropped, as the queue drops one.
    if (IsDownloadRunning()) {
        DropCheckForDownload();
        return false;
    }
    StopControlAvailabilityOfUpdates();
    if (type == CHECK_SOFTWARE) {
        Send("OnClearPreviousSoftwareUpdatesFound", [](LiveUpdateEvent& l) { l.OnClearPreviousSoftwareUpdatesFound(); });
        LiveUpdateSettings::Current()->SetLastCheckingTime(Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy>(new Toolkit::DateTime()));
    } else {
        Send("OnClearPreviousFirmwareUpdatesFound", [](LiveUpdateEvent& l) { l.OnClearPreviousFirmwareUpdatesFound(); });
    }
    UpdateCheckingControllerPtr worker = UpdateCheckingController::Create(type);
    if (!worker)
        return true;
    worker->AddListener(LiveUpdateEventPtr(Self()));
    {
        std::lock_guard<std::mutex> lock(m_mtxWorkers);
        m_spUpdateCheckingController = worker;
    }
    worker->Start();
    return true;
}

void LiveUpdateController::StartControlAvailabilityOfSoftwareUpdate()
{
    StartCheck(CHECK_SOFTWARE);
}

void LiveUpdateController::StartControlAvailabilityOfFirmwareUpdate()
{
    StartCheck(CHECK_FIRMWARE);
}

void LiveUpdateController::StopControlAvailabilityOfUpdates()
{
    UpdateCheckingControllerPtr worker;
    {
        std::lock_guard<std::mutex> lock(m_mtxWorkers);
        worker = m_spUpdateCheckingController;
        m_spUpdateCheckingController = UpdateCheckingControllerPtr();
    }
    if (!worker)
        return;
    worker->RemoveListener(LiveUpdateEventPtr(Self()));
    worker->Stop(false);
}

bool LiveUpdateController::RemoveDirectory(const TString<wchar_t>& path)
{
    return Toolkit::PrivateFolder::Remove(path, true);
}

void LiveUpdateController::OnCheckUpdateRequested()
{
    KX_LOG_INFO("***************************************************************\n"
                "*                    CHECKING UPDATE                          *\n"
                "***************************************************************");
    StartControlAvailabilityOfUpdates(CHECK_ALL);
}

void LiveUpdateController::OnUpdateFound(LiveUpdateInfosPtr infos)
{
    CheckUpdatesThreadPtr timer;
    {
        std::lock_guard<std::mutex> lock(m_mtxWorkers);
        timer = m_spCheckUpdatesThread;
    }
    if (timer)
        timer->SetChecked(true);
    if (infos)
        Send("OnUpdateFound", [&](LiveUpdateEvent& l) { l.OnUpdateFound(infos); });
}

void LiveUpdateController::OnUpdateCheckingCompleted()
{
    KX_LOG_INFO("OnUpdateCheckingCompleted()");
    if (UpdatesManagerThreadPtr queue = Queue())
        queue->Resume();
}

void LiveUpdateController::OnDownload(DownloadInfosPtr infos)
{
    if (infos)
        Send("OnDownload", [&](LiveUpdateEvent& l) { l.OnDownload(infos); });
}

void LiveUpdateController::OnUpdatesManagerEvent(CheckUpdateType type)
{
    KX_LOG_INFO("OnUpdatesManagerEvent(" << static_cast<int>(type) << ")");
    const Delays delays = Delays::Get();
    bool downloading = false;
    for (unsigned int step = 0; step <= delays.downloadBlockSteps; ++step) {
        downloading = IsDownloadRunning();
        if (!downloading || step == delays.downloadBlockSteps)
            break;
        Toolkit::Thread::Sleep(delays.downloadBlockStep);
    }
    // A dropped check ends here: nothing else resumes the queue.
    bool dropped = downloading;
    if (downloading) {
        DropCheckForDownload();
    } else if (type == CHECK_SOFTWARE) {
        dropped = !StartCheck(CHECK_SOFTWARE);
    } else if (type == CHECK_FIRMWARE) {
        auto manager = Toolkit::Instance<LiveUpdatePluginManager>();
        if (!manager || manager->GetFWPlugins().empty())
            OnUpdateCheckingCompleted();
        else
            dropped = !StartCheck(CHECK_FIRMWARE);
    }
    if (dropped) {
        if (UpdatesManagerThreadPtr queue = Queue())
            queue->Resume();
    }
}

void LiveUpdateController::OnFirmwareUpdate(DownloadInfosPtr infos)
{
    Send("OnFirmwareUpdate", [&](LiveUpdateEvent& l) { l.OnFirmwareUpdate(infos); });
}

void LiveUpdateController::OnFirmwareUpdateCompleted(bool success)
{
    if (!success && m_bDiscoverySuspended)
        DiscoveryControl(false);
    m_bIgnoreDeviceLostEvent = false;
    Send("OnFirmwareUpdateCompleted", [&](LiveUpdateEvent& l) { l.OnFirmwareUpdateCompleted(success); });
}

void LiveUpdateController::DeviceArrived(Devices::Device& device, const char* what)
{
    Toolkit::MutexLocker lock(m_mtxController);
    const TString<wchar_t> plugin = FirmwarePluginOf(device);
    KX_LOG_INFO(what << "( <" << device.GetManufacturer() << ">,<" << device.GetModel() << ">)");
    auto manager = Toolkit::Instance<LiveUpdatePluginManager>();
    if (manager && manager->LoadFWUpgrader(plugin, device.GetUid()) && UpdateChecking()) {
        if (UpdatesManagerThreadPtr queue = Queue())
            queue->Add(CHECK_FIRMWARE);
    }
}

void LiveUpdateController::OnDeviceFound(Devices::Device& device)
{
    DeviceArrived(device, "OnDeviceFound");
}

void LiveUpdateController::OnDeviceUpdated(Devices::Device& device)
{
    DeviceArrived(device, "OnDeviceUpdated");
}

void LiveUpdateController::OnDeviceLost(Devices::Device& device)
{
    Toolkit::MutexLocker lock(m_mtxController);
    KX_LOG_INFO("OnDeviceLost(): m_bIgnoreDeviceLostEvent=" << (m_bIgnoreDeviceLostEvent ? 1 : 0));
    if (m_bIgnoreDeviceLostEvent)
        return;
    const TString<wchar_t> plugin = FirmwarePluginOf(device);
    auto manager = Toolkit::Instance<LiveUpdatePluginManager>();
    if (!manager)
        return;
    const unsigned int id = manager->FindFWUpgrader(plugin, device.GetUid());
    if (m_bStarted && id != 0) {
        DownloadControllerPtr download;
        {
            std::lock_guard<std::mutex> workers(m_mtxWorkers);
            download = m_spDownloadController;
        }
        if (download && download->IsRunning())
            download->StopPlugin(id);
    }
    manager->UnloadFWUpgrader(plugin, device.GetUid());
    if (m_bStarted && id != 0) {
        UpdatesManagerThreadPtr queue = Queue();
        if (queue && queue->GetCurrentType() == CHECK_FIRMWARE) {
            queue->Resume();
            StopControlAvailabilityOfUpdates();
        }
        Send("OnPluginRemoved", [&](LiveUpdateEvent& l) { l.OnPluginRemoved(id); });
    }
}

} // namespace LiveUpdateLib
