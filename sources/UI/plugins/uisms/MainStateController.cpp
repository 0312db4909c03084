/*
 * Keeps a list of device id and controller pairs in step with the device manager's events. Found
 * and updated both lead to CreateController, which leaves an existing entry alone; lost leads to
 * RemoveController. A new controller is registered with its adapter as three kinds of listener,
 * and Detach undoes exactly those three. The singleton must exist before Start is called, as Start
 * and Stop look it up to get a smart pointer to hand to the device manager.
 */
#include "UI/plugins/uisms/MainStateController.h"

#include "UI/plugins/uisms/SMSThreadAdapterController.h"
#include "device/DeviceManager.h"
#include "sms/PersistentSmsAdapters.h"
#include "toolkit/core/Instance.h"

namespace UISMS {

Toolkit::smart_ptr<MainStateController, Toolkit::smart_ptr_policy>* MainStateController::s_pInstance = nullptr;

namespace {

const wchar_t* const c_szListRowTemplate = L"UISMS::SMSListItemCtrl";

} // namespace

MainStateController::MainStateController() {}

MainStateController::~MainStateController() {}

void MainStateController::Start()
{
    MainStateControllerPtr self = Toolkit::Instance<MainStateController>();
    Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>();
    if (self && manager)
        manager->AddListener(self.DynamicCast<Devices::DeviceEvent>());
}

void MainStateController::Stop()
{
    MainStateControllerPtr self = Toolkit::Instance<MainStateController>();
    Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>();
    if (self && manager)
        manager->RemoveListener(self.DynamicCast<Devices::DeviceEvent>());
    std::vector<std::pair<unsigned long long, SmsControllerPtr>> dropped;
    {
        Toolkit::MutexLocker lock(m_controllersLock);
        for (auto& entry : m_vControllers)
            Detach(entry.second);
        // The swap empties the member under the lock and moves the references into the local
        // vector, which outlives the lock's scope.
        dropped.swap(m_vControllers);
    }
    // The last references may go here: a controller's destructor joins its
    // worker, which must not happen under the lock a device callback takes.
    dropped.clear();
}

SmsControllerPtr MainStateController::GetController(Devices::DevicePtr device)
{
    if (!device)
        return SmsControllerPtr();
    const unsigned long long id = device->GetUid();
    // The returned smart pointer is copied under the lock, so the caller's controller stays alive
    // even if RemoveController drops the entry right after. A null device or an unknown id gives
    // an empty pointer.
    Toolkit::MutexLocker lock(m_controllersLock);
    for (auto& entry : m_vControllers) {
        if (entry.first == id)
            return entry.second;
    }
    return SmsControllerPtr();
}

void MainStateController::CreateController(unsigned long long id)
{
    // One lock spans the search and the insertion; otherwise two calls for the same id could both
    // find nothing and add a controller each.
    Toolkit::MutexLocker lock(m_controllersLock);
    for (auto& entry : m_vControllers) {
        if (entry.first == id)
            return;
    }
    Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>();
    Devices::DevicePtr device = manager ? manager->GetDevice(id) : Devices::DevicePtr();
    // No entry is made when the device or its SMS adapter is not available, so a later
    // OnDeviceUpdated tries again from the start.
    if (!device)
        return;
    Toolkit::smart_ptr<Messages::PersistentSmsAdapters> registry =
        Toolkit::Instance<Messages::PersistentSmsAdapters>();
    Messages::PersistentSmsAdapterPtr adapter = registry ? registry->GetAdapter(device) : Messages::PersistentSmsAdapterPtr();
    if (!adapter)
        return;
    Toolkit::smart_ptr<SMSThreadAdapterController, Toolkit::smart_ptr_policy> made(
        new SMSThreadAdapterController(device, adapter, c_szListRowTemplate));
    SmsControllerPtr controller = made.DynamicCast<SmsController>();
    m_vControllers.push_back(std::make_pair(id, controller));
    // The qualified names choose which of the adapter's listener lists is meant. A registration
    // added here needs its counterpart in Detach, or the adapter's list would keep a removed
    // controller alive.
    adapter->Messages::PersistentSmsAdapter::Cache::AddListener(
        made.DynamicCast<Data::IDataAsyncEvent<Messages::Sms>>());
    adapter->Messages::PersistentSmsAdapter::Cache::AddListener(
        made.DynamicCast<Data::IDataProgression<Messages::Sms>>());
    adapter->Toolkit::EventNotifier<Messages::SmsEvent>::AddListener(made.DynamicCast<Messages::SmsEvent>());
    // Queued only after the registrations, so the controller is already listening when the adapter
    // begins to report.
    controller->PushOperation(SmsController::OpBeginAsyncProcess, SmsController::Items());
    PostChanged();
}

void MainStateController::RemoveController(unsigned long long id)
{
    // Declared outside the locked block so that this reference is released after the lock. Were it
    // the last one, the controller's destructor would otherwise join its worker with
    // m_controllersLock held.
    SmsControllerPtr removed;
    {
        Toolkit::MutexLocker lock(m_controllersLock);
        for (auto it = m_vControllers.begin(); it != m_vControllers.end(); ++it) {
            if (it->first != id)
                continue;
            removed = it->second;
            Detach(removed);
            m_vControllers.erase(it);
            PostChanged();
            break;
        }
    }
}

void MainStateController::Detach(const SmsControllerPtr& controller)
{
    Messages::PersistentSmsAdapterPtr adapter = controller->GetAdapter();
    if (!adapter)
        return;
    adapter->Messages::PersistentSmsAdapter::Cache::RemoveListener(
        controller.DynamicCast<Data::IDataAsyncEvent<Messages::Sms>>());
    adapter->Messages::PersistentSmsAdapter::Cache::RemoveListener(
        controller.DynamicCast<Data::IDataProgression<Messages::Sms>>());
    adapter->Toolkit::EventNotifier<Messages::SmsEvent>::RemoveListener(controller.DynamicCast<Messages::SmsEvent>());
}

void MainStateController::PostChanged()
{
    UIKit::DataAdapterStatusEvent event(UIKit::DataAdapterEvent::EVT_CONTROLER_CHANGED);
    DispatchEvent(event);
}

void MainStateController::AddPendingSMSWrite(TString<wchar_t>& number)
{
    m_vPendingSMSWrites.push_back(number);
}

// After adding A and then B, the calls give B, then A, then false; on false the caller's number is
// left unchanged.
bool MainStateController::GetAndRemoveLastPendingSMSWrite(TString<wchar_t>& number)
{
    if (m_vPendingSMSWrites.empty())
        return false;
    number = m_vPendingSMSWrites.back();
    m_vPendingSMSWrites.pop_back();
    return true;
}

Messages::SmsPtr MainStateController::TakePendingSms()
{
    // Reading and clearing under one lock means that a message is handed to one caller only, even
    // if two ask at once.
    Toolkit::MutexLocker lock(m_pendingLock);
    Messages::SmsPtr sms = m_pPendingSms;
    m_pPendingSms = Messages::SmsPtr();
    return sms;
}

void MainStateController::SetPendingSms(Messages::SmsPtr sms)
{
    Toolkit::MutexLocker lock(m_pendingLock);
    m_pPendingSms = sms;
}

void MainStateController::OnDeviceFound(Devices::Device& device)
{
    // Only the id is passed on; CreateController gets its own smart pointer from the manager
    // instead of keeping this reference.
    CreateController(device.GetUid());
}

void MainStateController::OnDeviceUpdated(Devices::Device& device)
{
    CreateController(device.GetUid());
}

void MainStateController::OnDeviceLost(Devices::Device& device)
{
    RemoveController(device.GetUid());
}

} // namespace UISMS
