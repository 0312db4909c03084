/*
 * Represents one modem: its set of ports, the channels that run its jobs, its last known status
 * and its preferences file. AddPort initialises a port and announces it;
 * AddPortToCommunicationChannel gives it a slot in a channel, and AddOperation hands jobs to those
 * channels. The information job runs there too, and UpdateDeviceInformation copies its results
 * into the members that the getters read. Separate locks guard the port set, the channels with the
 * information job, the identity strings and the status values. Channels call back into the device
 * from their own threads, so they are released with the channel lock free.
 */
#include "device/Device.h"

#include "detection/PortManager.h"
#include "device/DeferredRelease.h"
#include "device/DeviceManager.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

#include <string>

namespace Devices {

const TString<wchar_t> Device::c_strFileExtension(L".kxf");

// A null `parameters` is replaced by a default object, so the other methods use m_pParameters
// without a test.
Device::Device(const TString<wchar_t>& manufacturer, const TString<wchar_t>& model, unsigned long long uid,
               ParametersPtr parameters)
    : m_uUid(uid), m_uImsi(0), m_strManufacturer(manufacturer), m_strModel(model), m_uFeatures(0),
      m_pParameters(parameters ? parameters : ParametersPtr(new Parameters())), m_mtxPortSet(false),
      m_eInitializationStep(StepStart),
      m_pProtocolEventsManager(new ProtocolEventsManager()), m_uBatteryLevel(c_uBatteryLevelUnknown), m_bChargerConnected(false),
      m_uSignalStrength(0), m_bRoaming(false), m_pOperator(new Operator()), m_eNetworkType(NetworkTypeUnknown),
      m_eNetworkMode(NetworkModeNone), m_eNetworkSelectionMode(NetworkSelectionModeAutomatic),
      m_uOperatorSelectionMenu(0), m_eRegistrationStatus(RegistrationNone), m_bInfoPluginQueued(false), m_pMtxInformation(new Toolkit::Mutex()),
      m_evtAbortQuestions(false, false)
{
    m_pChannelEventForwarder =
        Toolkit::smart_ptr<CommunicationChannelEvent, Toolkit::smart_ptr_policy>(new CommunicationChannelEventForwarder(*this));
    KX_LOG_INFO("Building new device (1) " << m_strManufacturer << " : " << m_strModel << " : " << m_uUid << " : "
                                           << m_uImsi << " : " << m_uFeatures);
}

// Starts with empty names, which AddPort fills in from the first port record that has them.
Device::Device(unsigned long long uid) : Device(TString<wchar_t>(), TString<wchar_t>(), uid, ParametersPtr()) {}

Device::~Device()
{
    // Cancelled first, so a cycle in progress can begin to wind down while the rest is taken
    // apart.
    if (m_pInfoPlugin)
        m_pInfoPlugin->CancelOperation();
    // CommunicationSlot is here the device's own type, made of a channel, its keep-alive job and a
    // queued flag, not the port slot that a channel keeps. Swapping the map out under the lock
    // makes AddOperation refuse new jobs from now on, and lets the channels be joined below
    // without the lock, which their threads need in OnUsedFeaturesChanged.
    std::map<uint8_t, CommunicationSlot> channels;
    {
        Toolkit::MutexLocker lock(m_mtxChannels);
        channels.swap(m_mapChannels);
    }
    DropQueuedJobs(channels);
    // A job still running (this may be its thread) must leave the device
    // alone from now on.
    if (m_pInfoPlugin)
        m_pInfoPlugin->DetachDevice();
    // The forwarder refers to this object, so it has to leave each channel before the device is
    // gone.
    for (auto& entry : channels) {
        entry.second.m_pChannel->RemoveListener(m_pChannelEventForwarder);
        entry.second.m_pPooler->CancelOperation();
    }
    // A device released by a job of its own channel must not join that
    // channel's thread.
    for (auto& entry : channels)
        if (entry.second.m_pChannel->IsOwnThread())
            ReleaseOnAnotherThread(entry.second.m_pChannel);
    // Channels handed over above are null by now, so this drops the others, and a channel whose
    // last reference goes here is joined on this thread.
    channels.clear();
    m_pInfoPlugin = DeviceInfoPluginPtr();
    // The dispatcher has a thread as well, and the same rule against joining oneself applies to
    // it.
    if (m_pProtocolEventsManager && m_pProtocolEventsManager->IsOwnThread())
        ReleaseOnAnotherThread(m_pProtocolEventsManager);
    m_pProtocolEventsManager = ProtocolEventsManagerPtr();
    // Passes *this to the plug-in, so it has to run in this body, while the members still exist.
    ReleaseManufacturerApi();
}

// The jobs waiting in the channels hold this device (the information job
// does, and the plug-ins' jobs): they go now, while it is whole, instead of
// with a channel released later on another thread. Their callers are
// released as from a dropped queue.
void Device::DropQueuedJobs(const std::map<uint8_t, CommunicationSlot>& channels)
{
    // Also protects the begin() below, which must not be dereferenced on an empty map.
    if (channels.empty())
        return;
    // The device's channels share their queues.
    std::vector<CommunicationJobPtr> queued = channels.begin()->second.m_pChannel->TakeQueued();
    for (CommunicationJobPtr& job : queued) {
        // The cancel comes before the end is signalled, so a caller that wakes up finds the job
        // already cancelled.
        job->CancelOperation();
        job->SendOperationEnded();
    }
    // Must come before the count is tested. A queued information job is held by m_pInfoPlugin and
    // by this vector, which makes 2; after the clear it is 1 and the job can go. A job still
    // running has a further holder, so it is kept for DetachDevice.
    queued.clear();
    // Held by nobody else: the information job goes now too.
    if (m_pInfoPlugin && m_pInfoPlugin.GetRefCount() == 1)
        m_pInfoPlugin = DeviceInfoPluginPtr();
}

// Ports

bool Device::AddPort(unsigned short port)
{
    KX_LOG_INFO("Adding port " << port << " to device " << m_uUid);
    // Held for the whole method, so two threads adding the same port cannot both find it absent
    // and initialise it twice.
    Toolkit::MutexLocker pipeline(m_mtxPorts);
    bool changed = false;
    // A port that is already known skips the initialisation, but its record is still read below
    // for new names.
    if (!HasPort(port)) {
        bool initialized = false;
        try {
            initialized = Init(port);
        } catch (...) {
            // The pipeline gave the port a slot: it goes with the failure.
            RemovePortFromCommunicationChannel(port);
            throw;
        }
        if (!initialized)
            return false;
        // The count is taken under the same lock as the insertion, so the tests below use the size
        // that this port produced.
        size_t count = 0;
        {
            Toolkit::MutexLocker set(m_mtxPortSet);
            m_setPorts.insert(port);
            count = m_setPorts.size();
        }
        Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy> manager = Toolkit::Instance<DeviceManager>();
        // The first port is not announced as an addition. With a minimum of 2, port one sends
        // neither event, port two sends both, and port three sends both again, because the second
        // test is "at least" and not "equal".
        if (manager && count > 1)
            manager->SendDeviceEventPortAdded(*this, port);
        if (manager && count >= m_pParameters->GetDeviceSettings().m_uMinPort)
            manager->SendDeviceEventDeviceInitCompleted(*this);
        changed = true;
    }
    Toolkit::smart_ptr<Detection::PortManager> table = Toolkit::Instance<Detection::PortManager>();
    if (table) {
        Detection::PortLock record(*table, port);
        if (record) {
            // A name is taken when the device has none yet, or when a port in the COM range
            // reports a different one. With "A" stored, a record saying "B" replaces it from a COM
            // port and is ignored from another port. An empty name in the record leaves the stored
            // one as it is.
            const bool comPort = Detection::PortManager::IsPortInRange(port, Detection::PortManager::ComPortsRange);
            Toolkit::MutexLocker device(m_mtxDevice);
            const TString<wchar_t>& manufacturer = record->info.manufacturer;
            const TString<wchar_t>& model = record->info.model;
            if (m_strManufacturer.empty() ||
                (!manufacturer.empty() && manufacturer != m_strManufacturer && comPort)) {
                // Both names being empty is no change, and must not set `changed`.
                if (!(m_strManufacturer.empty() && manufacturer.empty())) {
                    m_strManufacturer = manufacturer;
                    changed = true;
                }
            }
            if (m_strModel.empty() || (!model.empty() && model != m_strModel && comPort)) {
                if (!(m_strModel.empty() && model.empty())) {
                    m_strModel = model;
                    changed = true;
                }
            }
        }
    }
    // The record and the device lock are released by now. A lone first port sends no update, and
    // neither does a known port whose names are the same.
    if (changed && PortCount() > 1) {
        Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy> manager = Toolkit::Instance<DeviceManager>();
        if (manager)
            manager->SendDeviceEventDeviceUpdated(*this);
    }
    return true;
}

bool Device::RemovePort(unsigned short port)
{
    KX_LOG_INFO("Removing port " << port << " from device " << m_uUid);
    {
        Toolkit::MutexLocker set(m_mtxPortSet);
        // An unknown port ends here, without any event.
        if (m_setPorts.erase(port) == 0)
            return false;
    }
    RemovePortFromCommunicationChannel(port);
    Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy> manager = Toolkit::Instance<DeviceManager>();
    // Listeners are told of the loss after the port has left the set, but before the features are
    // worked out again; the update event below follows the new value.
    if (manager)
        manager->SendDeviceEventPortLost(*this, port);
    {
        Toolkit::MutexLocker lock(m_mtxChannels);
        // The union is rebuilt from the remaining slots because another port may offer the same
        // bits. If ports with 0x10001 and 0x10000 lose the first, 0x10000 remains, which clearing
        // the lost port's bits would have removed.
        Detection::Features features = 0;
        for (auto& entry : m_mapChannels)
            features |= entry.second.m_pChannel->GetFeatures();
        m_uFeatures = features;
    }
    if (manager)
        manager->SendDeviceEventDeviceUpdated(*this);
    return true;
}

bool Device::HasPort() const
{
    Toolkit::MutexLocker set(m_mtxPortSet);
    return !m_setPorts.empty();
}

bool Device::HasPort(unsigned short port) const
{
    Toolkit::MutexLocker set(m_mtxPortSet);
    return m_setPorts.find(port) != m_setPorts.end();
}

size_t Device::PortCount() const
{
    Toolkit::MutexLocker set(m_mtxPortSet);
    return m_setPorts.size();
}

void Device::GetPortsList(std::set<unsigned short>& ports) const
{
    ports.clear();
    Toolkit::MutexLocker set(m_mtxPortSet);
    ports = m_setPorts;
}

// Called with m_mtxChannels held. The result goes into m_bPoolerQueued: false means that no slot
// of the channel has the AT feature yet, so the next port added to it tries again.
bool Device::QueuePooler(CommunicationSlot& slot)
{
    // The port is opened and talked to by the job that takes it: the first
    // keep-alive is due one period later. Due at once, it would take the
    // idle channel ahead of the initialisation's first job, which then
    // waits out the pause after it.
    slot.m_pPooler->UpdateLastOperationDate();
    return slot.m_pChannel->AddOperation(slot.m_pPooler, false);
}

// Without multiplexing, all ports share one channel with key 0, whatever group their records give.
// With it, each group has a channel: ports of groups 0, 0 and 1 give two channels and two
// keep-alive jobs.
void Device::AddPortToCommunicationChannel(unsigned short port, Detection::Features features)
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    const Parameters& parameters = *m_pParameters;
    if (!parameters.GetDeviceSettings().m_bMultiplex) {
        if (m_mapChannels.empty()) {
            CommunicationSlot slot;
            slot.m_pChannel = CommunicationChannelPtr(new CommunicationChannel(parameters, 0, m_pProtocolEventsManager));
            slot.m_pChannel->AddListener(m_pChannelEventForwarder);
            slot.m_pPooler = CommunicationJobPtr(new ATPooler(parameters, 0));
            m_mapChannels[0] = slot;
        }
        // A reference, so that the queued flag is written to the entry in the map and not to a
        // copy.
        CommunicationSlot& only = m_mapChannels.begin()->second;
        only.m_pChannel->CreateSlot(port, features);
        // The channel takes a job only once a slot covers it: the keep-alive
        // job goes in with the first port that can carry it.
        if (!only.m_bPoolerQueued)
            only.m_bPoolerQueued = QueuePooler(only);
        return;
    }
    Toolkit::smart_ptr<Detection::PortManager> table = Toolkit::Instance<Detection::PortManager>();
    if (!table) {
        KX_LOG_ERROR("Unable to access data for port : " << port);
        return;
    }
    Detection::PortLock record(*table, port);
    if (!record) {
        KX_LOG_ERROR("Unable to access data for port : " << port);
        return;
    }
    const uint8_t group = record->info.multiplexGroup;
    auto it = m_mapChannels.find(group);
    if (it != m_mapChannels.end()) {
        it->second.m_pChannel->CreateSlot(port, features);
        if (!it->second.m_bPoolerQueued)
            it->second.m_bPoolerQueued = QueuePooler(it->second);
    } else {
        CommunicationSlot slot;
        // The first channel creates the queues and each later one joins them through an existing
        // channel. AddOperation and DropQueuedJobs depend on this when they use one channel on
        // behalf of all.
        if (m_mapChannels.empty())
            slot.m_pChannel =
                CommunicationChannelPtr(new CommunicationChannel(parameters, group, m_pProtocolEventsManager));
        else
            slot.m_pChannel = CommunicationChannelPtr(new CommunicationChannel(
                parameters, *m_mapChannels.begin()->second.m_pChannel, group, m_pProtocolEventsManager));
        slot.m_pChannel->AddListener(m_pChannelEventForwarder);
        // The port slot has to exist before QueuePooler runs, because a channel refuses a job that
        // none of its slots covers.
        slot.m_pChannel->CreateSlot(port, features);
        // The job carries its group, so in the shared queue it is accepted by this channel and not
        // by its siblings.
        slot.m_pPooler = CommunicationJobPtr(new ATPooler(parameters, group));
        slot.m_bPoolerQueued = QueuePooler(slot);
        m_mapChannels[group] = slot;
    }
}

void Device::RemovePortFromCommunicationChannel(unsigned short port)
{
    // Declared outside the locked block, so that the channel's last reference is dropped after
    // m_mtxChannels is released. Its thread may be waiting for that lock in OnUsedFeaturesChanged,
    // and joining it with the lock held would deadlock.
    CommunicationSlot removed;
    bool last = false;
    {
        Toolkit::MutexLocker lock(m_mtxChannels);
        for (auto it = m_mapChannels.begin(); it != m_mapChannels.end(); ++it) {
            if (!it->second.m_pChannel->RemoveSlot(port))
                continue;
            // A channel that still has another port stays as it is, and `removed` stays empty.
            if (!it->second.m_pChannel->HasSlots()) {
                removed = it->second;
                m_mapChannels.erase(it);
                last = m_mapChannels.empty();
            }
            break;
        }
    }
    if (!removed.m_pChannel)
        return;
    removed.m_pChannel->RemoveListener(m_pChannelEventForwarder);
    // While other channels remain, the shared queue lives on and could still hold this job, so it
    // is cancelled explicitly.
    removed.m_pPooler->CancelOperation();
    // The channels shared one queue, which goes with the last of them.
    if (last)
        RetireInfoPlugin();
    // Removing a port from inside a job of that channel: the channel ends
    // on another thread.
    if (removed.m_pChannel->IsOwnThread())
        ReleaseOnAnotherThread(removed.m_pChannel);
}

// The information job lived in the queue of the channels that are all gone
// now. It is cancelled, so a cycle still running on the old channel's
// thread ends there and is never queued again, and let go: the next
// initialisation that gives the device a channel loads a new one and
// queues it there.
void Device::RetireInfoPlugin()
{
    DeviceInfoPluginPtr old;
    {
        Toolkit::MutexLocker lock(m_mtxChannels);
        old = m_pInfoPlugin;
        m_pInfoPlugin = DeviceInfoPluginPtr();
        // Cleared together with the pointer, or QueueInfoPlugin would take the next information
        // job for one already queued.
        m_bInfoPluginQueued = false;
    }
    if (old)
        old->CancelOperation();
}

// The flag keeps a repeating job from being queued twice. It stays false when no channel accepts
// the job, so a later call tries again. AddOperation locks m_mtxChannels a second time on this
// thread.
void Device::QueueInfoPlugin()
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    if (m_pInfoPlugin && !m_bInfoPluginQueued)
        m_bInfoPluginQueued = AddOperation(m_pInfoPlugin, false);
}

// Returns a counted reference, so the job stays alive for the caller even if RetireInfoPlugin lets
// it go meanwhile.
DeviceInfoPluginPtr Device::GetInfoPlugin() const
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    return m_pInfoPlugin;
}

void Device::SetInfoPlugin(DeviceInfoPluginPtr plugin)
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    m_pInfoPlugin = plugin;
}

bool Device::IsInfoPluginQueued() const
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    return m_bInfoPluginQueued;
}

void Device::SetInfoPluginQueued(bool queued)
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    m_bInfoPluginQueued = queued;
}

// Work

bool Device::AddOperation(CommunicationJobPtr job, bool priority)
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    if (!job || m_mapChannels.empty())
        return false;
    // Stops at the first channel that accepts, since the queue is shared and going on would queue
    // the job again. The accepting channel need not be the one that runs it.
    for (auto& entry : m_mapChannels)
        if (entry.second.m_pChannel->AddOperation(job, priority))
            return true;
    return false;
}

void Device::AddProtocolEventHandler(ProtocolEventHandlerPtr handler)
{
    m_pProtocolEventsManager->AddEventHandler(handler);
}

void Device::RemoveProtocolEventHandler(ProtocolEventHandlerPtr handler)
{
    m_pProtocolEventsManager->RemoveEventHandler(handler);
}

// Each channel can have a job in progress, so the device's value is the union over all of them.
Detection::Features Device::GetUsedFeatures() const
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    Detection::Features features = 0;
    for (auto& entry : m_mapChannels)
        features |= entry.second.m_pChannel->GetUsedFeatures();
    return features;
}

Detection::Features Device::GetPortsLockedFeatures() const
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    Detection::Features features = 0;
    for (auto& entry : m_mapChannels)
        features |= entry.second.m_pChannel->GetPortsLockedFeatures();
    return features;
}

// Waiting jobs are seen through every channel because the queues are shared; the OR makes the
// repeats harmless.
Detection::Features Device::GetRequestedFeatures() const
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    Detection::Features features = 0;
    for (auto& entry : m_mapChannels)
        features |= entry.second.m_pChannel->GetRequestedFeatures();
    return features;
}

bool Device::HasChannels() const
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    return !m_mapChannels.empty();
}

size_t Device::GetChannelCount() const
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    return m_mapChannels.size();
}

// Information

void Device::UpdateDeviceInformation()
{
    // A local reference keeps the job alive during the copy, although m_mtxChannels is no longer
    // held.
    DeviceInfoPluginPtr info = GetInfoPlugin();
    if (!info)
        return;
    bool changed = false;
    {
        Toolkit::MutexLocker lock(*m_pMtxInformation);
// Copies a member when it differs and records the change. It relies on the device and the
// information job using the same member names. A poll that finds the same values sends no event.
#define KX_COPY_INFO(member)              \
    if (m_##member != info->m_##member) { \
        m_##member = info->m_##member;    \
        changed = true;                   \
    }
        KX_COPY_INFO(uBatteryLevel)
        KX_COPY_INFO(uSignalStrength)
        KX_COPY_INFO(bRoaming)
        KX_COPY_INFO(bChargerConnected)
        if (info->m_pOperator && (!m_pOperator || *m_pOperator != *info->m_pOperator)) {
            // Operators are compared by value, so a new object with equal contents is not a
            // change. When the job has no operator, the last known one is kept.
            m_pOperator = info->m_pOperator;
            changed = true;
        }
        KX_COPY_INFO(eNetworkType)
        KX_COPY_INFO(eNetworkMode)
        KX_COPY_INFO(eNetworkSelectionMode)
        KX_COPY_INFO(uOperatorSelectionMenu)
        KX_COPY_INFO(eRegistrationStatus)
#undef KX_COPY_INFO
    }
    // The information lock is released by this point, so the event goes out without it.
    Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy> manager = Toolkit::Instance<DeviceManager>();
    if (changed && manager)
        manager->SendDeviceEventDeviceInformationUpdated(*this);
}

void Device::ForceOperator(OperatorPtr op)
{
    Toolkit::MutexLocker lock(*m_pMtxInformation);
    // Compares the pointers, not the contents: another object describing the same operator still
    // counts as a change and sends the event.
    if (m_pOperator.get() == op.get())
        return;
    m_pOperator = op;
    Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy> manager = Toolkit::Instance<DeviceManager>();
    if (manager)
        manager->SendDeviceEventDeviceInformationUpdated(*this);
}

// Sets the mode without asking the modem. It lasts until UpdateDeviceInformation copies a
// different value from the information job.
void Device::ForceNetworkMode(NetworkMode mode)
{
    Toolkit::MutexLocker lock(*m_pMtxInformation);
    if (m_eNetworkMode == mode)
        return;
    m_eNetworkMode = mode;
    Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy> manager = Toolkit::Instance<DeviceManager>();
    if (manager)
        manager->SendDeviceEventDeviceInformationUpdated(*this);
}

void Device::ForceNetworkSelectionMode(NetworkSelectionMode mode)
{
    Toolkit::MutexLocker lock(*m_pMtxInformation);
    if (m_eNetworkSelectionMode == mode)
        return;
    m_eNetworkSelectionMode = mode;
    Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy> manager = Toolkit::Instance<DeviceManager>();
    if (manager)
        manager->SendDeviceEventDeviceInformationUpdated(*this);
}

// Queues nothing and does not wait: it acts on the last-run date of the repeating information job,
// and does nothing when none is loaded.
void Device::AskForInformationRefresh()
{
    if (DeviceInfoPluginPtr info = GetInfoPlugin())
        info->ResetLastOperationDate();
}

// The argument describes one channel, so it is ignored and the union is sent. If channel 0 goes
// idle while channel 1 still uses 0x10000, the event carries 0x10000 and not 0.
void Device::OnUsedFeaturesChanged(Detection::Features)
{
    Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy> manager = Toolkit::Instance<DeviceManager>();
    if (manager)
        manager->SendDeviceEventDeviceUsedFeaturesChanged(*this, GetUsedFeatures());
}

// Preferences

TString<wchar_t> Device::GetPreferencesPath() const
{
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    if (!paths)
        return TString<wchar_t>();
    // An empty result tells the caller that there is no folder to store preferences in.
    const TString<wchar_t> folder = paths->m_strApplicationDataPath;
    if (folder.empty())
        return TString<wchar_t>();
    // The number is plain ASCII digits, so widening it character by character is correct. A uid of
    // 42 gives the file name 42.kxf in the data folder.
    const std::string uid = std::to_string(m_uUid);
    TString<wchar_t> path;
    Toolkit::PathManager::AppendPath(path, folder, TString<wchar_t>(std::wstring(uid.begin(), uid.end())) +
                                                       c_strFileExtension);
    return path;
}

// Null when there is no path, so callers have to test the result.
Preferences::DictionaryPtr Device::GetPreferences(const TString<char>& name) const
{
    const TString<wchar_t> path = GetPreferencesPath();
    if (path.empty())
        return Preferences::DictionaryPtr();
    return Preferences::Dictionary::Open(path, name, true);
}

// Manufacturer API

void Device::InitializeManufacturerApi()
{
    // Held through the loading, so two threads cannot both find the pointer null and load the
    // plug-in twice.
    Toolkit::MutexLocker lock(m_mtxManufacturerApi);
    if (m_pManufacturerApi)
        return;
    if (m_pParameters->GetDeviceSettings().m_strManufacturerAPIPlugin.empty())
        return;
    DeviceManufacturerAPIPluginLoader loader(*this);
    // The pointer stays null when nothing loads, so a later call tries again.
    if (loader.Load() == 0)
        return;
    // If several plug-ins load, the first result is used.
    m_pManufacturerApi = loader.GetResults().front();
    m_pManufacturerApi->Initialize(*this);
}

void Device::ReleaseManufacturerApi()
{
    Toolkit::MutexLocker lock(m_mtxManufacturerApi);
    if (!m_pManufacturerApi)
        return;
    // The plug-in is told before its reference is dropped. With the pointer cleared, a second call
    // does nothing and InitializeManufacturerApi may load again.
    m_pManufacturerApi->Release(*this);
    m_pManufacturerApi = DeviceManufacturerAPIPtr();
}

// Accessors

unsigned long long Device::GetImsi() const
{
    Toolkit::MutexLocker lock(m_mtxDevice);
    return m_uImsi;
}

void Device::SetImsi(unsigned long long imsi)
{
    Toolkit::MutexLocker lock(m_mtxDevice);
    m_uImsi = imsi;
}

// Returns a copy made under the lock, because AddPort can change the string from another thread.
TString<wchar_t> Device::GetManufacturer() const
{
    Toolkit::MutexLocker lock(m_mtxDevice);
    return m_strManufacturer;
}

TString<wchar_t> Device::GetModel() const
{
    Toolkit::MutexLocker lock(m_mtxDevice);
    return m_strModel;
}

TString<wchar_t> Device::GetFirmwareRevision() const
{
    Toolkit::MutexLocker lock(m_mtxDevice);
    return m_strFirmwareRevision;
}

void Device::SetFirmwareRevision(const TString<wchar_t>& revision)
{
    Toolkit::MutexLocker lock(m_mtxDevice);
    m_strFirmwareRevision = revision;
}

// Gives the stored value, which SetFeatures and RemovePort write; the channels are not asked here.
Detection::Features Device::GetFeatures() const
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    return m_uFeatures;
}

bool Device::HasDataPort() const
{
    return (GetFeatures() & Detection::FeatureConnection) != 0;
}

// Replaces the whole set instead of adding to it, so the caller passes the features of all ports
// together.
void Device::SetFeatures(Detection::Features features)
{
    Toolkit::MutexLocker lock(m_mtxChannels);
    m_uFeatures = features;
}

// The step shares the port set's lock, not the channels' one.
InitializationStep Device::GetInitializationStep() const
{
    Toolkit::MutexLocker set(m_mtxPortSet);
    return m_eInitializationStep;
}

void Device::SetInitializationStep(InitializationStep step)
{
    Toolkit::MutexLocker set(m_mtxPortSet);
    m_eInitializationStep = step;
}

// Makes a getter that copies the member while the information lock is held. For the operator the
// copy is a counted reference, which stays valid after UpdateDeviceInformation or ForceOperator
// puts another object in its place.
#define KX_INFO_GETTER(Type, Name, member)          \
    Type Device::Name() const                       \
    {                                               \
        Toolkit::MutexLocker lock(*m_pMtxInformation); \
        return member;                              \
    }
KX_INFO_GETTER(unsigned int, GetBatteryLevel, m_uBatteryLevel)
KX_INFO_GETTER(bool, IsChargerConnected, m_bChargerConnected)
KX_INFO_GETTER(unsigned int, GetSignalStrength, m_uSignalStrength)
KX_INFO_GETTER(bool, IsRoaming, m_bRoaming)
KX_INFO_GETTER(OperatorPtr, GetOperator, m_pOperator)
KX_INFO_GETTER(NetworkType, GetNetworkType, m_eNetworkType)
KX_INFO_GETTER(NetworkMode, GetNetworkMode, m_eNetworkMode)
KX_INFO_GETTER(NetworkSelectionMode, GetNetworkSelectionMode, m_eNetworkSelectionMode)
KX_INFO_GETTER(unsigned int, GetOperatorSelectionMenu, m_uOperatorSelectionMenu)
KX_INFO_GETTER(RegistrationStatus, GetRegistrationStatus, m_eRegistrationStatus)
#undef KX_INFO_GETTER

} // namespace Devices
