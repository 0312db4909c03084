#include "UI/plugins/firmwareupgrade/FirmwareControler.h"

#include "UI/plugins/firmwareupgrade/CheckFirmwareAvailableOperation.h"
#include "UI/plugins/firmwareupgrade/FirmwareEvents.h"
#include "UI/plugins/firmwareupgrade/UpdaterOperation.h"
#include "UI/toolkit/device/DCControler.h"
#include "device/DeviceManager.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

#include <chrono>

namespace UIFirmwareUpgrade {

Toolkit::smart_ptr<FirmwareControler, Toolkit::smart_ptr_policy>* FirmwareControler::s_pInstance = nullptr;

const wxEventType FirmwareControler::EVT_FIRMWARE_PROGRESS_END = wxNewEventType();
const wxEventType FirmwareControler::EVT_FIRMWARE_PROGRESS_ERROR = wxNewEventType();
const wxEventType FirmwareControler::EVT_FIRMWARE_AVAILABLE = wxNewEventType();
const wxEventType FirmwareControler::EVT_FIRMWARE_NOAVAILABLE = wxNewEventType();

namespace {

// Counts a job down once its object is deleted, on the thread that dropped
// its last reference.
class OperationDeletedNotifier : public Toolkit::smart_ptr_custom_action
{
public:
    explicit OperationDeletedNotifier(UIKit::ItemLinkPtr<FirmwareControler> controler) : m_controler(controler) {}
    void AfterRelease() override
    {
        m_controler->With([](FirmwareControler& c) { c.OperationDeleted(); });
    }

private:
    UIKit::ItemLinkPtr<FirmwareControler> m_controler;
};

// A job the modem could take: parameters known and a channel accepting it.
bool Queue(Devices::Device& device, const Devices::CommunicationJobPtr& job)
{
    return job && device.AddOperation(job, true);
}

// A job that outlives its generous bound is logged and no longer waited for.
void WaitEnded(const Devices::CommunicationJob& job, unsigned int ms, const char* what)
{
    if (!job.WaitEnded(ms))
        KX_LOG_WARNING("The firmware " << what << " did not end within " << ms / 1000 << " s: no longer waited for");
}

} // namespace

FirmwareControler::FirmwareControler()
    : m_pLink(new UIKit::ItemLink<FirmwareControler>(this)), m_lock(false), m_countLock(false), m_nLiveOperations(0),
      m_NoOperation(false, true)
{
}

FirmwareControler::~FirmwareControler()
{
    m_pLink->Clear();
}

Toolkit::smart_ptr<Devices::DeviceEvent, Toolkit::smart_ptr_policy> FirmwareControler::Self()
{
    FirmwareControlerPtr self = Toolkit::Instance<FirmwareControler>();
    if (self.get() != this)
        return Toolkit::smart_ptr<Devices::DeviceEvent, Toolkit::smart_ptr_policy>();
    return self.DynamicCast<Devices::DeviceEvent>();
}

void FirmwareControler::Start()
{
    auto listener = Self();
    if (auto devices = Toolkit::Instance<UIKit::DCControler>())
        if (listener)
            devices->Register(listener);
}

void FirmwareControler::Stop()
{
    auto listener = Self();
    if (auto devices = Toolkit::Instance<UIKit::DCControler>())
        if (listener)
            devices->Unregister(listener);
    ReleaseUpdatePort();
    {
        Toolkit::MutexLocker lock(m_lock);
        m_pUpdater = UpdaterOperationPtr();
    }
    // The plug-in's library must not go while a job runs its code; a flash
    // the vendor never ends must not keep the program from closing.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(c_uFlashWaitMs);
    while (LiveOperations() > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            KX_LOG_WARNING(LiveOperations() << " firmware jobs still alive after " << c_uFlashWaitMs / 1000
                                            << " s: the plug-in stops all the same");
            return;
        }
        m_NoOperation.Wait(static_cast<unsigned int>(left));
    }
}

void FirmwareControler::OnDeviceFound(Devices::Device& device)
{
    AsyncCheckFirmware(device.GetUid());
}

void FirmwareControler::OnDeviceUpdated(Devices::Device& device)
{
    AsyncCheckFirmware(device.GetUid());
}

void FirmwareControler::OnDeviceLost(Devices::Device& device)
{
    SetSynchroOK(device.GetUid(), false);
    SendNoFirmwareAvailable();
}

bool FirmwareControler::IsSynchroOK(unsigned long long id)
{
    Toolkit::MutexLocker lock(m_lock);
    auto it = m_synchro.find(id);
    return it != m_synchro.end() && it->second;
}

void FirmwareControler::SetSynchroOK(unsigned long long id, bool queued)
{
    Toolkit::MutexLocker lock(m_lock);
    m_synchro[id] = queued;
}

void FirmwareControler::AsyncCheckFirmware(unsigned long long id)
{
    Toolkit::MutexLocker lock(m_lock);
    if (IsSynchroOK(id))
        return;
    auto manager = Toolkit::Instance<Devices::DeviceManager>();
    Devices::DevicePtr device = manager ? manager->GetDevice(id) : Devices::DevicePtr();
    if (!device)
        return;
    Devices::CommunicationJobPtr job = CheckFirmwareAvailableOperation::Create(device);
    OperationCreated(job);
    // Not queued: the next found or updated report of the modem tries again.
    if (Queue(*device, job))
        SetSynchroOK(id, true);
}

void FirmwareControler::CheckFirmware(Devices::DevicePtr device)
{
    if (!device)
        return;
    Devices::CommunicationJobPtr job;
    bool queued = false;
    {
        Toolkit::MutexLocker lock(m_lock);
        job = CheckFirmwareAvailableOperation::Create(device);
        OperationCreated(job);
        queued = Queue(*device, job);
    }
    if (queued)
        WaitEnded(*job, c_uCheckWaitMs, "check");
    else
        SendProgressError(c_nErrorNotQueued);
}

void FirmwareControler::UpdateFirmware(Devices::DevicePtr device, TString<char> file)
{
    if (!device)
        return;
    UpdaterOperationPtr job;
    bool queued = false;
    {
        Toolkit::MutexLocker lock(m_lock);
        job = UpdaterOperation::Create(device, file);
        m_pUpdater = job;
        OperationCreated(Devices::CommunicationJobPtr(job));
        queued = Queue(*device, Devices::CommunicationJobPtr(job));
    }
    // The job ends after its result was sent and its port released.
    if (queued)
        WaitEnded(*job, c_uFlashWaitMs, "flash");
    else
        SendProgressError(c_nErrorNotQueued);
}

void FirmwareControler::GetProgress(int& step, int& percent)
{
    Toolkit::MutexLocker lock(m_lock);
    if (m_pUpdater)
        m_pUpdater->GetProgress(step, percent);
}

void FirmwareControler::ReleaseUpdatePort()
{
    Toolkit::MutexLocker lock(m_lock);
    if (m_pUpdater)
        m_pUpdater->ReleasePort();
}

void FirmwareControler::OperationCreated(Devices::CommunicationJobPtr job)
{
    if (!job)
        return;
    Toolkit::MutexLocker lock(m_countLock);
    job.AddCustomAction(new OperationDeletedNotifier(m_pLink));
    if (m_nLiveOperations++ == 0)
        m_NoOperation.Reset();
}

void FirmwareControler::OperationDeleted()
{
    Toolkit::MutexLocker lock(m_countLock);
    if (m_nLiveOperations > 0 && --m_nLiveOperations == 0)
        m_NoOperation.Signal();
}

int FirmwareControler::LiveOperations()
{
    Toolkit::MutexLocker lock(m_countLock);
    return m_nLiveOperations;
}

void FirmwareControler::SendFirmwareAvailable(TString<char> file)
{
    FirmwareEvent event(EVT_FIRMWARE_AVAILABLE, file);
    DispatchEvent(event);
}

void FirmwareControler::SendNoFirmwareAvailable()
{
    FirmwareEvent event(EVT_FIRMWARE_NOAVAILABLE, TString<char>());
    DispatchEvent(event);
}

void FirmwareControler::SendProgressEnd()
{
    FirmwareEvent event(EVT_FIRMWARE_PROGRESS_END, TString<char>());
    DispatchEvent(event);
}

void FirmwareControler::SendProgressError(int code)
{
    FirmwareErrorEvent event(EVT_FIRMWARE_PROGRESS_ERROR, code);
    DispatchEvent(event);
}

} // namespace UIFirmwareUpgrade
