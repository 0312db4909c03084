// A communication channel: the job thread of one multiplex group of one
// device. It keeps the port slots of the group and serves the device's two
// job queues (shared by all its channels): for each job it picks a slot
// whose features cover the job's, takes the port's exclusive access, opens
// the transport, switches echo off on an AT port it has newly taken, lets
// the job run, and then keeps the port for the next job or gives it up (on a
// transport error, or after every job on a force-recheck port).
//
// Threads: the job thread runs the hooks and the jobs, and is the one that
// takes and gives back the ports' access (the port table admits a release
// only from the thread that was granted it); any thread may queue jobs,
// change slots, read the features and destroy the channel, but not the job
// thread itself: an owner whose last reference may drop inside a job
// checks IsOwnThread and releases the channel elsewhere (DeferredRelease.h).
// Lock order: channel lock, then queue lock; listeners are called with
// neither held.
#pragma once

#include "device/CommunicationChannelEvent.h"
#include "device/CommunicationJob.h"
#include "device/ProtocolEventsManager.h"
#include "detection/Port.h"
#include "toolkit/core/BackgroundProcess.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <list>
#include <vector>

namespace Devices {

class Parameters;

class KX_EXPORT CommunicationChannel : private Toolkit::BackgroundProcess<CommunicationJob>,
                             public Toolkit::EventNotifier<CommunicationChannelEvent>
{
public:
    // A channel with new queues; `parameters` must outlive it. Starts the
    // job thread.
    CommunicationChannel(const Parameters& parameters, uint32_t group, ProtocolEventsManagerPtr events);
    // A channel sharing `other`'s queues: the same device, another group.
    CommunicationChannel(const Parameters& parameters, const CommunicationChannel& other, uint32_t group,
                         ProtocolEventsManagerPtr events);
    // Cancels the job in progress and its port I/O, waits for its end, then
    // gives the held port up.
    virtual ~CommunicationChannel();

    // Queues the job (priority queue when `priority`) when one of this
    // channel's slots covers its features; false otherwise.
    bool AddOperation(CommunicationJobPtr job, bool priority);

    Detection::Features GetFeatures() const;
    // The job in progress' features OR those of every waiting job.
    Detection::Features GetRequestedFeatures() const;
    Detection::Features GetUsedFeatures() const;
    Detection::Features GetPortsLockedFeatures() const;
    Detection::Features GetPendingFeatures(bool priority) const;
    bool HasSlots() const;
    uint32_t GetMultiplexGroup() const { return m_uMultiplexGroup; }

    // A slot for a port of the port table; false (only the features
    // updated) when the number already has one.
    bool CreateSlot(uint16_t port, Detection::Features features);
    // A slot built by the caller; replaces one of the same number.
    void AddSlot(CommunicationSlotPtr slot);
    bool RemoveSlot(uint16_t port);
    // The slots in their order (a copy).
    std::list<CommunicationSlotPtr> GetSlots() const;
    CommunicationSlotPtr GetCurrentSlot() const;

    void SendUsedFeaturesChanged(Detection::Features features);

    bool IsOwnThread() const;

    using Toolkit::BackgroundProcess<CommunicationJob>::Wake;

    // Empties both queues (shared with the device's other channels) and
    // returns what they held, front first, preferred queue first.
    std::vector<CommunicationJobPtr> TakeQueued();

protected:
    virtual bool BeforeOperation(CommunicationJobPtr job);
    virtual void AfterOperation(CommunicationJobPtr job);
    virtual bool IsOperationSupported(CommunicationJobPtr job) const;
    // The base's loop; a port still held when it ends is given up here, on
    // the thread that holds its access.
    virtual int DoWork();

private:
    static bool Covers(const CommunicationSlot& slot, Detection::Features features)
    {
        return (slot.m_Features & features) == features;
    }
    bool HasCoveringSlot(Detection::Features features) const;
    // Closes the current slot's transport (unless `keepClosed`), releases its
    // access and forgets it. Channel lock held.
    void GiveUpCurrentSlot(bool close);
    void SwitchEchoOff(const CommunicationSlot& slot);
    void SetFeatures(Detection::Features used, Detection::Features locked);

    CommunicationSlotPtr m_pCurrentSlot;
    std::list<CommunicationSlotPtr> m_Slots;
    const Parameters& m_Parameters;
    ProtocolEventsManagerPtr m_pProtocolEventsManager;
    Detection::Features m_UsedFeatures;
    Detection::Features m_LockedFeatures;
    CommunicationJobPtr m_pCurrentJob;
    uint32_t m_uMultiplexGroup;
    mutable Toolkit::Mutex m_Mutex;
};

typedef Toolkit::smart_ptr<CommunicationChannel, Toolkit::smart_ptr_policy> CommunicationChannelPtr;

} // namespace Devices
