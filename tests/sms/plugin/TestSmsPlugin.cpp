// The SMS plug-in of the tests: an SMS device adapter whose jobs run on
// the device's communication channel, as the AT adapter's do, but play the
// modem's stores of the shared world (SmsWorld) instead of talking AT. Its
// import feeds every stored PDU to the assembler; its export "sends" (the
// PDUs go to the world's sent list, a message of a memory is stored too);
// messages and delivery reports arriving in the world are read by a job
// queued at the front of the channel, which reports them. The world also
// says what the modem refuses (updates, monitoring, sending).
#include "SmsWorld.h"

#include "data/DataAdapterTypes.h"
#include "device/Device.h"
#include "sms/SmsDeviceAdapter.h"
#include "toolkit/core/Export.h"

#include <algorithm>
#include <functional>

namespace {

using Data::DataAdapterError;
using Messages::PduMemory;
using Messages::SmsPtr;
using kxsmstest::SmsWorld;

class TestSmsAdapter;

// One job: runs `body` on the channel thread, from state "running" to the
// state the body leaves.
class WorldJob : public Messages::SmsDeviceAdapterOperation
{
public:
    // The body gets the job itself, so the lambdas below can set its state, report progress and
    // add or remove PDUs while it runs.
    typedef std::function<void(WorldJob&)> Body;

    WorldJob(Messages::SmsDeviceAdapter& adapter, Body body)
        : Messages::SmsDeviceAdapterOperation(adapter, 0), m_Body(std::move(body))
    {
    }

    Detection::Features GetFeatures() const override
    {
        return Detection::FeatureATCommand | Detection::FeatureSms;
    }

    // The state must be running before the body starts, because DoImport later tells an
    // undisturbed run by it. The result is worked out only after the body: ResultOfEndState gets
    // the end state together with the error that Fail may have left in m_eResult.
    void DoOperation() override
    {
        m_eState = Data::ProgressRunning;
        m_Body(*this);
        m_eResult = Data::ResultOfEndState(m_eState, m_eResult);
    }

    // Returned by reference: the bodies assign their end state through it.
    Data::DataProgressionState& State() { return m_eState; }
    // Sets the state and the error together but does not leave the body, so the caller has to
    // return by itself afterwards.
    void Fail(DataAdapterError error)
    {
        m_eState = Data::ProgressFailed;
        m_eResult = error;
    }
    Messages::SMSCapsPtr Caps() const { return m_pCaps; }

private:
    Body m_Body;
};

// The order counts: an import reads the SIM's slots before the device's, so its messages come out
// in that order.
const PduMemory c_Memories[] = {Messages::SimMemory, Messages::DeviceMemory};

class TestSmsAdapter : public Messages::SmsDeviceAdapter
{
public:
    explicit TestSmsAdapter(Devices::Device& device) : Messages::SmsDeviceAdapter(device)
    {
        ++SmsWorld::Get().adaptersAlive;
        // The listener holds a bare `this`, so the registration must not outlive the adapter; the
        // id is kept for the destructor.
        m_iListener = SmsWorld::Get().Listen([this](const kxsmstest::Arrival& a) { OnArrival(a); });
    }

    ~TestSmsAdapter() override
    {
        // This order matters. Unlisten comes first so that no further arrival can queue a job,
        // then the jobs already queued are waited for, since they hold a reference to this
        // adapter. The count drops last, so a test that sees it fall knows the jobs are over.
        SmsWorld::Get().Unlisten(m_iListener);
        WaitOperations();
        --SmsWorld::Get().adaptersAlive;
    }

    DataAdapterError InitializeAdapter() override
    {
        return Run([](WorldJob& job) {
            SmsWorld& world = SmsWorld::Get();
            // Cleared first, so that a second initialization registers the memories afresh instead
            // of on top of the earlier ones.
            job.ClearSupportedMemories();
            for (PduMemory memory : c_Memories) {
                job.AddSupportedMemory(memory, world.Capacity(memory));
                job.Caps()->SetMemoryCount(memory, world.Stored(memory).size(), world.Capacity(memory));
            }
            job.State() = Data::ProgressSucceeded;
        });
    }

    DataAdapterError DoImport(Items& out) override
    {
        // `out` is captured by reference, which relies on Run returning only after the body has
        // ended.
        return Run([&out](WorldJob& job) {
            SmsWorld& world = SmsWorld::Get();
            ++world.importsRun;
            job.SendProgressBegin();
            Items found;
            for (PduMemory memory : c_Memories) {
                // A memory for which SupportMemory gives 0 is passed over, whatever the world
                // holds in it.
                if (job.SupportMemory(memory) == 0)
                    continue;
                for (const auto& slot : world.Stored(memory)) {
                    SmsPtr sms = job.AddPdu(Messages::Pdu::Create(memory, slot.first, TString<char>(slot.second.hex),
                                                                  slot.second.status));
                    // AddPdu can give the same message for several PDUs, so the list is searched
                    // by pointer before adding: three parts of one message in slots 1 to 3 make
                    // one entry in `found`, not three. A null result adds nothing.
                    if (sms && std::find(found.begin(), found.end(), sms) == found.end())
                        found.push_back(sms);
                    // Sent for every slot, also when it completed no new entry; the count is that
                    // of the messages found so far, not of the PDUs read.
                    job.SendProgress(0, 0, static_cast<unsigned int>(found.size()), job.State(), sms);
                }
            }
            // The gate stands between reading the stores and ending the import: a test that holds
            // it has a job whose PDUs are all added but whose `out` is not yet filled.
            world.importGate.Pass();
            // Only a state that is still running becomes success, so another state set while the
            // job ran is kept and reported by SendProgressEnd.
            if (job.State() == Data::ProgressRunning)
                job.State() = Data::ProgressSucceeded;
            out = found;
            job.SendProgressEnd(job.State());
        });
    }

    DataAdapterError DoExport(const Items& items) override
    {
        return Run([&items](WorldJob& job) {
            SmsWorld& world = SmsWorld::Get();
            job.SendProgressBegin();
            bool all = true;
            for (const SmsPtr& sms : items) {
                if (!sms)
                    continue;
                // Looked up anew for each message, so a refusal that starts midway affects only
                // the messages after it. A refused message is reported and the loop goes on; a
                // single refusal makes the whole export end as partial, even if no message was
                // sent.
                if (world.sendRefused) {
                    all = false;
                    job.SendProgressError(Data::DataCommandFailed, job.State(), sms);
                    continue;
                }
                const PduMemory memory = sms->GetMemory();
                const Messages::PduSlots parts = sms->GetAllPdu();
                for (unsigned int i = 0; i < sms->GetPartCount(); ++i) {
                    const Messages::PduPtr& part = parts.get()[i];
                    if (!part)
                        continue;
                    // Each part is sent as a PDU of its own. A message without a memory leaves no
                    // copy; for the others StoreFree picks the slot, and a full memory does not
                    // stop the send.
                    world.RecordSent(part->GetHex());
                    if (memory != Messages::NoMemory)
                        world.StoreFree(memory, part->GetHex(), Messages::StoredSent);
                }
                // The status is changed under the message's own lock, since other threads may hold
                // the same SmsPtr. The lock is taken after the parts are sent, so it is held for
                // the assignment alone.
                Toolkit::MutexLocker lock(*sms);
                sms->m_eStatus = Messages::StoredSent;
            }
            job.State() = all ? Data::ProgressSucceeded : Data::ProgressPartial;
            job.SendProgressEnd(job.State());
        });
    }

    DataAdapterError DoClear() override
    {
        // The world's stores and the adapter's PDUs are emptied in the same job, so no other job
        // of the channel sees one without the other.
        return Run([this](WorldJob& job) {
            SmsWorld::Get().EraseAll();
            ClearPdu();
            job.State() = Data::ProgressSucceeded;
        });
    }

    DataAdapterError DoClear(const Items& items) override
    {
        return Run([&items](WorldJob& job) {
            for (const SmsPtr& sms : items) {
                if (!sms)
                    continue;
                const Messages::PduSlots parts = sms->GetAllPdu();
                for (unsigned int i = 0; i < sms->GetPartCount(); ++i) {
                    const Messages::PduPtr& part = parts.get()[i];
                    if (!part)
                        continue;
                    // The slot is found by the memory and index the PDU carries. It is erased in
                    // the world and then removed from the adapter, part by part, so a message
                    // spread over slots 2 and 5 frees just these two.
                    SmsWorld::Get().Erase(part->m_eMemory, part->m_uIndex);
                    job.RemovePdu(part);
                }
            }
            job.State() = Data::ProgressSucceeded;
        });
    }

    DataAdapterError DoUpdate(const UpdatePairs& pairs) override
    {
        // A refused update is turned down here, before any job is made, unlike refused monitoring,
        // which fails inside its job.
        if (SmsWorld::Get().updateRefused)
            return Data::DataNotAvailable;
        return Run([&pairs](WorldJob& job) {
            for (const auto& pair : pairs) {
                if (!pair.second)
                    continue;
                // The second of the pair supplies both the slots and the status to write; all its
                // parts get the one status of the message. SetStatus ignores a slot that has been
                // emptied meanwhile.
                const Messages::PduSlots parts = pair.second->GetAllPdu();
                for (unsigned int i = 0; i < pair.second->GetPartCount(); ++i)
                    if (const Messages::PduPtr& part = parts.get()[i])
                        SmsWorld::Get().SetStatus(part->m_eMemory, part->m_uIndex, pair.second->m_eStatus);
            }
            job.State() = Data::ProgressSucceeded;
        });
    }

    // Sums the memories on the caller's thread, without a job: 3 of 30 on the SIM and 5 of 30 on
    // the device give 8 of 60.
    DataAdapterError DoGetDataCount(unsigned long long& used, unsigned long long& total) override
    {
        used = 0;
        total = 0;
        for (PduMemory memory : c_Memories) {
            unsigned long long u = 0, t = 0;
            DoGetDataCount(memory, u, t);
            used += u;
            total += t;
        }
        return Data::DataOk;
    }

    DataAdapterError DoGetDataCount(Messages::SmsMemory memory, unsigned long long& used,
                                    unsigned long long& total) override
    {
        // The used count is read from the world at the time of the call, while the total comes
        // from what the adapter itself supports.
        used = SmsWorld::Get().Stored(memory).size();
        total = SupportMemory(memory);
        return Data::DataOk;
    }

    DataAdapterError DoEnableReceivedSmsMonitoring(bool enable) override
    {
        // Switching on and switching off each count as one switch; a refused request is not
        // counted.
        return Run([](WorldJob& job) {
            SmsWorld& world = SmsWorld::Get();
            if (world.monitoringRefused) {
                job.Fail(Data::DataCommandFailed);
                return;
            }
            ++world.monitoringSwitches;
            job.State() = Data::ProgressSucceeded;
        });
    }

private:
    // The one way in for the adapter's own requests. Their bodies capture arguments by reference,
    // so this must stay a call that waits for the job; arrivals go through QueueOperation instead.
    DataAdapterError Run(WorldJob::Body body)
    {
        return ExecuteOperation(Messages::SmsDeviceAdapterOperationPtr(new WorldJob(*this, std::move(body))));
    }

    // On the world's caller's thread: only queues the reading job, as a
    // modem's indication handler does.
    void OnArrival(const kxsmstest::Arrival& arrival)
    {
        // The arrival is captured by value: the world passes a temporary that is gone by the time
        // the job runs.
        QueueOperation(Messages::SmsDeviceAdapterOperationPtr(new WorldJob(*this, [arrival](WorldJob& job) {
                           SmsWorld& world = SmsWorld::Get();
                           world.arrivalGate.Pass();
                           if (!arrival.reportHex.empty()) {
                               job.SendSmsAckReceived(Messages::SmsAck::Create(TString<char>(arrival.reportHex)));
                               job.State() = Data::ProgressSucceeded;
                               ++world.arrivalsRead;
                               return;
                           }
                           // Read after the gate, so the job sees the store as it is now and not
                           // as it was on arrival. A slot emptied in between ends the job with
                           // nothing reported and arrivalsRead unchanged.
                           const auto stored = world.Stored(arrival.memory);
                           const auto slot = stored.find(arrival.index);
                           if (slot == stored.end())
                               return;
                           SmsPtr sms = job.AddPdu(Messages::Pdu::Create(arrival.memory, arrival.index,
                                                                         TString<char>(slot->second.hex),
                                                                         slot->second.status));
                           if (sms)
                               job.SendSmsReceived(sms);
                           job.State() = Data::ProgressSucceeded;
                           // Counted after the message was reported, so a test that waits for this
                           // count finds the report already made.
                           ++world.arrivalsRead;
                       })),
                       true);
    }

    int m_iListener = 0;
};

} // namespace

// The caller's smart pointer takes ownership of the new adapter, whose constructor already
// registers it with the world.
KX_PLUGIN_ENTRY bool GetSmsAdapter(Toolkit::smart_ptr<Messages::SmsAdapter>& adapter, Devices::Device& device)
{
    adapter = Toolkit::smart_ptr<Messages::SmsAdapter>(new TestSmsAdapter(device));
    return true;
}
