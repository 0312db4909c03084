// The network and SIM jobs end to end: queued on a real communication
// channel over the port table, run on the channel's thread against the
// scripted modem through the serial transport.
#include "deviceplugins/NetworkJobs.h"
#include "deviceplugins/NetworkMgr.h"

#include "support/ChannelFixtures.h"
#include "device/Device.h"
#include "deviceplugins/CommandTable.h"
#include "deviceplugins/NetworkOperations.h"
#include "deviceplugins/ReplyTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Devices;
using kxtest::ModemCommand;
using kxtest::ModemReply;
using kxtest::ModemState;

namespace {

const uint32_t c_uScanExt = 0x1E0AD000; // 30 s: an operator scan is slow

class NetworkJobsPtyTest : public ::testing::Test
{
protected:
    NetworkJobsPtyTest() : m_pParameters(new Parameters()), m_pEvents(new ProtocolEventsManager())
    {
        ATCmdSettings& table = const_cast<ATCmdSettings&>(m_pParameters->GetATCmdSettings());
        kxtest::AddCommands(
            table,
            {{ATCmdId::GetPersistentFlightMode, "AT^RFSWITCH?", "\\^RFSWITCH: (?<mode>\\d+)"},
             {ATCmdId::SetPersistentFlightMode, "AT^RFSWITCH={mode}", ""},
             {ATCmdId::GetNetworkMode, "AT+CFUN?", "\\+CFUN: (?<mode>\\d+)"},
             {ATCmdId::SetNetworkMode, "AT+CFUN={mode}", ""},
             {ATCmdId::CIMI, "AT+CIMI", "^(?<imsi>\\d+)$"},
             {ATCmdId::GetNetworkSelectionMode, "AT^SYSCFG?", "\\^SYSCFG: (?<mode>\\d+),(?<acqorder>\\d+)"},
             {ATCmdId::SetNetworkSelectionMode, "AT^SYSCFG={mode},{acqorder},3FFFFFFF,1,2", ""},
             {ATCmdId::COPS_Q, "AT+COPS?",
              "\\+COPS: (?<mode>\\d+)(?:,(?<format>\\d+),\"(?<name>[^\"]*)\"(?:,(?<act>\\d+))?)?"},
             {ATCmdId::SetOperatorFormat, "AT+COPS={code},{format}", ""},
             {ATCmdId::GetOperatorsList, "AT+COPS=?", "", c_uScanExt},
             {ATCmdId::SetOperatorManual, "AT+COPS=1,2,\"{code}\"{ext}", "", c_uScanExt},
             {ATCmdId::SetAutomaticOperator, "AT+COPS=0", "", c_uScanExt},
             {ATCmdId::GetICCID, "AT^ICCID?", "\\^ICCID: (?<iccid>\\w*)"},
             {ATCmdId::GetMSISDN, "AT+CNUM", "\\+CNUM: \"(?<alpha>[^\"]*)\",\"(?<msisdn>[^\"]*)\",\\d+"}});
        kxtest::AddExtendedReply(
            table, ATCmdExtendedReply::ExtRepOperatorData,
            "^(?<status>\\d+),\"(?<name>[^\"]*)\",\"(?<short>[^\"]*)\",\"(?<code>[^\"]*)\"(?:,(?<act>\\d+))?$");

        InfoSettings& info = const_cast<InfoSettings&>(m_pParameters->GetInfoSettings());
        std::unique_ptr<InfoSettings> model = kxtest::InfoModel();
        info.m_NetworkModes = model->m_NetworkModes;
        info.m_NetworkSelectionModes = model->m_NetworkSelectionModes;
        info.m_NetworkAcquisitionModes = model->m_NetworkAcquisitionModes;
        info.m_uPersistentFlightModeEnabled = 0;
        info.m_uPersistentFlightModeDisabled = 1;
        const_cast<DeviceSettings&>(m_pParameters->GetDeviceSettings()).m_strMSISDNAlpha = "<empty>;Voice";

        m_Ports.Serial(1, m_Modem.Path(), 0x10000);
        m_pChannel = CommunicationChannelPtr(new CommunicationChannel(*m_pParameters, 0, m_pEvents));
        EXPECT_TRUE(m_pChannel->CreateSlot(1, 0x10000));

        // A modem with a persistent radio switch, +CFUN and a scan.
        m_Modem.OnMatch("AT\\^RFSWITCH=([01])", [](const ModemCommand& c, ModemState& st) {
            if (c.groups[0] == "1" && st.values["radioStuck"] == "1")
                return ModemReply().Error();
            st.values["radio"] = c.groups[0];
            return ModemReply().Ok();
        });
        m_Modem.On("AT^RFSWITCH?", [](const ModemCommand&, ModemState& st) {
            const std::string radio = st.values["radio"].empty() ? "1" : st.values["radio"];
            return ModemReply().Line("^RFSWITCH: " + radio + ",1").Ok();
        });
        // "cfunLate": the modem answers a switch that many ms late, and
        // refuses it when "cfunStuck" is set.
        m_Modem.OnMatch("AT\\+CFUN=(\\d)", [](const ModemCommand& c, ModemState& st) {
            const unsigned int late = static_cast<unsigned int>(std::atoi(st.values["cfunLate"].c_str()));
            if (st.values["cfunStuck"] == "1")
                return ModemReply().Delay(late).Error();
            st.values["cfun"] = c.groups[0];
            return ModemReply().Delay(late).Ok();
        });
        m_Modem.On("AT+CFUN?", [](const ModemCommand&, ModemState& st) {
            const std::string cfun = st.values["cfun"].empty() ? "1" : st.values["cfun"];
            return ModemReply().Line("+CFUN: " + cfun).Ok();
        });
    }

    ~NetworkJobsPtyTest() override { m_pChannel = CommunicationChannelPtr(); }

    template <class Job>
    uint32_t Run(Toolkit::smart_ptr<Job, Toolkit::smart_ptr_policy> job)
    {
        EXPECT_TRUE(m_pChannel->AddOperation(job, true));
        EXPECT_TRUE(job->WaitEnded(30000));
        return job->GetResult();
    }

    bool Sent(const std::string& command) const
    {
        const std::vector<std::string> sent = m_Modem.Commands();
        return std::find(sent.begin(), sent.end(), command) != sent.end();
    }

    kxtest::ScriptedModem m_Modem;
    devtest::PortTable m_Ports;
    Toolkit::smart_ptr<Parameters, Toolkit::smart_ptr_policy> m_pParameters;
    // What the manager and the adapter are bound to; their jobs go to the
    // channel above.
    DevicePtr m_pDevice{new Device(353270040000001ull)};
    ProtocolEventsManagerPtr m_pEvents;
    CommunicationChannelPtr m_pChannel;
};

template <class Job, class... A>
Toolkit::smart_ptr<Job, Toolkit::smart_ptr_policy> Make(A&&... args)
{
    return Toolkit::smart_ptr<Job, Toolkit::smart_ptr_policy>(new Job(std::forward<A>(args)...));
}

} // namespace

TEST_F(NetworkJobsPtyTest, FlightModeOnAndOff)
{
    NetworkMode mode = NetworkModeDetach;
    auto get = Make<GetMode>(*m_pParameters, mode);
    EXPECT_EQ(uint32_t(NetworkModeNone), uint32_t(mode)) << "reset by the constructor";
    EXPECT_EQ(0u, Run(get));
    EXPECT_EQ(NetworkModeFull, mode);

    EXPECT_EQ(0u, Run(Make<SetMode>(*m_pParameters, NetworkModeFlight)));
    EXPECT_TRUE(Sent("AT^RFSWITCH=0"));
    EXPECT_EQ(0u, Run(Make<GetMode>(*m_pParameters, mode)));
    EXPECT_EQ(NetworkModeFlight, mode);

    m_Modem.ClearRecord();
    EXPECT_EQ(0u, Run(Make<SetMode>(*m_pParameters, NetworkModeFull)));
    EXPECT_TRUE(Sent("AT^RFSWITCH=1"));
    EXPECT_TRUE(Sent("AT+CFUN=1"));
    EXPECT_TRUE(Sent("AT+CIMI")) << "the modem is given time to settle";
    EXPECT_EQ(0u, Run(Make<GetMode>(*m_pParameters, mode)));
    EXPECT_EQ(NetworkModeFull, mode);

    EXPECT_EQ(1u, Run(Make<SetMode>(*m_pParameters, NetworkModeNone)));
}

TEST_F(NetworkJobsPtyTest, SelectionModeRoundTrip)
{
    m_Modem.OnMatch("AT\\^SYSCFG=(\\d+),(\\d+),.*", [](const ModemCommand& c, ModemState& st) {
        st.values["syscfg"] = c.groups[0] + "," + c.groups[1];
        return ModemReply().Ok();
    });
    m_Modem.On("AT^SYSCFG?", [](const ModemCommand&, ModemState& st) {
        return ModemReply().Line("^SYSCFG: " + st.values["syscfg"] + ",3FFFFFFF,1,2").Ok();
    });
    EXPECT_EQ(0u, Run(Make<SetSelectionMode>(*m_pParameters, NetworkSelectionMode2G, NetworkAcquisitionMode2G)));
    NetworkSelectionMode selection = NetworkSelectionMode3G;
    NetworkAcquisitionMode acquisition = NetworkAcquisitionModeAutomatic;
    EXPECT_EQ(0u, Run(Make<GetSelectionMode>(*m_pParameters, selection, acquisition)));
    EXPECT_EQ(NetworkSelectionMode2G, selection);
    EXPECT_EQ(NetworkAcquisitionMode2G, acquisition);
}

TEST_F(NetworkJobsPtyTest, OperatorScanInTheShapesModemsSend)
{
    m_Modem.On("AT+COPS=?", ModemReply()
                                .Delay(100)
                                .Line("+COPS: (2,\"Orange F\",\"Orange\",\"20801\",2),(),(3,\"SFR\",\"SFR\",\"20810\",0),"
                                      "(1,\"\",\"\",\"20815\",2),(1,\"Bouygues\",\"BYT,,(0,1,2,3,4),(0,1,2)")
                                .Ok());
    std::vector<OperatorPtr> list{OperatorPtr(new Operator())};
    ASSERT_EQ(0u, Run(Make<GetOperatorsList>(*m_pParameters, list)));
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ("Orange F", list[0]->GetName());
    EXPECT_EQ("Orange", list[0]->GetShortName());
    EXPECT_EQ("20801", list[0]->GetNumericName());
    EXPECT_EQ(OperatorStatusCurrent, list[0]->GetStatus());
    EXPECT_EQ(PlmnUtran, list[0]->GetAccessTechnology());
    EXPECT_EQ(OperatorStatusForbidden, list[1]->GetStatus());
    EXPECT_EQ(PlmnGsm, list[1]->GetAccessTechnology());
    EXPECT_EQ("", list[2]->GetName()) << "empty fields";
    EXPECT_EQ("20815", list[2]->GetNumericName());
}

TEST_F(NetworkJobsPtyTest, SelectionThatFailsThenSucceeds)
{
    m_Modem.On("AT+COPS=1,2,\"20810\",0", ModemReply().Delay(50).CmeError(32), 1);
    m_Modem.On("AT+COPS=1,2,\"20810\",0", ModemReply().Ok());
    m_Modem.On("AT+COPS=3,0", ModemReply().Ok());
    m_Modem.On("AT+COPS=0", ModemReply().Ok());
    OperatorPtr sfr(new Operator("SFR", "SFR", "20810", OperatorStatusAvailable, PlmnGsm));
    EXPECT_EQ(3u, Run(Make<SetOperator>(*m_pParameters, sfr))) << "network not allowed";
    EXPECT_EQ(0u, Run(Make<SetOperator>(*m_pParameters, sfr)));
    EXPECT_EQ(0u, Run(Make<SetOperator>(*m_pParameters, OperatorPtr()))) << "back to automatic";
    EXPECT_TRUE(Sent("AT+COPS=0"));

    m_Modem.ClearRecord();
    OperatorPtr forged(new Operator("X", "X", "20810\",0;+CFUN=0;\"", OperatorStatusAvailable, PlmnGsm));
    EXPECT_EQ(1u, Run(Make<SetOperator>(*m_pParameters, forged)));
    EXPECT_FALSE(Sent("AT+CFUN=0"));
    EXPECT_TRUE(m_Modem.WaitIdle(1000));
    const std::vector<std::string> sent = m_Modem.Commands();
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const std::string& c) { return c.find("COPS") != std::string::npos; }))
        << "no selection text reached the modem";
}

TEST_F(NetworkJobsPtyTest, CurrentOperatorInLongName)
{
    m_Modem.On("AT+COPS=3,0", [](const ModemCommand&, ModemState& st) {
        st.values["format"] = "0";
        return ModemReply().Ok();
    });
    m_Modem.On("AT+COPS?", [](const ModemCommand&, ModemState& st) {
        if (st.values["format"] == "0")
            return ModemReply().Line("+COPS: 1,0,\"Orange F\",2").Ok();
        return ModemReply().Line("+COPS: 1,2,\"20801\",2").Ok();
    });
    OperatorPtr op(new Operator());
    ASSERT_EQ(0u, Run(Make<GetOperator>(*m_pParameters, op)));
    ASSERT_TRUE(op);
    EXPECT_EQ("Orange F", op->GetName());
    EXPECT_EQ(OperatorModeManual, op->GetMode());
    EXPECT_EQ(PlmnUtran, op->GetAccessTechnology());
    EXPECT_EQ(NetworkType3G, op->GetNetworkType());
}

TEST_F(NetworkJobsPtyTest, SimWithoutAnMSISDN)
{
    m_Modem.On("AT^ICCID?", ModemReply().Line("^ICCID: 98941032547698103254").Ok());
    m_Modem.On("AT+CNUM", ModemReply().Ok());
    TString<wchar_t> iccid = L"old", msisdn = L"old";
    auto getIccid = Make<GetICCIDOperation>(*m_pParameters, iccid);
    EXPECT_TRUE(iccid.empty()) << "emptied by the constructor";
    EXPECT_EQ(0u, Run(getIccid));
    EXPECT_EQ(L"89490123456789012345", iccid);
    EXPECT_EQ(3u, Run(Make<GetMSISDNOperation>(*m_pParameters, msisdn)));
    EXPECT_TRUE(msisdn.empty());
}

TEST_F(NetworkJobsPtyTest, SimWithAnAcceptedEntry)
{
    m_Modem.On("AT+CNUM", ModemReply().Line("+CNUM: \"Voice\",\"+33612345678\",145").Ok());
    TString<wchar_t> msisdn;
    EXPECT_EQ(0u, Run(Make<GetMSISDNOperation>(*m_pParameters, msisdn)));
    EXPECT_EQ(L"+33612345678", msisdn);
}

TEST_F(NetworkJobsPtyTest, JobOfAChannelWithoutATPortIsRefused)
{
    CommunicationChannelPtr ndisOnly(new CommunicationChannel(*m_pParameters, 0, m_pEvents));
    ndisOnly->AddSlot(devtest::Slot(2, 0x100000));
    NetworkMode mode = NetworkModeFull;
    EXPECT_FALSE(ndisOnly->AddOperation(Make<GetMode>(*m_pParameters, mode), true));
    auto never = Make<GetMode>(*m_pParameters, mode);
    EXPECT_EQ(1u, never->GetResult()) << "a job starts as not done";
}

namespace {

// The network manager with the device's stored values recorded.
class RecordingNetworkMgr : public NetworkMgr
{
public:
    using NetworkMgr::NetworkMgr;

    std::vector<uint32_t> modes, selections;
    std::vector<OperatorPtr> operators;

protected:
    void ForceDeviceNetworkMode(NetworkMode mode) override { modes.push_back(mode); }
    void ForceDeviceNetworkSelectionMode(NetworkSelectionMode mode) override { selections.push_back(mode); }
    void ForceDeviceOperator(OperatorPtr op) override { operators.push_back(op); }
};

} // namespace

TEST_F(NetworkJobsPtyTest, ManagerWithoutSupportFlagsSendsNothing)
{
    RecordingNetworkMgr manager(*m_pDevice, *m_pParameters, [this](CommunicationJobPtr job, bool priority) {
        return m_pChannel->AddOperation(job, priority);
    });
    NetworkMode mode = NetworkModeFull;
    NetworkSelectionMode selection = NetworkSelectionMode3G;
    NetworkAcquisitionMode acquisition = NetworkAcquisitionMode2G;
    EXPECT_EQ(1u, manager.SetMode(NetworkModeFlight));
    EXPECT_EQ(1u, manager.GetMode(mode));
    EXPECT_EQ(NetworkModeNone, mode);
    EXPECT_EQ(1u, manager.GetNetworkSelection(selection, acquisition));
    EXPECT_EQ(NetworkSelectionModeAutomatic, selection);
    EXPECT_EQ(NetworkAcquisitionModeAutomatic, acquisition);
    EXPECT_EQ(1u, manager.SetNetworkSelection(NetworkSelectionMode2G, NetworkAcquisitionMode2G));
    EXPECT_EQ(1u, manager.SetNetworkSelectionAsync(NetworkSelectionMode2G, NetworkAcquisitionMode2G));
    EXPECT_TRUE(m_Modem.Commands().empty());
    EXPECT_TRUE(manager.modes.empty() && manager.selections.empty());
}

TEST_F(NetworkJobsPtyTest, ManagerStoresOnlyWhatSucceeded)
{
    InfoSettings& info = const_cast<InfoSettings&>(m_pParameters->GetInfoSettings());
    info.m_bHasNetworkModeSupport = true;
    info.m_bHasNetworkSelectionSupport = true;
    m_Modem.WithState([](ModemState& st) { st.values["radioStuck"] = "1"; }); // the radio stays off
    m_Modem.OnMatch("AT\\^SYSCFG=.*", ModemReply().Ok());
    m_Modem.On("AT+COPS=0", ModemReply().Ok());
    m_Modem.On("AT+COPS=3,0", ModemReply().Ok());
    {
        RecordingNetworkMgr manager(*m_pDevice, *m_pParameters, [this](CommunicationJobPtr job, bool priority) {
            return m_pChannel->AddOperation(job, priority);
        });
        EXPECT_EQ(0u, manager.SetMode(NetworkModeFlight));
        EXPECT_EQ(3u, manager.SetMode(NetworkModeFull));
        EXPECT_EQ(std::vector<uint32_t>{NetworkModeFlight}, manager.modes);

        EXPECT_EQ(0u, manager.SetNetworkSelection(NetworkSelectionMode3G, NetworkAcquisitionModeAutomatic));
        EXPECT_EQ(std::vector<uint32_t>{NetworkSelectionMode3G}, manager.selections);

        EXPECT_EQ(0u, manager.DoSetOperator(OperatorPtr()));
        ASSERT_EQ(1u, manager.operators.size());
        EXPECT_EQ("", manager.operators[0]->GetName());
        EXPECT_EQ(OperatorModeAutomatic, manager.operators[0]->GetMode());
        EXPECT_EQ(PlmnNone, manager.operators[0]->GetAccessTechnology());

        m_Modem.ClearRecord();
        EXPECT_EQ(0u, manager.SetNetworkSelectionAsync(NetworkSelectionMode2G, NetworkAcquisitionMode2G));
        EXPECT_EQ(1u, manager.selections.size()) << "the asynchronous selection stores nothing";
    } // the manager's end waits for its queued job
    EXPECT_TRUE(Sent("AT^SYSCFG=13,1,3FFFFFFF,1,2"));
}

TEST_F(NetworkJobsPtyTest, SimAdapterReadsICCIDAndNumber)
{
    m_Modem.On("AT^ICCID?", ModemReply().Line("^ICCID: 9814").Ok());
    m_Modem.On("AT+CNUM", ModemReply().Line("+CNUM: \"\",\"0612345678\",129").Ok());
    SimAdapterImpl sim(*m_pDevice, *m_pParameters, [this](CommunicationJobPtr job, bool priority) {
        return m_pChannel->AddOperation(job, priority);
    });
    TString<wchar_t> iccid, msisdn;
    EXPECT_EQ(0u, sim.GetICCID(iccid));
    EXPECT_EQ(L"8941", iccid);
    EXPECT_EQ(0u, sim.GetMSISDN(msisdn));
    EXPECT_EQ(L"0612345678", msisdn);
}

namespace {

// The modem reads the change, stalls past its time-out, then carries it
// out (or refuses it) and answers late: the next command gets back in step
// first, so the late answer is dropped and only a read-back tells.
const unsigned int c_uStallMs = 2000;

ModemReply LateRegistration(const std::string& numeric, int copsMode, bool takes)
{
    return ModemReply().Delay(c_uStallMs).Later([numeric, copsMode, takes](ModemState& st) {
        ModemReply reply;
        if (!takes)
            return reply.CmeError(32);
        for (const ModemState::Operator& op : st.operators)
            if (op.numeric == numeric) {
                st.copsMode = copsMode;
                st.operatorName = op.longName;
                st.operatorShort = op.shortName;
                st.operatorNumeric = op.numeric;
                st.accessTechnology = op.accessTechnology;
                kxtest::ChangeRegistration(st, op.roaming ? 5 : 1, reply);
                break;
            }
        return reply.Ok();
    });
}

} // namespace

// An operator choice or a radio switch that went out and got no answer in
// time: the manager reads back what the modem did once it answers again,
// and tells it done when it was (storing that), else unanswered, never as
// a refusal (3).
TEST_F(NetworkJobsPtyTest, UnansweredChangeIsReadBackOnceTheModemAnswers)
{
    const ATCmdSettings& table = m_pParameters->GetATCmdSettings();
    for (ATCmdId id : {ATCmdId::SetOperatorManual, ATCmdId::SetAutomaticOperator, ATCmdId::SetNetworkMode})
        table.GetParameters(id)->Unpack(kxtest::c_uCommandExt);
    // The radio goes through +CFUN alone.
    table.GetParameters(ATCmdId::SetPersistentFlightMode)->m_strCommand.clear();
    table.GetParameters(ATCmdId::GetPersistentFlightMode)->m_strCommand.clear();
    InfoSettings& info = const_cast<InfoSettings&>(m_pParameters->GetInfoSettings());
    info.m_bHasNetworkModeSupport = true;
    m_Modem.WithState([](ModemState& st) { st.copsMode = 1; }); // on "KX Network" by hand

    OperatorPtr other(new Operator("Other Net", "OTHER", "00102", OperatorStatusAvailable, PlmnGsm));
    OperatorPtr home(new Operator("KX Network", "KXN", "00101", OperatorStatusAvailable, PlmnEutran));
    const struct
    {
        const char* name;
        OperatorPtr chosen;
        bool takes;
        NetworkManager::Error told;
        const char* stored; // the operator the device then holds
        OperatorMode storedMode;
    } rows[] = {
        {"registers late by hand", other, true, NetworkManager::Success, "Other Net", OperatorModeManual},
        {"refuses late", home, false, NetworkManager::Unanswered, "Other Net", OperatorModeManual},
        {"goes automatic late", OperatorPtr(), true, NetworkManager::Success, "", OperatorModeAutomatic},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.chosen)
            m_Modem.On("AT+COPS=1,2,\"" + std::string(r.chosen->GetNumericName().c_str()) + "\"," +
                           std::to_string(r.chosen->GetAccessTechnology()),
                       LateRegistration(r.chosen->GetNumericName().c_str(), 1, r.takes), 1);
        else
            m_Modem.On("AT+COPS=0", LateRegistration("00101", 0, r.takes), 1);
        RecordingNetworkMgr manager(*m_pDevice, *m_pParameters, [this](CommunicationJobPtr job, bool priority) {
            return m_pChannel->AddOperation(job, priority);
        });
        m_Modem.ClearRecord();
        EXPECT_EQ(r.told, manager.DoSetOperator(r.chosen));
        EXPECT_TRUE(Sent("AT+COPS?")) << "the registration read back";
        ASSERT_EQ(1u, manager.operators.size());
        EXPECT_EQ(r.stored, manager.operators[0]->GetName());
        EXPECT_EQ(r.storedMode, manager.operators[0]->GetMode());
    }

    // The radio: switched off late, then a switch on the modem leaves as it
    // was; the device holds the state read back each time.
    m_Modem.WithState([](ModemState& st) { st.values["cfunLate"] = std::to_string(c_uStallMs); });
    RecordingNetworkMgr manager(*m_pDevice, *m_pParameters, [this](CommunicationJobPtr job, bool priority) {
        return m_pChannel->AddOperation(job, priority);
    });
    m_Modem.ClearRecord();
    EXPECT_EQ(NetworkManager::Success, manager.SetMode(NetworkModeFlight));
    EXPECT_TRUE(Sent("AT+CFUN?")) << "the radio's state read back";
    m_Modem.WithState([](ModemState& st) { st.values["cfunStuck"] = "1"; });
    EXPECT_EQ(NetworkManager::Unanswered, manager.SetMode(NetworkModeFull));
    EXPECT_EQ((std::vector<uint32_t>{NetworkModeFlight, NetworkModeFlight}), manager.modes);
}

// A change not sent: a read left the port out of step and the modem, still
// stalled, does not answer the probe before the change. It is told
// unanswered (its read-back not sent either), never as a refusal (3); once
// woken the modem has done nothing and the next command gets its reply.
TEST_F(NetworkJobsPtyTest, ChangeNotSentToAStalledModemIsToldUnansweredAndChangesNothing)
{
    const ATCmdSettings& table = m_pParameters->GetATCmdSettings();
    for (ATCmdId id : {ATCmdId::COPS_Q, ATCmdId::GetNetworkMode})
        table.GetParameters(id)->Unpack(kxtest::c_uCommandExt);
    table.GetParameters(ATCmdId::SetPersistentFlightMode)->m_strCommand.clear();
    table.GetParameters(ATCmdId::GetPersistentFlightMode)->m_strCommand.clear();
    InfoSettings& info = const_cast<InfoSettings&>(m_pParameters->GetInfoSettings());
    info.m_bHasNetworkModeSupport = true;
    m_Modem.WithState([](ModemState& st) { st.copsMode = 1; }); // on "KX Network" by hand

    OperatorPtr other(new Operator("Other Net", "OTHER", "00102", OperatorStatusAvailable, PlmnGsm));
    const struct
    {
        const char* name;
        bool radio; // else the operator
        OperatorPtr chosen;
        std::string change;
    } rows[] = {
        {"operator by hand", false, other,
         "AT+COPS=1,2,\"00102\"," + std::to_string(other->GetAccessTechnology())},
        {"back to automatic", false, OperatorPtr(), "AT+COPS=0"},
        {"radio off", true, OperatorPtr(), "AT+CFUN=0"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RecordingNetworkMgr manager(*m_pDevice, *m_pParameters, [this](CommunicationJobPtr job, bool priority) {
            return m_pChannel->AddOperation(job, priority);
        });
        m_Modem.SetReading(false);
        OperatorPtr read;
        EXPECT_NE(NetworkManager::Success, manager.GetOperator(read)) << "the read left unanswered";
        m_Modem.ClearRecord();
        const NetworkManager::Error told = r.radio ? manager.SetMode(NetworkModeFlight) : manager.DoSetOperator(r.chosen);
        m_Modem.SetReading(true);
        EXPECT_EQ(NetworkManager::Unanswered, told);
        EXPECT_TRUE(manager.operators.empty());
        EXPECT_TRUE(manager.modes.empty());

        NetworkMode mode = NetworkModeNone;
        EXPECT_EQ(NetworkManager::Success, manager.GetMode(mode)) << "the next command gets its reply";
        EXPECT_EQ(NetworkModeFull, mode);
        EXPECT_EQ(NetworkManager::Success, manager.GetOperator(read));
        ASSERT_TRUE(read);
        EXPECT_EQ("KX Network", read->GetName());
        EXPECT_FALSE(Sent(r.change)) << "the change never reached the modem";
        m_Modem.WithState([](ModemState& st) {
            EXPECT_EQ(1, st.copsMode);
            EXPECT_EQ("00101", st.operatorNumeric);
        });
    }
}
