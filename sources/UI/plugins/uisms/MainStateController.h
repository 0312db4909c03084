// UISMS::MainStateController: the SMS screens' singleton. It keeps one
// conversation list controller per present device that offers SMS (made
// when the device is found or updated, dropped when it is lost), tells the
// screens which controller belongs to a device, posts
// EVT_CONTROLER_CHANGED to its listeners whenever that set changes, and
// keeps the two hand-overs to the list screen: numbers to write to (last
// in, first out) and one message whose conversation to open.
//
// Threads: the device callbacks on the device manager's event thread (with
// the manager's listener lock held); GetController on the GUI thread and
// screen workers; Start, Stop and the pending numbers on the GUI thread.
// Locks: m_controllersLock, then the device manager's, the SMS registry's,
// an adapter's listener lists, a controller's queue lock, the dispatcher's
// list. m_pendingLock stands alone. Stop unregisters from the device
// manager before it takes m_controllersLock, so no callback can wait for
// it while Stop waits for the manager's list.
// Ownership: the module's holder and, while started, the device manager's
// listener list; each controller jointly by this list, its adapter's three
// listener lists and whatever screen holds it.
#pragma once

#include "UI/plugins/uisms/DataAdapterController.h"
#include "UI/toolkit/controls/EventDispatcher.h"
#include "device/DeviceEvent.h"
#include "sms/PersistentSmsAdapter.h"
#include "sms/Sms.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <utility>
#include <vector>

namespace UISMS {

typedef UIKit::DataAdapterController<Messages::PersistentSmsAdapter, Messages::Sms> SmsController;
typedef Toolkit::smart_ptr<SmsController, Toolkit::smart_ptr_policy> SmsControllerPtr;

class MainStateController : public Devices::DeviceEvent, public UIKit::EventDispatcher
{
public:
    MainStateController();
    ~MainStateController() override;

    void Start();
    void Stop();

    SmsControllerPtr GetController(Devices::DevicePtr device);
    void CreateController(unsigned long long id);
    void RemoveController(unsigned long long id);

    void AddPendingSMSWrite(TString<wchar_t>& number);
    bool GetAndRemoveLastPendingSMSWrite(TString<wchar_t>& number);
    // The pending message, taken (left empty).
    Messages::SmsPtr TakePendingSms();
    // Replaces the pending message.
    void SetPendingSms(Messages::SmsPtr sms);

    void OnDeviceFound(Devices::Device& device) override;
    void OnDeviceLost(Devices::Device& device) override;
    void OnDeviceUpdated(Devices::Device& device) override;
    void OnDeviceInitCompleted(Devices::Device&) override {}
    void OnDeviceInformationUpdated(Devices::Device&) override {}

    static Toolkit::smart_ptr<MainStateController, Toolkit::smart_ptr_policy>* s_pInstance;

private:
    // Takes the controller off its adapter's three lists.
    static void Detach(const SmsControllerPtr& controller);
    void PostChanged();

    std::vector<TString<wchar_t>> m_vPendingSMSWrites;

public:
    Toolkit::Mutex m_pendingLock;
    Messages::SmsPtr m_pPendingSms;

private:
    std::vector<std::pair<unsigned long long, SmsControllerPtr>> m_vControllers;
    Toolkit::Mutex m_controllersLock;
};

typedef Toolkit::smart_ptr<MainStateController, Toolkit::smart_ptr_policy> MainStateControllerPtr;

} // namespace UISMS
