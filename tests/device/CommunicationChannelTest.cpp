// The channel without a modem: slots without transport, jobs that record
// which slot served them; which slot serves a job, queues shared across
// groups, port access held across jobs, features reported.
#include "support/ChannelFixtures.h"

#include "support/LogCapture.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

using namespace devtest;
using Devices::CommunicationChannel;
using Devices::CommunicationJobPtr;

namespace {

class CommunicationChannelTest : public ::testing::Test
{
protected:
    CommunicationChannelTest()
        : m_pParameters(StandardParameters(300)), m_pEvents(new Devices::ProtocolEventsManager()),
          m_pChannel(new CommunicationChannel(*m_pParameters, 0, m_pEvents))
    {
    }
    ~CommunicationChannelTest() override { m_pChannel = Devices::CommunicationChannelPtr(); }

    RecordingJobPtr Run(Detection::Features features, bool priority = false)
    {
        RecordingJobPtr job(new RecordingJob(features));
        EXPECT_TRUE(m_pChannel->AddOperation(job, priority));
        EXPECT_TRUE(job->WaitEnded(10000));
        return job;
    }

    PortTable m_Ports;
    ParametersPtr m_pParameters;
    Devices::ProtocolEventsManagerPtr m_pEvents;
    Devices::CommunicationChannelPtr m_pChannel;
};

} // namespace

TEST_F(CommunicationChannelTest, JobIsQueuedOnlyWhenASlotCoversAllItsFeatures)
{
    EXPECT_FALSE(m_pChannel->AddOperation(RecordingJobPtr(new RecordingJob(0x10000)), false)) << "no slot";
    EXPECT_FALSE(m_pChannel->HasSlots());
    m_pChannel->AddSlot(Slot(1, 0x10000));
    EXPECT_TRUE(m_pChannel->HasSlots());
    EXPECT_FALSE(m_pChannel->AddOperation(RecordingJobPtr(new RecordingJob(0x100001)), false));
    RecordingJobPtr job = Run(0x10000);
    EXPECT_EQ(std::vector<int>{1}, job->Ports());
    EXPECT_EQ(0x10000u, m_pChannel->GetFeatures());
}

TEST_F(CommunicationChannelTest, JobOfAnotherGroupRunsOnlyOnThatGroupsChannel)
{
    m_pChannel->AddSlot(Slot(1, 0x1));
    RecordingJobPtr forGroup3(new RecordingJob(0x1, 3));
    ASSERT_TRUE(m_pChannel->AddOperation(forGroup3, false)) << "accepted: a slot covers it";
    RecordingJobPtr marker = Run(0x1);
    EXPECT_EQ(0u, forGroup3->Runs()) << "the group 0 channel skipped it";
    EXPECT_EQ(1u, marker->Runs());

    Devices::CommunicationChannelPtr group3(new CommunicationChannel(*m_pParameters, *m_pChannel, 3, m_pEvents));
    group3->AddSlot(Slot(7, 0x1));
    ASSERT_TRUE(forGroup3->WaitEnded(10000));
    EXPECT_EQ(std::vector<int>{7}, forGroup3->Ports());

    RecordingJobPtr any(new RecordingJob(0x1));
    ASSERT_TRUE(group3->AddOperation(any, false));
    ASSERT_TRUE(any->WaitEnded(10000));
    EXPECT_EQ(1u, any->Runs()) << "either channel may run a job of any group";
}

TEST_F(CommunicationChannelTest, FirstCoveringSlotServesUnlessItsPortIsBusy)
{
    m_pChannel->AddSlot(Slot(1, 0x3));
    m_pChannel->AddSlot(Slot(2, 0x3));
    EXPECT_EQ(std::vector<int>{1}, Run(0x1)->Ports());
    EXPECT_EQ(1, m_pChannel->GetCurrentSlot()->m_uPort) << "a slot without transport stays held";
    EXPECT_FALSE(m_Ports.IsFree(1)) << "the channel keeps the port's access between jobs";

    // Another channel with the same two ports: port 1 is taken by the first.
    Devices::CommunicationChannelPtr second(new CommunicationChannel(*m_pParameters, 1, m_pEvents));
    second->AddSlot(Slot(1, 0x3));
    second->AddSlot(Slot(2, 0x3));
    RecordingJobPtr job(new RecordingJob(0x1));
    ASSERT_TRUE(second->AddOperation(job, false));
    ASSERT_TRUE(job->WaitEnded(10000));
    EXPECT_EQ(std::vector<int>{2}, job->Ports());
}

TEST_F(CommunicationChannelTest, HeldSlotIsReusedBeforeAnEarlierOne)
{
    m_pChannel->AddSlot(Slot(1, 0x1));
    m_pChannel->AddSlot(Slot(2, 0x3));
    EXPECT_EQ(std::vector<int>{2}, Run(0x2)->Ports());
    EXPECT_EQ(std::vector<int>{2}, Run(0x1)->Ports()) << "slot 1 covers it too, but 2 is held";
    EXPECT_TRUE(m_Ports.IsFree(1));
}

TEST_F(CommunicationChannelTest, JobThatNoPortCanServeEndsWithoutRunning)
{
    m_pChannel->AddSlot(Slot(4, 0x1));
    ASSERT_TRUE(m_Ports->RequestPortAccess(4, 0)); // someone else holds the port
    RecordingJobPtr job(new RecordingJob(0x1));
    ASSERT_TRUE(m_pChannel->AddOperation(job, false));
    ASSERT_TRUE(job->WaitEnded(10000));
    EXPECT_EQ(0u, job->Runs());
    EXPECT_FALSE(job->GetSlot()) << "detached";
    m_Ports->ReleasePortAccess(4);
    EXPECT_EQ(std::vector<int>{4}, Run(0x1)->Ports());
}

TEST_F(CommunicationChannelTest, SlotsAreKeptInOrderAndReplacedByNumber)
{
    m_pChannel->AddSlot(Slot(1, 0x1));
    m_pChannel->AddSlot(Slot(2, 0x1));
    m_pChannel->AddSlot(Devices::CommunicationSlotPtr());
    m_pChannel->AddSlot(Slot(1, 0x4));
    std::vector<int> order;
    for (const Devices::CommunicationSlotPtr& s : m_pChannel->GetSlots())
        order.push_back(s->m_uPort);
    EXPECT_EQ((std::vector<int>{2, 1}), order);
    EXPECT_EQ(0x5u, m_pChannel->GetFeatures());
    EXPECT_FALSE(m_pChannel->RemoveSlot(9));
    EXPECT_TRUE(m_pChannel->RemoveSlot(2));
    EXPECT_EQ(0x4u, m_pChannel->GetFeatures());
}

TEST_F(CommunicationChannelTest, CreateSlotReadsThePortRecordOnce)
{
    m_Ports.Serial(5, "/dev/kx-nowhere", 0x10000, true, false, L"Modem");
    kxtest::Log().Clear();
    EXPECT_TRUE(m_pChannel->CreateSlot(5, 0x10008));
    EXPECT_TRUE(kxtest::Log().Contains(L"Creating slot for port: 5 f: 65544 p: /dev/kx-nowheren: Modem"));
    Devices::CommunicationSlotPtr slot = m_pChannel->GetSlots().front();
    EXPECT_EQ(L"/dev/kx-nowhere", slot->m_strDevicePath);
    EXPECT_EQ(L"Modem", slot->m_strName);
    EXPECT_EQ(L"description", slot->m_strDescription);
    EXPECT_TRUE(slot->m_bForceRecheck);
    EXPECT_FALSE(slot->m_bProtocolEvents);
    ASSERT_TRUE(slot->m_pTransport);
    EXPECT_EQ(0u, slot->m_pTransport->openCount) << "not opened";

    kxtest::Log().Clear();
    EXPECT_FALSE(m_pChannel->CreateSlot(5, 0x2));
    EXPECT_FALSE(kxtest::Log().Contains(L"Creating slot"));
    EXPECT_EQ(1u, m_pChannel->GetSlots().size());
    EXPECT_EQ(0x2u, m_pChannel->GetFeatures());
    EXPECT_FALSE(m_pChannel->CreateSlot(900, 0x1)) << "not a port of the table";
}

TEST_F(CommunicationChannelTest, FeaturesInUseAndRequested)
{
    Toolkit::smart_ptr<FeatureRecorder> recorder(new FeatureRecorder);
    m_pChannel->AddListener(recorder);
    m_pChannel->AddSlot(Slot(1, 0x10001));
    Gate gate;
    gate.Close();
    RecordingJobPtr running(new RecordingJob(0x1));
    running->m_pGate = &gate;
    ASSERT_TRUE(m_pChannel->AddOperation(running, true));
    ASSERT_TRUE(gate.WaitSomeoneWaits());
    RecordingJobPtr waiting(new RecordingJob(0x10000));
    ASSERT_TRUE(m_pChannel->AddOperation(waiting, false));

    EXPECT_EQ(0x1u, m_pChannel->GetUsedFeatures());
    EXPECT_EQ(0x10001u, m_pChannel->GetPortsLockedFeatures());
    EXPECT_EQ(0x10001u, m_pChannel->GetRequestedFeatures());
    EXPECT_EQ(0x10000u, m_pChannel->GetPendingFeatures(false));
    EXPECT_EQ(0x10000u, m_pChannel->GetRequestedFeatures() & m_pChannel->GetPendingFeatures(false))
        << "asking leaves the queue as it is";

    gate.Open();
    ASSERT_TRUE(waiting->WaitEnded(10000));
    ASSERT_TRUE(kxtest::WaitFor([&] { return recorder->Reports().size() == 4; }));
    EXPECT_EQ((std::vector<Detection::Features>{0x1, 0, 0x10000, 0}), recorder->Reports());
    EXPECT_EQ(0u, m_pChannel->GetUsedFeatures());
    EXPECT_EQ(0u, m_pChannel->GetRequestedFeatures());
    m_pChannel->RemoveListener(recorder);
}

TEST_F(CommunicationChannelTest, CancelledJobIsDroppedAndRepeatingJobRunsAgain)
{
    m_pChannel->AddSlot(Slot(1, 0x1));
    Gate gate;
    gate.Close();
    RecordingJobPtr blocker(new RecordingJob(0x1));
    blocker->m_pGate = &gate;
    ASSERT_TRUE(m_pChannel->AddOperation(blocker, false));
    ASSERT_TRUE(gate.WaitSomeoneWaits());
    RecordingJobPtr cancelled(new RecordingJob(0x1));
    ASSERT_TRUE(m_pChannel->AddOperation(cancelled, false));
    cancelled->CancelOperation();
    RecordingJobPtr repeating(new RecordingJob(0x1, Devices::c_uAnyMultiplexGroup, 10));
    ASSERT_TRUE(m_pChannel->AddOperation(repeating, false));
    gate.Open();
    ASSERT_TRUE(kxtest::WaitFor([&] { return repeating->Runs() >= 3; }));
    EXPECT_EQ(0u, cancelled->Runs());
    repeating->CancelOperation();
}

// An owner whose last reference drops inside a job of its own channel
// releases the channel on another thread: nothing waits for itself.
TEST_F(CommunicationChannelTest, OwnerReleasedInsideItsOwnJob)
{
    struct Owner
    {
        Devices::CommunicationChannelPtr channel;
        ~Owner()
        {
            if (channel && channel->IsOwnThread())
                Devices::ReleaseOnAnotherThread(channel);
        }
    };
    struct DroppingJob : RecordingJob
    {
        DroppingJob() : RecordingJob(0x1) {}
        void DoOperation() override
        {
            RecordingJob::DoOperation();
            owner.reset();
            dropped = true;
        }
        std::shared_ptr<Owner> owner;
        std::atomic<bool> dropped{false};
    };
    auto owner = std::make_shared<Owner>();
    owner->channel = Devices::CommunicationChannelPtr(new CommunicationChannel(*m_pParameters, 2, m_pEvents));
    owner->channel->AddSlot(Slot(8, 0x1));
    Toolkit::smart_ptr<DroppingJob> job(new DroppingJob);
    job->owner = owner;
    ASSERT_TRUE(owner->channel->AddOperation(job, false));
    owner.reset();
    ASSERT_TRUE(kxtest::WaitFor([&] { return job->dropped.load(); }));
    ASSERT_TRUE(kxtest::WaitFor([&] { return m_Ports.IsFree(8); })) << "the port is given back as the channel goes";
    EXPECT_FALSE(kxtest::Log().Contains(L"released on its own job thread"));
}
