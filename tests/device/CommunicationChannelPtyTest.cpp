// The channel on the scripted modem through the real serial transport and
// AT engine: echo off on a newly taken port, the port held between jobs or
// given up, a blocked read cancelled, unsolicited codes read by the jobs
// and by the keep-alive job reaching the device's handlers.
#include "support/ChannelFixtures.h"

#include "support/LogCapture.h"
#include "support/Recorder.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

using namespace devtest;
using Devices::CommunicationChannel;
using kxtest::ModemReply;

namespace {

// Records the first line of each reply it is given.
class CountingHandler : public Devices::ProtocolUnsolicitedReplyEventHandler, public kxtest::Recorder<std::string>
{
public:
    explicit CountingHandler(const std::string& token) : Devices::ProtocolUnsolicitedReplyEventHandler(token) {}
    void DoEvent(const ComCore::UnsolicitedReply& reply) override
    {
        Add(reply.GetLines().empty() ? "" : reply.GetLines().front());
    }
};

typedef Toolkit::smart_ptr<CountingHandler, Toolkit::smart_ptr_policy> CountingHandlerPtr;

class CommunicationChannelPtyTest : public ::testing::Test
{
protected:
    CommunicationChannelPtyTest() : m_pEvents(new Devices::ProtocolEventsManager()) {}
    ~CommunicationChannelPtyTest() override { m_pChannel = Devices::CommunicationChannelPtr(); }

    // The channel of group 0 with the modem's port as slot 1.
    void Start(bool forceRecheck = false, bool protocolEvents = true, ParametersPtr parameters = ParametersPtr())
    {
        m_pParameters = parameters ? parameters : StandardParameters(300, 200);
        m_Ports.Serial(1, m_Modem.Path(), 0x10000, forceRecheck, protocolEvents);
        m_pChannel = Devices::CommunicationChannelPtr(new CommunicationChannel(*m_pParameters, 0, m_pEvents));
        ASSERT_TRUE(m_pChannel->CreateSlot(1, 0x10000));
    }

    CommandJobPtr Run(const std::string& command, unsigned int replyTimeout = 2000)
    {
        CommandJobPtr job(new CommandJob(*m_pParameters, command, replyTimeout));
        EXPECT_TRUE(m_pChannel->AddOperation(job, false));
        EXPECT_TRUE(job->WaitEnded(20000));
        return job;
    }

    // The channel has finished with its last job (AfterOperation runs after
    // the job's end) once it reports that no feature is in use.
    bool WaitIdle()
    {
        return kxtest::WaitFor([&] { return m_pChannel->GetUsedFeatures() == 0 && m_pChannel->GetRequestedFeatures() == 0; });
    }

    Toolkit::smart_ptr<ComCore::ITransport> Transport() { return m_pChannel->GetSlots().front()->m_pTransport; }

    kxtest::ScriptedModem m_Modem;
    PortTable m_Ports;
    ParametersPtr m_pParameters;
    Devices::ProtocolEventsManagerPtr m_pEvents;
    Devices::CommunicationChannelPtr m_pChannel;
};

typedef std::vector<std::string> Commands;

} // namespace

TEST_F(CommunicationChannelPtyTest, EchoOffOnceThenThePortIsKept)
{
    Start();
    EXPECT_TRUE(Run("AT+CSQ")->m_bSucceeded);
    EXPECT_TRUE(Run("AT+CSQ")->m_bSucceeded);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ((Commands{"ATE0Q0", "AT+CSQ", "AT+CSQ"}), m_Modem.Commands());
    EXPECT_FALSE(m_Ports.IsFree(1));
    EXPECT_EQ(1u, Transport()->openCount) << "the channel's own open";
}

TEST_F(CommunicationChannelPtyTest, ForceRecheckPortIsGivenUpAfterEveryJob)
{
    Start(true);
    Run("AT+CSQ");
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(m_Ports.IsFree(1));
    EXPECT_EQ(0u, Transport()->openCount);
    Run("AT+CSQ");
    EXPECT_EQ((Commands{"ATE0Q0", "AT+CSQ", "ATE0Q0", "AT+CSQ"}), m_Modem.Commands());
}

TEST_F(CommunicationChannelPtyTest, TimeOutGivesThePortUpButAnErrorReplyDoesNot)
{
    Start();
    m_Modem.On("AT+BAD", ModemReply().Error());
    m_Modem.On("AT+SLOW", ModemReply()); // silence
    EXPECT_FALSE(Run("AT+BAD")->m_bSucceeded);
    ASSERT_TRUE(WaitIdle());
    EXPECT_FALSE(m_Ports.IsFree(1)) << "an error reply is no transport error";

    EXPECT_FALSE(Run("AT+SLOW", 300)->m_bSucceeded);
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(m_Ports.IsFree(1));
    EXPECT_EQ(0u, Transport()->openCount);

    // The port taken again gets back in step (its probe) before anything else:
    // the modem may still answer the command that timed out.
    EXPECT_TRUE(Run("AT+CSQ")->m_bSucceeded);
    EXPECT_EQ((Commands{"ATE0Q0", "AT+BAD", "AT+SLOW", "ATQ0V1", "ATE0Q0", "AT+CSQ"}), m_Modem.Commands());
}

// A port given up out of step whose modem another program then left
// numeric (V0: "0" and CR for OK) or quiet (Q1: no result codes): taken
// again, it gets back in step all the same, its ATE0Q0 goes out and the
// job's command is answered.
TEST_F(CommunicationChannelPtyTest, PortTakenAgainGetsBackInStepWhateverTheResultMode)
{
    struct Row
    {
        const char* name;
        ModemReply plainProbe; // what the modem in that mode answers to AT
        ModemReply probe;      // and to the probe that gives back verbose results
    } rows[] = {
        {"numeric", ModemReply().Raw("0\r"), ModemReply().Raw("0\r")},
        {"quiet", ModemReply(), ModemReply().Ok()},
    };
    Start();
    // The mode lasts until the probe ends it: every AT meanwhile is
    // answered in it.
    const Row* mode = nullptr;
    m_Modem.On("AT", [&mode](const kxtest::ModemCommand&, kxtest::ModemState&) {
        return mode ? mode->plainProbe : ModemReply().Ok();
    });
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_Modem.On("AT+SLOW", ModemReply(), 1); // silence
        EXPECT_FALSE(Run("AT+SLOW", 300)->m_bSucceeded);
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(m_Ports.IsFree(1));
        m_Modem.ClearRecord();
        m_Modem.WithState([&](kxtest::ModemState&) { mode = &r; });
        m_Modem.On("ATQ0V1", ModemReply().Do([&mode](kxtest::ModemState&) { mode = nullptr; }).Then(r.probe), 1);
        EXPECT_TRUE(Run("AT+CSQ")->m_bSucceeded);
        EXPECT_EQ((Commands{"ATQ0V1", "ATE0Q0", "AT+CSQ"}), m_Modem.Commands());
        ASSERT_TRUE(WaitIdle());
    }
    m_Modem.WithState([&](kxtest::ModemState&) { mode = nullptr; });
}

TEST_F(CommunicationChannelPtyTest, DestroyingTheChannelCancelsABlockedRead)
{
    Start();
    m_Modem.On("AT+HANG", ModemReply());
    CommandJobPtr job(new CommandJob(*m_pParameters, "AT+HANG", 60000));
    ASSERT_TRUE(m_pChannel->AddOperation(job, false));
    ASSERT_TRUE(m_Modem.WaitForCommand("AT+HANG", 10000));
    Toolkit::smart_ptr<ComCore::ITransport> transport = Transport();
    m_pChannel = Devices::CommunicationChannelPtr();
    EXPECT_TRUE(job->IsEnded());
    EXPECT_FALSE(job->m_bSucceeded);
    EXPECT_TRUE(m_Ports.IsFree(1));
    EXPECT_EQ(0u, transport->openCount);
}

TEST_F(CommunicationChannelPtyTest, CodesReadByAJobReachTheHandlersOfAProtocolEventsPort)
{
    Start();
    CountingHandlerPtr cmti(new CountingHandler("CMTI"));
    m_pEvents->AddEventHandler(cmti);
    m_Modem.On("AT+CSQ", ModemReply().Unsolicited("+CMTI: \"SM\",4").Line("+CSQ: 20,99").Ok());
    EXPECT_TRUE(Run("AT+CSQ")->m_bSucceeded);
    ASSERT_TRUE(kxtest::WaitFor([&] { return cmti->All().size() == 1; }));
    EXPECT_EQ("+CMTI: \"SM\",4", cmti->All()[0]);
}

TEST_F(CommunicationChannelPtyTest, CodesOfAPortWithoutProtocolEventsAreNotDispatched)
{
    Start(false, false);
    CountingHandlerPtr cmti(new CountingHandler("CMTI"));
    m_pEvents->AddEventHandler(cmti);
    m_Modem.On("AT+CSQ", ModemReply().Unsolicited("+CMTI: \"SM\",4").Line("+CSQ: 20,99").Ok());
    EXPECT_TRUE(Run("AT+CSQ")->m_bSucceeded);
    EXPECT_EQ(0u, m_pEvents->GetQueuedCount());
    ASSERT_TRUE(kxtest::WaitFor([&] { return m_pEvents->GetQueuedCount() == 0; }));
    EXPECT_TRUE(cmti->All().empty());
}

TEST_F(CommunicationChannelPtyTest, KeepAliveJobReadsCodesWhenNothingElseRuns)
{
    Start();
    CountingHandlerPtr creg(new CountingHandler("CREG"));
    m_pEvents->AddEventHandler(creg);
    Devices::CommunicationJobPtr pooler(new Devices::ATPooler(*m_pParameters, 0));
    ASSERT_TRUE(m_pChannel->AddOperation(pooler, false));
    ASSERT_TRUE(m_Modem.WaitForCommand("AT", 10000));
    m_Modem.Inject("+CREG: 5");
    ASSERT_TRUE(kxtest::WaitFor([&] { return creg->All().size() == 1; }));
    EXPECT_EQ("+CREG: 5", creg->All()[0]);
    ASSERT_TRUE(m_Modem.WaitForCommandCount(4, 10000)) << "it keeps running";
    const Commands seen = m_Modem.Commands();
    EXPECT_EQ("ATE0Q0", seen[0]);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ("AT", seen[i]);
    pooler->CancelOperation();
}

TEST_F(CommunicationChannelPtyTest, KeepAliveJobOfAModelWithoutATSendsNothing)
{
    Start(false, true, MakeParameters({{"ATE0Q0", "ATE0Q0"}}, 300, 50));
    Toolkit::smart_ptr<FeatureRecorder> runs(new FeatureRecorder);
    m_pChannel->AddListener(runs);
    Devices::CommunicationJobPtr pooler(new Devices::ATPooler(*m_pParameters, 0));
    ASSERT_TRUE(m_pChannel->AddOperation(pooler, false));
    ASSERT_TRUE(kxtest::WaitFor([&] { return runs->Reports().size() >= 6; })) << "three runs";
    pooler->CancelOperation();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ((Commands{"ATE0Q0"}), m_Modem.Commands());
    m_pChannel->RemoveListener(runs);
}

TEST_F(CommunicationChannelPtyTest, PortThatCannotBeOpenedIsSkipped)
{
    m_pParameters = StandardParameters(300, 200);
    m_Ports.Serial(2, "/dev/kx-no-such-port", 0x10000);
    m_Ports.Serial(1, m_Modem.Path(), 0x10000);
    m_pChannel = Devices::CommunicationChannelPtr(new CommunicationChannel(*m_pParameters, 0, m_pEvents));
    ASSERT_TRUE(m_pChannel->CreateSlot(2, 0x10000));
    ASSERT_TRUE(m_pChannel->CreateSlot(1, 0x10000));
    EXPECT_TRUE(Run("AT+CSQ")->m_bSucceeded);
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to open slot 2 error 7:"));
    EXPECT_TRUE(m_Ports.IsFree(2));
    EXPECT_EQ(1, m_pChannel->GetCurrentSlot()->m_uPort);
}

// Two multiplex groups of one device: the channels share the queues, and
// each group's keep-alive job talks only to its own group's port.
TEST_F(CommunicationChannelPtyTest, EachGroupsKeepAliveJobRunsOnItsOwnPort)
{
    kxtest::ScriptedModem second;
    Start();
    m_Ports.Serial(2, second.Path(), 0x10000);
    Devices::CommunicationChannelPtr group1(new CommunicationChannel(*m_pParameters, *m_pChannel, 1, m_pEvents));
    ASSERT_TRUE(group1->CreateSlot(2, 0x10000));
    Devices::CommunicationJobPtr pooler0(new Devices::ATPooler(*m_pParameters, 0));
    Devices::CommunicationJobPtr pooler1(new Devices::ATPooler(*m_pParameters, 1));
    ASSERT_TRUE(m_pChannel->AddOperation(pooler0, false));
    ASSERT_TRUE(m_pChannel->AddOperation(pooler1, false)) << "queued through group 0, run by group 1";
    ASSERT_TRUE(m_Modem.WaitForCommandCount(3, 10000));
    ASSERT_TRUE(second.WaitForCommandCount(3, 10000));
    pooler0->CancelOperation();
    pooler1->CancelOperation();
    group1 = Devices::CommunicationChannelPtr();
    for (const kxtest::ScriptedModem* modem : {&m_Modem, &second}) {
        const Commands seen = modem->Commands();
        EXPECT_EQ("ATE0Q0", seen[0]);
        for (size_t i = 1; i < seen.size(); ++i)
            EXPECT_EQ("AT", seen[i]);
    }
    EXPECT_TRUE(m_Ports.IsFree(2));
}
