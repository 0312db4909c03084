// The dial-up run as the jobs make it: the fake pppd with the real chat on
// the scripted modem, or the fake wvdial, with the job's reports, cancel
// request and stored status played by a small recorder.
#include "connection/LinuxPPPConnection/DialupSession.h"
#include "connection/LinuxPPPConnection/WvdialConfig.h"

#include "DialupModemTest.h"
#include "JobRecorder.h"
#include "support/ConnectionPluginsSupport.h"
#include "support/DialupFakes.h"
#include "support/LogCapture.h"
#include "support/NetNamespace.h"
#include "support/ScriptedModem.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <csignal>
#include <mutex>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Connection;

namespace {

bool Gone(int pid)
{
    return ::waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

// No process of that id at all (not even a zombie).
bool NoSuchProcess(int pid)
{
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Short bounds for the end of a program that does not go.
DialupSession::Timing ShortEnd()
{
    DialupSession::Timing timing;
    timing.pauseMs = 300;
    timing.endWaitMs = 300;
    return timing;
}

// What a failed test leaves running, this test's own processes: the child
// (`child`, reaped) and the fake pppd below it, ended.
void EndLeftOvers(int child, kxtest::DialupFakes& fakes)
{
    for (int pid : {fakes.PppdPid(), child})
        if (pid > 0)
            ::kill(pid, SIGKILL);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
}

class DialupSessionFixture : public kxtest::DialupModemTest
{
protected:
    kxtest::JobRecorder job;
};

} // namespace

class DialupSessionPtyTest : public DialupSessionFixture
{
};

TEST_F(DialupSessionPtyTest, ACancelWhileConnectedStopsPppdAndACancelAfterTheRunSignalsNothing)
{
    DialupSession session(DialupSession::Kind::Pppd, programs, true);
    ASSERT_TRUE(session.Start(Pppd(true), "pw"));
    std::thread canceller([&] {
        kxtest::WaitFor([&] { return job.Has(5); }, std::chrono::milliseconds(30000));
        job.cancel = true;
    });
    session.Run(job.Hooks());
    canceller.join();
    EXPECT_EQ("ppp0", session.InterfaceName());
    const std::vector<ConnectionStatus> reported = job.Reported();
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(5u, reported.front());
    EXPECT_TRUE(Gone(session.Pid()));
    // pppd started and stopped through sudo, once each: the signal to pppd
    // itself, not to sudo.
    auto calls = fakes.SudoCalls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(fakes.PppdPid(), session.ProgramPid());
    EXPECT_EQ((std::vector<std::string>{"-n", "kill", "-15", std::to_string(fakes.PppdPid())}), calls[1]);

    EXPECT_FALSE(session.Cancel([&](ConnectionStatus s) { return job.Report(s); }));
    EXPECT_EQ(2u, fakes.SudoCalls().size());
    EXPECT_EQ(reported, job.Reported());  // no 7 from the late Cancel
}

TEST_F(DialupSessionPtyTest, CancelFromAnotherThreadSignalsTheRunningChildAndReportsDisconnecting)
{
    DialupSession session(DialupSession::Kind::Pppd, programs, false);
    ASSERT_TRUE(session.Start(Pppd(false), ""));
    std::atomic<bool> signalled{false};
    std::thread canceller([&] {
        kxtest::WaitFor([&] { return job.Has(5); }, std::chrono::milliseconds(30000));
        signalled = session.Cancel([&](ConnectionStatus s) { return job.Report(s); });
    });
    session.Run(job.Hooks());
    canceller.join();
    EXPECT_TRUE(signalled);
    EXPECT_TRUE(job.Has(7));
    EXPECT_TRUE(Gone(session.Pid()));
}

// The cancel's "disconnecting" comes before the run can end: the job
// reports its end (8) once the run has returned, and a 7 told after that
// left the job's last status at 7. The cancel's report here waits a while
// for the run's return: it must not see it.
TEST_F(DialupSessionPtyTest, TheCancelsDisconnectingComesBeforeTheRunsEnd)
{
    DialupSession session(DialupSession::Kind::Pppd, programs, false);
    ASSERT_TRUE(session.Start(Pppd(false), ""));
    std::atomic<bool> returned{false};
    std::atomic<bool> disconnectingAfterTheEnd{false};
    std::thread canceller([&] {
        kxtest::WaitFor([&] { return job.Has(5); }, std::chrono::milliseconds(30000));
        session.Cancel([&](ConnectionStatus s) {
            if (s == c_uStatusDisconnecting &&
                kxtest::WaitFor([&] { return returned.load(); }, std::chrono::milliseconds(1000)))
                disconnectingAfterTheEnd = true;
            return job.Report(s);
        });
    });
    session.Run(job.Hooks());
    returned = true;
    canceller.join();
    EXPECT_TRUE(job.Has(7));
    EXPECT_FALSE(disconnectingAfterTheEnd) << "the run ended before the cancel said it was disconnecting";
    EXPECT_TRUE(Gone(session.Pid()));
}

// The module asks the job to stop, then calls the cancel: a run that sees
// the request first ends pppd itself, the cancel finds nothing running and
// says nothing, so the run says "disconnecting" before its end.
TEST_F(DialupSessionPtyTest, AStopRequestTheRunSeesFirstIsReportedDisconnecting)
{
    job.cancelOnReport = 5;
    DialupSession session(DialupSession::Kind::Pppd, programs, false);
    ASSERT_TRUE(session.Start(Pppd(false), ""));
    session.Run(job.Hooks());
    EXPECT_FALSE(session.Cancel([&](ConnectionStatus s) { return job.Report(s); }));
    const std::vector<ConnectionStatus> reported = job.Reported();
    EXPECT_NE(reported.end(), std::find(reported.begin(), reported.end(), c_uStatusDisconnecting))
        << ::testing::PrintToString(reported);
    EXPECT_TRUE(Gone(session.Pid()));
}

TEST_F(DialupSessionPtyTest, ACancelSeenInTheOutputStillStopsTheRunningChild)
{
    // The cancel is noticed as a report of 7 (the stored status becomes 7)
    // and the listener then asks to stop: the loop ends on 7 while pppd still
    // runs. pppd is signalled all the same; the run does not wait for ever.
    modem.OnMatch("ATD.*", kxtest::ModemReply());  // chat waits for CONNECT
    job.listenerStopsAfterDisconnecting = true;
    DialupSession session(DialupSession::Kind::Pppd, programs, false);
    DialupSession::Timing timing;
    timing.pauseMs = 300;
    timing.ownEndGraceMs = 60000;  // must not be what ends it
    session.SetTiming(timing);
    ASSERT_TRUE(session.Start(Pppd(false), ""));
    ASSERT_TRUE(modem.WaitForCommand("ATD*99#", 20000));
    job.cancel = true;
    const auto start = std::chrono::steady_clock::now();
    session.Run(job.Hooks());
    EXPECT_LT(kxtest::ElapsedMs(start), 30000);
    EXPECT_TRUE(job.Has(7));
    EXPECT_TRUE(Gone(session.Pid()));
}

// pppd runs as root below sudo and ignores SIGTERM: the SIGKILL goes to
// pppd itself (a SIGKILL to sudo would leave it holding the link and the
// port), and the run ends only once pppd is gone.
TEST_F(DialupSessionPtyTest, APppdThatIgnoresSigtermIsKilledItselfAndGoneBeforeTheRunEnds)
{
    fakes.SetPppdMode("stubborn");
    DialupSession session(DialupSession::Kind::Pppd, programs, true);
    session.SetTiming(ShortEnd());
    ASSERT_TRUE(session.Start(Pppd(true), ""));
    const int child = session.Pid();
    std::thread canceller([&] {
        kxtest::WaitFor([&] { return job.Has(5); }, std::chrono::milliseconds(30000));
        job.cancel = true;
    });
    const bool ended = kxtest::FinishesWithin(
        std::chrono::milliseconds(30000), [&] { session.Run(job.Hooks()); }, [&] { EndLeftOvers(child, fakes); });
    canceller.join();
    EXPECT_TRUE(ended);
    const int pppd = fakes.PppdPid();
    ASSERT_NE(0, pppd);
    EXPECT_TRUE(NoSuchProcess(pppd)) << "pppd outlived the run";
    EXPECT_TRUE(Gone(child));
    EXPECT_TRUE(kxtest::Log().Contains(L"did not end on its signal, killing it"));
    const auto calls = fakes.SudoCalls();
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ((std::vector<std::string>{"-n", "kill", "-15", std::to_string(pppd)}), calls[1]);
    ASSERT_GE(calls[2].size(), 4u);
    EXPECT_EQ((std::vector<std::string>{"-n", "kill", "-9", std::to_string(pppd)}),
              std::vector<std::string>(calls[2].begin(), calls[2].begin() + 4));
    if (!NoSuchProcess(pppd))
        EndLeftOvers(child, fakes);
}

// sudo refuses "kill": nothing can be signalled, and the run gives up
// within its bounds (SIGTERM, the wait, SIGKILL, the wait), logged, instead
// of waiting for pppd for ever.
TEST_F(DialupSessionPtyTest, WhenSudoRefusesToKillTheRunGivesUpWithinItsBounds)
{
    fakes.SetSudoRefuses("kill");
    DialupSession session(DialupSession::Kind::Pppd, programs, true);
    session.SetTiming(ShortEnd());
    ASSERT_TRUE(session.Start(Pppd(true), ""));
    const int child = session.Pid();
    std::chrono::steady_clock::time_point cancelled;
    std::thread canceller([&] {
        kxtest::WaitFor([&] { return job.Has(5); }, std::chrono::milliseconds(30000));
        cancelled = std::chrono::steady_clock::now();
        job.cancel = true;
    });
    const bool ended = kxtest::FinishesWithin(
        std::chrono::milliseconds(20000), [&] { session.Run(job.Hooks()); }, [&] { EndLeftOvers(child, fakes); });
    canceller.join();
    EXPECT_TRUE(ended) << "the run waited for a pppd nobody could stop";
    EXPECT_TRUE(job.Has(5));
    EXPECT_LT(kxtest::ElapsedMs(cancelled), 10000);
    EXPECT_TRUE(kxtest::Log().Contains(L"still runs after SIGKILL; given up"));
    EXPECT_FALSE(NoSuchProcess(fakes.PppdPid()));
    if (ended)
        EndLeftOvers(child, fakes);
}

TEST_F(DialupSessionPtyTest, PppdThatEndsByItselfIsNotSignalled)
{
    fakes.SetPppdMode("hangup");
    DialupSession session(DialupSession::Kind::Pppd, programs, true);
    ASSERT_TRUE(session.Start(Pppd(true), ""));
    session.Run(job.Hooks());
    EXPECT_EQ((std::vector<ConnectionStatus>{5, 7}), job.Reported());
    ASSERT_EQ(1u, fakes.SudoCalls().size());  // started, never killed
    EXPECT_TRUE(Gone(session.Pid()));
}

// The log has one line per line of output. chat writes each echoed byte on
// its own (the modem's CONNECT comes here in two pieces besides), and leaves
// the modem's last line open: chat's report, or pppd's message after a
// failed script, follows it straight on the pipe.
TEST_F(DialupSessionPtyTest, TheLogHasOneLinePerLineOfChatsAndPppdsOutput)
{
    struct Case
    {
        const char* name;
        kxtest::ModemReply dialReply;
        std::vector<std::wstring> lines;  // in this order, each whole
    } cases[] = {
        {"connected", kxtest::ModemReply().Raw("\r\nCONN").Delay(300).Raw("ECT 7200000\r\n"),
         {L"CONNECT", L"chat:  ", L"Using interface ppp0"}},
        {"no carrier", kxtest::ModemReply().Line("NO CARRIER"), {L"NO CARRIER", L"Connect script failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::Log().Clear();
        kxtest::ScriptedModem dialled;
        dialled.OnMatch("ATD.*", c.dialReply);
        DialupSession session(DialupSession::Kind::Pppd, programs, false);
        ASSERT_TRUE(session.Start(
            PppdCommand(programs, false, BuildPppdArguments(BuildChatScript("*99#"), dialled.Path(), "web")), ""));
        kxtest::JobRecorder recorder;
        recorder.cancelOnReport = 5;
        session.Run(recorder.Hooks());
        EXPECT_TRUE(Gone(session.Pid()));

        std::vector<std::wstring> said;
        for (const std::wstring& line : kxtest::Log().Lines()) {
            const size_t at = line.find(L"Dial-up: ");
            if (at != std::wstring::npos)
                said.push_back(line.substr(at + 9));
        }
        size_t next = 0;
        for (const std::wstring& line : said) {
            EXPECT_EQ(std::wstring::npos, line.find(L"CONNECTchat")) << "two lines in one";
            EXPECT_EQ(std::wstring::npos, line.find(L"CARRIERConnect")) << "two lines in one";
            // A report line is "chat:  <date> CONNECT 7200000", the rest
            // are the whole texts.
            if (next < c.lines.size() &&
                (line == c.lines[next] || (c.lines[next] == L"chat:  " && line.rfind(L"chat:  ", 0) == 0 &&
                                           line.size() > 17 && line.substr(line.size() - 15) == L"CONNECT 7200000")))
                ++next;
        }
        EXPECT_EQ(c.lines.size(), next) << "missing after " << next << " of: " << ::testing::PrintToString(said);
    }
}

// The start fails and says why; nothing runs, nothing is left.
TEST_F(DialupSessionPtyTest, AProgramThatCannotRunFailsTheStartWithItsReason)
{
    programs.pppd = fakes.Missing();
    DialupSession session(DialupSession::Kind::Pppd, programs, false);
    EXPECT_FALSE(session.Start(Pppd(false), ""));
    EXPECT_EQ(ENOENT, session.StartError());
    EXPECT_EQ(0, session.Pid());
    EXPECT_TRUE(session.Run(job.Hooks()));
    EXPECT_TRUE(job.Reported().empty());
    EXPECT_TRUE(kxtest::OwnChildren().empty());
}

class WvdialSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        programs = DialupPrograms::From(fakes.Programs());
        ProfileValues v;
        v.apn = "internet";
        v.user = "u";
        v.password = "p";
        v.dialNumber = "*99#";
        config = dir.File(".wvdial_hb.conf");
        ASSERT_TRUE(WritePrivateFile(config, BuildWvdialConfig("/dev/ttyUSB0", 1, v)));
    }

    kxtest::DialupFakes fakes;
    kxtest::TempDir dir;
    DialupPrograms programs;
    std::string config;
    kxtest::JobRecorder job;
};

TEST_F(WvdialSessionTest, WvdialsMessagesGiveTheStatusesOfEachScenario)
{
    struct Case
    {
        const char* scenario;
        std::vector<ConnectionStatus> statuses;
    } cases[] = {
        {"badinit", {2, 11}},
        {"noresponse", {2, 11}},
        {"peer", {2, 3, 5, 6, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        kxtest::JobRecorder recorder;
        fakes.SetWvdialScenario(c.scenario);
        DialupSession session(DialupSession::Kind::Wvdial, programs, false);
        ASSERT_TRUE(session.Start(WvdialCommand(programs, false, config), ""));
        session.Run(recorder.Hooks());
        std::vector<ConnectionStatus> reported = recorder.Reported();
        // The first pass re-sends the start status when it comes before the
        // first message.
        if (!reported.empty() && reported.front() == 1)
            reported.erase(reported.begin());
        EXPECT_EQ(c.statuses, reported);
        EXPECT_TRUE(Gone(session.Pid()));
    }
    EXPECT_EQ("600", fakes.WvdialMode());
    EXPECT_EQ((std::vector<std::string>{"--config", config}), fakes.WvdialArgs());
}

// wvdial's own status says nothing; its line on its pppd's end does: the
// cause, told once. An end wvdial tells otherwise has none.
TEST_F(WvdialSessionTest, WvdialsLineOnItsPppdsEndGivesTheCause)
{
    struct Case
    {
        const char* scenario;
        Connection::ConnectionCause cause;
    } cases[] = {
        {"died", Connection::c_uCauseLineCut},
        {"peer", Connection::c_uCauseNone},
        {"badinit", Connection::c_uCauseNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        kxtest::JobRecorder recorder;
        fakes.SetWvdialScenario(c.scenario);
        kxtest::Log().Clear();
        DialupSession session(DialupSession::Kind::Wvdial, programs, false);
        ASSERT_TRUE(session.Start(WvdialCommand(programs, false, config), ""));
        session.Run(recorder.Hooks());
        EXPECT_EQ(c.cause, session.EndCause());
        const size_t told = kxtest::Log().LinesAt(Toolkit::LogError).size();
        if (c.cause != Connection::c_uCauseNone) {
            EXPECT_EQ(1u, told) << kxtest::Log().Text();
            EXPECT_TRUE(kxtest::Log().Contains(L"wvdial's pppd ended with status 16: the modem hung up"))
                << kxtest::Log().Text();
        } else {
            EXPECT_EQ(0u, told) << kxtest::Log().Text();
        }
    }
}

TEST_F(WvdialSessionTest, ConnectedThroughSudoUntilTheCancel)
{
    DialupSession session(DialupSession::Kind::Wvdial, programs, true);
    ASSERT_TRUE(session.Start(WvdialCommand(programs, true, config), ""));
    std::thread canceller([&] {
        kxtest::WaitFor([&] { return job.Has(6); }, std::chrono::milliseconds(30000));
        job.cancel = true;
    });
    session.Run(job.Hooks());
    canceller.join();
    const std::vector<ConnectionStatus> reported = job.Reported();
    ASSERT_GE(reported.size(), 4u);
    EXPECT_EQ((std::vector<ConnectionStatus>{1, 2, 3, 5, 6}),
              std::vector<ConnectionStatus>(reported.begin(), reported.begin() + 5));
    EXPECT_TRUE(Gone(session.Pid()));
    const auto calls = fakes.SudoCalls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ((std::vector<std::string>{"-n", "wvdial", "--config", config}), calls[0]);
    EXPECT_EQ((std::vector<std::string>{"-n", "kill", "-15", std::to_string(session.ProgramPid())}), calls[1]);
    EXPECT_NE(session.Pid(), session.ProgramPid());
}

// With the interface in a namespace of the test's own, PPP reaches 6 once
// ppp0 carries its address.
class DialupSessionRootTest : public DialupSessionFixture
{
};

TEST_F(DialupSessionRootTest, ConnectedOnceTheInterfaceHasItsAddress)
{
    kxtest::NetNamespace ns("sess");
    if (!ns.Available())
        GTEST_SKIP() << "network namespaces are not available here (ip netns add failed; needs root)";
    fakes.SetNetns(ns.Name());
    ASSERT_TRUE(ns.Enter());  // the run's address check looks from this thread
    DialupSession session(DialupSession::Kind::Pppd, programs, false);
    ASSERT_TRUE(session.Start(Pppd(false), ""));
    std::thread canceller([&] {
        kxtest::WaitFor([&] { return job.Has(6); }, std::chrono::milliseconds(30000));
        job.cancel = true;
    });
    session.Run(job.Hooks());
    canceller.join();
    ns.Leave();
    const std::vector<ConnectionStatus> reported = job.Reported();
    ASSERT_GE(reported.size(), 2u);
    EXPECT_EQ(5u, reported[0]);
    EXPECT_EQ(6u, reported[1]);
    EXPECT_TRUE(Gone(session.Pid()));
}
