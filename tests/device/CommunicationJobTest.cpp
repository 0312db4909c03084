// The job contract as a job writer sees it: features and groups, and what
// Attach and Detach do to the job's protocol.
#include "support/ChannelFixtures.h"

#include "comcore/NullTransport.h"

#include <gtest/gtest.h>

using namespace devtest;

namespace {

class PlainJob : public Devices::CommunicationJob
{
public:
    PlainJob() : Devices::CommunicationJob(0) {}
    Detection::Features GetFeatures() const override { return 0x1; }
    void DoOperation() override {}
};

class ATJob : public Devices::ATCommunicationJob
{
public:
    using Devices::ATCommunicationJob::ATCommunicationJob;
    void DoOperation() override {}
    ComCore::ATProtocol& Protocol() { return *m_pATProtocol; }
    bool SharesProtocol() const { return m_pProtocol.get() == m_pATProtocol.get(); }
};

Devices::CommunicationSlotPtr SlotWithTransport(bool protocolEvents)
{
    Devices::CommunicationSlotPtr slot = Slot(3, 0x10000);
    slot->m_pTransport = Toolkit::smart_ptr<ComCore::ITransport>(new ComCore::NullTransport(L"null"));
    slot->m_bProtocolEvents = protocolEvents;
    return slot;
}

} // namespace

TEST(CommunicationJobTest, FeaturesAndGroups)
{
    ParametersPtr p = StandardParameters();
    EXPECT_EQ(0xFFFFFFFFu, PlainJob().GetMultiplexGroup());
    EXPECT_EQ(0x10001u, ATJob(p->GetCommunicationSettings(), 0x1, 0).GetFeatures());
    EXPECT_EQ(0x10000u, ATJob(p->GetCommunicationSettings(), 0).GetFeatures());
    EXPECT_TRUE(ATJob(p->GetCommunicationSettings(), 0).SharesProtocol());

    Devices::ATPooler pooler(*p, 2);
    EXPECT_EQ(2u, pooler.GetMultiplexGroup());
    EXPECT_EQ(0x10000u, pooler.GetFeatures());
    EXPECT_EQ(1000u, pooler.GetRepeatInterval()) << "the model's ProtocolEventPeriod";
}

TEST(CommunicationJobTest, AttachWithoutProtocolOnlyKeepsTheSlot)
{
    Devices::ProtocolEventsManagerPtr events(new Devices::ProtocolEventsManager());
    PlainJob job;
    Devices::CommunicationSlotPtr slot = SlotWithTransport(true);
    job.Attach(slot, events);
    EXPECT_TRUE(job.GetSlot() == slot);
    job.Detach(events);
    EXPECT_FALSE(job.GetSlot());
}

TEST(CommunicationJobTest, AttachConnectsTheProtocolAndTheDispatcherOnce)
{
    ParametersPtr p = StandardParameters();
    Devices::ProtocolEventsManagerPtr events(new Devices::ProtocolEventsManager());
    ATJob job(p->GetCommunicationSettings(), 0);

    Devices::CommunicationSlotPtr quiet = SlotWithTransport(false);
    job.Attach(quiet, events);
    EXPECT_TRUE(job.Protocol().lowerChannel.get() == quiet->m_pTransport.get());
    EXPECT_EQ(0u, job.Protocol().GetListenerCount()) << "no protocol events on this port";
    job.Detach(events);

    Devices::CommunicationSlotPtr loud = SlotWithTransport(true);
    job.Attach(loud, events);
    job.Attach(loud, events);
    EXPECT_EQ(1u, job.Protocol().GetListenerCount());
    EXPECT_TRUE(job.Protocol().lowerChannel.get() == loud->m_pTransport.get());

    job.Detach(Devices::ProtocolEventsManagerPtr());
    EXPECT_FALSE(job.GetSlot());
    EXPECT_EQ(1u, job.Protocol().GetListenerCount()) << "a null dispatcher leaves the list";
    job.Detach(events);
    EXPECT_EQ(0u, job.Protocol().GetListenerCount());
    EXPECT_TRUE(job.Protocol().lowerChannel.get() == loud->m_pTransport.get()) << "kept until the next Attach";
}

TEST(CommunicationJobTest, PoolerWithoutAPortDoesNothing)
{
    ParametersPtr p = StandardParameters();
    Devices::ATPooler pooler(*p, 0);
    Devices::CommunicationSlotPtr slot = Slot(3, 0x10000); // no transport
    pooler.Attach(slot, Devices::ProtocolEventsManagerPtr());
    pooler.DoOperation();
    pooler.Detach(Devices::ProtocolEventsManagerPtr());
    SUCCEED();
}
