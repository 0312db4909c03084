// LiveUpdateController: the one object through which the live-update
// screen drives live update. It owns the workers (check queue, automatic
// check timer, check worker, download worker, flash worker), listens to
// them and to the device manager, loads and unloads upgraders through the
// plug-in manager, suspends port detection around a flash, and forwards
// what its workers report to its own listeners. No check runs beside a
// download: one asked meanwhile, through the queue or directly, is dropped
// with an empty answer, as it would share the upgraders' transfers and the
// progress the download worker reads.
//
// The constructor makes the library's other singletons (download client,
// descriptor reader, plug-in manager) when missing; the destructor stops
// everything and drops them. The controller registers itself with its
// workers and the device manager through its holder s_pInstance, which
// must hold it before Start.
//
// Threads (see each operation): the GUI thread and the screen's workers
// call the operations; the check queue's thread runs OnUpdatesManagerEvent
// (starting and stopping check workers); the check worker's thread
// OnUpdateFound and OnUpdateCheckingCompleted; the download worker's
// OnDownload; the flash threads OnFirmwareUpdate and
// OnFirmwareUpdateCompleted; the device manager's event thread the device
// events. Forwarding runs on the sender's thread under the controller's
// listener list lock: a listener must not wait there for that sender.
//
// Locks, in the order they may be held: m_mtxController (device events,
// SwitchUrl), the check queue's mutex, its listener list, the workers'
// and the controller's listener lists. The members holding the workers
// are read and swapped only under m_mtxWorkers, a lock held for nothing
// else (never while stopping or joining a worker), so a worker is always
// reached through a copy that keeps it alive.
#pragma once

#include "liveupdate/CheckUpdatesThread.h"
#include "liveupdate/DownloadController.h"
#include "liveupdate/FirmwareUpdateController.h"
#include "liveupdate/LiveUpdateEvent.h"
#include "liveupdate/UpdateCheckingController.h"
#include "liveupdate/UpdatesManagerThread.h"

#include "device/DeviceEvent.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"

#include <atomic>
#include <list>
#include <mutex>

namespace LiveUpdateLib {

class KX_EXPORT LiveUpdateController : public Toolkit::EventNotifier<LiveUpdateEvent>,
                                       public Devices::DeviceEvent,
                                       public LiveUpdateEvent,
                                       public UpdatesManagerEvent
{
public:
    typedef std::list<LiveUpdateInfosPtr> UpdateList;

    LiveUpdateController();
    virtual ~LiveUpdateController();

    void Start();
    void Stop();
    void StartControlAvailabilityOfUpdates(CheckUpdateType type);
    void StartDownload(const UpdateList& updates);
    void StopDownload(bool notify);
    void ClosePorts(unsigned int pluginId);
    bool StartFirmwareUpdate(unsigned int pluginId);
    void OpenPorts(unsigned int pluginId);
    bool FirmwareUpdateCompleted(unsigned int pluginId);
    bool SwitchUrl(LiveUpdateMode mode);
    int FindUIMode(unsigned int pluginId);
    bool IsCheckCompleted();
    bool IsFirstAutoCheckCompleted();
    void StartCheckForUpdateInBackgroundThread();
    void StopCheckForUpdateInBackgroundThread();

    void StartControlAvailabilityOfSoftwareUpdate();
    void StartControlAvailabilityOfFirmwareUpdate();
    void StopControlAvailabilityOfUpdates();
    void StopFirmwareUpdate();
    void DiscoveryControl(bool suspend);
    bool RemoveDirectory(const TString<wchar_t>& path);

    void OnCheckUpdateRequested() override;
    void OnUpdateFound(LiveUpdateInfosPtr infos) override;
    void OnUpdateCheckingCompleted() override;
    void OnDownload(DownloadInfosPtr infos) override;
    void OnUpdatesManagerEvent(CheckUpdateType type) override;
    void OnFirmwareUpdate(DownloadInfosPtr infos) override;
    void OnFirmwareUpdateCompleted(bool success) override;
    void OnDeviceFound(Devices::Device& device) override;
    void OnDeviceLost(Devices::Device& device) override;
    void OnDeviceUpdated(Devices::Device& device) override;

    static Toolkit::smart_ptr<LiveUpdateController, Toolkit::smart_ptr_policy>* s_pInstance;

    LiveUpdateController(const LiveUpdateController&) = delete;
    LiveUpdateController& operator=(const LiveUpdateController&) = delete;

private:
    // This object from its holder; empty when the holder holds another.
    Toolkit::smart_ptr<LiveUpdateController, Toolkit::smart_ptr_policy> Self();
    void DeviceArrived(Devices::Device& device, const char* what);
    // Starts a check worker of that type (unless one runs); false when the
    // check is dropped, with an empty answer, because a download runs.
    bool StartCheck(CheckUpdateType type);
    bool IsDownloadRunning();
    void DropCheckForDownload();
    UpdatesManagerThreadPtr Queue();
    void StopQueue();
    void StartQueue();
    template <class F>
    void Send(const char* what, F f);

    Toolkit::Mutex m_mtxController;
    std::mutex m_mtxWorkers;
    CheckUpdatesThreadPtr m_spCheckUpdatesThread;
    UpdateCheckingControllerPtr m_spUpdateCheckingController;
    DownloadControllerPtr m_spDownloadController;
    UpdatesManagerThreadPtr m_spUpdatesManagerThread;
    std::atomic<bool> m_bIgnoreDeviceLostEvent;
    std::atomic<bool> m_bFirmwareUpdateRunning;
    std::atomic<bool> m_bStarted;
    std::atomic<bool> m_bDiscoverySuspended;
};

} // namespace LiveUpdateLib
