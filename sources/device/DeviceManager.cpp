/*
 * Turns port found and port lost reports into devices and tells listeners about them. A port with
 * a serial number creates or extends the device of that number; one without joins a device on the
 * same parent or waits until one appears. A device whose first port fails becomes a ghost entry.
 * Reports are handled one at a time under m_mtxPortEvents, even while the pipeline waits for the
 * user, so a loss report first aborts the questions through m_mtxInitializing and only then queues
 * for that lock. The maps are guarded by m_mtxDevices, which is taken after the other two and let
 * go before a pipeline runs.
 */
#include "device/DeviceManager.h"

#include "db/DatabaseException.h"
#include "detection/DiscoveryControl.h"
#include "detection/PortManager.h"
#include "device/configuration/DeviceConfigException.h"
#include "device/configuration/DriverManager.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/regExp/RegExpException.h"

#include <exception>

namespace Devices {

Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy>* DeviceManager::s_pInstance = nullptr;

// Gives an empty pointer when the manager is gone or the uid is not in its map.
DevicePtr FindManagedDevice(unsigned long long uid)
{
    Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy> manager = Toolkit::Instance<DeviceManager>();
    if (!manager)
        return DevicePtr();
    return manager->GetDevice(uid);
}

// The event holds the pointer from the manager's map, not the reference passed in. A device must
// therefore be in the map when an event for it is built: CreateDevice enters it before the
// pipeline starts, and HandlePortLost removes it only after the lost event.
DeviceEventEx::DeviceEventEx(Device& device) : m_pDevice(FindManagedDevice(device.GetUid())) {}

namespace {

// Questions whose answers live in the event itself: a sender that stops
// waiting (the device went away) leaves nothing behind that a listener
// answering late could write to.
struct PinAnswers
{
    PinAnswers(const TString<char>& c, const TString<char>& p, bool r, bool x)
        : m_Answer(c), m_NewPin(p), m_bRefused(r), m_bCancelled(x)
    {
    }
    TString<char> m_Answer;
    TString<char> m_NewPin;
    bool m_bRefused;
    bool m_bCancelled;
};

// The answers come first among the bases because bases are constructed in the order they are
// declared; the event base is handed references to them and must find them ready.
class OwnedPinRequest : public PinAnswers, public DevicePinCodeRequestedEventEx
{
public:
    OwnedPinRequest(Device& device, SecurityCode kind, unsigned int attempts, const TString<char>& code, bool refused,
                    bool cancelled)
        : PinAnswers(code, TString<char>(), refused, cancelled),
          DevicePinCodeRequestedEventEx(device, kind, attempts, m_Answer, m_bRefused, m_bCancelled)
    {
    }
};

// Same arrangement as the PIN request, with the new PIN as a second answer.
class OwnedPukRequest : public PinAnswers, public DevicePukCodeRequestedEventEx
{
public:
    OwnedPukRequest(Device& device, SecurityCode kind, unsigned int attempts, const TString<char>& puk,
                    const TString<char>& newPin, bool refused, bool cancelled)
        : PinAnswers(puk, newPin, refused, cancelled),
          DevicePukCodeRequestedEventEx(device, kind, attempts, m_Answer, m_NewPin, m_bRefused, m_bCancelled)
    {
    }
};

// A base of its own for the same reason as the PIN answers: the mode has to exist before the event
// that refers to it.
struct FlightAnswer
{
    explicit FlightAnswer(FlightMode mode) : m_eMode(mode) {}
    FlightMode m_eMode;
};

class OwnedFlightModeQuestion : public FlightAnswer, public DeviceInFlightModeEventEx
{
public:
    OwnedFlightModeQuestion(Device& device, FlightMode mode)
        : FlightAnswer(mode), DeviceInFlightModeEventEx(device, m_eMode)
    {
    }
};

// What the exception being handled says; call inside a catch block only.
TString<wchar_t> CurrentExceptionText()
{
    try {
        // Throwing again lets one function sort the exception by type for several catch blocks.
        // Without an exception in flight this would end the program through std::terminate.
        throw;
    } catch (DeviceConfigException::Ptr& e) {
        // These exceptions travel as smart pointers, which may be empty; a fixed text then stands
        // in for the message.
        return e ? Toolkit::UTF8::ToUNICODE(e->GetMessage()) : TString<wchar_t>(L"configuration error");
    } catch (DB::DatabaseException::Ptr& e) {
        return e ? Toolkit::UTF8::ToUNICODE(e->m_Message) : TString<wchar_t>(L"database error");
    } catch (Toolkit::RegExpExceptionPtr& e) {
        return e ? Toolkit::UTF8::ToUNICODE(e->m_Message) : TString<wchar_t>(L"regular expression error");
    } catch (std::exception& e) {
        return Toolkit::UTF8::ToUNICODE(TString<char>(e.what()));
    } catch (...) {
        return TString<wchar_t>(L"unknown exception");
    }
}

} // namespace

// The device whose pipeline runs for a port, for as long as the pipeline
// runs, whatever ends it.
class DeviceManager::InitializingScope
{
public:
    // Registers the device before its AddPort runs, so that a loss report from another thread can
    // find it and abort its questions.
    InitializingScope(DeviceManager& manager, DevicePtr device, unsigned short port) : m_Manager(manager)
    {
        m_Manager.BeginInitializing(device, port);
    }
    // Runs on a normal end and on an exception alike, so no finished pipeline stays registered.
    ~InitializingScope() { m_Manager.EndInitializing(); }

    // A copy would end the registration a second time, possibly that of the next pipeline.
    InitializingScope(const InitializingScope&) = delete;
    InitializingScope& operator=(const InitializingScope&) = delete;

private:
    DeviceManager& m_Manager;
};

// Port 0 and uid 0 mean that no port is being initialised and no device is being dropped.
DeviceManager::DeviceManager()
    : m_mtxDevices(false), m_uInitializingPort(0), m_mtxDropping(false), m_uDroppingDeviceUid(0)
{
}

DeviceManager::~DeviceManager()
{
    // No listener may run (and call GetDevice) while the map goes.
    Shutdown();
}

void DeviceManager::AddListener(DeviceEventPtr listener)
{
    Toolkit::EventNotifierEx<DeviceEvent>::AddListener(listener);
}

void DeviceManager::RemoveListener(DeviceEventPtr listener)
{
    Toolkit::EventNotifierEx<DeviceEvent>::RemoveListener(listener);
}

// The pointer keeps the device alive for the caller after the lock is released, even if the device
// leaves the map meanwhile.
DevicePtr DeviceManager::GetDevice(unsigned long long uid)
{
    Toolkit::MutexLocker lock(m_mtxDevices);
    DevicesMap::const_iterator it = m_mapDevices.find(uid);
    return it == m_mapDevices.end() ? DevicePtr() : it->second;
}

void DeviceManager::GetDevicesMap(DevicesMap& devices)
{
    // Emptied before the lock is taken, so devices that the caller's old map held last are not
    // destroyed under it. The caller gets a copy that it can walk without the lock.
    devices.clear();
    Toolkit::MutexLocker lock(m_mtxDevices);
    devices = m_mapDevices;
}

// Goes straight to the listeners on the calling thread's path, not as a posted event like the
// device messages.
void DeviceManager::NotifyError(DeviceCriticalErrors error, const TString<wchar_t>& message)
{
    ForEachListener([&](ListenerPtr& l) { l->OnError(error, message); });
}

void DeviceManager::SendDeviceEventDeviceFound(Device& device)
{
    Post(EventPtr(new DeviceFoundEventEx(device)));
}

void DeviceManager::SendDeviceEventDeviceLost(Device& device)
{
    // Goes through Send where the neighbouring events use Post: HandlePortLost releases the
    // manufacturer API and takes the device out of the map right after this call.
    Send(EventPtr(new DeviceLostEventEx(device)));
}

void DeviceManager::SendDeviceEventDeviceUpdated(Device& device)
{
    Post(EventPtr(new DeviceUpdatedEventEx(device)));
}

void DeviceManager::SendDeviceEventPortAdded(Device& device, unsigned short port)
{
    Post(EventPtr(new DevicePortAddedEventEx(device, port)));
}

void DeviceManager::SendDeviceEventPortLost(Device& device, unsigned short port)
{
    Post(EventPtr(new DevicePortLostEventEx(device, port)));
}

void DeviceManager::SendDeviceEventPortInitProgress(Device& device, unsigned short port, InitializationStep step)
{
    Post(EventPtr(new DevicePortInitProgressEventEx(device, port, step)));
}

void DeviceManager::SendDeviceEventDeviceInitCompleted(Device& device)
{
    Post(EventPtr(new DeviceInitCompletedEventEx(device)));
}

void DeviceManager::SendDeviceEventPinCodeRequested(Device& device, SecurityCode kind, unsigned int attempts,
                                                    TString<char>& code, bool& refused, bool& cancelled)
{
    // The plain pointer serves only to read the typed answers later; the event pointer owns the
    // object and keeps it alive until they have been copied.
    OwnedPinRequest* question = new OwnedPinRequest(device, kind, attempts, code, refused, cancelled);
    EventPtr event(question);
    if (!AskAndWait(device, event)) {
        // The question was cut short: the caller's code stays as it was, the dialogue sees a
        // cancellation, and listeners are told to withdraw the question they may still show.
        cancelled = true;
        SendDeviceEventPinPukCodeRequestCancelled(device);
        return;
    }
    code = question->m_Answer;
    refused = question->m_bRefused;
    cancelled = question->m_bCancelled;
}

void DeviceManager::SendDeviceEventPukCodeRequested(Device& device, SecurityCode kind, unsigned int attempts,
                                                    TString<char>& puk, TString<char>& newPin, bool& refused,
                                                    bool& cancelled)
{
    // Works like the PIN question, but two answers come back. The caller's variables are written
    // only after the event has completed, so a late listener writes to the event and not to them.
    OwnedPukRequest* question = new OwnedPukRequest(device, kind, attempts, puk, newPin, refused, cancelled);
    EventPtr event(question);
    if (!AskAndWait(device, event)) {
        cancelled = true;
        SendDeviceEventPinPukCodeRequestCancelled(device);
        return;
    }
    puk = question->m_Answer;
    newPin = question->m_NewPin;
    refused = question->m_bRefused;
    cancelled = question->m_bCancelled;
}

void DeviceManager::SendDeviceEventPinPukCodeRequestCancelled(Device& device)
{
    Post(EventPtr(new DevicePinPukRequestCancelledEventEx(device)));
}

void DeviceManager::SendDeviceEventDeviceInformationUpdated(Device& device)
{
    {
        // Updates about a device that is being dropped are held back. The lock covers only the
        // comparison and is released before the event is posted.
        Toolkit::MutexLocker lock(m_mtxDropping);
        if (m_uDroppingDeviceUid == device.GetUid())
            return;
    }
    Post(EventPtr(new DeviceInfoUpdatedEventEx(device)));
}

void DeviceManager::SendDeviceEventGhostDeviceFound(GhostDevicePtr ghost)
{
    Post(EventPtr(new DeviceGhostFoundEventEx(ghost)));
}

void DeviceManager::SendDeviceEventGhostDeviceLost(GhostDevicePtr ghost)
{
    Post(EventPtr(new DeviceGhostLostEventEx(ghost)));
}

void DeviceManager::SendDeviceEventDeviceInFlightMode(Device& device, FlightMode& mode)
{
    OwnedFlightModeQuestion* question = new OwnedFlightModeQuestion(device, mode);
    EventPtr event(question);
    if (!AskAndWait(device, event)) {
        // A question cut short counts as staying in flight mode, which makes the asking step fail
        // at once and not ask again.
        mode = FlightModeStay;
        SendDeviceEventDeviceInFlightModeCancelled(device);
        return;
    }
    mode = question->m_eMode;
}

void DeviceManager::SendDeviceEventDeviceInFlightModeCancelled(Device& device)
{
    Post(EventPtr(new DeviceInFlightModeCancelledEventEx(device)));
}

void DeviceManager::SendDeviceEventDeviceUsedFeaturesChanged(Device& device, Detection::Features features)
{
    Post(EventPtr(new DeviceUsedFeaturesChangedEventEx(device, features)));
}

// Puts a question to the listeners and waits for its end; true means that the answers in the event
// may be used. The event is shared, so it outlives a wait that is given up while it is still
// queued.
bool DeviceManager::AskAndWait(Device& device, EventPtr event)
{
    // On the event thread itself a posted event could not be handled while this call waits for it,
    // so it is delivered directly.
    if (IsEventThread()) {
        Send(event);
        return true;
    }
    if (device.IsQuestionAborted() || IsShuttingDown())
        return false;
    Post(event);
    // Looks for an abort or shutdown every 100 ms, so a port that goes away frees the pipeline
    // within about that time even if no listener answers.
    while (!event->WaitCompleted(100))
        if (device.IsQuestionAborted() || IsShuttingDown())
            return false;
    // An answer that arrives together with an abort is not used.
    return !device.IsQuestionAborted();
}

// Port handling

void DeviceManager::BeginInitializing(DevicePtr device, unsigned short port)
{
    Toolkit::MutexLocker initializing(m_mtxInitializing);
    m_pInitializingDevice = device;
    m_uInitializingPort = port;
    // The reset clears an abort left from an earlier run and has to come before the check below,
    // or it would wipe out the abort set there.
    device->ResetQuestions();
    // Lost while this report was on its way: nothing to ask.
    if (port != 0 && m_setLostDuringReport.count(port) != 0)
        device->AbortQuestions();
}

void DeviceManager::EndInitializing()
{
    Toolkit::MutexLocker initializing(m_mtxInitializing);
    m_pInitializingDevice = DevicePtr();
    m_uInitializingPort = 0;
}

// The parent under which the ports of one modem are grouped. Empty when the port table or the
// record is gone.
TString<wchar_t> DeviceManager::RootOf(unsigned short port)
{
    Toolkit::smart_ptr<Detection::PortManager> table = Toolkit::Instance<Detection::PortManager>();
    if (!table)
        return TString<wchar_t>();
    Detection::PortLock record(*table, port);
    return record ? record->status.parentId : TString<wchar_t>();
}

// Port detection's worker calls in: nothing may escape to it.
void DeviceManager::OnPortFound(unsigned short port)
{
    try {
        HandlePortFound(port);
    } catch (...) {
        KX_LOG_ERROR("DeviceManager, port " << port << " not identified : " << CurrentExceptionText());
    }
}

void DeviceManager::OnPortLost(unsigned short port)
{
    try {
        HandlePortLost(port);
    } catch (...) {
        KX_LOG_ERROR("DeviceManager, loss of port " << port << " : " << CurrentExceptionText());
    }
}

void DeviceManager::HandlePortFound(unsigned short port)
{
    // Held until the report is done, with the whole pipeline and its questions inside. Found and
    // lost reports therefore do not mix, and HandlePortLost has to abort the questions before it
    // asks for this lock.
    Toolkit::MutexLocker events(m_mtxPortEvents);
    {
        Toolkit::MutexLocker initializing(m_mtxInitializing);
        // Clears the mark of an earlier loss of this port number. A loss from now on sets it
        // again, and one already noted by port detection shows in the record's inUse below.
        m_setLostDuringReport.erase(port);
    }
    Toolkit::smart_ptr<Detection::PortManager> table = Toolkit::Instance<Detection::PortManager>();
    if (!table)
        return;
    // The record is read and let go at once: port detection needs it to
    // mark the port lost while this report waits for the user.
    unsigned long long serial = 0;
    TString<wchar_t> root, manufacturer, model;
    {
        Detection::PortLock record(*table, port);
        if (!record)
            return;
        // Port detection marked it lost before its report came.
        if (!record->status.inUse) {
            KX_LOG_INFO("Port " << port << " found after its loss; ignored");
            return;
        }
        serial = record->info.serialNumber;
        root = record->status.parentId;
        manufacturer = record->info.manufacturer;
        model = record->info.model;
    }
    bool rescan = false;
    {
        // Without a serial number the port cannot name its device, so it is matched by its parent.
        if (serial == 0) {
            JoinDeviceOfItsModem(port, root);
        } else {
            DevicePtr device;
            {
                // The lock covers only the lookup. The pipeline started below may wait for a
                // listener that calls GetDevice, which needs the same lock.
                Toolkit::MutexLocker lock(m_mtxDevices);
                DevicesMap::iterator it = m_mapDevices.find(serial);
                if (it != m_mapDevices.end())
                    device = it->second;
            }
            if (device)
                AddPortToDevice(port, serial, device);
            else
                rescan = CreateDevice(port, serial, root, manufacturer, model);
        }
    }
    Toolkit::smart_ptr<Detection::DiscoveryControl> control = Toolkit::Instance<Detection::DiscoveryControl>();
    // Only a device that was refused and became a ghost asks for a new search; it starts after the
    // maps have been updated.
    if (rescan && control)
        control->Refresh();
}

void DeviceManager::JoinDeviceOfItsModem(unsigned short port, const TString<wchar_t>& root)
{
    // The candidates are chosen under the device-map lock, but the device's
    // AddPort (its pipeline may ask the user, whose answer needs GetDevice)
    // runs without it.
    std::vector<std::pair<unsigned short, DevicePtr>> candidates;
    {
        Toolkit::MutexLocker lock(m_mtxDevices);
        Toolkit::smart_ptr<Detection::PortManager> table = Toolkit::Instance<Detection::PortManager>();
        for (auto& entry : m_mapPortDevices) {
            if (entry.first == port || !table)
                continue;
            Detection::PortLock other(*table, entry.first);
            // Parents are compared without regard to case. If port 7 arrives without a serial
            // number and port 5 of a known device has the same parent, that device is offered port
            // 7.
            if (other && other->status.parentId.compareNoCase(root) == 0)
                candidates.push_back(entry);
        }
    }
    for (auto& candidate : candidates) {
        bool added = false;
        {
            InitializingScope initializing(*this, candidate.second, port);
            added = candidate.second->AddPort(port);
        }
        if (added) {
            Toolkit::MutexLocker lock(m_mtxDevices);
            // The first device that takes the port gets it, and the port no longer waits.
            m_mapPortDevices[port] = candidate.second;
            m_setWaitingPorts.erase(port);
            return;
        }
    }
    Toolkit::MutexLocker lock(m_mtxDevices);
    // No device of this modem is known yet, or none took the port. AdoptWaitingPorts offers it to
    // the next device created on the same parent.
    m_setWaitingPorts.insert(port);
}

void DeviceManager::AddPortToDevice(unsigned short port, unsigned long long serial, DevicePtr device)
{
    KX_LOG_INFO("Adding port " << port << " to device " << device->GetManufacturer() << " " << device->GetModel());
    bool added = false;
    {
        InitializingScope initializing(*this, device, port);
        added = device->AddPort(port);
    }
    // A refused port is entered in no map here; the device goes on with the ports it has.
    if (!added) {
        KX_LOG_WARNING("Unable to add " << port << " to " << device->GetManufacturer() << " " << device->GetModel());
        return;
    }
    Toolkit::MutexLocker lock(m_mtxDevices);
    // The port works now, so a ghost entry that an earlier failure left under the same serial
    // number gives it up.
    RemoveGhostPort(port, serial);
    m_mapPortDevices[port] = device;
}

// Returns true only when the pipeline refused the port and a ghost was recorded, which makes the
// caller start a new search. Success, an unknown model and an exception all give false.
bool DeviceManager::CreateDevice(unsigned short port, unsigned long long serial, const TString<wchar_t>& root,
                                 const TString<wchar_t>& manufacturer, const TString<wchar_t>& model)
{
    KX_LOG_INFO("Creating " << manufacturer << " " << model);
    DevicePtr device;
    try {
        Toolkit::smart_ptr<DriverManager, Toolkit::smart_ptr_policy> drivers = Toolkit::Instance<DriverManager>();
        if (!drivers)
            return false;
        // A model that the drivers do not know creates neither a device nor a ghost.
        ParametersPtr parameters = drivers->Find(manufacturer, model);
        if (!parameters)
            return false;
        device = DevicePtr(new Device(manufacturer, model, serial, parameters));
        device->InitializeManufacturerApi();
        {
            Toolkit::MutexLocker lock(m_mtxDevices);
            // Entered before the pipeline runs, because events and listeners look the device up by
            // its serial number while it is still being initialised.
            m_mapDevices[serial] = device;
        }
        bool added = false;
        {
            InitializingScope initializing(*this, device, port);
            added = device->AddPort(port);
        }
        if (!added) {
            // Undoes the steps above in reverse order: first the manufacturer API, then the map
            // entry. The ghost keeps the initialisation step that the device ended on, so it can
            // be shown why it failed.
            device->ReleaseManufacturerApi();
            {
                Toolkit::MutexLocker lock(m_mtxDevices);
                m_mapDevices.erase(serial);
            }
            KX_LOG_WARNING("Unable to create " << manufacturer << " " << model << " " << port);
            AddGhostPort(serial, *parameters, port, device->GetInitializationStep());
            return true;
        }
        AdoptWaitingPorts(device, port, root);
    } catch (...) {
        // A model row whose pattern does not compile, a search that fails,
        // a plug-in that throws: the port is not identified.
        ForgetFailedDevice(device, serial);
        ReportIdentificationFailure(port, manufacturer, model);
    }
    return false;
}

// Whatever went wrong once the device was in the map, it does not stay
// there without a port.
void DeviceManager::ForgetFailedDevice(const DevicePtr& device, unsigned long long serial)
{
    {
        Toolkit::MutexLocker initializing(m_mtxInitializing);
        if (m_pInitializingDevice.get() == device.get()) {
            m_pInitializingDevice = DevicePtr();
            m_uInitializingPort = 0;
        }
    }
    // The pointer is empty if the exception came before the device was created. A device that did
    // get a port stays, since the failure then concerns something after its pipeline.
    if (!device || device->HasPort())
        return;
    {
        Toolkit::MutexLocker lock(m_mtxDevices);
        DevicesMap::iterator it = m_mapDevices.find(serial);
        // Only a device that the map still holds is released, so one that the refusal branch of
        // CreateDevice already released and removed is not released again.
        if (it == m_mapDevices.end() || it->second != device)
            return;
    }
    device->ReleaseManufacturerApi();
    Toolkit::MutexLocker lock(m_mtxDevices);
    // Searched again because the lock was free during the release and the entry may have changed.
    // The comparison protects another device entered under the same number.
    DevicesMap::iterator it = m_mapDevices.find(serial);
    if (it != m_mapDevices.end() && it->second == device)
        m_mapDevices.erase(it);
}

// One ghost stands for all failed ports of a serial number. A further port is added to it without
// a new event, and the ghost keeps the step of its first failure.
void DeviceManager::AddGhostPort(unsigned long long serial, const Parameters& parameters, unsigned short port,
                                 InitializationStep step)
{
    Toolkit::MutexLocker lock(m_mtxDevices);
    GhostDevicesMap::iterator ghost = m_mapGhostDevices.find(serial);
    if (ghost != m_mapGhostDevices.end()) {
        ghost->second->AddPort(port);
        return;
    }
    GhostDevicePtr created(new GhostDevice(serial, parameters.GetFullName(), port, step));
    m_mapGhostDevices[serial] = created;
    SendDeviceEventGhostDeviceFound(created);
}

// Completes a new device: announces it, maps its first port, then offers it the ports that came
// earlier without a serial number. With root A and waiting ports 4 on A and 9 on B, only port 4 is
// tried.
void DeviceManager::AdoptWaitingPorts(DevicePtr device, unsigned short port, const TString<wchar_t>& root)
{
    std::vector<unsigned short> collected;
    {
        Toolkit::MutexLocker lock(m_mtxDevices);
        RemoveGhostPort(port, device->GetUid());
        SendDeviceEventDeviceFound(*device);
        m_mapPortDevices[port] = device;
        // Matching ports are only collected under the lock; their AddPort runs after its release,
        // because it may ask the user and wait for the answer.
        for (unsigned short waiting : m_setWaitingPorts)
            if (RootOf(waiting).compareNoCase(root) == 0)
                collected.push_back(waiting);
    }
    std::vector<unsigned short> taken;
    for (unsigned short waiting : collected) {
        if (device->AddPort(waiting)) {
            Toolkit::MutexLocker lock(m_mtxDevices);
            m_mapPortDevices[waiting] = device;
            taken.push_back(waiting);
        } else {
            // A port that is refused is left in the waiting set, so a later device on the same
            // parent can try it.
            KX_LOG_WARNING("Unable to add " << waiting << " to device " << device->GetManufacturer() << " "
                                            << device->GetModel());
        }
    }
    Toolkit::MutexLocker lock(m_mtxDevices);
    // Removed only now, after the attempts, so the set does not change while ports are being taken
    // over.
    for (unsigned short waiting : taken)
        m_setWaitingPorts.erase(waiting);
}

// Must be called from a catch block, since it throws the current exception again to sort it.
// Configuration and database errors also go to the listeners, as the user may have to act on them;
// others are only logged.
void DeviceManager::ReportIdentificationFailure(unsigned short port, const TString<wchar_t>& manufacturer,
                                                const TString<wchar_t>& model)
{
    try {
        throw;
    } catch (DeviceConfigException::Ptr& e) {
        const TString<wchar_t> message = e ? Toolkit::UTF8::ToUNICODE(e->GetMessage()) : TString<wchar_t>();
        KX_LOG_ERROR("DeviceManager, Missing configuration entry : " << message);
        NotifyError(DeviceErrorMandatoryEntry, message);
    } catch (DB::DatabaseException::Ptr& e) {
        const TString<wchar_t> message = e ? Toolkit::UTF8::ToUNICODE(TString<char>(e->what())) : TString<wchar_t>();
        KX_LOG_ERROR("Missing parameters database");
        NotifyError(DeviceErrorDatabase, message);
    } catch (...) {
        KX_LOG_ERROR("DeviceManager, identification of " << manufacturer << " " << model << " on port " << port
                                                          << " failed : " << CurrentExceptionText());
    }
}

void DeviceManager::HandlePortLost(unsigned short port)
{
    // A question of the pipeline that runs for this port (the worker holds
    // the port-event lock) stops first, or this call would wait for ever.
    {
        Toolkit::MutexLocker initializing(m_mtxInitializing);
        // Marked before the running pipeline is looked at, so a report for this port that has not
        // registered its device yet finds the mark in BeginInitializing.
        m_setLostDuringReport.insert(port);
        if (m_pInitializingDevice) {
            // The loss concerns the running pipeline if it runs for this port, or if the port
            // already belongs to the same device. With port 5 in the device and port 6 being
            // initialised, losing port 5 also ends the questions.
            bool mine = m_uInitializingPort == port;
            if (!mine) {
                Toolkit::MutexLocker lock(m_mtxDevices);
                auto it = m_mapPortDevices.find(port);
                mine = it != m_mapPortDevices.end() && it->second == m_pInitializingDevice;
            }
            if (mine)
                m_pInitializingDevice->AbortQuestions();
        }
    }
    // Waits here until the running report has ended. The initialising lock must be free by then,
    // because the end of that pipeline takes it to unregister.
    Toolkit::MutexLocker events(m_mtxPortEvents);
    {
        Toolkit::MutexLocker initializing(m_mtxInitializing);
        // The report that the mark was meant for is over; left in place it would abort the next
        // start on this port number.
        m_setLostDuringReport.erase(port);
    }
    KX_LOG_INFO(port);
    DevicePtr device;
    {
        Toolkit::MutexLocker lock(m_mtxDevices);
        auto it = m_mapPortDevices.find(port);
        if (it != m_mapPortDevices.end())
            device = it->second;
    }
    bool gone = false;
    if (device) {
        device->RemovePort(port);
        // With its last port the device goes too. The lost event is sent while the map still holds
        // the device, so that the event can find it, and the entry is erased further down.
        if (!device->HasPort()) {
            gone = true;
            SendDeviceEventDeviceLost(*device);
            device->ReleaseManufacturerApi();
        }
    }
    Toolkit::MutexLocker lock(m_mtxDevices);
    if (gone) {
        DevicesMap::iterator it = m_mapDevices.find(device->GetUid());
        // Erases the entry only if it still holds this very device.
        if (it != m_mapDevices.end() && it->second == device)
            m_mapDevices.erase(it);
    }
    std::vector<unsigned long long> emptied;
    for (auto& ghost : m_mapGhostDevices) {
        // There is no index from port to ghost, so every ghost is asked to give the port up.
        ghost.second->RemovePort(port);
        if (!ghost.second->HasPort()) {
            SendDeviceEventGhostDeviceLost(ghost.second);
            emptied.push_back(ghost.first);
        }
    }
    // Erased after the loop, because erasing the current element inside it would invalidate the
    // iterator.
    for (unsigned long long uid : emptied)
        m_mapGhostDevices.erase(uid);
    m_mapPortDevices.erase(port);
    m_setWaitingPorts.erase(port);
}

// Drops a device by playing a loss for each of its ports, so the events and clean-up are those of
// a real loss. HandlePortLost takes m_mtxPortEvents again on this thread, so that mutex must let
// its holder in a second time.
void DeviceManager::DropDevice(unsigned long long uid)
{
    KX_LOG_INFO(uid);
    Toolkit::MutexLocker events(m_mtxPortEvents);
    {
        Toolkit::MutexLocker dropping(m_mtxDropping);
        // Holds back information updates for this device until the drop is over.
        m_uDroppingDeviceUid = uid;
    }
    // A copy of the port list, since each loss handled below removes a port from the device.
    std::set<unsigned short> ports;
    {
        Toolkit::MutexLocker lock(m_mtxDevices);
        DevicesMap::iterator it = m_mapDevices.find(uid);
        if (it != m_mapDevices.end())
            it->second->GetPortsList(ports);
    }
    for (unsigned short port : ports)
        OnPortLost(port);
    Toolkit::MutexLocker dropping(m_mtxDropping);
    // Reached even if handling a loss fails, because OnPortLost catches what is thrown and logs
    // it.
    m_uDroppingDeviceUid = 0;
}

bool DeviceManager::ReinitializeDevice(unsigned long long uid)
{
    Toolkit::MutexLocker events(m_mtxPortEvents);
    DevicePtr device = GetDevice(uid);
    if (!device)
        return false;
    // Registered with port 0, as no port report is behind this run. Losing one of the device's
    // ports still aborts its questions, because HandlePortLost also compares the owner of the lost
    // port.
    InitializingScope initializing(*this, device, 0);
    return device->Reinitialize();
}

// Both callers hold m_mtxDevices, which this method relies on and does not take itself. A ghost
// without ports is announced as lost and then erased.
void DeviceManager::RemoveGhostPort(unsigned short port, unsigned long long uid)
{
    GhostDevicesMap::iterator it = m_mapGhostDevices.find(uid);
    if (it == m_mapGhostDevices.end())
        return;
    it->second->RemovePort(port);
    if (!it->second->HasPort()) {
        SendDeviceEventGhostDeviceLost(it->second);
        m_mapGhostDevices.erase(it);
    }
}

void DeviceManager::ReleaseInstance()
{
    Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy> manager = Toolkit::Instance<DeviceManager>();
    if (manager) {
        // Questions still waiting for the user end now.
        {
            // Comes first so that a pipeline waiting for an answer can end while the rest of the
            // shutdown goes on.
            Toolkit::MutexLocker initializing(manager->m_mtxInitializing);
            if (manager->m_pInitializingDevice)
                manager->m_pInitializingDevice->AbortQuestions();
        }
        // A port report may still be running on a worker: the maps are
        // cleared under their lock.
        DevicesMap devices;
        std::map<unsigned short, DevicePtr> ports;
        {
            Toolkit::MutexLocker lock(manager->m_mtxDevices);
            // Also reaches devices that are not registered as initialising, such as one that is
            // taking over waiting ports.
            for (auto& entry : manager->m_mapDevices)
                entry.second->AbortQuestions();
            // The swapped maps are local and are destroyed after the lock is released, so the
            // devices do not run their destructors under it. The manager is left with empty maps,
            // and a late lookup finds nothing.
            devices.swap(manager->m_mapDevices);
            ports.swap(manager->m_mapPortDevices);
        }
    }
    Toolkit::DropInstance<DeviceManager>();
}

void DeviceManager::GetGhostDevicesMap(GhostDevicesMap& ghosts)
{
    // Copies the map under the lock; the ghosts themselves are shared with the manager through
    // their pointers.
    Toolkit::MutexLocker lock(m_mtxDevices);
    ghosts = m_mapGhostDevices;
}

std::set<unsigned short> DeviceManager::GetWaitingPorts()
{
    Toolkit::MutexLocker lock(m_mtxDevices);
    return m_setWaitingPorts;
}

// Gives an empty pointer for a port that no device has taken, for example one that is still
// waiting.
DevicePtr DeviceManager::GetPortDevice(unsigned short port)
{
    Toolkit::MutexLocker lock(m_mtxDevices);
    auto it = m_mapPortDevices.find(port);
    return it == m_mapPortDevices.end() ? DevicePtr() : it->second;
}

} // namespace Devices
