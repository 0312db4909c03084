// The NDIS plug-in end to end through the connection module: the module
// loads NdisConnection.plugin as the sample NDIS model names it; the start
// and stop commands go to the scripted modem on the AT port, and a veth in a
// network namespace of the test's own is the modem's network interface.
#include "support/ConnectionPluginsSupport.h"

#include "connection/ConnectionPluginLoader.h"
#include "connection/NdisConnection/ConnectOperation.h"
#include "support/LoadedLibrary.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

#include "support/LogCapture.h"
#include "support/Wait.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <algorithm>

using Connection::ConnectionStatus;
using kxtest::DialProfile;

namespace {

typedef std::vector<ConnectionStatus> Statuses;

class NdisConnectionRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_Ns.Available())
            GTEST_SKIP() << "network namespaces are not available here (ip netns add failed; needs root)";
        if (Ip({"link", "add", "kxndis0", "type", "veth", "peer", "name", "kxndis0p"}) != 0)
            GTEST_SKIP() << "no veth interface can be made in a namespace here";
        ASSERT_EQ(0, Ip({"link", "set", "kxndis0p", "up"}));
        ASSERT_EQ(0, Ip({"link", "set", "kxndis0", "up"}));
        // Before the device: its channel threads start in the namespace.
        ASSERT_TRUE(m_Ns.Enter());
        m_pEnv = kxtest::ConnectionDeviceEnvironment::Ndis(L"KX-NDIS", "kxndis0", m_bMultiplex);
        m_pModule.reset(new Connection::ConnectionModule(m_pEnv->Device()));
        m_pModule->AddListener(m_pRecorder);
        kxtest::ModemReply ok;
        m_pEnv->Modem().OnMatch("AT\\+CGAUTH=.*", ok.Ok());
        m_pEnv->Modem().On("AT+CGACT=0,1", kxtest::ModemReply().Line("^NDISSTAT: 0").Ok());
    }
    // The modem's answer to the activation: connecting, then connected.
    void Activation(const char* first = "^NDISSTAT: 2", const char* second = "^NDISSTAT: 1")
    {
        m_pEnv->Modem().On("AT+CGACT=1,1", kxtest::ModemReply().Line(first).Line(second).Ok());
    }
    void TearDown() override
    {
        m_pModule.reset();
        m_pEnv.reset();
        m_Ns.Leave();
    }

    int Ip(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"ip", "-n", m_Ns.Name()});
        return kxtest::RunCommand(args);
    }
    bool Sent(const std::string& command)
    {
        const std::vector<std::string> c = m_pEnv->Modem().Commands();
        return std::find(c.begin(), c.end(), command) != c.end();
    }

    bool m_bMultiplex = true;
    kxtest::NetNamespace m_Ns{"ndis"};
    std::unique_ptr<kxtest::ConnectionDeviceEnvironment> m_pEnv;
    std::unique_ptr<Connection::ConnectionModule> m_pModule;
    kxtest::StatusRecorderPtr m_pRecorder{new kxtest::StatusRecorder};
};

} // namespace

TEST_F(NdisConnectionRootTest, ConnectsOnTheModemsReportAndDisconnectsWithTheStopCommand)
{
    Activation();
    ASSERT_EQ(0u, m_pModule->Connect(DialProfile()));
    EXPECT_EQ(6u, m_pModule->GetStatus());
    EXPECT_TRUE(Sent("AT+CGDCONT=1,\"IP\",\"internet\""));
    EXPECT_TRUE(Sent("AT+CGACT=1,1"));
    ASSERT_TRUE(kxtest::WaitFor([&] { return m_pRecorder->Count(6) >= 3; }));
    ASSERT_TRUE(m_pModule->GetStats());

    EXPECT_EQ(0u, m_pModule->Disconnect());
    EXPECT_EQ(8u, m_pModule->GetStatus());
    EXPECT_TRUE(Sent("AT+CGACT=0,1"));
    const Statuses seen = m_pRecorder->Distinct();
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ((Statuses{1, 3, 6}), Statuses(seen.begin(), seen.begin() + 3));
    EXPECT_EQ((Statuses{7, 8}), Statuses(seen.end() - 2, seen.end()));
}

// The interface going down ends the connection after five readings in a
// row; the module turns that unrequested end into a failure, and the
// modem is not told to stop a context it reports gone.
TEST_F(NdisConnectionRootTest, TheLinkGoingDownEndsTheConnection)
{
    Activation();
    ASSERT_EQ(0u, m_pModule->Connect(DialProfile()));
    ASSERT_EQ(0, Ip({"link", "set", "kxndis0", "down"}));
    ASSERT_TRUE(kxtest::WaitFor([&] { return m_pModule->GetStatus() != 6u; }, std::chrono::milliseconds(20000)));
    EXPECT_TRUE(kxtest::WaitFor([&] { return m_pModule->GetStatus() == 10u; }));
    EXPECT_FALSE(Sent("AT+CGACT=0,1"));
    EXPECT_EQ(0u, m_pRecorder->Count(7));
}

// A value that may not enter an AT text ends the connect before any
// command of the connection is sent.
TEST_F(NdisConnectionRootTest, ARefusedProfileValueFailsInitialisingAndSendsNothing)
{
    // Refused by the profile's rules (the APN) and by the AT core's (a
    // backslash in the user the credentials command carries).
    const Connection::ConnectionProfilePtr profiles[] = {DialProfile(L"internet\"\r\nATD123"),
                                                         DialProfile(L"internet", L"do\\main")};
    for (const Connection::ConnectionProfilePtr& profile : profiles) {
        SCOPED_TRACE(Toolkit::UTF8::ToUTF8(profile->GetAPN() + L" " + profile->GetUser()));
        kxtest::StatusRecorderPtr recorder(new kxtest::StatusRecorder);
        m_pModule->AddListener(recorder);
        const ConnectionStatus result = m_pModule->Connect(profile);
        EXPECT_TRUE(result == 11u || result == 10u) << result;
        EXPECT_TRUE(kxtest::WaitFor([&] { return recorder->Count(11) == 1; }));
        EXPECT_EQ(0u, recorder->Count(12));
        m_pModule->RemoveListener(recorder);
    }
    for (const std::string& c : m_pEnv->Modem().Commands()) {
        EXPECT_EQ(std::string::npos, c.find("CGDCONT")) << c;
        EXPECT_EQ(std::string::npos, c.find("CGAUTH")) << c;
        EXPECT_EQ(std::string::npos, c.find("CGACT")) << c;
    }
}

// A failed context command ends the connect as a dialling failure with no
// activation; a status line the model's pattern does not know is a failure
// too, and the context the modem may hold is stopped.
TEST_F(NdisConnectionRootTest, AFailedStartOrAnUnknownStatusLineFails)
{
    m_pEnv->Modem().OnMatch("AT\\+CGDCONT=.*", kxtest::ModemReply().Error(), 1);
    ConnectionStatus result = m_pModule->Connect(DialProfile());
    EXPECT_TRUE(result == 12u || result == 10u) << result;
    EXPECT_TRUE(kxtest::WaitFor([&] { return m_pRecorder->Count(12) == 1; }));
    EXPECT_FALSE(Sent("AT+CGACT=1,1"));

    Activation("^NDISSTAT: 2", "^NDISSTAT: 7");
    result = m_pModule->Connect(DialProfile());
    EXPECT_EQ(10u, result);
    EXPECT_TRUE(kxtest::WaitFor([&] { return Sent("AT+CGACT=0,1"); }));
    EXPECT_TRUE(kxtest::WaitFor([&] { return m_pRecorder->Count(7) >= 1; }));
}

// On a device whose one channel serves both ports, the NDIS job holds it
// and its start job cannot run: a disconnect still ends the connect, and
// nothing reaches the modem.
class NdisOneChannelRootTest : public NdisConnectionRootTest
{
protected:
    NdisOneChannelRootTest() { m_bMultiplex = false; }
};

TEST_F(NdisOneChannelRootTest, ADisconnectEndsAConnectWhoseStartCannotRun)
{
    Activation();
    ASSERT_EQ(0u, m_pModule->ConnectAsync(DialProfile()));
    // The module's own 1, then the job's: the job runs, queues its start
    // and waits (a disconnect before would end it at its own start).
    ASSERT_TRUE(kxtest::WaitFor([&] { return m_pRecorder->Count(1) >= 2; }));
    ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::Log().Contains(L"NDIS start queued"); }));
    // The start job can never run: without the job giving way, Disconnect
    // would wait for ever.
    Connection::ConnectionError result = 99;
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::milliseconds(30000), [&] { result = m_pModule->Disconnect(); }))
        << "Disconnect waits for a start job that cannot run";
    EXPECT_EQ(0u, result);
    EXPECT_EQ(8u, m_pModule->GetStatus());
    EXPECT_FALSE(Sent("AT+CGDCONT=1,\"IP\",\"internet\""));
    EXPECT_FALSE(Sent("AT+CGACT=1,1"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Connection cancelled before the start command could run"));
}

namespace {

// The job is the plug-in's operation (its first base). The plug-in's types
// have their type information in the plug-in's file alone, out of reach of
// the sanitizer's type check here.
__attribute__((no_sanitize("vptr"))) Devices::ProtocolEventHandlerPtr StatusHandlerOf(
    const Connection::ConnectionJobPtr& job)
{
    return static_cast<NdisConnection::ConnectOperation*>(job.get())->GetStatusHandler();
}

} // namespace

// A dispatcher holds the status handler while it runs it, and may still
// hold it when the job is gone: the handler keeps the plug-in's file (its
// code) loaded until the last holder lets it go.
TEST(NdisPluginPtyTest, TheStatusHandlerKeepsThePluginFileLoadedWhileItIsHeld)
{
    std::unique_ptr<kxtest::ConnectionDeviceEnvironment> env =
        kxtest::ConnectionDeviceEnvironment::Ndis(L"KX-NDIS", "kxnone0");
    Connection::ConnectionModule module(env->Device());
    const std::string file =
        Toolkit::UTF8::ToUTF8(Toolkit::Instance<Toolkit::PathManager>()->m_strPluginsPath) + "/NdisConnection.plugin";
    Devices::ProtocolEventHandlerPtr handler;
    {
        Connection::ConnectionPluginParameters parameters{&module, DialProfile(), {}};
        Connection::ConnectionPluginLoader loader(env->Device(), parameters);
        ASSERT_EQ(1, loader.Load());
        handler = StatusHandlerOf(loader.GetResults().front());
        ASSERT_TRUE(handler);
        EXPECT_TRUE(kxtest::IsLibraryLoaded(file));
    }
    EXPECT_TRUE(kxtest::IsLibraryLoaded(file)) << "the job is gone and took the handler's code with it";
    handler = Devices::ProtocolEventHandlerPtr();
    EXPECT_FALSE(kxtest::IsLibraryLoaded(file));
}
