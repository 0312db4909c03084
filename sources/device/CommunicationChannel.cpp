/*
 * Runs the jobs of one port group on a background thread and chooses the port each of them gets.
 * Other threads feed the queue and m_Slots; the job thread then brackets a job with
 * BeforeOperation, which finds and opens a port, and AfterOperation, which keeps it or gives it
 * up. m_Mutex guards the slots and the current job, while the used and locked features sit under
 * the queue lock. Some methods take m_Mutex again while already holding it, as AddOperation does
 * through HasCoveringSlot, so it has to be re-entrant.
 */
#include "device/CommunicationChannel.h"

#include "detection/PortManager.h"
#include "device/configuration/Parameters.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ThreadName.h"

#include <pthread.h>

namespace Devices {

CommunicationChannel::CommunicationChannel(const Parameters& parameters, uint32_t group,
                                           ProtocolEventsManagerPtr events)
    : Toolkit::BackgroundProcess<CommunicationJob>(false), m_Parameters(parameters),
      m_pProtocolEventsManager(events), m_UsedFeatures(0), m_LockedFeatures(0), m_uMultiplexGroup(group),
      m_Mutex(false)
{
    // Starting the thread comes last because its hooks read the members initialised above.
    Start();
}

CommunicationChannel::CommunicationChannel(const Parameters& parameters, const CommunicationChannel& other,
                                           uint32_t group, ProtocolEventsManagerPtr events)
    : Toolkit::BackgroundProcess<CommunicationJob>(static_cast<const Toolkit::BackgroundProcess<CommunicationJob>&>(other),
                                                   false),
      m_Parameters(parameters), m_pProtocolEventsManager(events), m_UsedFeatures(0), m_LockedFeatures(0),
      m_uMultiplexGroup(group), m_Mutex(false)
{
    Start();
}

CommunicationChannel::~CommunicationChannel()
{
    {
        // This lock ends before Stop: the job thread takes m_Mutex in AfterOperation and DoWork,
        // so joining it with the lock held would deadlock.
        Toolkit::MutexLocker lock(m_Mutex);
        if (m_pCurrentJob)
            m_pCurrentJob->CancelOperation();
        // A job blocked in a read returns at once.
        if (m_pCurrentSlot && m_pCurrentSlot->m_pTransport)
            m_pCurrentSlot->m_pTransport->CancelIO();
    }
    if (IsOwnThread())
        KX_LOG_ERROR("Channel of group " << m_uMultiplexGroup << " released on its own job thread");
    // Stopping in this body, not in the base's destructor, keeps the members and the overridden
    // hooks alive until the thread has ended.
    Stop();
    Toolkit::MutexLocker lock(m_Mutex);
    if (m_pCurrentSlot)
        GiveUpCurrentSlot(true);
}

std::vector<CommunicationJobPtr> CommunicationChannel::TakeQueued()
{
    return TakeAll();
}

bool CommunicationChannel::IsOwnThread() const
{
    return GetId() != 0 && pthread_equal(GetId(), pthread_self()) != 0;
}

int CommunicationChannel::DoWork()
{
    Toolkit::NameThisThread("kx-channel");
    const int result = Toolkit::BackgroundProcess<CommunicationJob>::DoWork();
    // A port kept for the next job is still current when the loop returns, and no AfterOperation
    // follows to release it.
    Toolkit::MutexLocker lock(m_Mutex);
    if (m_pCurrentSlot)
        GiveUpCurrentSlot(true);
    return result;
}

// One slot must have all the wanted bits by itself. With slots 0x1 and 0x2, a job wanting 0x3 is
// refused although GetFeatures reports 0x3.
bool CommunicationChannel::HasCoveringSlot(Detection::Features features) const
{
    Toolkit::MutexLocker lock(m_Mutex);
    for (const CommunicationSlotPtr& slot : m_Slots)
        if (Covers(*slot, features))
            return true;
    return false;
}

bool CommunicationChannel::AddOperation(CommunicationJobPtr job, bool priority)
{
    if (!job)
        return false;
    // Held over both the check and the queueing, so the covering slot cannot be removed in
    // between. The job's group is not compared here: the queue is shared, and IsOperationSupported
    // sorts the groups out.
    Toolkit::MutexLocker lock(m_Mutex);
    if (!HasCoveringSlot(job->GetFeatures()))
        return false;
    Toolkit::BackgroundProcess<CommunicationJob>::AddOperation(job, priority);
    return true;
}

// The slots are checked again because they may have changed since the job was queued. A job of
// group 1 is refused by the channel of group 0, while one with c_uAnyMultiplexGroup passes the
// group test on any channel.
bool CommunicationChannel::IsOperationSupported(CommunicationJobPtr job) const
{
    const uint32_t group = job->GetMultiplexGroup();
    if (group != c_uAnyMultiplexGroup && group != m_uMultiplexGroup)
        return false;
    return HasCoveringSlot(job->GetFeatures());
}

Detection::Features CommunicationChannel::GetFeatures() const
{
    Toolkit::MutexLocker lock(m_Mutex);
    Detection::Features features = 0;
    for (const CommunicationSlotPtr& slot : m_Slots)
        features |= slot->m_Features;
    return features;
}

Detection::Features CommunicationChannel::GetPendingFeatures(bool priority) const
{
    Detection::Features features = 0;
    ForEachQueued(priority, [&features](const CommunicationJobPtr& job) { features |= job->GetFeatures(); });
    return features;
}

Detection::Features CommunicationChannel::GetRequestedFeatures() const
{
    // Keeps BeforeOperation and AfterOperation from changing the used features while the three
    // values are combined.
    Toolkit::MutexLocker lock(m_Mutex);
    return GetUsedFeatures() | GetPendingFeatures(true) | GetPendingFeatures(false);
}

// Needs just the queue lock, so a caller does not wait while BeforeOperation holds m_Mutex through
// a port request and open.
Detection::Features CommunicationChannel::GetUsedFeatures() const
{
    Toolkit::MutexLocker lock(GetQueueLock());
    return m_UsedFeatures;
}

Detection::Features CommunicationChannel::GetPortsLockedFeatures() const
{
    Toolkit::MutexLocker lock(GetQueueLock());
    return m_LockedFeatures;
}

void CommunicationChannel::SetFeatures(Detection::Features used, Detection::Features locked)
{
    Toolkit::MutexLocker lock(GetQueueLock());
    m_UsedFeatures = used;
    m_LockedFeatures = locked;
}

bool CommunicationChannel::HasSlots() const
{
    Toolkit::MutexLocker lock(m_Mutex);
    return !m_Slots.empty();
}

std::list<CommunicationSlotPtr> CommunicationChannel::GetSlots() const
{
    Toolkit::MutexLocker lock(m_Mutex);
    return m_Slots;
}

CommunicationSlotPtr CommunicationChannel::GetCurrentSlot() const
{
    Toolkit::MutexLocker lock(m_Mutex);
    return m_pCurrentSlot;
}

bool CommunicationChannel::CreateSlot(uint16_t port, Detection::Features features)
{
    Toolkit::MutexLocker lock(m_Mutex);
    for (const CommunicationSlotPtr& slot : m_Slots)
        if (slot->m_uPort == port) {
            // The path, name, transport and flags stay as first read from the port record. The
            // false returned here means "already present", not a failure.
            slot->m_Features = features;
            Wake();
            return false;
        }
    Toolkit::smart_ptr<Detection::PortManager> table = Toolkit::Instance<Detection::PortManager>();
    if (!table)
        return false;
    Detection::PortLock record(*table, port);
    if (!record) {
        KX_LOG_ERROR("No port record for slot " << port);
        return false;
    }
    CommunicationSlotPtr slot = CommunicationSlot::FromPort(port, features, *record.Get());
    KX_LOG_INFO("Creating slot for port: " << port << " f: " << static_cast<unsigned int>(features)
                                           << " p: " << slot->m_strDevicePath << "n: " << slot->m_strName);
    m_Slots.push_back(slot);
    // Jobs waiting for a slot like this one can run now.
    Wake();
    return true;
}

// A replacement goes to the end of the list, and so is tried last by BeforeOperation. The current
// slot is a separate reference that this leaves alone.
void CommunicationChannel::AddSlot(CommunicationSlotPtr slot)
{
    if (!slot)
        return;
    Toolkit::MutexLocker lock(m_Mutex);
    for (auto it = m_Slots.begin(); it != m_Slots.end(); ++it)
        if ((*it)->m_uPort == slot->m_uPort) {
            m_Slots.erase(it);
            break;
        }
    m_Slots.push_back(slot);
    Wake();
}

bool CommunicationChannel::RemoveSlot(uint16_t port)
{
    Toolkit::MutexLocker lock(m_Mutex);
    for (auto it = m_Slots.begin(); it != m_Slots.end(); ++it)
        if ((*it)->m_uPort == port) {
            m_Slots.erase(it);
            return true;
        }
    return false;
}

// Needs a current slot. The port is closed before its access is released, so the next holder does
// not meet it still open; with `close` false just the release is done.
void CommunicationChannel::GiveUpCurrentSlot(bool close)
{
    if (close && m_pCurrentSlot->m_pTransport)
        m_pCurrentSlot->m_pTransport->Close();
    Toolkit::smart_ptr<Detection::PortManager> table = Toolkit::Instance<Detection::PortManager>();
    if (table)
        table->ReleasePortAccess(m_pCurrentSlot->m_uPort);
    m_pCurrentSlot = CommunicationSlotPtr();
}

// Uses a short-lived AT engine of its own over the slot's transport, which must not be null. A
// model without the command gets no more than the open and close.
void CommunicationChannel::SwitchEchoOff(const CommunicationSlot& slot)
{
    ComCore::ATProtocol protocol(m_Parameters.GetCommunicationSettings().m_pATProtocolConfiguration);
    protocol.lowerChannel = slot.m_pTransport;
    if (!protocol.Open())
        return;
    Toolkit::smart_ptr<ComCore::ATCommand, Toolkit::smart_ptr_policy> command =
        m_Parameters.GetATCmdSettings().GetCommand(ATCmdId::ATE0Q0);
    if (command)
        protocol.SendCommand(*command);
    protocol.Close();
}

bool CommunicationChannel::BeforeOperation(CommunicationJobPtr job)
{
    const Detection::Features wanted = job->GetFeatures();
    {
        Toolkit::MutexLocker lock(m_Mutex);
        // The port kept from the previous job already has its access and an open transport, so
        // neither is asked for again.
        if (m_pCurrentSlot && Covers(*m_pCurrentSlot, wanted)) {
            m_pCurrentJob = job;
            job->Attach(m_pCurrentSlot, m_pProtocolEventsManager);
        } else {
            if (m_pCurrentSlot)
                GiveUpCurrentSlot(true);
            Toolkit::smart_ptr<Detection::PortManager> table = Toolkit::Instance<Detection::PortManager>();
            CommunicationSlotPtr taken;
            const unsigned int timeout = m_Parameters.GetCommunicationSettings().m_uPortAccessTimeout;
            // Slots are tried in list order, and each covering one is given the full timeout, so
            // the waits on several busy ports add up.
            for (const CommunicationSlotPtr& slot : m_Slots) {
                if (!Covers(*slot, wanted) || !table || !table->RequestPortAccess(slot->m_uPort, timeout))
                    continue;
                // A slot without a transport counts as opened; its access is taken all the same.
                if (!slot->m_pTransport || slot->m_pTransport->Open()) {
                    taken = slot;
                    break;
                }
                KX_LOG_ERROR("Unable to open slot " << slot->m_uPort << " error "
                                                    << static_cast<unsigned int>(slot->m_pTransport->error.code) << ":"
                                                    << slot->m_pTransport->error.systemError);
                // Without this the port that failed to open would stay taken while the search
                // moves on.
                table->ReleasePortAccess(slot->m_uPort);
            }
            if (!taken) {
                m_pCurrentSlot = CommunicationSlotPtr();
                job->Detach(m_pProtocolEventsManager);
                return false;
            }
            m_pCurrentJob = job;
            m_pCurrentSlot = taken;
            job->Attach(taken, m_pProtocolEventsManager);
            if ((taken->m_Features & Detection::FeatureATCommand) != 0 && taken->m_pTransport)
                SwitchEchoOff(*taken);
        }
        // The whole port is locked even when the job needs part of it: a job wanting 0x1 on a slot
        // with 0x10001 gives used 0x1 and locked 0x10001.
        SetFeatures(wanted, m_pCurrentSlot->m_Features);
    }
    // Sent after m_Mutex is released. The device's listener takes the device's channel lock, which
    // other threads hold while they wait for m_Mutex.
    SendUsedFeaturesChanged(wanted);
    return true;
}

void CommunicationChannel::AfterOperation(CommunicationJobPtr job)
{
    {
        Toolkit::MutexLocker lock(m_Mutex);
        m_pCurrentJob = CommunicationJobPtr();
        job->Detach(m_pProtocolEventsManager);
        SetFeatures(0, 0);
        if (m_pCurrentSlot && m_pCurrentSlot->m_pTransport) {
            // After an error the slot is dropped, so that the next job requests and opens a port
            // afresh. If the open itself failed there is nothing to close. With no error and no
            // forced recheck the slot stays current for reuse.
            const ComCore::CommunicationErrorCode code = m_pCurrentSlot->m_pTransport->error.code;
            if (code != ComCore::ComErrorNone)
                GiveUpCurrentSlot(code != ComCore::ComErrorOpen);
            else if (m_pCurrentSlot->m_bForceRecheck)
                GiveUpCurrentSlot(true);
        }
    }
    SendUsedFeaturesChanged(0);
}

void CommunicationChannel::SendUsedFeaturesChanged(Detection::Features features)
{
    ForEachListener([features](ListenerPtr& l) { l->OnUsedFeaturesChanged(features); });
}

} // namespace Devices
