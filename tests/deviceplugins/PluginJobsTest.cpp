// Running the network and SIM jobs for a plug-in object: on a real channel
// over the scripted modem, counted until deleted, and never waited for in
// vain.
#include "deviceplugins/PluginJobs.h"

#include "support/ChannelFixtures.h"
#include "deviceplugins/CommandTable.h"
#include "deviceplugins/ReplyTestSupport.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Devices;
using kxtest::ModemReply;

namespace {

class PluginJobsPtyTest : public ::testing::Test
{
protected:
    PluginJobsPtyTest() : m_pParameters(new Parameters()), m_pEvents(new ProtocolEventsManager())
    {
        kxtest::AddCommands(const_cast<ATCmdSettings&>(m_pParameters->GetATCmdSettings()),
                            {{ATCmdId::GetICCID, "AT^ICCID?", "\\^ICCID: (?<iccid>\\w*)"}});
        m_Modem.On("AT^ICCID?", ModemReply().Delay(100).Line("^ICCID: 9814").Ok());
        m_Ports.Serial(1, m_Modem.Path(), 0x10000);
        m_pChannel = CommunicationChannelPtr(new CommunicationChannel(*m_pParameters, 0, m_pEvents));
        EXPECT_TRUE(m_pChannel->CreateSlot(1, 0x10000));
    }
    ~PluginJobsPtyTest() override { m_pChannel = CommunicationChannelPtr(); }

    JobQueue ChannelQueue()
    {
        CommunicationChannelPtr channel = m_pChannel;
        return [channel](CommunicationJobPtr job, bool priority) { return channel->AddOperation(job, priority); };
    }

    kxtest::ScriptedModem m_Modem;
    devtest::PortTable m_Ports;
    Toolkit::smart_ptr<Parameters, Toolkit::smart_ptr_policy> m_pParameters;
    ProtocolEventsManagerPtr m_pEvents;
    CommunicationChannelPtr m_pChannel;
};

} // namespace

TEST_F(PluginJobsPtyTest, SynchronousJobGivesItsResultAndIsCountedUntilDeleted)
{
    PluginJobs jobs(ChannelQueue());
    TString<wchar_t> iccid;
    EXPECT_EQ(0u, jobs.PerformOperation(NetworkMgrOperationPtr(new GetICCIDOperation(*m_pParameters, iccid))));
    EXPECT_EQ(L"8941", iccid);
    ASSERT_TRUE(kxtest::WaitFor([&] { return jobs.GetLiveOperations() == 0; })) << "deleted after its run";
}

TEST_F(PluginJobsPtyTest, AsynchronousJobIsWaitedForByTheOwnersDestruction)
{
    TString<wchar_t> iccid;
    Toolkit::smart_ptr<GetICCIDOperation, Toolkit::smart_ptr_policy> job(new GetICCIDOperation(*m_pParameters, iccid));
    std::thread release;
    {
        PluginJobs jobs(ChannelQueue());
        EXPECT_EQ(0u, jobs.PerformOperationAsync(job));
        EXPECT_EQ(1u, jobs.GetLiveOperations());
        release = std::thread([&job] {
            job->Wait();
            job = Toolkit::smart_ptr<GetICCIDOperation, Toolkit::smart_ptr_policy>();
        });
    } // returns only once the job ran and its last reference went
    EXPECT_EQ(L"8941", iccid);
    release.join();
    EXPECT_TRUE(job.IsNull());
}

TEST_F(PluginJobsPtyTest, JobNoChannelTakesIsNotDoneAndNotCounted)
{
    CommunicationChannelPtr ndis(new CommunicationChannel(*m_pParameters, 0, m_pEvents));
    ndis->AddSlot(devtest::Slot(2, 0x100000));
    PluginJobs jobs([ndis](CommunicationJobPtr job, bool priority) { return ndis->AddOperation(job, priority); });
    TString<wchar_t> iccid;
    EXPECT_EQ(1u, jobs.PerformOperation(NetworkMgrOperationPtr(new GetICCIDOperation(*m_pParameters, iccid))));
    EXPECT_EQ(1u, jobs.PerformOperationAsync(NetworkMgrOperationPtr(new GetICCIDOperation(*m_pParameters, iccid))));
    EXPECT_EQ(1u, jobs.PerformOperation(NetworkMgrOperationPtr()));
    EXPECT_EQ(0u, jobs.GetLiveOperations());
}

TEST(PluginJobsTest, JobDroppedUnrunDoesNotHangItsCaller)
{
    auto parameters = Toolkit::smart_ptr<Parameters, Toolkit::smart_ptr_policy>(new Parameters());
    // A queue that takes the job and then goes away with it, as a channel
    // destroyed with jobs still waiting does: they get their ended
    // notification without having started.
    kxtest::Recorder<CommunicationJobPtr> queued;
    PluginJobs jobs([&](CommunicationJobPtr job, bool) {
        queued.Add(job);
        return true;
    });
    std::thread drop([&] {
        queued.WaitForSize(1);
        for (const CommunicationJobPtr& job : queued.Take())
            job->SendOperationEnded();
    });
    TString<wchar_t> iccid;
    EXPECT_EQ(1u, jobs.PerformOperation(NetworkMgrOperationPtr(new GetICCIDOperation(*parameters, iccid))));
    drop.join();
    EXPECT_TRUE(iccid.empty());
    EXPECT_TRUE(kxtest::Log().Contains(L"dropped by its channel"));
}

TEST(OperatorAfterSelectionTest, ManualKeepsNameAndTechnologyAutomaticIsUnnamed)
{
    OperatorPtr sfr(new Operator("SFR", "SFR", "20810", OperatorStatusAvailable, PlmnUtran));
    OperatorPtr manual = OperatorAfterSelection(sfr);
    EXPECT_EQ("SFR", manual->GetName());
    EXPECT_EQ(OperatorModeManual, manual->GetMode());
    EXPECT_EQ(PlmnUtran, manual->GetAccessTechnology());
    OperatorPtr automatic = OperatorAfterSelection(OperatorPtr());
    EXPECT_EQ("", automatic->GetName());
    EXPECT_EQ(OperatorModeAutomatic, automatic->GetMode());
    EXPECT_EQ(PlmnNone, automatic->GetAccessTechnology());
}
