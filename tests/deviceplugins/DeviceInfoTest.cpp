// The information job end to end: repeating on the device's channel over
// the port table, against the scripted modem, with the keep-alive job that
// reads the modem's unsolicited codes and the device's dispatcher that
// hands them to the job's refresh trigger.
#include "deviceplugins/DeviceInfo.h"

#include "support/ChannelFixtures.h"
#include "deviceplugins/CommandTable.h"
#include "deviceplugins/ReplyTestSupport.h"
#include "support/LogCapture.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Devices;
using kxtest::ModemReply;

namespace {

class DeviceInfoPtyTest : public ::testing::Test
{
protected:
    DeviceInfoPtyTest() : m_pParameters(new Parameters()), m_pDevice(new Device(353270040000001ull))
    {
        ATCmdSettings& table = const_cast<ATCmdSettings&>(m_pParameters->GetATCmdSettings());
        kxtest::AddCommands(
            table, {{ATCmdId::AT, "AT", ""},
                    {ATCmdId::CIND_Q, "AT+CIND?",
                     "\\+CIND: (?<battchg>\\d*),(?<signal>\\d+),(?<network>\\w*),(?<roam>\\d),(?<chargerconnected>\\d)"},
                    {ATCmdId::SetOperatorFormat, "AT+COPS={code},{format}", ""},
                    {ATCmdId::COPS_Q, "AT+COPS?",
                     "\\+COPS: (?<mode>\\d+)(?:,(?<format>\\d+),\"(?<name>[^\"]*)\"(?:,(?<act>\\d+))?)?"},
                    {ATCmdId::ActivateUnsolDevInfo, "AT+CMER=3,0,0,1", ""}});
        InfoSettings& info = const_cast<InfoSettings&>(m_pParameters->GetInfoSettings());
        std::unique_ptr<InfoSettings> model = kxtest::InfoModel("0;1;2;3;4;5", 99);
        info.m_pSignalStrength = model->m_pSignalStrength;
        info.m_NetworkTypeMapping = model->m_NetworkTypeMapping;
        info.m_NetworkModes = model->m_NetworkModes;
        // Polls rarely: a cycle beyond the first comes from the trigger.
        info.m_uRefresh = 600000;
        CommunicationSettings& com = const_cast<CommunicationSettings&>(m_pParameters->GetCommunicationSettings());
        com.m_uProtocolEventPeriod = 100;

        m_Modem.On("AT+CIND?", [](const kxtest::ModemCommand&, kxtest::ModemState& st) {
            return ModemReply().Line("+CIND: 3," + std::to_string(st.rssi) + ",HSDPA," +
                                     std::to_string(st.cregStatus == 5 ? 1 : 0) + ",0").Ok();
        });
        m_Modem.OnMatch("AT\\+COPS=3,[02]", ModemReply().Ok());
        m_Modem.On("AT+CMER=3,0,0,1", ModemReply().Ok());
        m_Modem.WithState([](kxtest::ModemState& st) { st.rssi = 4; });

        m_Ports.Serial(1, m_Modem.Path(), 0x10000);
        m_pChannel = CommunicationChannelPtr(
            new CommunicationChannel(*m_pParameters, 0, m_pDevice->GetProtocolEventsManager()));
        EXPECT_TRUE(m_pChannel->CreateSlot(1, 0x10000));
    }

    ~DeviceInfoPtyTest() override
    {
        m_pChannel = CommunicationChannelPtr();
        m_pJob = DeviceInfoPtr();
    }

    void Start(const char* token)
    {
        const_cast<InfoSettings&>(m_pParameters->GetInfoSettings()).m_strRefreshToken = token;
        m_pJob = DeviceInfoPtr(new DeviceInfo(*m_pParameters, *m_pDevice));
        ASSERT_TRUE(m_pChannel->AddOperation(m_pJob, false));
        ASSERT_TRUE(kxtest::WaitFor([&] { return m_pJob->GetCompletedCycles() == 1; }));
    }

    size_t Count(const std::string& command) const
    {
        const std::vector<std::string> sent = m_Modem.Commands();
        return static_cast<size_t>(std::count(sent.begin(), sent.end(), command));
    }

    kxtest::ScriptedModem m_Modem;
    devtest::PortTable m_Ports;
    Toolkit::smart_ptr<Parameters, Toolkit::smart_ptr_policy> m_pParameters;
    DevicePtr m_pDevice;
    CommunicationChannelPtr m_pChannel;
    DeviceInfoPtr m_pJob;
};

} // namespace

TEST_F(DeviceInfoPtyTest, FirstCycleHandsTheValuesOver)
{
    Start("");
    const DeviceInformation info = m_pJob->GetInformation();
    EXPECT_EQ(60u, info.batteryCharge);
    EXPECT_EQ(80u, info.signalStrength);
    EXPECT_EQ(uint32_t(NetworkTypeHsdpa), info.networkType);
    EXPECT_FALSE(info.roaming);
    ASSERT_TRUE(m_pJob->GetOperator());
    EXPECT_EQ("KX Network", m_pJob->GetOperator()->GetName());
    EXPECT_EQ(PlmnUtran, m_pJob->GetOperator()->GetAccessTechnology());
    EXPECT_EQ(0u, Count("AT+CMER=3,0,0,1")) << "no token: indications never switched on";
    EXPECT_EQ(0u, m_pDevice->GetProtocolEventsManager()->GetHandlersCount());
}

TEST_F(DeviceInfoPtyTest, SignalAndRegistrationChangeReportedByTheModemRunTheJobAtOnce)
{
    Start("CIEV");
    EXPECT_EQ(1u, m_pDevice->GetProtocolEventsManager()->GetHandlersCount());
    EXPECT_EQ(1u, Count("AT+CMER=3,0,0,1"));

    // The keep-alive job reads the modem's indication; the trigger makes
    // the information job due long before its period.
    Devices::CommunicationJobPtr pooler(new ATPooler(*m_pParameters, 0));
    ASSERT_TRUE(m_pChannel->AddOperation(pooler, false));
    m_Modem.WithState([](kxtest::ModemState& st) {
        st.rssi = 5;
        st.cregStatus = 5;
    });
    m_Modem.Inject("+CIEV: 2,5");
    ASSERT_TRUE(kxtest::WaitFor([&] { return m_pJob->GetCompletedCycles() >= 2; }));
    const DeviceInformation info = m_pJob->GetInformation();
    EXPECT_EQ(100u, info.signalStrength);
    EXPECT_TRUE(info.roaming);
    EXPECT_EQ(1u, Count("AT+CMER=3,0,0,1")) << "indications are switched on once per job";
    EXPECT_EQ(1u, m_pDevice->GetProtocolEventsManager()->GetHandlersCount()) << "one trigger";
    pooler->CancelOperation();
}

TEST_F(DeviceInfoPtyTest, DestroyingTheJobUnregistersItsTrigger)
{
    Start("CIEV");
    EXPECT_EQ(1u, m_pDevice->GetProtocolEventsManager()->GetHandlersCount());
    m_pJob->CancelOperation();
    m_pChannel = CommunicationChannelPtr(); // drops the job from its queue
    m_pJob = DeviceInfoPtr();
    EXPECT_EQ(0u, m_pDevice->GetProtocolEventsManager()->GetHandlersCount());
}

TEST_F(DeviceInfoPtyTest, TriggerMakesTheJobDueAndForgetsItOnceDetached)
{
    DeviceInfoPtr job(new DeviceInfo(*m_pParameters, *m_pDevice));
    Toolkit::smart_ptr<DeviceInfoRefreshTrigger, Toolkit::smart_ptr_policy> trigger(
        new DeviceInfoRefreshTrigger(*job, "CIEV"));
    ComCore::UnsolicitedReply reply("CIEV");
    reply.AddReplyLine("+CIEV: 2,5");
    job->UpdateLastOperationDate();
    ASSERT_NE(0u, job->GetLastOperationDate());
    trigger->DoEvent(reply);
    EXPECT_EQ(0u, job->GetLastOperationDate()) << "due at once";

    // A dispatcher still holding the handler after the job is gone.
    trigger->Detach();
    job = DeviceInfoPtr();
    trigger->DoEvent(reply);
}
