// The plug-in with the generic AT modem of the sample device parameters
// database (the model the scripted modem reports): its command texts,
// reply patterns and numbers, read by the real model lookup, drive the
// jobs on a real channel against the scripted modem.
#include "support/ChannelFixtures.h"
#include "support/DeviceConfigSupport.h"
#include "device/configuration/DriverManager.h"
#include "deviceplugins/DeviceInfo.h"
#include "deviceplugins/NetworkMgr.h"
#include "support/LogCapture.h"
#include "support/Wait.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Devices;
using kxtest::ModemCommand;
using kxtest::ModemReply;
using kxtest::ModemState;

namespace {

class GenericModelPtyTest : public ::testing::Test
{
protected:
    GenericModelPtyTest() : m_pDevice(new Device(353270040000001ull))
    {
        DriverManager drivers;
        m_pParameters = drivers.Find(L"KXTEST", L"KX-100");
        // What the standard command set of the scripted modem does not
        // answer: battery, functionality, operator format and list, SIM
        // files and own number.
        // A modem without a battery ("battery" "none") refuses the query.
        m_Modem.On("AT+CBC", [](const ModemCommand&, ModemState& st) {
            if (st.values["battery"] == "none")
                return ModemReply().Error();
            return ModemReply().Line("+CBC: 1,65").Ok();
        });
        m_Modem.OnMatch("AT\\+CFUN=(\\d)", [](const ModemCommand& c, ModemState& st) {
            st.values["cfun"] = c.groups[0];
            return ModemReply().Ok();
        });
        m_Modem.On("AT+CFUN?", [](const ModemCommand&, ModemState& st) {
            return ModemReply().Line("+CFUN: " + (st.values["cfun"].empty() ? "1" : st.values["cfun"])).Ok();
        });
        m_Modem.OnMatch("AT\\+COPS=3,([02])", [](const ModemCommand& c, ModemState& st) {
            st.values["format"] = c.groups[0];
            return ModemReply().Ok();
        });
        m_Modem.On("AT+COPS?", [](const ModemCommand&, ModemState& st) {
            if (st.values["format"] == "2")
                return ModemReply().Line("+COPS: 0,2,\"00101\",2").Ok();
            return ModemReply().Line("+COPS: 0,0,\"KX Network\",2").Ok();
        });
        m_Modem.On("AT+COPS=?", ModemReply()
                                    .Delay(50)
                                    .Line("+COPS: (2,\"KX Network\",\"KX\",\"00101\",2),(3,\"Other\",\"OT\",\"00102\",0),,"
                                          "(0,1,2,3,4),(0,1,2)")
                                    .Ok());
        m_Modem.On("AT+COPS=1,2,\"00102\",0", ModemReply().CmeError(32));
        m_Modem.On("AT+COPS=0", ModemReply().Ok());
        m_Modem.On("AT+CRSM=176,12258,0,0,10", ModemReply().Line("+CRSM: 144,0,\"98101000000000000000\"").Ok());
        m_Modem.On("AT+CNUM", ModemReply().Line("+CNUM: \"\",\"+15551234567\",145").Ok());

        if (!m_pParameters)
            return;
        m_Ports.Serial(1, m_Modem.Path(), 0x10000);
        m_pChannel = CommunicationChannelPtr(
            new CommunicationChannel(*m_pParameters, 0, m_pDevice->GetProtocolEventsManager()));
        m_pChannel->CreateSlot(1, 0x10000);
    }
    ~GenericModelPtyTest() override { m_pChannel = CommunicationChannelPtr(); }

    JobQueue Queue()
    {
        CommunicationChannelPtr channel = m_pChannel;
        return [channel](CommunicationJobPtr job, bool priority) { return channel->AddOperation(job, priority); };
    }

    kxtest::ConfigFolderScope m_Config{kxtest::SampleConfigDir()};
    kxtest::ScriptedModem m_Modem;
    devtest::PortTable m_Ports;
    ParametersPtr m_pParameters;
    DevicePtr m_pDevice;
    CommunicationChannelPtr m_pChannel;
};

} // namespace

TEST_F(GenericModelPtyTest, InformationCycleReadsTheStandardReplies)
{
    ASSERT_TRUE(m_pParameters) << "the sample database has the generic modem";
    m_Modem.WithState([](ModemState& st) {
        st.rssi = 20;
        st.cregStatus = 5;
    });
    DeviceInfoPtr job(new DeviceInfo(*m_pParameters, *m_pDevice));
    ASSERT_TRUE(m_pChannel->AddOperation(job, false));
    ASSERT_TRUE(kxtest::WaitFor([&] { return job->GetCompletedCycles() == 1; }));
    const DeviceInformation info = job->GetInformation();
    EXPECT_EQ(65u, info.batteryCharge);
    EXPECT_TRUE(info.chargerConnected);
    EXPECT_EQ(80u, info.signalStrength) << "+CSQ 20 on the levels 0;6;12;18;24;31";
    EXPECT_TRUE(info.roaming);
    EXPECT_EQ(uint32_t(NetworkType3G), info.networkType) << "access technology 2 of +COPS?";
    EXPECT_EQ(uint32_t(NetworkModeFull), info.networkMode);
    EXPECT_EQ(1u, info.networkSelectionMenu) << "the model has no selection menu query";
    ASSERT_TRUE(job->GetOperator());
    EXPECT_EQ("KX Network", job->GetOperator()->GetName());
    EXPECT_EQ("00101", job->GetOperator()->GetNumericName());
    job->CancelOperation();
}

// A modem without a battery refuses AT+CBC on every cycle: a modem's
// answer, told once at info level, and again only after it was answered in
// between.
TEST_F(GenericModelPtyTest, ABatteryQueryRefusedOnEveryCycleIsToldOnceUntilAnswered)
{
    ASSERT_TRUE(m_pParameters);
    auto told = [](Toolkit::LogSeverity severity) {
        size_t n = 0;
        for (const std::wstring& line : kxtest::Log().LinesAt(severity))
            n += line.find(L"SendCommand Error : AT+CBC -> ERROR") != std::wstring::npos;
        return n;
    };
    auto battery = [&](const char* value) { m_Modem.WithState([&](ModemState& st) { st.values["battery"] = value; }); };
    battery("none");
    kxtest::Log().Clear();
    DeviceInfoPtr job(new DeviceInfo(*m_pParameters, *m_pDevice));
    job->SetRepeatInterval(100);
    ASSERT_TRUE(m_pChannel->AddOperation(job, false));
    // Each step ends two cycles after its change: the second one began after it.
    auto cyclesOn = [&](unsigned int more) {
        const unsigned int until = job->GetCompletedCycles() + more;
        return kxtest::WaitFor([&] { return job->GetCompletedCycles() >= until; });
    };
    ASSERT_TRUE(cyclesOn(3));
    EXPECT_EQ(1u, told(Toolkit::LogInfo)) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    battery("");
    ASSERT_TRUE(cyclesOn(2));
    EXPECT_EQ(65u, job->GetInformation().batteryCharge);
    battery("none");
    ASSERT_TRUE(cyclesOn(2));
    EXPECT_EQ(2u, told(Toolkit::LogInfo)) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    EXPECT_EQ(0u, told(Toolkit::LogError) + told(Toolkit::LogWarning));
    job->CancelOperation();
}

TEST_F(GenericModelPtyTest, NetworkManagerAndSimAdapter)
{
    ASSERT_TRUE(m_pParameters);
    NetworkMgr manager(*m_pDevice, *m_pParameters, Queue());
    EXPECT_EQ(0u, manager.SetMode(NetworkModeFlight));
    NetworkMode mode = NetworkModeNone;
    EXPECT_EQ(0u, manager.GetMode(mode));
    EXPECT_EQ(NetworkModeFlight, mode) << "+CFUN: 4";
    EXPECT_EQ(0u, manager.SetMode(NetworkModeFull));
    EXPECT_EQ(0u, manager.GetMode(mode));
    EXPECT_EQ(NetworkModeFull, mode);

    NetworkSelectionMode selection;
    NetworkAcquisitionMode acquisition;
    EXPECT_EQ(1u, manager.GetNetworkSelection(selection, acquisition)) << "no selection support";

    std::vector<OperatorPtr> list;
    ASSERT_EQ(0u, manager.GetOperators(list));
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("KX Network", list[0]->GetName());
    EXPECT_EQ(OperatorStatusForbidden, list[1]->GetStatus());
    EXPECT_EQ(3u, manager.DoSetOperator(list[1])) << "a forbidden network refuses";
    EXPECT_EQ(0u, manager.DoSetOperator(OperatorPtr()));

    OperatorPtr current;
    EXPECT_EQ(0u, manager.GetOperator(current));
    ASSERT_TRUE(current);
    EXPECT_EQ("KX Network", current->GetName());

    SimAdapterImpl sim(*m_pDevice, *m_pParameters, Queue());
    TString<wchar_t> iccid, msisdn;
    EXPECT_EQ(0u, sim.GetICCID(iccid));
    EXPECT_EQ(L"89010100000000000000", iccid);
    EXPECT_EQ(0u, sim.GetMSISDN(msisdn));
    EXPECT_EQ(L"+15551234567", msisdn);
}
