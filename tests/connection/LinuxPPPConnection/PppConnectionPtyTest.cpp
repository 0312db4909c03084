// The PPP plug-in end to end through the connection module: the module
// loads LinuxPPPConnection.plugin as the sample PPP models name it, its job
// sets the context on the scripted modem, hands the port to the fake pppd
// whose connect script runs the real chat, and gives the port back.
#include "support/ConnectionPluginsSupport.h"

#include "connection/LinuxPPPConnection/ConnectOperationPPP.h"
#include "support/LogCapture.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"
#include "support/SingletonScope.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <unistd.h>

using Connection::ConnectionStatus;
using kxtest::DialProfile;
using kxtest::PppRoad;

namespace {

typedef std::vector<ConnectionStatus> Statuses;

bool ChatInstalled()
{
    return ::access("/usr/sbin/chat", X_OK) == 0;
}

// The AT side answers again on the port pppd had.
void ExpectPortBackInAtUse(PppRoad& road)
{
    EXPECT_TRUE(road.AtAnswers());
}

// The modem pulled out under the link: its port goes (pppd sees the line
// hang up) and the device drops the port's channel as it does when port
// detection reports the port lost, which cancels the job running on it.
// Nobody asked to stop: the connection ends as a failure, never as 8.
void PullOutTheModem(PppRoad& road)
{
    ASSERT_TRUE(road.Env().Modem().Vanish());
    road.Env().Device().RemovePortFromCommunicationChannel(1);
    EXPECT_TRUE(kxtest::WaitFor([&] { return Connection::IsFinalStatus(road.Module().GetStatus()); },
                                std::chrono::milliseconds(20000)));
    EXPECT_EQ(10u, road.Module().GetStatus());
    const Statuses seen = road.Recorder().Distinct();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(10u, seen.back());
    EXPECT_EQ(0, std::count(seen.begin(), seen.end(), 8u)) << ::testing::PrintToString(seen);
    // The pseudo-terminal is gone (its number may already serve another
    // test): nothing of ours may run.
    EXPECT_TRUE(kxtest::WaitFor([&] { return kxtest::OwnChildren().empty(); }));
    EXPECT_NE(0, ::kill(road.Fakes().PppdPid(), 0)) << "pppd outlived the modem";
}

} // namespace

TEST(PppConnectionPtyTest, EachStageThatFailsEndsTheConnectWithItsStatus)
{
    if (!ChatInstalled())
        GTEST_SKIP() << "chat is not installed (package ppp, scripts/setup)";
    struct Case
    {
        const char* name;
        const wchar_t* model;
        std::wstring apn;
        const char* atdReply;  // null: the modem's own answer
        bool contextFails;
        ConnectionStatus result;
        bool pppdRuns;
    } cases[] = {
        {"busy", L"KX-PPP", L"internet", "BUSY", false, 12, true},
        {"no carrier", L"KX-PPP", L"internet", "NO CARRIER", false, 12, true},
        {"context command refused by the modem", L"KX-PPP", L"internet", nullptr, true, 11, false},
        {"model without CGDCONT_S", L"KX-PPP-NOCTX", L"internet", nullptr, false, 11, false},
        {"refused APN", L"KX-PPP", L"internet\"\r\nATD123", nullptr, false, 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PppRoad road(c.model);
        if (c.atdReply)
            road.Env().Modem().OnMatch("ATD.*", kxtest::ModemReply().Line(c.atdReply));
        if (c.contextFails)
            road.Env().Modem().OnMatch("AT\\+CGDCONT=.*", kxtest::ModemReply().Error());
        // The module passes the stage's error, then turns the job's own
        // end into 10; Connect returns the error, whenever it polls.
        const ConnectionStatus result = road.Module().Connect(DialProfile(c.apn));
        EXPECT_EQ(c.result, result);
        EXPECT_TRUE(kxtest::WaitFor([&] { return road.Recorder().Count(c.result) == 1; }));
        const Statuses seen = road.Recorder().Distinct();
        EXPECT_EQ(1u, seen.front());
        EXPECT_EQ(0u, std::count(seen.begin(), seen.end(), 6u));
        EXPECT_EQ(c.pppdRuns, road.Fakes().PppdRan());
        EXPECT_FALSE(road.Received("ATD123"));
        if (c.pppdRuns) {
            EXPECT_TRUE(road.Received("ATD*99#"));
            EXPECT_TRUE(kxtest::WaitFor([&] { return road.PppdGone(); }));
        }
        ExpectPortBackInAtUse(road);
    }
}

// Without the sudo rule, "sudo -n" ends at once, before the dial-up program
// ran: the connection ends with 14 (administrator rights refused), not as a
// failed dial, and the log says why in sudo's words, once, whatever the
// user's language. sudo's other ends before the program (pppd not found)
// stay failures of their stage.
TEST(PppConnectionPtyTest, ASudoThatRefusesTheProgramEndsWith14InSudosWords)
{
    struct Case
    {
        const char* name;
        bool wvdial;
        const char* refuse;
        const char* ask;
        bool french;
        bool pppdMissing;
        ConnectionStatus result;
        const wchar_t* words;  // null: no refusal is told
    } cases[] = {
        {"no rule for pppd", false, "pppd", "", false, false, 14, L"is not allowed to execute"},
        {"a rule that wants the password", false, "", "pppd", false, false, 14, L"sudo: a password is required"},
        {"no rule, a French session", false, "pppd", "", true, false, 14, L"is not allowed to execute"},
        {"no rule for wvdial", true, "wvdial", "", false, false, 14, L"is not allowed to execute"},
        {"pppd not on sudo's path", false, "", "", false, true, 10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PppRoad road(c.wvdial ? L"KX-PPP-NOCTX" : L"KX-PPP");
        road.Fakes().SetSudoRefuses(c.refuse);
        road.Fakes().SetSudoAsks(c.ask);
        if (c.french) {
            road.Fakes().Env().Set("LANG", "fr_FR.UTF-8");
            road.Fakes().Env().Set("LC_ALL", "fr_FR.UTF-8");
            road.Fakes().Env().Set("LANGUAGE", "fr");
        }
        if (c.pppdMissing)
            road.Fakes().Env().Set("PATH", "/nonexistent");
        kxtest::Log().Clear();
        if (c.wvdial) {
            Toolkit::smart_ptr<Connection::ConnectOperationWvDial, Toolkit::smart_ptr_policy> job(
                new Connection::ConnectOperationWvDial(road.Module(), DialProfile(),
                                                       Connection::DialupPrograms::From(road.Fakes().Programs())));
            ASSERT_TRUE(road.Env().Device().AddOperation(job, false));
            ASSERT_TRUE(job->WaitEnded(20000));
            EXPECT_TRUE(road.Fakes().WvdialArgs().empty()) << "wvdial ran";
        } else {
            EXPECT_EQ(c.result, road.Module().Connect(DialProfile()));
            EXPECT_FALSE(road.Fakes().PppdRan());
        }
        EXPECT_TRUE(kxtest::WaitFor([&] { return Connection::IsFinalStatus(road.Module().GetStatus()); }));
        EXPECT_EQ(c.result == 14u ? 1u : 0u, road.Recorder().Count(14));
        EXPECT_FALSE(road.Received("ATD*99#")) << "nothing dialled";
        std::vector<std::wstring> told;
        for (const std::wstring& line : kxtest::Log().LinesAt(Toolkit::LogError))
            if (line.find(L"sudo refused") != std::wstring::npos)
                told.push_back(line);
        if (c.words) {
            ASSERT_EQ(1u, told.size()) << kxtest::Log().Text();
            EXPECT_NE(std::wstring::npos, told[0].find(c.words)) << told[0];
            EXPECT_NE(std::wstring::npos, told[0].find(c.wvdial ? L"start wvdial" : L"start pppd")) << told[0];
        } else {
            EXPECT_TRUE(told.empty()) << told[0];
            EXPECT_TRUE(kxtest::Log().Contains(L"command not found")) << "sudo's words are kept in the log";
        }
        EXPECT_TRUE(kxtest::WaitFor([&] { return kxtest::OwnChildren().empty(); }));
        ExpectPortBackInAtUse(road);
    }
}

namespace {

// The error lines of the log that name `text`.
std::vector<std::wstring> ErrorLinesWith(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    for (const std::wstring& line : kxtest::Log().LinesAt(Toolkit::LogError))
        if (line.find(text) != std::wstring::npos)
            lines.push_back(line);
    return lines;
}

} // namespace

// pppd's every documented exit status, and a pppd that cannot be run at
// all: the connection ends on the stage the cause belongs to, the module
// keeps the cause beside that status, and one error line of the log says
// why (the status and its meaning), none on any other layer, after pppd's
// own words once. pppd runs directly (no sudo): its status is its own.
TEST(PppConnectionPtyTest, EachWayPppdEndsIsToldByItsCauseOnce)
{
    using namespace Connection;
    struct Case
    {
        int status;  // -1: `program` names what cannot run
        const char* said;
        ConnectionStatus result;
        ConnectionCause cause;
        const wchar_t* why;  // in the one error line
    } cases[] = {
        {1, "pppd: fatal", 10, c_uCauseProgramFailed, L"status 1: a fatal error"},
        {2, "pppd: using the defaultroute option requires root privilege", 10, c_uCauseNotPermitted,
         L"status 2: it refused its options"},
        {3, "pppd: must be root to run pppd, since it is not setuid-root", 10, c_uCauseNotPermitted,
         L"status 3: it is not setuid-root"},
        {4, "pppd: This system lacks kernel support for PPP.", 10, c_uCauseProgramMissing,
         L"status 4: the kernel has no PPP support"},
        {5, "Terminating on signal 15", 10, c_uCauseProgramFailed, L"status 5"},
        {6, "Device ttyUSB0 is locked by pid 4242", 11, c_uCausePort, L"status 6: the serial port is locked"},
        {7, "Failed to open /dev/ttyUSB0: Permission denied", 11, c_uCausePort,
         L"status 7: the serial port could not be opened"},
        {8, "Connect script failed", 12, c_uCauseNoAnswer,
         L"pppd ended with status 8: the connect script failed (the call was not answered)"},
        {9, "Child process for pty exited", 10, c_uCauseProgramFailed, L"status 9"},
        {10, "LCP: timeout sending Config-Requests", 12, c_uCauseNoAnswer, L"status 10: the PPP negotiation failed"},
        {11, "peer refused to authenticate", 13, c_uCauseAuthentication, L"status 11"},
        {12, "Terminating connection due to lack of activity.", 10, c_uCauseLineCut, L"status 12"},
        {13, "Connect time expired", 10, c_uCauseLineCut, L"status 13"},
        {14, "Callback requested by peer", 10, c_uCauseProgramFailed, L"status 14"},
        {15, "No response to 4 echo-requests", 10, c_uCauseLineCut, L"status 15: the peer stopped answering"},
        {16, "Modem hangup", 10, c_uCauseLineCut, L"status 16: the modem hung up"},
        {17, "Serial line is looped back.", 10, c_uCauseProgramFailed, L"status 17"},
        {18, "Init script failed", 10, c_uCauseProgramFailed, L"status 18"},
        {19, "PAP authentication failed", 13, c_uCauseAuthentication,
         L"status 19: the network refused the user or the password"},
        {20, "", 10, c_uCauseProgramFailed, L"status 20: a status pppd does not document"},
        {-1, nullptr, 10, c_uCauseProgramMissing, L": No such file or directory (install the package ppp)"},
        {-2, nullptr, 10, c_uCauseProgramMissing, L": Permission denied (install the package ppp)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        PppRoad road;
        std::string pppd;
        if (c.status >= 0)
            pppd = road.Fakes().PppdStandIn(c.said, c.status);
        else
            pppd = c.status == -1 ? road.Fakes().Missing() : road.Fakes().NotExecutable();
        road.Module().SetProgramPaths({{"pppd", pppd}, {"sudo", road.Fakes().Missing()}});
        kxtest::Log().Clear();
        EXPECT_EQ(c.result, road.Module().Connect(DialProfile()));
        EXPECT_EQ(c.cause, road.Module().GetEndCause());
        EXPECT_TRUE(kxtest::WaitFor([&] { return kxtest::OwnChildren().empty(); }));
        const std::vector<std::wstring> told = ErrorLinesWith(c.why);
        ASSERT_EQ(1u, told.size()) << kxtest::Log().Text();
        if (c.status > 0 && *c.said) {
            EXPECT_EQ(1u, ErrorLinesWith(L"status " + std::to_wstring(c.status)).size()) << kxtest::Log().Text();
            const std::wstring said = Toolkit::UTF8::ToUNICODE(c.said);
            size_t told = 0;
            for (const std::wstring& line : kxtest::Log().Lines())
                told += line.find(said) != std::wstring::npos ? 1 : 0;
            EXPECT_EQ(1u, told) << "pppd's words, once:\n" << kxtest::Log().Text();
        }
        if (c.status < 0) {
            EXPECT_NE(std::wstring::npos, told[0].find(L"Unable to start " + Toolkit::UTF8::ToUNICODE(pppd)))
                << told[0];
        }
        EXPECT_EQ(1u, kxtest::Log().LinesAt(Toolkit::LogError).size()) << "told on another layer too:\n"
                                                                         << kxtest::Log().Text();
        ExpectPortBackInAtUse(road);
    }
}

// Through sudo, pppd's status comes back as sudo's; a pppd sudo cannot
// find is a missing program, told in sudo's words, not a dialling failure.
TEST(PppConnectionPtyTest, ThroughSudoPppdsStatusAndAMissingPppdAreToldTheSame)
{
    using namespace Connection;
    struct Case
    {
        const char* name;
        int status;  // -1: pppd not on sudo's path
        ConnectionStatus result;
        ConnectionCause cause;
        const wchar_t* why;
    } cases[] = {
        {"connect script failed", 8, 12, c_uCauseNoAnswer, L"pppd ended with status 8"},
        {"authentication refused", 19, 13, c_uCauseAuthentication, L"pppd ended with status 19"},
        {"pppd not found", -1, 10, c_uCauseProgramMissing,
         L"sudo could not start pppd (install the package ppp): sudo: pppd: command not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PppRoad road;
        if (c.status >= 0) {
            // sudo finds pppd by its name on its path: the stand-in's folder first.
            const std::string pppd = road.Fakes().PppdStandIn("pppd's last words", c.status);
            road.Fakes().Env().Set("PATH", pppd.substr(0, pppd.rfind('/')) + ":/usr/bin:/bin");
        } else {
            road.Fakes().Env().Set("PATH", "/nonexistent");
        }
        kxtest::Log().Clear();
        EXPECT_EQ(c.result, road.Module().Connect(DialProfile()));
        EXPECT_EQ(c.cause, road.Module().GetEndCause());
        EXPECT_EQ(1u, ErrorLinesWith(c.why).size()) << kxtest::Log().Text();
        EXPECT_EQ(1u, kxtest::Log().LinesAt(Toolkit::LogError).size()) << kxtest::Log().Text();
        EXPECT_FALSE(road.Fakes().SudoCalls().empty()) << "not through sudo";
        EXPECT_TRUE(kxtest::WaitFor([&] { return kxtest::OwnChildren().empty(); }));
        ExpectPortBackInAtUse(road);
    }
}

// A modem that never answers the dial, and a cancel once pppd named its
// interface: the disconnect ends pppd and the connection stays ended (8).
TEST(PppConnectionPtyTest, ADisconnectEndsPppdWhileChatWaitsOrOnceTheLinkIsUp)
{
    if (!ChatInstalled())
        GTEST_SKIP() << "chat is not installed (package ppp, scripts/setup)";
    for (bool silent : {true, false}) {
        SCOPED_TRACE(silent ? "silent modem" : "interface named");
        PppRoad road;
        if (silent)
            road.Env().Modem().OnMatch("ATD.*", kxtest::ModemReply());
        ASSERT_EQ(0u, road.Module().ConnectAsync(DialProfile()));
        if (silent)
            ASSERT_TRUE(road.Env().Modem().WaitForCommand("ATD*99#", 20000));
        else
            ASSERT_TRUE(road.Recorder().WaitFor(5));
        EXPECT_EQ(0u, road.Module().Disconnect());
        EXPECT_EQ(8u, road.Module().GetStatus());
        const Statuses seen = road.Recorder().Distinct();
        ASSERT_GE(seen.size(), 3u);
        EXPECT_EQ((Statuses{1, 3}), Statuses(seen.begin(), seen.begin() + 2));
        EXPECT_EQ(8u, seen.back());
        EXPECT_TRUE(kxtest::WaitFor([&] { return road.PppdGone(); }));
        ExpectPortBackInAtUse(road);
    }
}

// The interface in a network namespace of the test's own, which the test's
// thread enters before the device exists: its channel threads start there,
// where the job looks for the interface's address.
class PppConnectionRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!ChatInstalled())
            GTEST_SKIP() << "chat is not installed (package ppp, scripts/setup)";
        if (!m_Ns.Available())
            GTEST_SKIP() << "network namespaces are not available here (ip netns add failed; needs root)";
        ASSERT_TRUE(m_Ns.Enter());
    }
    void TearDown() override { m_Ns.Leave(); }

    kxtest::NetNamespace m_Ns{"pppmod"};
};

// The connection comes up (6), its bytes reach the statistics record, and
// a disconnect ends it.
TEST_F(PppConnectionRootTest, ConnectsCountsBytesAndDisconnects)
{
    PppRoad road;
    road.Fakes().SetNetns(m_Ns.Name());
    ASSERT_EQ(0u, road.Module().Connect(DialProfile()));
    EXPECT_EQ(6u, road.Module().GetStatus());
    EXPECT_TRUE(road.Received("AT+CGDCONT=3,\"IP\",\"internet\""));
    bool read = false;
    EXPECT_EQ("s3cret", road.Fakes().PppdPassword(read));
    for (const std::string& a : road.Fakes().PppdCmdline())
        EXPECT_EQ(std::string::npos, a.find("s3cret"));

    // A datagram to the peer: ppp0 sends (the peer's address lookup).
    ASSERT_TRUE(kxtest::SendToPppPeer());
    ASSERT_TRUE(kxtest::WaitFor([&] {
        Connection::ConnectionStatisticPtr stats = road.Module().GetStats();
        return stats && stats->GetBytesOut() > 0;
    }));

    EXPECT_EQ(0u, road.Module().Disconnect());
    EXPECT_EQ(8u, road.Module().GetStatus());
    const Statuses seen = road.Recorder().Distinct();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ((Statuses{7, 8}), Statuses(seen.end() - 2, seen.end()));
    EXPECT_TRUE(kxtest::WaitFor([&] { return road.PppdGone(); }));
    Connection::ConnectionStatisticList stored;
    ASSERT_EQ(0u, road.Env().Statistics().GetStatistics(stored));
    ASSERT_EQ(1u, stored.size());
    EXPECT_GT(stored.front()->GetBytesOut(), 0u);
    ExpectPortBackInAtUse(road);
}

TEST(PppConnectionPtyTest, AModemPulledOutOnceTheInterfaceIsNamedEndsAsAFailure)
{
    if (!ChatInstalled())
        GTEST_SKIP() << "chat is not installed (package ppp, scripts/setup)";
    PppRoad road;
    ASSERT_EQ(0u, road.Module().ConnectAsync(DialProfile()));
    ASSERT_TRUE(road.Recorder().WaitFor(5));
    PullOutTheModem(road);
    EXPECT_EQ(22u, road.Module().Disconnect());
}

TEST_F(PppConnectionRootTest, AModemPulledOutWhileConnectedEndsAsAFailure)
{
    PppRoad road;
    road.Fakes().SetNetns(m_Ns.Name());
    ASSERT_EQ(0u, road.Module().Connect(DialProfile()));
    PullOutTheModem(road);
    // The connection's record is stored all the same.
    Connection::ConnectionStatisticList stored;
    ASSERT_EQ(0u, road.Env().Statistics().GetStatistics(stored));
    EXPECT_EQ(1u, stored.size());
}

// The jobs' own Cancel, from another thread: pppd is signalled while it
// runs (7, then 8), and a Cancel after the run signals nothing.
TEST(PppConnectionPtyTest, TheJobsCancelSignalsOnlyARunningPppd)
{
    if (!ChatInstalled())
        GTEST_SKIP() << "chat is not installed (package ppp, scripts/setup)";
    PppRoad road;
    Toolkit::smart_ptr<Connection::ConnectOperationPPP, Toolkit::smart_ptr_policy> job(
        new Connection::ConnectOperationPPP(road.Module(), DialProfile(),
                                            Connection::DialupPrograms::From(road.Fakes().Programs())));
    ASSERT_TRUE(road.Env().Device().AddOperation(job, false));
    ASSERT_TRUE(road.Recorder().WaitFor(5));
    job->Cancel();
    ASSERT_TRUE(job->WaitEnded(20000));
    // The module did not queue the job, so it reads the end as a failure;
    // the job's own last status is the end.
    const Statuses seen = road.Recorder().Distinct();
    EXPECT_EQ(1, std::count(seen.begin(), seen.end(), 7u));
    EXPECT_EQ(8u, job->GetStatus());
    EXPECT_TRUE(kxtest::WaitFor([&] { return road.PppdGone(); }));
    const size_t sudoCalls = road.Fakes().SudoCalls().size();
    job->Cancel();
    EXPECT_EQ(sudoCalls, road.Fakes().SudoCalls().size());
    EXPECT_EQ(8u, job->GetStatus());
    ExpectPortBackInAtUse(road);
}

// The wvdial job on the device's channel: its private file in the user's
// local data folder for the run only, wvdial's messages as statuses, the
// port handed over and back.
TEST(PppConnectionPtyTest, TheWvdialJobDialsThroughItsPrivateFile)
{
    PppRoad road(L"KX-PPP-NOCTX");
    Toolkit::smart_ptr<Connection::ConnectOperationWvDial, Toolkit::smart_ptr_policy> job(
        new Connection::ConnectOperationWvDial(road.Module(), DialProfile(),
                                               Connection::DialupPrograms::From(road.Fakes().Programs())));
    ASSERT_TRUE(road.Env().Device().AddOperation(job, false));
    ASSERT_TRUE(road.Recorder().WaitFor(6));
    job->CancelOperation();
    ASSERT_TRUE(job->WaitEnded(20000));
    const Statuses seen = road.Recorder().Distinct();
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ((Statuses{1, 2, 3, 5, 6}), Statuses(seen.begin(), seen.begin() + 5));
    EXPECT_EQ(8u, job->GetStatus());
    EXPECT_EQ("600", road.Fakes().WvdialMode());
    const std::string config = road.Fakes().WvdialConfig();
    EXPECT_NE(std::string::npos, config.find("Modem = " + road.Env().Modem().Path() + "\n"));
    const std::vector<std::string> args = road.Fakes().WvdialArgs();
    ASSERT_FALSE(args.empty());
    const std::string folder = Toolkit::UTF8::ToUTF8(Toolkit::Instance<Toolkit::PathManager>()->GetUserLocalDataDir());
    EXPECT_EQ(folder + "/.wvdial_hb.conf", args.back());
    EXPECT_NE(0, ::access(args.back().c_str(), F_OK)) << "the password stayed on disk";
    ExpectPortBackInAtUse(road);
}

// Without program folders the wvdial job has nowhere private to write its
// file: it ends failing while initialising, logged, and nothing is written
// (in the working folder least of all) nor started.
TEST(PppConnectionPtyTest, TheWvdialJobWithoutProgramFoldersEndsWith11AndWritesNothing)
{
    PppRoad road(L"KX-PPP-NOCTX");
    kxtest::Log().Clear();
    Toolkit::smart_ptr<Connection::ConnectOperationWvDial, Toolkit::smart_ptr_policy> job(
        new Connection::ConnectOperationWvDial(road.Module(), DialProfile(),
                                               Connection::DialupPrograms::From(road.Fakes().Programs())));
    {
        kxtest::SingletonScope<Toolkit::PathManager> noFolders(nullptr);
        ASSERT_TRUE(road.Env().Device().AddOperation(job, false));
        ASSERT_TRUE(job->WaitEnded(20000));
    }
    EXPECT_EQ(1u, road.Recorder().Count(11));
    EXPECT_TRUE(kxtest::Log().Contains(L"no user data folder"));
    EXPECT_TRUE(road.Fakes().WvdialArgs().empty()) << "wvdial was started";
    EXPECT_NE(0, ::access(".wvdial_hb.conf", F_OK)) << "the file was written in the working folder";
    ExpectPortBackInAtUse(road);
}
