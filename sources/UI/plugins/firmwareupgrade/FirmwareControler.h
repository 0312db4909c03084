// UIFirmwareUpgrade::FirmwareControler: the firmware plug-in's one service
// object between the device layer and its windows. It follows the modem
// the dashboard selects and queues one availability check per modem (in
// the background, again only after the modem was lost); it runs a check
// or a flash for the screen and blocks the screen's worker until the job
// has ended; it keeps the last flash job, whose progress the screen polls
// and whose port it releases; it counts the jobs still alive, so that Stop
// returns only when none runs the plug-in's code any more. Results reach
// the windows as events posted by its dispatcher base (FirmwareEvents.h).
//
// Made by the library module, started by the plug-in's activation (device
// listener) and stopped by its deactivation.
//
// Threads: device callbacks on the device manager's event thread;
// CheckFirmware and UpdateFirmware on the screen's worker (they block);
// GetProgress, ReleaseUpdatePort, Start and Stop on the GUI thread; the
// senders on a channel's job thread or the worker; OperationDeleted on
// whichever thread drops a job's last reference. One recursive lock guards
// the flash job and the per-modem flags; the blocking waits happen outside
// it, and GetProgress calls the vendor library under it. The count has a
// lock of its own, taken alone: a job's last reference may go on a
// channel's thread inside the device's locks, which the first lock is
// held across when a job is queued.
#pragma once

#include "UI/toolkit/controls/EventDispatcher.h"
#include "UI/toolkit/settings/ItemLink.h"
#include "device/CommunicationJob.h"
#include "device/Device.h"
#include "device/DeviceEvent.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <wx/event.h>

#include <map>

namespace UIFirmwareUpgrade {

class UpdaterOperation;

class FirmwareControler : public UIKit::EventDispatcher, public Devices::DeviceEvent
{
public:
    typedef Toolkit::smart_ptr<UpdaterOperation, Toolkit::smart_ptr_policy> UpdaterOperationPtr;

    FirmwareControler();
    ~FirmwareControler() override;

    // The device controller's selection is followed from Start to Stop.
    void Start();
    // Also releases a held port and waits, up to c_uFlashWaitMs, until
    // every job the controller made is gone.
    void Stop();

    void OnDeviceFound(Devices::Device& device) override;
    void OnDeviceLost(Devices::Device& device) override;
    void OnDeviceUpdated(Devices::Device& device) override;

    bool IsSynchroOK(unsigned long long id);
    void SetSynchroOK(unsigned long long id, bool queued);
    // A background check of that modem unless one was queued since it was
    // last lost; returns at once.
    void AsyncCheckFirmware(unsigned long long id);
    // Return when the job has ended, or after c_uCheckWaitMs, respectively
    // c_uFlashWaitMs (logged); its outcome comes as an event (error 100
    // when the modem took no job). Nothing for an empty device.
    void CheckFirmware(Devices::DevicePtr device);
    void UpdateFirmware(Devices::DevicePtr device, TString<char> file);
    // The last flash job's; both untouched without one.
    void GetProgress(int& step, int& percent);
    // Lets the last flash job give its port back to the AT channel.
    void ReleaseUpdatePort();

    // A job made by the controller counted until its object is deleted.
    void OperationCreated(Devices::CommunicationJobPtr job);
    void OperationDeleted();
    int LiveOperations();

    void SendFirmwareAvailable(TString<char> file);
    void SendNoFirmwareAvailable();
    void SendProgressEnd();
    void SendProgressError(int code);

    static Toolkit::smart_ptr<FirmwareControler, Toolkit::smart_ptr_policy>* s_pInstance;

    static const wxEventType EVT_FIRMWARE_PROGRESS_END;
    static const wxEventType EVT_FIRMWARE_PROGRESS_ERROR;
    static const wxEventType EVT_FIRMWARE_AVAILABLE;
    static const wxEventType EVT_FIRMWARE_NOAVAILABLE;

    // The job queue code of a job that could not run.
    static constexpr int c_nErrorNotQueued = 100;
    // Generous bounds of the blocking calls: a check is a few AT commands;
    // a flash is minutes of the vendor's work, then its outcome may be
    // held unacknowledged for UpdaterOperation::c_uPortHoldMs.
    static constexpr unsigned int c_uCheckWaitMs = 2 * 60 * 1000;
    static constexpr unsigned int c_uFlashWaitMs = 40 * 60 * 1000;

private:
    // The controller as a device listener sharing the singleton's count;
    // empty when it is not the installed singleton.
    Toolkit::smart_ptr<Devices::DeviceEvent, Toolkit::smart_ptr_policy> Self();

    // How a job's deletion reaches the controller: cleared when the
    // controller goes, so a job outliving it counts down nobody.
    UIKit::ItemLinkPtr<FirmwareControler> m_pLink;
    UpdaterOperationPtr m_pUpdater;
    std::map<unsigned long long, bool> m_synchro;
    Toolkit::Mutex m_lock;
    Toolkit::Mutex m_countLock;
    int m_nLiveOperations;
    // Set while no job is alive.
    Toolkit::EventObject m_NoOperation;
};

typedef Toolkit::smart_ptr<FirmwareControler, Toolkit::smart_ptr_policy> FirmwareControlerPtr;

} // namespace UIFirmwareUpgrade
