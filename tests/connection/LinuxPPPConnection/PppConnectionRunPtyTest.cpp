// A PPP connection attempt as the job makes it, on the scripted modem with
// the sample database's PPP models: the context command through the real AT
// engine, the port handed to the fake pppd, the real chat dialling, the
// statuses, and the port given back to AT use.
#include "connection/LinuxPPPConnection/PppConnectionRun.h"

#include "DialupModemTest.h"
#include "JobRecorder.h"
#include "support/DeviceConfigSupport.h"
#include "device/configuration/DriverManager.h"
#include "support/DialupFakes.h"
#include "support/LogCapture.h"
#include "support/ScriptedModem.h"
#include "support/SerialPty.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Connection;

namespace {

class PppConnectionRunPtyTest : public kxtest::DialupModemTest
{
protected:
    void SetUp() override
    {
        kxtest::DialupModemTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        modem.SetEcho(false);
    }

    // Runs one attempt with the model; the port is open as the channel
    // leaves it before a job.
    void Run(const wchar_t* model, const ConnectionProfile& profile) { RunWith(model, profile, job, m_Port); }

    // Through sudo, `timing` the session's when given; `child` the run's
    // child (sudo), for the test to end what the run left running.
    void RunWith(const wchar_t* model, const ConnectionProfile& profile, kxtest::JobRecorder& recorder,
                 kxtest::CloseAll& port, bool useSudo = false, const DialupSession::Timing* timing = nullptr,
                 int* child = nullptr)
    {
        Devices::ParametersPtr parameters = m_Drivers.Find(L"KXTEST", model);
        ASSERT_TRUE(parameters);
        port.t = kxtest::OpenTransport(modem);
        Toolkit::smart_ptr<ComCore::ATProtocol> at(
            new ComCore::ATProtocol(parameters->GetCommunicationSettings().m_pATProtocolConfiguration));
        at->lowerChannel = port.t;
        ComCore::DialupProtocol dialup;
        dialup.lowerChannel = at;
        // The fixture's programs: a test points one elsewhere before its run.
        DialupSession session(DialupSession::Kind::Pppd, programs, useSudo);
        if (timing)
            session.SetTiming(*timing);
        RunPppConnection(recorder.Hooks(), *parameters, profile, modem.WPath(), *at, dialup, session, programs,
                         useSudo);
        if (child)
            *child = session.Pid();
    }

    static ConnectionProfile Profile(const std::wstring& apn = L"internet")
    {
        ConnectionProfile profile(L"test");
        profile.SetAPN(apn);
        profile.SetUser(L"web");
        profile.SetPassword(L"s3cret");
        return profile;
    }

    bool Received(const std::string& command)
    {
        const auto c = modem.Commands();
        return std::find(c.begin(), c.end(), command) != c.end();
    }

    kxtest::ConfigFolderScope m_Config{kxtest::SampleConfigDir()};
    Devices::DriverManager m_Drivers;
    kxtest::CloseAll m_Port;
    kxtest::JobRecorder job;
};

} // namespace

TEST_F(PppConnectionRunPtyTest, ContextDialInterfaceThenDisconnectAndThePortIsBack)
{
    std::thread canceller([&] {
        kxtest::WaitFor([&] { return job.Has(5); }, std::chrono::milliseconds(30000));
        job.cancel = true;
    });
    Run(L"KX-PPP", Profile());
    canceller.join();
    const std::vector<ConnectionStatus> reported = job.Reported();
    ASSERT_GE(reported.size(), 4u);
    EXPECT_EQ((std::vector<ConnectionStatus>{1, 3, 5}), std::vector<ConnectionStatus>(reported.begin(), reported.begin() + 3));
    EXPECT_EQ(8u, reported.back());
    EXPECT_TRUE(Received("AT+CGDCONT=3,\"IP\",\"internet\""));
    EXPECT_TRUE(Received("ATD*99#"));
    bool read = false;
    EXPECT_EQ("s3cret", fakes.PppdPassword(read));
    for (const std::string& a : fakes.PppdArgs())
        EXPECT_EQ(std::string::npos, a.find("s3cret"));
    // The channel's open is restored: the port is back in AT use.
    EXPECT_EQ(1u, m_Port.t->openCount);
}

// sudo refuses "kill", so pppd outlives the run's bounded end: the run
// ends (8) with pppd still holding the port, which must not go back to AT
// use under it.
TEST_F(PppConnectionRunPtyTest, APppdTheRunGaveUpOnKeepsThePortFromAtUse)
{
    fakes.SetSudoRefuses("kill");
    DialupSession::Timing timing;
    timing.pauseMs = 300;
    timing.endWaitMs = 300;
    std::thread canceller([&] {
        kxtest::WaitFor([&] { return job.Has(5); }, std::chrono::milliseconds(30000));
        job.cancel = true;
    });
    int child = 0;
    RunWith(L"KX-PPP", Profile(), job, m_Port, true, &timing, &child);
    canceller.join();
    const int pppd = fakes.PppdPid();
    const bool pppdRuns = pppd > 0 && ::kill(pppd, 0) == 0;
    for (int pid : {pppd, child})
        if (pid > 0)
            ::kill(pid, SIGKILL);
    if (child > 0)
        ::waitpid(child, nullptr, 0);

    ASSERT_TRUE(job.Has(5));
    EXPECT_EQ(8u, job.Reported().back());
    EXPECT_TRUE(kxtest::Log().Contains(L"still runs after SIGKILL; given up"));
    ASSERT_TRUE(pppdRuns) << "pppd ended: nothing to keep the port from";
    EXPECT_EQ(0u, m_Port.t->openCount) << "the port went back to AT use while pppd held it";
}

TEST_F(PppConnectionRunPtyTest, NothingIsSentWhenThePlanCannotBeMade)
{
    struct Case
    {
        const wchar_t* model;
        std::wstring apn;
        const wchar_t* logged;
    } cases[] = {
        {L"KX-PPP-NOCTX", L"internet", L"No CGDCONT_S command in the model"},
        {L"KX-PPP", L"internet\"\r\nATD123", L"Refused connection value: APN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        kxtest::Log().Clear();
        kxtest::JobRecorder fresh;
        modem.ClearRecord();
        kxtest::CloseAll port;
        RunWith(c.model, Profile(c.apn), fresh, port);
        EXPECT_EQ((std::vector<ConnectionStatus>{1, 11}), fresh.Reported());
        EXPECT_TRUE(kxtest::Log().Contains(c.logged));
        EXPECT_TRUE(modem.Commands().empty());
        EXPECT_FALSE(fakes.PppdRan());
        EXPECT_EQ(1u, port.t->openCount);
    }
}

TEST_F(PppConnectionRunPtyTest, AFailedContextCommandEndsBeforeDialling)
{
    modem.OnMatch("AT\\+CGDCONT=.*", kxtest::ModemReply().Error());
    kxtest::Log().Clear();
    Run(L"KX-PPP", Profile());
    EXPECT_EQ((std::vector<ConnectionStatus>{1, 11}), job.Reported());
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to send command AT+CGDCONT=3,\"IP\",\"internet\" - 15"));
    EXPECT_FALSE(fakes.PppdRan());
    EXPECT_EQ(1u, m_Port.t->openCount);
}

// Not a failed dial: a plain failure whose cause is the missing program,
// logged with the system's reason.
TEST_F(PppConnectionRunPtyTest, APppdThatCannotRunEndsAsAMissingProgram)
{
    programs.pppd = fakes.Missing();
    kxtest::Log().Clear();
    Run(L"KX-PPP", Profile());
    EXPECT_EQ((std::vector<ConnectionStatus>{1, 3, 10}), job.Reported());
    EXPECT_EQ(Connection::c_uCauseProgramMissing, job.causeTold.load());
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to start " + Toolkit::UTF8::ToUNICODE(fakes.Missing()) +
                                       L": No such file or directory (install the package ppp)"))
        << kxtest::Log().Text();
    EXPECT_EQ(1u, m_Port.t->openCount);
}

TEST_F(PppConnectionRunPtyTest, ACancelBeforeTheRunTouchesNothing)
{
    job.cancel = true;
    Run(L"KX-PPP", Profile());
    EXPECT_EQ((std::vector<ConnectionStatus>{1, 8}), job.Reported());
    EXPECT_TRUE(modem.Commands().empty());
}

// wvdial's attempt: the file made for the run and gone after it, the
// statuses from wvdial's messages, the port handed over and back.
TEST_F(PppConnectionRunPtyTest, WvdialRunsOnItsPrivateFileWhichGoesWithTheRun)
{
    kxtest::TempDir home;
    const std::string folder = home.File("local");
    Devices::ParametersPtr parameters = m_Drivers.Find(L"KXTEST", L"KX-PPP-NOCTX");  // wvdial needs no CGDCONT_S
    ASSERT_TRUE(parameters);
    m_Port.t = kxtest::OpenTransport(modem);
    Toolkit::smart_ptr<ComCore::ATProtocol> at(
        new ComCore::ATProtocol(parameters->GetCommunicationSettings().m_pATProtocolConfiguration));
    at->lowerChannel = m_Port.t;
    ComCore::DialupProtocol dialup;
    dialup.lowerChannel = at;
    DialupSession session(DialupSession::Kind::Wvdial, programs, true);
    std::thread canceller([&] {
        kxtest::WaitFor([&] {
            // While connected the port is wvdial's.
            return job.Has(6) && m_Port.t->openCount == 0;
        }, std::chrono::milliseconds(30000));
        job.cancel = true;
    });
    RunWvdialConnection(job.Hooks(), *parameters, Profile(), modem.WPath(), folder, dialup, session, programs, true);
    canceller.join();
    const std::vector<ConnectionStatus> reported = job.Reported();
    ASSERT_GE(reported.size(), 6u);
    EXPECT_EQ((std::vector<ConnectionStatus>{1, 2, 3, 5, 6}),
              std::vector<ConnectionStatus>(reported.begin(), reported.begin() + 5));
    EXPECT_EQ(8u, reported.back());
    EXPECT_EQ("600", fakes.WvdialMode());
    const std::string config = fakes.WvdialConfig();
    EXPECT_NE(std::string::npos, config.find("Modem = " + modem.Path() + "\n"));
    EXPECT_NE(std::string::npos, config.find("Init3 = AT+CGDCONT=1,\"IP\",\"internet\" \n"));
    EXPECT_NE(std::string::npos, config.find("Phone = *99***1# \n"));
    EXPECT_NE(std::string::npos, config.find("Password = s3cret \n"));
    EXPECT_NE(0, access((folder + "/.wvdial_hb.conf").c_str(), F_OK)) << "the password stayed on disk";
    EXPECT_EQ(1u, m_Port.t->openCount);
    EXPECT_TRUE(modem.Commands().empty());  // wvdial's fake leaves the modem alone
}

// A port left in a message body's prompt goes to wvdial only once the body
// is dropped (ESC) and the modem answered; one whose modem does not answer
// is not handed over at all.
TEST_F(PppConnectionRunPtyTest, WvdialGetsThePortOnlyBackInStep)
{
    kxtest::TempDir home;
    const std::string folder = home.File("local");
    Devices::ParametersPtr parameters = m_Drivers.Find(L"KXTEST", L"KX-PPP-NOCTX");
    ASSERT_TRUE(parameters);
    m_Port.t = kxtest::OpenTransport(modem);
    Toolkit::smart_ptr<ComCore::ATProtocol> at(
        new ComCore::ATProtocol(parameters->GetCommunicationSettings().m_pATProtocolConfiguration));
    at->lowerChannel = m_Port.t;
    ComCore::ATCommand prompt("AT+CMGS=23", "", 5000, 1000, false, false, true, false);
    ASSERT_TRUE(at->SendCommand(prompt));
    ASSERT_EQ(1u, prompt.replies.size());
    EXPECT_EQ("> ", prompt.replies.front()->line);

    ComCore::DialupProtocol dialup;
    dialup.lowerChannel = at;
    DialupSession session(DialupSession::Kind::Wvdial, programs, true);
    std::thread canceller([&] {
        kxtest::WaitFor([&] { return job.Has(6) && m_Port.t->openCount == 0; }, std::chrono::milliseconds(30000));
        job.cancel = true;
    });
    RunWvdialConnection(job.Hooks(), *parameters, Profile(), modem.WPath(), folder, dialup, session, programs, true);
    canceller.join();
    EXPECT_TRUE(job.Has(6)) << "wvdial ran";
    const std::vector<kxtest::ModemBody> bodies = modem.Bodies();
    ASSERT_EQ(1u, bodies.size()) << "the prompt was left open";
    EXPECT_FALSE(bodies[0].submitted);
    EXPECT_EQ((std::vector<std::string>{"AT+CMGS=23", "ATQ0V1"}), modem.Commands());

    // Out of step, the modem stopped: wvdial never starts.
    kxtest::JobRecorder stopped;
    modem.SetReading(false);
    ComCore::ATCommand query("AT+CSQ", "", 300, 1000, true, false, true, false);
    EXPECT_FALSE(at->SendCommand(query));
    DialupSession second(DialupSession::Kind::Wvdial, programs, true);
    RunWvdialConnection(stopped.Hooks(), *parameters, Profile(), modem.WPath(), folder, dialup, second, programs,
                        true);
    modem.SetReading(true);
    EXPECT_EQ((std::vector<ConnectionStatus>{1, 11}), stopped.Reported());
    EXPECT_TRUE(kxtest::Log().Contains(L"not handed to wvdial"));
}
