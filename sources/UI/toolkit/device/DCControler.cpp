/*
 * Turns device callbacks into listener calls, GUI events and screen requests, and gives the
 * devices the user's codes and flight-mode choices without waiting for them. A question first
 * looks in m_mapCodes for its device's answer; without one it posts a sequence event, returns
 * empty-handed and relies on the device asking again. The posted navigation events come back to
 * this object through its own event table. The selection lock guards the selection, the waiting
 * answers and the question marks, and nested calls take it again on the same thread. Start
 * connects the listeners before discovery runs; after Stop, questions are cancelled or answered
 * with staying in flight mode.
 */
#include "UI/toolkit/device/DCControler.h"

#include "UI/toolkit/navigation/Sequence.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "detection/DiscoveryControl.h"
#include "device/DeviceManager.h"
#include "device/DevicePlugins.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace UIKit {

Toolkit::smart_ptr<DCControler, Toolkit::smart_ptr_policy>* DCControler::s_pInstance = nullptr;

// wxNewEventType draws each number at run time, so these values cannot be case labels (the
// handlers compare with !=) and must not be stored as if they were fixed.
const wxEventType DCControler::EVT_DEVICE_FOUND = wxNewEventType();
const wxEventType DCControler::EVT_DEVICE_LOST = wxNewEventType();
const wxEventType DCControler::EVT_DEVICE_UPDATED = wxNewEventType();
const wxEventType DCControler::EVT_DEVICE_INFO = wxNewEventType();
const wxEventType DCControler::EVT_DEVICE_GHOST_FOUND = wxNewEventType();
const wxEventType DCControler::EVT_DEVICE_GHOST_LOST = wxNewEventType();
const wxEventType DCControler::EVT_DEVICE_PIN_REQUESTED = wxNewEventType();
const wxEventType DCControler::EVT_DEVICE_PUK_REQUESTED = wxNewEventType();
const wxEventType DCControler::EVT_DEVICE_PIN_PUK_CANCELLED = wxNewEventType();
const wxEventType DCControler::EVT_DEVICE_INIT_PROGRESS = wxNewEventType();
const wxEventType DCControler::EVT_SEQUENCE_DO_EVENT = wxNewEventType();
const wxEventType DCControler::EVT_SEQUENCE_PREVIOUS_SEQUENCE = wxNewEventType();
const wxEventType DCControler::EVT_DEVICE_IN_FLIGHT_MODE = wxNewEventType();
const wxEventType DCControler::EVT_DEVICE_IN_FLIGHT_MODE_CANCELLED = wxNewEventType();
const wxEventType DCControler::EVT_DEVICE_USED_FEATURES_CHANGED = wxNewEventType();

wxBEGIN_EVENT_TABLE(DCControler, wxEvtHandler)
    wx__DECLARE_EVT1(DCControler::EVT_SEQUENCE_DO_EVENT, wxID_ANY, wxCommandEventHandler(DCControler::OnSequenceDoEvent))
    wx__DECLARE_EVT1(DCControler::EVT_SEQUENCE_PREVIOUS_SEQUENCE, wxID_ANY,
                     wxCommandEventHandler(DCControler::OnSequencePrevious))
wxEND_EVENT_TABLE()

namespace {

// The sequence of the web pages: a code request withdrawn there leaves the
// user where he is.
const wchar_t* const c_szBrowserSequence = L"Browser";

// Takes out every entry equal to the id, which matters for the refused list, where an id can stand
// more than once. An id that is absent changes nothing.
void Remove(std::list<unsigned long long>& ids, unsigned long long id)
{
    ids.remove(id);
}

bool Contains(const std::list<unsigned long long>& ids, unsigned long long id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The steps an initialisation ends with when it fails.
bool IsFailure(Devices::InitializationStep step)
{
    // All four steps give up the device's code request, but only StepPinCodeFailed and
    // StepSimBlocked also open the error screen in OnPortInitProgress.
    return step == Devices::StepFailed || step == Devices::StepDeviceInitFailed ||
           step == Devices::StepPinCodeFailed || step == Devices::StepSimBlocked;
}

} // namespace

DCControler::DCControler()
    : m_mtxDeviceLists(false), m_mtxSelectionChange(false), m_mtxSelection(false), m_mtxListeners(false),
      m_evtAnswerReady(true, false), m_evtStop(false, false), m_bDiscoveryStarted(false)
{
    // The controller is a handler of its own dispatcher: the navigation events it posts from a
    // device callback reach OnSequenceDoEvent and OnSequencePrevious this way.
    AddListener(this);
}

DCControler::~DCControler()
{
    RemoveListener(this);
}

// ---- Start and Stop ----

void DCControler::Start()
{
    // A Stop before gave up every question; this run answers them again.
    m_evtStop.Reset();
    Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>();
    DeviceEventPtr self = Toolkit::Instance<DCControler>();
    // The controller listens before discovery starts below, so the first device found is not
    // missed.
    if (manager && self)
        manager->AddListener(self);
    Toolkit::smart_ptr<Detection::DiscoveryControl> discovery = Toolkit::Instance<Detection::DiscoveryControl>();
    // Without a device manager nobody would receive what discovery finds, so it is then not
    // started and the flag stays false.
    if (discovery && manager) {
        discovery->AddEventListener(Detection::DiscoveryControl::DiscoveryEventPtr(manager));
        discovery->Start(Detection::DiscoveryControl::All);
        m_bDiscoveryStarted = true;
    }
    // Id 0 stands for no device: the filter lets this through when nothing is selected, so the GUI
    // refreshes even if no modem is ever found.
    DispatchDeviceEvent(EVT_DEVICE_INFO, 0);
}

void DCControler::Stop()
{
    // Comes first, while the device is still selected and the manager still connected. It can hold
    // the calling thread for up to 5000 ms.
    DetachSelectedDevice();
    // Signalled before the answers are cleared: a question that comes after the clearing finds the
    // stop and gives up instead of opening a new screen.
    m_evtStop.Signal();
    {
        // Nothing typed for this run may reach a modem of a later one.
        Toolkit::MutexLocker lock(m_mtxSelection);
        m_mapCodes.clear();
        m_setRequestShown.clear();
        m_setAnswerTaken.clear();
        m_setQuestionsLogged.clear();
    }
    Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>();
    Toolkit::smart_ptr<Detection::DiscoveryControl> discovery = Toolkit::Instance<Detection::DiscoveryControl>();
    // The flag makes a Stop without a started discovery, or a second Stop, skip this part.
    if (discovery && m_bDiscoveryStarted) {
        discovery->Stop();
        if (manager)
            discovery->RemoveEventListener(Detection::DiscoveryControl::DiscoveryEventPtr(manager));
        m_bDiscoveryStarted = false;
    }
    DeviceEventPtr self = Toolkit::Instance<DCControler>();
    if (manager && self)
        manager->RemoveListener(self);
}

// The modem leaves the network on a thread of its own: a modem that does not
// answer holds Stop, and with it the program's exit, for the bound only.
void DCControler::DetachSelectedDevice()
{
    // Works on its own pointer, so a selection change during the wait does not affect which device
    // is detached.
    DevicePtr device = GetSelectedDevice();
    if (!device || !device->GetParameters() || !device->GetParameters()->GetDeviceSettings().m_bDisableDeviceOnExit)
        return;
    {
        // The network mode is read under the device's information lock, and the block ends before
        // the thread starts, so the lock is not held during the detach. A device already in flight
        // mode is left as it is.
        Toolkit::MutexLocker lock(device->GetInformationLock());
        if (device->GetNetworkMode() == Devices::NetworkModeFlight)
            return;
    }
    Devices::NetworkManagerPtr network = device->GetNetworkManager();
    if (!network)
        return;

    // What the worker reports to the waiting thread. It is held by a shared_ptr because the worker
    // may outlive this call after a timeout and must still find the mutex and the fields alive.
    struct Outcome
    {
        std::mutex mutex;
        std::condition_variable done;
        // Guards against spurious wake-ups and against a worker that finishes before the wait
        // begins: the wait tests this flag, not just the notification.
        bool finished = false;
        Devices::NetworkManager::Error result = Devices::NetworkManager::Failed;
    };
    std::shared_ptr<Outcome> outcome(new Outcome);
    // Captures copies, never references to locals, since this function may have returned while the
    // worker still runs. It is mutable so that the worker can empty its own pointers.
    std::thread detach([outcome, network, device]() mutable {
        Devices::NetworkManager::Error result = Devices::NetworkManager::Failed;
        // An exception that left the thread function would end the program through std::terminate,
        // so both handlers only log, and the result stays Failed.
        try {
            result = network->SetMode(Devices::NetworkModeDetach);
        } catch (const std::exception& e) {
            KX_LOG_AS(Toolkit::LogError, "Stop", "Detaching the device failed: " << e.what());
        } catch (...) {
            KX_LOG_AS(Toolkit::LogError, "Stop", "Detaching the device failed");
        }
        // The worker lets go of the network manager and the device before it reports, so once the
        // wait succeeds it no longer holds on to either.
        network = Devices::NetworkManagerPtr();
        device = DevicePtr();
        std::lock_guard<std::mutex> lock(outcome->mutex);
        outcome->result = result;
        outcome->finished = true;
        outcome->done.notify_all();
    });
    std::unique_lock<std::mutex> lock(outcome->mutex);
    // Returns false only if the flag is still unset when the time is up. A modem that answers
    // after 800 ms ends the wait at about 800 ms, not at 5000.
    if (!outcome->done.wait_for(lock, std::chrono::milliseconds(c_uDetachTimeoutMs),
                                [&] { return outcome->finished; })) {
        lock.unlock();
        KX_LOG_AS(Toolkit::LogWarning, "Stop",
                  "The device did not leave the network within " << c_uDetachTimeoutMs << " ms; closing without");
        // A std::thread destroyed while still joinable ends the program, so the late worker is let
        // go here; the normal path joins it instead.
        detach.detach();
        return;
    }
    const Devices::NetworkManager::Error result = outcome->result;
    lock.unlock();
    detach.join();
    if (result == 0)
        KX_LOG_AS(Toolkit::LogInfo, "Stop", "*** Device detached from the network. ***");
}

// ---- Listeners and lookups ----

void DCControler::Register(DeviceEventPtr listener)
{
    Toolkit::MutexLocker lock(m_mtxListeners);
    // Duplicates are not filtered: a listener registered twice is called twice and needs two
    // Unregister calls.
    m_vecListeners.push_back(listener);
}

void DCControler::Unregister(DeviceEventPtr listener)
{
    Toolkit::MutexLocker lock(m_mtxListeners);
    for (std::vector<DeviceEventPtr>::iterator it = m_vecListeners.begin(); it != m_vecListeners.end(); ++it)
        if (it->get() == listener.get()) {
            // The erase invalidates the iterator, so the loop must be left at once. A listener
            // that is not in the list is ignored.
            m_vecListeners.erase(it);
            return;
        }
}

DCControler::DevicePtr DCControler::GetSelectedDevice()
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    // The pointer is copied under the lock, so the caller works on with this device even if the
    // selection changes right afterwards.
    return m_pSelectedDevice;
}

bool DCControler::IsSelectedDevice(unsigned long long id)
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    return m_pSelectedDevice && m_pSelectedDevice->GetUid() == id;
}

bool DCControler::CanDispatchDeviceEvent(unsigned long long id)
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    // With device 7 selected, an event for 7 passes and one for 9 is dropped; with nothing
    // selected, both pass.
    return !m_pSelectedDevice || m_pSelectedDevice->GetUid() == id;
}

DCControler::DevicePtr DCControler::GetDevice(unsigned long long id)
{
    Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>();
    return manager ? manager->GetDevice(id) : DevicePtr();
}

void DCControler::GetDevices(std::map<unsigned long long, DevicePtr>& devices)
{
    // Cleared first, so the caller gets an empty map rather than old entries when there is no
    // manager.
    devices.clear();
    if (Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>())
        manager->GetDevicesMap(devices);
}

void DCControler::DropDevice(unsigned long long id)
{
    if (Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>())
        manager->DropDevice(id);
    // Refreshed only after the drop, so that detection looks again once the manager has been told
    // to let the device go.
    if (Toolkit::smart_ptr<Detection::DiscoveryControl> discovery = Toolkit::Instance<Detection::DiscoveryControl>())
        discovery->Refresh();
}

// ---- Selection ----

void DCControler::SetSelectedDevice(unsigned long long id)
{
    // Held for the whole change, so the lost and found calls of two selection changes cannot mix.
    // It must be taken before the selection lock.
    Toolkit::MutexLocker change(m_mtxSelectionChange);
    DevicePtr previous;
    {
        Toolkit::MutexLocker lock(m_mtxSelection);
        // Selecting the selected device again does nothing: no lost or found goes out.
        if (m_pSelectedDevice && m_pSelectedDevice->GetUid() == id)
            return;
        previous = m_pSelectedDevice;
        // OnDeviceLost passes 0 when no earlier device is left; whenever the lookup comes back
        // empty, the selection becomes empty too.
        m_pSelectedDevice = GetDevice(id);
    }
    if (previous) {
        DispatchOnDeviceLost(*previous);
        // The selection has already changed, so the filter applies to the new one. Going from 7 to
        // 9, the GUI gets only the found event for 9; going from 7 to none, it gets the lost event
        // for 7. Registered listeners hear of the loss in both cases.
        DispatchDeviceEvent(EVT_DEVICE_LOST, previous->GetUid());
    }
    // Taken again for the second half. The listener lock is then taken inside it, so code that
    // holds the listener lock must not reach for the selection lock.
    Toolkit::MutexLocker lock(m_mtxSelection);
    if (m_pSelectedDevice) {
        DispatchOnDeviceFound(*m_pSelectedDevice);
        DispatchDeviceEvent(EVT_DEVICE_FOUND, m_pSelectedDevice->GetUid());
        DispatchDeviceEvent(EVT_DEVICE_INFO, m_pSelectedDevice->GetUid());
    }
}

bool DCControler::DispatchDeviceEvent(wxEventType type, unsigned long long id)
{
    if (!CanDispatchDeviceEvent(id))
        return false;
    PostDeviceEvent(type, id);
    return true;
}

void DCControler::PostDeviceEvent(wxEventType type, unsigned long long id)
{
    UIKit::DeviceEvent event(type, id);
    DispatchEvent(event);
}

void DCControler::DispatchOnDeviceFound(Devices::Device& device)
{
    Toolkit::MutexLocker lock(m_mtxListeners);
    for (size_t i = 0; i < m_vecListeners.size(); ++i)
        m_vecListeners[i]->OnDeviceFound(device);
}

void DCControler::DispatchOnDeviceLost(Devices::Device& device)
{
    Toolkit::MutexLocker lock(m_mtxListeners);
    for (size_t i = 0; i < m_vecListeners.size(); ++i)
        m_vecListeners[i]->OnDeviceLost(device);
}

void DCControler::DispatchOnDeviceUpdated(Devices::Device& device)
{
    Toolkit::MutexLocker lock(m_mtxListeners);
    for (size_t i = 0; i < m_vecListeners.size(); ++i)
        m_vecListeners[i]->OnDeviceUpdated(device);
}

void DCControler::DispatchOnDeviceInformationUpdated(Devices::Device& device)
{
    Toolkit::MutexLocker lock(m_mtxListeners);
    for (size_t i = 0; i < m_vecListeners.size(); ++i)
        m_vecListeners[i]->OnDeviceInformationUpdated(device);
}

// ---- Device callbacks ----

void DCControler::OnDeviceFound(Devices::Device& device)
{
    {
        // The device being replaced goes to the end of the history. Finding 1, 2 and 3 in turn
        // leaves 3 selected and the history 1, 2; losing 3 then brings back 2.
        Toolkit::MutexLocker lock(m_mtxSelection);
        if (m_pSelectedDevice)
            m_lstPreviousSelections.push_back(m_pSelectedDevice->GetUid());
    }
    // Called with the selection lock released, because SetSelectedDevice takes the
    // selection-change lock first and the lock order forbids the reverse.
    SetSelectedDevice(device.GetUid());
}

void DCControler::OnDeviceLost(Devices::Device& device)
{
    const unsigned long long id = device.GetUid();
    if (ForgetDevice(id))
        LeaveRequestScreen(id);
    unsigned long long next = 0;
    {
        Toolkit::MutexLocker lock(m_mtxSelection);
        // Another device is selected, so the lost one only leaves the history. With 3 selected and
        // the history 1, 2, losing 1 leaves 2 as the one to return to.
        if (m_pSelectedDevice && m_pSelectedDevice->GetUid() != id) {
            std::list<unsigned long long>::iterator it =
                std::find(m_lstPreviousSelections.begin(), m_lstPreviousSelections.end(), id);
            if (it != m_lstPreviousSelections.end())
                m_lstPreviousSelections.erase(it);
            return;
        }
        // With no history left, next stays 0 and the selection is emptied.
        if (m_pSelectedDevice && !m_lstPreviousSelections.empty()) {
            next = m_lstPreviousSelections.back();
            m_lstPreviousSelections.pop_back();
        }
    }
    SetSelectedDevice(next);
}

void DCControler::OnDeviceUpdated(Devices::Device& device)
{
    // Listeners hear of every device's update, while the GUI event after it passes the filter and
    // so goes out only for the selected device or when none is selected.
    DispatchOnDeviceUpdated(device);
    DispatchDeviceEvent(EVT_DEVICE_UPDATED, device.GetUid());
}

void DCControler::OnDeviceInformationUpdated(Devices::Device& device)
{
    DispatchOnDeviceInformationUpdated(device);
    DispatchDeviceEvent(EVT_DEVICE_INFO, device.GetUid());
}

void DCControler::OnGhostDeviceFound(Devices::GhostDevice& ghost)
{
    PostDeviceEvent(EVT_DEVICE_GHOST_FOUND, ghost.m_uUid);
}

void DCControler::OnGhostDeviceLost(Devices::GhostDevice& ghost)
{
    PostDeviceEvent(EVT_DEVICE_GHOST_LOST, ghost.m_uUid);
    // Both marks are dropped here and not in OnDeviceLost, so a device that goes and comes back is
    // still known as refused until its ghost is lost.
    Toolkit::MutexLocker lock(m_mtxDeviceLists);
    Remove(m_lstInitErrorDevices, ghost.m_uUid);
    Remove(m_lstFlightModeRefusedDevices, ghost.m_uUid);
}

void DCControler::OnDeviceUsedFeaturesChanged(Devices::Device& device, Detection::Features)
{
    PostDeviceEvent(EVT_DEVICE_USED_FEATURES_CHANGED, device.GetUid());
}

void DCControler::OnPortInitProgress(Devices::Device& device, unsigned short, Devices::InitializationStep step)
{
    const unsigned long long id = device.GetUid();
    {
        // Posted past the selection filter, so progress shows for a device that is not, or not
        // yet, the selected one.
        UIKit::DeviceInitEvent event(EVT_DEVICE_INIT_PROGRESS, id, step);
        DispatchEvent(event);
    }
    // A new start or a failure gives up the device's code request (the
    // device no longer asks): a code typed for it is not the next one's.
    if (step == Devices::StepStart || IsFailure(step))
        GiveUpCodeRequest(id);
    // Any step after the SIM's: the modem settled the code it was given.
    const bool settled = step != Devices::StepPinCode && AnswerSettled(id);
    {
        Toolkit::MutexLocker lock(m_mtxDeviceLists);
        // Giving up the code request above leaves m_setAnswerTaken alone, so a failure right after
        // a typed code still counts as settled here.
        if (step == Devices::StepDeviceInitFailed) {
            // From now on OnDeviceInFlightMode answers this device with staying in flight mode and
            // does not ask the user.
            m_lstFlightModeRefusedDevices.push_back(id);
        } else if ((step == Devices::StepPinCodeFailed || step == Devices::StepSimBlocked) &&
                   !Contains(m_lstInitErrorDevices, id)) {
            // Takes the waiting code screen's place.
            PostSequenceEvent(c_nInitErrorEvent,
                              IStateParameterPtr(new DeviceInitializationErrorParameter(id, FullName(device), step)));
            // Marks the device so that a repeated failure does not open a second error screen. The
            // next PIN or PUK question clears the mark, so a failure after a new attempt shows
            // again.
            m_lstInitErrorDevices.push_back(id);
            return;
        }
    }
    // StepPinCode itself never gets here with settled true: the modem is still checking the code
    // then, and the busy screen has to stay.
    if (settled)
        LeaveRequestScreen(id);
}

// ---- Questions to the user ----
//
// Each device has its own waiting answer and its own request mark: an
// answer is handed only to the device it was typed for, and a withdrawn
// request clears only its device's mark. One request screen at a time:
// a device asks for one only while no other device's is up.

void DCControler::ProvidePINCode(unsigned long long id, const TString<char>& pin)
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    // Creates the entry if there is none, and its mere existence is the answer: HasAnswer does not
    // look at the text, so even an empty code counts as given.
    DeviceCodes& codes = m_mapCodes[id];
    codes.m_strPinCode = pin;
    codes.m_strPukCode.clear();
    // Must be reset, since an entry with a flight-mode answer is hidden from code questions.
    codes.m_eFlightMode = Devices::FlightModeUnanswered;
    m_evtAnswerReady.Signal();
}

void DCControler::ProvidePUKCode(unsigned long long id, const TString<char>& puk, const TString<char>& newPin)
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    DeviceCodes& codes = m_mapCodes[id];
    // The PIN field holds the new PIN that goes with the PUK; GetPUKCode hands out both together.
    codes.m_strPinCode = newPin;
    codes.m_strPukCode = puk;
    codes.m_eFlightMode = Devices::FlightModeUnanswered;
    m_evtAnswerReady.Signal();
}

void DCControler::ProvideFlightMode(unsigned long long id, Devices::FlightMode mode)
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    // Codes already waiting in the entry are kept, but PIN and PUK questions do not see them until
    // GetFlightMode has taken this answer.
    m_mapCodes[id].m_eFlightMode = mode;
    m_evtAnswerReady.Signal();
}

TString<char> DCControler::GetPINCode(unsigned long long id)
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    std::map<unsigned long long, DeviceCodes>::iterator it = m_mapCodes.find(id);
    if (it == m_mapCodes.end())
        return TString<char>();
    TString<char> pin = it->second.m_strPinCode;
    // Erased as it is taken, so a device that asks again needs a newly typed code and does not
    // spend another of its retries on the same one.
    m_mapCodes.erase(it);
    return pin;
}

TString<char> DCControler::GetPUKCode(unsigned long long id, TString<char>& newPin)
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    std::map<unsigned long long, DeviceCodes>::iterator it = m_mapCodes.find(id);
    if (it == m_mapCodes.end())
        return TString<char>();
    TString<char> puk = it->second.m_strPukCode;
    // Written only when an entry was found; the caller's value is otherwise left alone.
    newPin = it->second.m_strPinCode;
    m_mapCodes.erase(it);
    return puk;
}

// Taken once: a later question of the device is asked anew.
Devices::FlightMode DCControler::GetFlightMode(unsigned long long id)
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    std::map<unsigned long long, DeviceCodes>::iterator it = m_mapCodes.find(id);
    if (it == m_mapCodes.end())
        return Devices::FlightModeUnanswered;
    const Devices::FlightMode mode = it->second.m_eFlightMode;
    it->second.m_eFlightMode = Devices::FlightModeUnanswered;
    // An entry left with no codes and no mode would look to HasAnswer like a given PIN and send an
    // empty code, so it has to go.
    if (it->second.m_strPinCode.empty() && it->second.m_strPukCode.empty())
        m_mapCodes.erase(it);
    return mode;
}

bool DCControler::HasAnswer(unsigned long long id, Question kind)
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    std::map<unsigned long long, DeviceCodes>::const_iterator it = m_mapCodes.find(id);
    if (it == m_mapCodes.end())
        return false;
    const bool flight = it->second.m_eFlightMode != Devices::FlightModeUnanswered;
    // An entry with a flight-mode answer serves only the flight question; one without serves only
    // the code questions.
    return kind == QuestionFlight ? flight : !flight;
}

bool DCControler::ForgetDevice(unsigned long long id)
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    m_mapCodes.erase(id);
    m_setRequestShown.erase(id);
    m_setQuestionsLogged.erase(id);
    // The event is shared by all devices, so it is reset only when no device has an answer
    // waiting.
    if (m_mapCodes.empty())
        m_evtAnswerReady.Reset();
    // The set's erase returns 0 or 1, so this reads and clears the mark in one step.
    return m_setAnswerTaken.erase(id) != 0;
}

void DCControler::GiveUpCodeRequest(unsigned long long id)
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    m_setRequestShown.erase(id);
    m_setQuestionsLogged.erase(id);
    std::map<unsigned long long, DeviceCodes>::iterator it = m_mapCodes.find(id);
    if (it == m_mapCodes.end())
        return;
    // Without a flight-mode answer the whole entry goes. With one, only the codes are cleared, so
    // the user's choice of mode survives a failed start.
    if (it->second.m_eFlightMode == Devices::FlightModeUnanswered) {
        m_mapCodes.erase(it);
    } else {
        it->second.m_strPinCode.clear();
        it->second.m_strPukCode.clear();
    }
    if (m_mapCodes.empty())
        m_evtAnswerReady.Reset();
}

bool DCControler::AnswerSettled(unsigned long long id)
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    // Clears as it reads, so one taken code gives true once and later steps do not ask for the
    // screen to close again.
    return m_setAnswerTaken.erase(id) != 0;
}

void DCControler::LeaveRequestScreen(unsigned long long id)
{
    // The GUI thread leaves the code screen if it is this device's: the
    // request names the device.
    PostDeviceEvent(EVT_SEQUENCE_PREVIOUS_SEQUENCE, id);
}

void DCControler::PostSequenceEvent(int uiEvent, IStateParameterPtr parameter)
{
    SequenceDoEventEvent event(EVT_SEQUENCE_DO_EVENT);
    event.m_strSequence = L"*";
    event.m_strState = L"*";
    event.m_nEventId = uiEvent;
    event.m_pParameter = parameter;
    DispatchEvent(event);
}

// Under the selection lock: the answer check, the take and the mark are one
// step for the device.
bool DCControler::TakeAnswerOrAsk(Devices::Device& device, Question kind, IStateParameterPtr parameter, int uiEvent)
{
    const unsigned long long id = device.GetUid();
    // HasAnswer below takes the same lock again, which relies on a mutex that its owner may take
    // twice.
    Toolkit::MutexLocker lock(m_mtxSelection);
    if (HasAnswer(id, kind)) {
        // Removing the mark frees the single screen slot, so another device's next question can
        // open its own.
        m_setRequestShown.erase(id);
        m_setQuestionsLogged.erase(id);
        if (kind != QuestionFlight)
            m_setAnswerTaken.insert(id);
        // The answer is still in the map, as the caller takes it afterwards with its Get method; a
        // size of 1 therefore means that none remains after that.
        if (m_mapCodes.size() == 1)
            m_evtAnswerReady.Reset();
        return true;
    }
    // Any mark blocks, the device's own included, so repeats open no second screen. If 7 has
    // asked, 9 gets false until 7 is answered or withdrawn, and the next repeat from 9 opens its
    // screen.
    if (!m_setRequestShown.empty())
        return false;
    PostSequenceEvent(uiEvent, parameter);
    m_setRequestShown.insert(id);
    return false;
}

// The device repeats an unanswered question about once a second: one line
// a question, until it is answered or withdrawn.
bool DCControler::FirstAsking(unsigned long long id)
{
    Toolkit::MutexLocker lock(m_mtxSelection);
    // The second member is true only if the id was newly inserted; answering or withdrawing the
    // question erases it, so the next question is logged again.
    return m_setQuestionsLogged.insert(id).second;
}

TString<wchar_t> DCControler::FullName(Devices::Device& device)
{
    return device.GetParameters() ? device.GetParameters()->GetFullName() : TString<wchar_t>();
}

// Log lines name the code's kind only, never a code.
void DCControler::OnPinCodeRequested(Devices::Device& device, Devices::SecurityCode code, unsigned int retries,
                                     TString<char>& pin, bool& invalidCode, bool& cancel)
{
    const unsigned long long id = device.GetUid();
    // Asked again: this question's screen takes the waiting one's place.
    AnswerSettled(id);
    if (FirstAsking(id))
        KX_LOG_AS(Toolkit::LogInfo, "OnPinCodeRequested", device.GetModel() << " : pin " << static_cast<uint32_t>(code));
    PostDeviceEvent(EVT_DEVICE_PIN_REQUESTED, id);
    {
        Toolkit::MutexLocker lock(m_mtxDeviceLists);
        // A new question means a new attempt, so a later failure may show the error screen again.
        Remove(m_lstInitErrorDevices, id);
    }
    // Written on each question, so a device asking after Stop is told to give up instead of
    // repeating its question.
    cancel = m_evtStop.IsSignaled();
    if (cancel || !Devices::IsPinCode(code))
        return;
    IStateParameterPtr parameter(new SecurityCodeRequiredParameter(id, FullName(device), code, retries, invalidCode,
                                                                   device.IsCodeUnanswered()));
    // Without an answer pin is left untouched and cancel stays false, so the device goes on
    // asking.
    if (TakeAnswerOrAsk(device, QuestionPin, parameter, c_nPinEvent))
        pin = GetPINCode(id);
}

void DCControler::OnPukCodeRequested(Devices::Device& device, Devices::SecurityCode code, unsigned int retries,
                                     TString<char>& puk, TString<char>& newPin, bool& invalidCode, bool& cancel)
{
    const unsigned long long id = device.GetUid();
    // Asked again: this question's screen takes the waiting one's place.
    AnswerSettled(id);
    if (FirstAsking(id))
        KX_LOG_AS(Toolkit::LogInfo, "OnPukCodeRequested", device.GetModel() << " : puk " << static_cast<uint32_t>(code));
    PostDeviceEvent(EVT_DEVICE_PUK_REQUESTED, id);
    {
        Toolkit::MutexLocker lock(m_mtxDeviceLists);
        // As with the PIN, asking again allows a later failure its own error screen.
        Remove(m_lstInitErrorDevices, id);
    }
    cancel = m_evtStop.IsSignaled();
    if (cancel || !Devices::IsPukCode(code))
        return;
    IStateParameterPtr parameter(new SecurityCodeRequiredParameter(id, FullName(device), code, retries, invalidCode,
                                                                   device.IsCodeUnanswered()));
    // One taken entry fills both outputs: the PUK is returned and the new PIN goes through the
    // reference.
    if (TakeAnswerOrAsk(device, QuestionPuk, parameter, c_nPukEvent))
        puk = GetPUKCode(id, newPin);
}

void DCControler::OnDeviceInFlightMode(Devices::Device& device, Devices::FlightMode& mode)
{
    const unsigned long long id = device.GetUid();
    PostDeviceEvent(EVT_DEVICE_IN_FLIGHT_MODE, id);
    {
        Toolkit::MutexLocker lock(m_mtxDeviceLists);
        // Checked before any question is put, so a device whose initialisation failed is not
        // offered leaving flight mode again.
        if (Contains(m_lstFlightModeRefusedDevices, id)) {
            mode = Devices::FlightModeStay;
            return;
        }
    }
    if (m_evtStop.IsSignaled()) {
        mode = Devices::FlightModeStay;
        return;
    }
    IStateParameterPtr parameter(new DeviceNameParameter(id, FullName(device)));
    // While no answer is waiting, mode keeps the value the caller passed in.
    if (TakeAnswerOrAsk(device, QuestionFlight, parameter, c_nFlightModeEvent)) {
        mode = GetFlightMode(id);
        KX_LOG_AS(Toolkit::LogInfo, "OnDeviceInFlightMode",
                  device.GetModel() << " : in flight mode : " << static_cast<uint32_t>(mode));
    }
}

void DCControler::OnPinPukCodeRequestCancelled(Devices::Device& device)
{
    const unsigned long long id = device.GetUid();
    KX_LOG_AS(Toolkit::LogInfo, "OnPinPukCodeRequestCancelled", device.GetModel() << " : pin cancelled");
    {
        // Held over both steps, so no other thread sees the request given up while the code still
        // counts as awaited. GiveUpCodeRequest takes the lock again inside.
        Toolkit::MutexLocker lock(m_mtxSelection);
        GiveUpCodeRequest(id);
        m_setAnswerTaken.erase(id);
    }
    PostDeviceEvent(EVT_DEVICE_PIN_PUK_CANCELLED, id);
    LeaveRequestScreen(id);
}

void DCControler::OnDeviceInFlightModeCancelled(Devices::Device& device)
{
    const unsigned long long id = device.GetUid();
    KX_LOG_AS(Toolkit::LogInfo, "OnDeviceInFlightModeCancelled", device.GetModel() << " : flight mode cancelled");
    {
        Toolkit::MutexLocker lock(m_mtxSelection);
        m_setRequestShown.erase(id);
        m_setQuestionsLogged.erase(id);
        std::map<unsigned long long, DeviceCodes>::iterator it = m_mapCodes.find(id);
        if (it != m_mapCodes.end()) {
            // Only the flight-mode answer is withdrawn. Waiting codes stay, and an entry with none
            // is erased so that it does not pass for a typed code.
            it->second.m_eFlightMode = Devices::FlightModeUnanswered;
            if (it->second.m_strPinCode.empty() && it->second.m_strPukCode.empty())
                m_mapCodes.erase(it);
        }
    }
    PostDeviceEvent(EVT_DEVICE_IN_FLIGHT_MODE_CANCELLED, id);
}

// ---- Navigation requests, on the GUI thread ----

void DCControler::OnSequenceDoEvent(wxCommandEvent& event)
{
    if (event.GetEventType() != EVT_SEQUENCE_DO_EVENT)
        return;
    // The pointer form of dynamic_cast gives null for an event of another class, which the check
    // below turns into a plain return.
    SequenceDoEventEvent* request = dynamic_cast<SequenceDoEventEvent*>(&event);
    Toolkit::smart_ptr<SequenceManager> sequences = Toolkit::Instance<SequenceManager>();
    // A request still queued when the controller stopped finds the close
    // under way: no screen of it is wanted, and their transitions may be
    // gone already.
    if (!request || !sequences || m_evtStop.IsSignaled())
        return;
    IStateParameterPtr parameter = request->m_pParameter;
    sequences->DoEvent(request->m_strSequence, request->m_strState, request->m_nEventId, parameter);
}

namespace {

// The device whose request `state` shows, 0 for none: a request state
// names it itself; any other state only through its parameter, which
// going elsewhere and back replaces.
unsigned long long RequestDevice(const IStatePtr& state)
{
    if (!state)
        return 0;
    // Tried first, because such a state keeps its device even after its parameter has been
    // replaced.
    if (const IDeviceRequestState* shown = dynamic_cast<const IDeviceRequestState*>(state.get()))
        return shown->GetRequestDevice();
    Toolkit::smart_ptr<SecurityCodeRequiredParameter> code =
        state->GetParameter().DynamicCast<SecurityCodeRequiredParameter>();
    return code ? code->m_device : 0;
}

} // namespace

// A request naming a device pops only that device's code screen: whatever
// else is on top (settings, another modem's code screen) stays.
void DCControler::OnSequencePrevious(wxCommandEvent& event)
{
    if (event.GetEventType() != EVT_SEQUENCE_PREVIOUS_SEQUENCE)
        return;
    Toolkit::smart_ptr<SequenceManager> sequences = Toolkit::Instance<SequenceManager>();
    if (!sequences)
        return;
    SequencePtr current = sequences->GetCurrentSequence();
    if (current && current->GetName() == c_szBrowserSequence)
        return;
    const UIKit::DeviceEvent* request = dynamic_cast<const UIKit::DeviceEvent*>(&event);
    // An event that names no device, by its class or with id 0, skips the match and goes back from
    // any sequence but the browser's.
    if (request && request->GetDeviceId() != 0) {
        IStatePtr state = current ? current->GetState() : IStatePtr();
        // Compared when the event is handled, not when it was posted: if the screen of 9 has come
        // up since, a request for 7 does nothing. With no current state the result is 0, which
        // never matches here.
        if (RequestDevice(state) != request->GetDeviceId())
            return;
    }
    sequences->PreviousSequence(4);
}

} // namespace UIKit
