// The SMS device adapter base on a real device (the device manager's, on
// the scripted modem): jobs run on the device's channel thread and their
// results handed back, jobs that never run ending the wait, the count of
// live jobs that holds the adapter's destruction, the supported memories,
// and an adapter that outlives its device's entry in the manager.
#include "SmsRoad.h"

#include "sms/SmsDeviceAdapter.h"

#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/ThreadWait.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Messages;
using Data::DataAdapterError;
using smstest::SmsRoad;

namespace {

// An adapter with nothing of its own: the base under test.
class BareAdapter : public SmsDeviceAdapter
{
public:
    using SmsDeviceAdapter::SmsDeviceAdapter;
    // The overrides succeed without touching their arguments, so the results the tests see come
    // from the base class and the jobs.
    DataAdapterError InitializeAdapter() override { return Data::DataOk; }
    DataAdapterError DoImport(Items&) override { return Data::DataOk; }
    DataAdapterError DoExport(const Items&) override { return Data::DataOk; }
    DataAdapterError DoClear() override { return Data::DataOk; }
    DataAdapterError DoClear(const Items&) override { return Data::DataOk; }
    DataAdapterError DoUpdate(const UpdatePairs&) override { return Data::DataOk; }
    DataAdapterError DoGetDataCount(unsigned long long&, unsigned long long&) override { return Data::DataOk; }
    DataAdapterError DoGetDataCount(SmsMemory, unsigned long long&, unsigned long long&) override
    {
        return Data::DataOk;
    }
    DataAdapterError DoEnableReceivedSmsMonitoring(bool) override { return Data::DataOk; }
};

typedef Toolkit::smart_ptr<BareAdapter, Toolkit::smart_ptr_policy> BareAdapterPtr;

// A job that ends in `end` after passing `gate`, reporting on the way.
class GateJob : public SmsDeviceAdapterOperation
{
public:
    // `features` is what the job asks of a channel, and a job whose features no channel offers is
    // refused. `end` is the state it finishes in unless a listener cancels it.
    GateJob(SmsDeviceAdapter& adapter, Detection::Features features, Data::DataProgressionState end)
        : SmsDeviceAdapterOperation(adapter, 0), m_Features(features), m_eEnd(end)
    {
    }
    Detection::Features GetFeatures() const override { return m_Features; }
    void DoOperation() override
    {
        // Noted before the gate, so that a job that started is told apart from one that never ran
        // even while it is held up.
        ranOn = std::this_thread::get_id();
        m_eState = Data::ProgressRunning;
        // Blocks the channel thread while the test keeps the gate closed; a gate nobody closed
        // lets the job straight through.
        gate.Pass();
        SendProgressBegin();
        SendProgress(0, 1, 1, m_eState, SmsPtr());
        // SendProgress takes the state by reference and a listener may have changed it to a
        // cancel. Setting the planned end without this check would overwrite the cancel and report
        // success.
        if (m_eState == Data::ProgressRunning)
            m_eState = m_eEnd;
        SendProgressEnd(m_eState);
        // The second argument is the error a failed end turns into, which is why the
        // ProgressFailed case expects DataNotConfigured.
        m_eResult = Data::ResultOfEndState(m_eState, Data::DataNotConfigured);
    }

    devtest::Gate gate;
    // Keeps the default id, equal to std::thread::id(), until the job runs; the tests take that
    // value as proof that it never did.
    std::thread::id ranOn;

private:
    Detection::Features m_Features;
    Data::DataProgressionState m_eEnd;
};

typedef Toolkit::smart_ptr<GateJob, Toolkit::smart_ptr_policy> GateJobPtr;

const Detection::Features c_AtSms = Detection::FeatureATCommand | Detection::FeatureSms;

class Progress : public Data::IDataProgression<Sms>, public kxtest::Recorder<std::string>
{
public:
    void OnProgressBegin() override { Add("begin"); }
    void OnProgress(unsigned int, unsigned int, unsigned int, Data::DataProgressionState& state,
                    const SmsPtr&) override
    {
        Add("progress");
        // Written through the reference, this reaches the job's own state. The flag is changed
        // only between jobs, when ExecuteOperation has returned.
        if (cancel)
            state = Data::ProgressCancelAsked;
    }
    void OnProgressEnd(Data::DataProgressionState state) override { Add("end " + std::to_string(state)); }
    bool cancel = false;
};

class SmsDeviceAdapterPtyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device = road.Plug();
        // Stops the set-up here when plugging failed, since the next line dereferences the device.
        ASSERT_TRUE(device);
        adapter = BareAdapterPtr(new BareAdapter(*device));
    }
    // The adapter's destructor waits for its counted jobs. The test body's own job pointers are
    // already gone by now, so they cannot hold it up.
    void TearDown() override { adapter = BareAdapterPtr(); }

    SmsRoad road;
    Devices::DevicePtr device;
    BareAdapterPtr adapter;
};

} // namespace

TEST_F(SmsDeviceAdapterPtyTest, JobRunsOnTheChannelAndItsResultComesBack)
{
    Toolkit::smart_ptr<Progress, Toolkit::smart_ptr_policy> progress(new Progress);
    adapter->AddListener(Toolkit::smart_ptr<Data::IDataProgression<Sms>>(progress));
    // Maps the end state to the error handed back. The last row plans a success but cancels on the
    // way, so the cancel must win.
    struct Case
    {
        Data::DataProgressionState end;
        bool cancel;
        DataAdapterError result;
    } cases[] = {
        {Data::ProgressSucceeded, false, Data::DataOk},
        {Data::ProgressPartial, false, Data::DataPartial},
        {Data::ProgressFailed, false, Data::DataNotConfigured},
        {Data::ProgressSucceeded, true, Data::DataCancelled},
    };
    for (const Case& c : cases) {
        progress->cancel = c.cancel;
        // Made anew in each pass, so this reference is dropped before the next job and the live
        // count can fall to 0 after the loop.
        GateJobPtr job(new GateJob(*adapter, c_AtSms, c.end));
        EXPECT_EQ(c.result, adapter->ExecuteOperation(job));
        EXPECT_NE(std::this_thread::get_id(), job->ranOn);
        // The check above would also pass for a job that never ran; this one rules that out.
        EXPECT_NE(std::thread::id(), job->ranOn);
    }
    // The channel lets its last reference go just after the end.
    EXPECT_TRUE(kxtest::WaitFor([&] { return adapter->GetLiveOperations() == 0; }));
    EXPECT_EQ(4u, progress->Count("begin"));
    EXPECT_TRUE(progress->Has("end 4")) << "a listener's cancel reached the job";
}

TEST_F(SmsDeviceAdapterPtyTest, JobNoChannelTakesIsNotAvailableAndNotCounted)
{
    GateJobPtr ndis(new GateJob(*adapter, Detection::FeatureNdis, Data::ProgressSucceeded));
    EXPECT_EQ(Data::DataNotAvailable, adapter->ExecuteOperation(ndis));
    EXPECT_EQ(Data::DataNotAvailable, adapter->ExecuteOperation(SmsDeviceAdapterOperationPtr()));
    EXPECT_FALSE(adapter->QueueOperation(ndis, true));
    // The job is still held here, yet the count is 0: a refused job is not counted, unlike one
    // that a channel took.
    EXPECT_EQ(0u, adapter->GetLiveOperations());
    EXPECT_EQ(std::thread::id(), ndis->ranOn);
}

TEST_F(SmsDeviceAdapterPtyTest, JobDroppedUnrunEndsItsCallersWait)
{
    // The channel is busy; the waiting job is cancelled, and the channel
    // drops it without running it.
    GateJobPtr busy(new GateJob(*adapter, Detection::FeatureATCommand, Data::ProgressSucceeded));
    // Closed before the job is queued, otherwise it could run through and leave the channel free
    // for the second job.
    busy->gate.Close();
    ASSERT_TRUE(adapter->QueueOperation(busy, true));
    ASSERT_TRUE(busy->gate.WaitSomeoneWaits());

    GateJobPtr dropped(new GateJob(*adapter, c_AtSms, Data::ProgressSucceeded));
    // Starts as success, so the DataNotAvailable expected below can only come from the call.
    DataAdapterError result = Data::DataOk;
    const bool ended = kxtest::FinishesWithin(
        std::chrono::seconds(10),
        [&] {
            // ExecuteOperation blocks until the job ends or is dropped, so it needs a thread of
            // its own while this one cancels the job.
            std::thread caller([&] { result = adapter->ExecuteOperation(dropped); });
            // The busy job asks for AT commands only, so the SMS bit shows that the second job is
            // queued. The cancel must come before the gate opens, or the channel could run the job
            // first.
            EXPECT_TRUE(kxtest::WaitFor([&] { return (device->GetRequestedFeatures() & Detection::FeatureSms) != 0; }));
            dropped->CancelOperation();
            busy->gate.Open();
            caller.join();
        },
        [&] { busy->gate.Open(); });
    EXPECT_TRUE(ended);
    EXPECT_EQ(Data::DataNotAvailable, result);
    EXPECT_EQ(std::thread::id(), dropped->ranOn);
    EXPECT_TRUE(kxtest::Log().Contains(L"dropped by its channel"));
}

TEST_F(SmsDeviceAdapterPtyTest, DestructionWaitsUntilEveryCountedJobIsGone)
{
    GateJobPtr job(new GateJob(*adapter, c_AtSms, Data::ProgressSucceeded));
    EXPECT_EQ(Data::DataOk, adapter->ExecuteOperation(job));
    EXPECT_EQ(1u, adapter->GetLiveOperations()) << "still held here";

    pid_t releasing = 0;
    std::atomic<bool> gone{false};
    // Letting the adapter go blocks while `job` is held, so it happens on a second thread and this
    // one stays free to release the job.
    std::thread owner([&] {
        releasing = kxtest::ThreadId();
        adapter = BareAdapterPtr();
        gone = true;
    });
    ASSERT_TRUE(kxtest::WaitFor([&] { return releasing != 0; }));
    // Without this wait `gone` could be false merely because the thread had not reached the
    // destructor yet.
    ASSERT_TRUE(kxtest::WaitUntilBlockedInLock(releasing));
    EXPECT_FALSE(gone);
    // The test's reference keeps the count at 1; dropping it lets the destructor return and the
    // join finish.
    job = GateJobPtr();
    owner.join();
    EXPECT_TRUE(gone);
}

TEST_F(SmsDeviceAdapterPtyTest, JobsQueuedWithoutWaitingAreCountedToo)
{
    GateJobPtr job(new GateJob(*adapter, c_AtSms, Data::ProgressSucceeded));
    // Holds the job on its way, so the count is read while it is surely unfinished.
    job->gate.Close();
    ASSERT_TRUE(adapter->QueueOperation(job, true));
    EXPECT_EQ(1u, adapter->GetLiveOperations());
    ASSERT_TRUE(job->gate.WaitSomeoneWaits());
    job->gate.Open();
    ASSERT_TRUE(job->WaitEnded(10000));
    // An ended job still counts as long as someone holds it, so this reference has to go before
    // the count can reach 0.
    job = GateJobPtr();
    EXPECT_TRUE(kxtest::WaitFor([&] { return adapter->GetLiveOperations() == 0; }));
}

TEST_F(SmsDeviceAdapterPtyTest, AdapterOutlivesItsDevicesEntry)
{
    road.Unplug();
    EXPECT_FALSE(road.world.Manager().GetDevice(smstest::c_uSerial));
    device = Devices::DevicePtr();
    EXPECT_TRUE(adapter->GetDevice()) << "held by the adapter";
    GateJobPtr job(new GateJob(*adapter, c_AtSms, Data::ProgressSucceeded));
    EXPECT_EQ(Data::DataNotAvailable, adapter->ExecuteOperation(job));
    // `job` is still held at this point. It was refused and so not counted; a counted one would
    // block the destructor here.
    adapter = BareAdapterPtr();
}

TEST_F(SmsDeviceAdapterPtyTest, DeviceTheManagerDoesNotKnowRefusesItsJobs)
{
    // Built by hand and never plugged in; only its parameters are borrowed from the real device.
    // The adapter made from it finds no device, although `stranger` keeps the object alive.
    Devices::DevicePtr stranger(new Devices::Device(L"KXTEST", L"KX-SMS", 42, device->GetParameters()));
    BareAdapter orphan(*stranger);
    EXPECT_FALSE(orphan.GetDevice());
    EXPECT_EQ(Data::DataNotAvailable,
              orphan.ExecuteOperation(GateJobPtr(new GateJob(orphan, c_AtSms, Data::ProgressSucceeded))));
}

TEST(SmsDeviceAdapterTest, MemoriesAreRecordedAsTheModelAllows)
{
    // `supported` is a bit mask: 1 allows the SIM, 2 the device, 3 both. With 2, the SIM's 30
    // slots are recorded as 0 and the total is 40.
    struct Case
    {
        unsigned int supported;
        unsigned int sim;
        unsigned int device;
        unsigned int all;
    } cases[] = {{2, 0, 40, 40}, {3, 30, 40, 70}, {1, 30, 0, 30}, {0xFFFFFFFF, 30, 40, 70}};
    for (const Case& c : cases) {
        Devices::ParametersPtr parameters(new Devices::Parameters());
        // The accessor gives a const reference, hence the cast. The mask is set before the adapter
        // exists, so it is in place whenever the adapter reads it.
        const_cast<Devices::MessagesSettings&>(parameters->GetMessagesSettings()).m_uSupportedMemories = c.supported;
        BareAdapter adapter(Devices::DevicePtr(new Devices::Device(L"KXTEST", L"X", 7, parameters)));
        EXPECT_FALSE(adapter.HasSupportedMemory());
        adapter.AddSupportedMemory(SimMemory, 30);
        adapter.AddSupportedMemory(DeviceMemory, 10);
        // A second figure for the same memory replaces the first: 40 is expected, not 10 + 40.
        adapter.AddSupportedMemory(DeviceMemory, 40);
        EXPECT_EQ(c.sim, adapter.SupportMemory(SimMemory)) << c.supported;
        EXPECT_EQ(c.device, adapter.SupportMemory(DeviceMemory)) << c.supported;
        // NoMemory asks for the sum over the memories, 30 + 40 = 70 when both are allowed.
        EXPECT_EQ(c.all, adapter.SupportMemory(NoMemory)) << c.supported;
        EXPECT_EQ(c.all != 0, adapter.HasSupportedMemory());
        adapter.ClearSupportedMemories();
        EXPECT_EQ(0u, adapter.SupportMemory(NoMemory));
    }
}

TEST(SmsDeviceAdapterTest, BackgroundImportIsOfferedWhenTheModelGivesItsPeriod)
{
    // A period of 0 means the model gives none and the background import is not offered; 30000
    // stands for any model that sets one.
    for (unsigned int period : {0u, 30000u}) {
        Devices::ParametersPtr parameters(new Devices::Parameters());
        const_cast<Devices::MessagesSettings&>(parameters->GetMessagesSettings()).m_uSMSLoopPeriodicity = period;
        BareAdapter adapter(Devices::DevicePtr(new Devices::Device(L"KXTEST", L"X", 7, parameters)));
        EXPECT_EQ(period ? Data::DataOk : Data::DataNotAvailable, adapter.DoIsAsyncProcessSupported());
    }
}
