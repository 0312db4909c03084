// Messages::SmsDeviceAdapter: the base of every SMS plug-in's adapter. It
// runs one device job at a time for a caller and hands back its result,
// keeps the adapter alive until every job it counted is gone, records the
// memories the device supports with their capacities, and holds the
// multi-part assembler (PduAssembler) that the plug-in's jobs feed.
//
// The device: the plug-in's entry gets it by reference, but the adapter is
// handed to any client (the caches, the screens) and may outlive the
// device manager's entry, so it keeps the managed device by smart pointer
// (none when the device is not the manager's: its jobs are then refused).
//
// Jobs: ExecuteOperation queues a job at the front of the device's queues
// and waits for it as every device job's caller does (device/JobWait.h): a
// job that no channel takes, or that its channel drops unrun, gives
// 0x10000002 instead of a wait without end. A plug-in that queues a job
// itself without waiting counts it with OperationCreated before queueing
// it. The destructor waits until every counted job is deleted (woken by
// the last one, no polling); a plug-in whose jobs reach its own members
// calls WaitOperations in its own destructor as well.
//
// Threads: ExecuteOperation on a client thread, never on the device's
// channel thread (the job could not run); jobs run on that channel thread.
// The adapter's lock guards the assembler and the memories; lock order:
// the adapter's lock, then a message's.
#pragma once

#include "device/CommunicationJob.h"
#include "device/Device.h"
#include "sms/PduAssembler.h"
#include "sms/SmsAdapter.h"
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"

#include <map>
#include <vector>

namespace Messages {

class SmsDeviceAdapterOperation;
typedef Toolkit::smart_ptr<SmsDeviceAdapterOperation, Toolkit::smart_ptr_policy> SmsDeviceAdapterOperationPtr;

class KX_EXPORT SmsDeviceAdapter : public SmsAdapter, private Toolkit::OperationsStarter
{
public:
    // The device as the device manager holds it.
    explicit SmsDeviceAdapter(Devices::Device& device);
    // A device the caller holds (one the manager does not know).
    explicit SmsDeviceAdapter(Devices::DevicePtr device);
    virtual ~SmsDeviceAdapter();

    // Runs the job and returns its result; 0x10000002 for an empty job, no
    // device, no channel taking it or a job dropped unrun.
    Data::DataAdapterError ExecuteOperation(SmsDeviceAdapterOperationPtr job);
    // Queues the job without waiting (the received-message and background
    // jobs), counted until deleted; false when no channel takes it.
    bool QueueOperation(SmsDeviceAdapterOperationPtr job, bool first);

    // The assembler (see PduAssembler), under the adapter's lock.
    SmsPtr AddPdu(PduPtr pdu);
    SmsPtr RemovePdu(PduPtr pdu);
    void ClearPdu();
    // The indexes of `memory` at which the assembler holds a PDU, in
    // ascending order.
    std::vector<unsigned int> GetPduIndexes(PduMemory memory) const;

    // Recorded only when the model's "SupportedMemories" has the memory's
    // bit; overwrites an earlier capacity.
    void AddSupportedMemory(PduMemory memory, unsigned int capacity);
    // The recorded capacity (0 when not recorded); for memory 0 the sum of
    // all recorded capacities.
    unsigned int SupportMemory(PduMemory memory) const;
    bool HasSupportedMemory() const;
    void ClearSupportedMemories();

    // Counting of jobs queued without ExecuteOperation: the job counts
    // until its object is deleted.
    void OperationCreated(Toolkit::BackgroundOperationPtr job) { Toolkit::OperationsStarter::OperationCreated(job); }
    using Toolkit::OperationsStarter::OperationDeleted;
    using Toolkit::OperationsStarter::WaitOperations;
    unsigned int GetLiveOperations() const { return GetOperationCount(); }

    // 0 when the model gives "SMSLoopPeriodicity" a value (the background
    // import is offered), 0x10000002 otherwise.
    virtual Data::DataAdapterError DoIsAsyncProcessSupported();

    Devices::DevicePtr GetDevice() const { return m_pDevice; }
    const Devices::Parameters& GetParameters() const { return *m_pParameters; }

private:
    Devices::DevicePtr m_pDevice;
    Devices::ParametersPtr m_pParameters;
    mutable Toolkit::Mutex m_mtxAdapter;
    PduAssembler m_Assembler;
    std::map<PduMemory, unsigned int> m_mapSupportedMemories;
};

typedef Toolkit::smart_ptr<SmsDeviceAdapter, Toolkit::smart_ptr_policy> SmsDeviceAdapterPtr;

// The base of the plug-in's jobs: a device job holding its adapter's
// capacities, a result (0x10000003 until the job sets another) and a state
// (passed by reference to the progress events, so a listener can write 4 to
// cancel), and reaching the adapter's assembler, memories and listeners
// from the communication-channel thread. The adapter outlives the job
// (it waits for its jobs).
class KX_EXPORT SmsDeviceAdapterOperation : public Devices::CommunicationJob
{
public:
    // `period`: repeat interval in milliseconds, 0 for a job run once.
    SmsDeviceAdapterOperation(SmsDeviceAdapter& adapter, unsigned int period);
    virtual ~SmsDeviceAdapterOperation() {}

    Data::DataAdapterError GetResult() const { return m_eResult; }
    Data::DataProgressionState GetState() const { return m_eState; }

    unsigned int SupportMemory(PduMemory memory) const { return m_Adapter.SupportMemory(memory); }
    bool HasSupportedMemory() const { return m_Adapter.HasSupportedMemory(); }
    void AddSupportedMemory(PduMemory memory, unsigned int capacity) { m_Adapter.AddSupportedMemory(memory, capacity); }
    void ClearSupportedMemories() { m_Adapter.ClearSupportedMemories(); }
    SmsPtr AddPdu(PduPtr pdu) { return m_Adapter.AddPdu(pdu); }
    SmsPtr RemovePdu(PduPtr pdu) { return m_Adapter.RemovePdu(pdu); }
    std::vector<unsigned int> GetPduIndexes(PduMemory memory) const { return m_Adapter.GetPduIndexes(memory); }

    void SendProgressBegin() { m_Adapter.SendProgressBegin(); }
    void SendProgressEnd(Data::DataProgressionState state) { m_Adapter.SendProgressEnd(state); }
    void SendProgress(unsigned int minimum, unsigned int maximum, unsigned int position,
                      Data::DataProgressionState& state, const SmsPtr& sms)
    {
        m_Adapter.SendProgress(minimum, maximum, position, state, SmsPtr(sms));
    }
    void SendProgressSpinning(Data::DataProgressionState& state, const SmsPtr& sms)
    {
        m_Adapter.SendProgressSpinning(state, SmsPtr(sms));
    }
    void SendProgressError(const Data::DataAdapterError& error, Data::DataProgressionState& state, const SmsPtr& sms)
    {
        m_Adapter.SendProgressError(error, state, SmsPtr(sms));
    }
    void SendDataCreated(SmsPtr sms) { m_Adapter.SendDataCreated(sms); }
    void SendDataUpdated(SmsPtr oldSms, SmsPtr newSms) { m_Adapter.SendDataUpdated(oldSms, newSms); }
    void SendDataRemoved(SmsPtr sms) { m_Adapter.SendDataRemoved(sms); }
    void SendSmsReceived(SmsPtr sms) { m_Adapter.SendSmsReceived(sms); }
    void SendSmsAckReceived(SmsAckPtr ack) { m_Adapter.SendSmsAckReceived(ack); }

protected:
    Data::DataAdapterError m_eResult;
    Data::DataProgressionState m_eState;
    SmsDeviceAdapter& m_Adapter;
    SMSCapsPtr m_pCaps;
};

} // namespace Messages
