// pppd's part of the dial-up as the job drives it: the fake pppd runs the
// real chat with the job's connect script on the scripted modem's
// pseudo-terminal, and the job's reading of the output gives the statuses.
#include "connection/LinuxPPPConnection/DialupChild.h"
#include "connection/LinuxPPPConnection/DialupOutput.h"
#include "connection/LinuxPPPConnection/InterfaceCounters.h"

#include "DialupModemTest.h"
#include "DialupRun.h"
#include "support/DialupFakes.h"
#include "support/NetNamespace.h"
#include "support/ScriptedModem.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

using namespace Connection;

namespace {

class DialupChat : public kxtest::DialupModemTest
{
protected:
    // The statuses the job takes from the lines read so far.
    std::vector<ConnectionStatus> Statuses(const kxtest::DialupRun& run, std::string& interfaceName) const
    {
        std::vector<ConnectionStatus> statuses;
        for (const std::string& line : run.Lines()) {
            const ConnectionStatus s = patterns.Classify(line, interfaceName);
            if (s != 0)
                statuses.push_back(s);
        }
        return statuses;
    }

    bool Dialled(const std::string& command) const
    {
        const auto c = modem.Commands();
        return std::find(c.begin(), c.end(), command) != c.end();
    }

    PppOutputPatterns patterns;
};

} // namespace

class DialupChatPtyTest : public DialupChat
{
};

TEST_F(DialupChatPtyTest, ChatDialsThePppLinkComesUpAndEndsOnSigterm)
{
    DialupChild child(programs, false);
    ASSERT_TRUE(child.Start(Pppd(false), 1, "s3cr\"et pass"));
    kxtest::DialupRun run(child);
    ASSERT_TRUE(run.WaitForLine("Using interface ppp0")) << run.Text();
    EXPECT_TRUE(Dialled("ATZ"));
    EXPECT_TRUE(Dialled("AT&F"));
    EXPECT_TRUE(Dialled("ATD*99#"));
    // chat's messages come where pppd in the foreground logs, its output,
    // not the terminal.
    EXPECT_TRUE(run.Has("AT&F")) << run.Text();

    // The password came on standard input and is nowhere on a command line.
    bool read = false;
    EXPECT_EQ("s3cr\"et pass", fakes.PppdPassword(read));
    EXPECT_TRUE(read);
    const std::vector<std::string> cmdline = kxtest::ProcessCmdline(child.Pid());
    ASSERT_FALSE(cmdline.empty());
    for (const std::string& a : cmdline)
        EXPECT_EQ(std::string::npos, a.find("s3cr")) << a;
    const std::vector<std::string> args = fakes.PppdArgs();
    ASSERT_GE(args.size(), 4u);
    EXPECT_EQ(modem.Path(), args[2]);

    EXPECT_TRUE(child.Signal(SIGTERM));
    ASSERT_TRUE(run.WaitForLine("Connection terminated.")) << run.Text();
    ASSERT_TRUE(run.WaitForEnd());
    std::string name;
    EXPECT_EQ((std::vector<ConnectionStatus>{5, 7}), Statuses(run, name));
    EXPECT_EQ("ppp0", name);
    child.Reap();
}

TEST_F(DialupChatPtyTest, AModemThatRefusesTheCallEndsPppdOnItsOwn)
{
    for (const char* answer : {"BUSY", "NO CARRIER", "ERROR", "NO DIALTONE", "NO ANSWER"}) {
        SCOPED_TRACE(answer);
        modem.ClearRecord();
        modem.OnMatch("ATD.*", kxtest::ModemReply().Line(answer), 1);
        DialupChild child(programs, false);
        ASSERT_TRUE(child.Start(Pppd(false), 1, ""));
        kxtest::DialupRun run(child);
        ASSERT_TRUE(run.WaitForEnd()) << run.Text();
        EXPECT_TRUE(Dialled("ATD*99#"));
        EXPECT_TRUE(run.Has("Connect script failed")) << run.Text();
        std::string name;
        EXPECT_TRUE(Statuses(run, name).empty()) << run.Text();
        // Nothing to signal: the child ended by itself; it is only reaped.
        child.Reap();
        EXPECT_FALSE(child.Signal(SIGTERM));
    }
}

TEST_F(DialupChatPtyTest, ASilentModemIsLeftBySignallingTheRunningChild)
{
    modem.OnMatch("ATD.*", kxtest::ModemReply());  // silence
    DialupChild child(programs, false);
    ASSERT_TRUE(child.Start(Pppd(false), 1, ""));
    kxtest::DialupRun run(child);
    ASSERT_TRUE(modem.WaitForCommand("ATD*99#", 20000));
    EXPECT_FALSE(child.HasEnded());
    // A cancel while chat waits: the child is signalled and ends well
    // before chat's own 45 s time-out.
    EXPECT_TRUE(child.Signal(SIGTERM));
    ASSERT_TRUE(child.WaitEnded(20000));
    ASSERT_TRUE(run.WaitForEnd());
    EXPECT_FALSE(run.Has("Using interface")) << run.Text();
    child.Reap();
}

// sudo runs pppd in a process of its own: the signal goes to pppd itself.
TEST_F(DialupChatPtyTest, ThroughSudoPppdIsStartedByNameAndStoppedWithSudoKill)
{
    DialupChild child(programs, true);
    ASSERT_TRUE(child.Start(Pppd(true), 1, "pw"));
    kxtest::DialupRun run(child);
    ASSERT_TRUE(run.WaitForLine("Using interface ppp0")) << run.Text();
    // sudo closes descriptors above 2: the password still arrives on 0.
    bool read = false;
    EXPECT_EQ("pw", fakes.PppdPassword(read));
    EXPECT_TRUE(child.Signal(SIGTERM));
    ASSERT_TRUE(run.WaitForEnd());
    EXPECT_TRUE(run.Has("Connection terminated."));
    const auto calls = fakes.SudoCalls();
    ASSERT_EQ(2u, calls.size());
    ASSERT_GE(calls[0].size(), 3u);
    EXPECT_EQ("-n", calls[0][0]);
    EXPECT_EQ("pppd", calls[0][1]);
    EXPECT_EQ("connect", calls[0][2]);
    ASSERT_NE(0, fakes.PppdPid());
    EXPECT_NE(child.Pid(), fakes.PppdPid());
    EXPECT_EQ(fakes.PppdPid(), child.ProgramPid());
    EXPECT_EQ((std::vector<std::string>{"-n", "kill", "-15", std::to_string(fakes.PppdPid())}), calls[1]);
    EXPECT_TRUE(child.IsGone());
    child.Reap();
}

// The interface in a network namespace of the test's own.
class PppInterfaceRootTest : public DialupChat
{
protected:
    void SetUp() override
    {
        DialupChat::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ns.reset(new kxtest::NetNamespace("ppp"));
        if (!ns->Available())
            GTEST_SKIP() << "network namespaces are not available here (ip netns add failed; needs root)";
        fakes.SetNetns(ns->Name());
    }
    void TearDown() override
    {
        ns.reset();
        DialupChat::TearDown();
    }
    std::unique_ptr<kxtest::NetNamespace> ns;
};

TEST_F(PppInterfaceRootTest, TheInterfaceGetsAnAddressAndItsOwnCounters)
{
    DialupChild child(programs, false);
    ASSERT_TRUE(child.Start(Pppd(false), 1, ""));
    kxtest::DialupRun run(child);
    ASSERT_TRUE(run.WaitForLine("Using interface ppp0")) << run.Text();
    ASSERT_TRUE(ns->Enter());
    EXPECT_TRUE(kxtest::WaitFor([] { return InterfaceHasAddress("ppp0"); }));
    EXPECT_FALSE(InterfaceHasAddress("ppp0p"));
    // The thread's own table: /proc/net follows the process's namespace.
    InterfaceCountersReader counters("/proc/thread-self/net/dev");
    uint64_t in = 1;
    uint64_t out = 1;
    EXPECT_TRUE(counters.Read("ppp0", in, out));
    ns->Leave();

    EXPECT_TRUE(child.Signal(SIGTERM));
    ASSERT_TRUE(run.WaitForEnd());
    ASSERT_TRUE(ns->Enter());
    EXPECT_FALSE(InterfaceHasAddress("ppp0"));
    ns->Leave();
    child.Reap();
}

TEST_F(PppInterfaceRootTest, AnInterfaceWithoutAddressIsNotConnected)
{
    fakes.SetPppdMode("noaddress");
    DialupChild child(programs, false);
    ASSERT_TRUE(child.Start(Pppd(false), 1, ""));
    kxtest::DialupRun run(child);
    ASSERT_TRUE(run.WaitForLine("Using interface ppp0")) << run.Text();
    ASSERT_TRUE(ns->Enter());
    InterfaceCountersReader counters("/proc/thread-self/net/dev");
    uint64_t in = 0;
    uint64_t out = 0;
    EXPECT_TRUE(kxtest::WaitFor([&] { return counters.Read("ppp0", in, out); }));
    EXPECT_FALSE(InterfaceHasAddress("ppp0"));
    ns->Leave();
    EXPECT_TRUE(child.Signal(SIGTERM));
    ASSERT_TRUE(run.WaitForEnd());
    child.Reap();
}
