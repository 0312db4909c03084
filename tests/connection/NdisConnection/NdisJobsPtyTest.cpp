// The NDIS start and stop jobs on a device channel whose port is the
// scripted modem, through the real serial transport and AT engine.
#include "connection/NdisConnection/NdisJobs.h"

#include "comcore/CommunicationError.h"
#include "support/ChannelFixtures.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"
#include "toolkit/core/UTF8.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

using namespace NdisConnection;
using kxtest::ModemReply;

namespace {

// Stands in for the connection as the receiver of the jobs' lines and keeps them in order of
// arrival.
class LineRecorder : public StatusLineSink, public kxtest::Recorder<std::string>
{
public:
    void UpdateConnectionStatus(const TString<char>& line) override { Add(line); }
};

typedef std::vector<std::string> Commands;

// The model's command templates. The jobs fill {context} and {cid} with the same context number,
// and {state} with 1 to activate or 0 to deactivate. Tests copy the map and drop or add entries to
// get a model that lacks a command or has one more.
const std::map<std::string, std::string> c_ndisCommands = {
    {"AT", "AT"},
    {"ATE0Q0", "ATE0Q0"},
    {"CGDCONT_S", "AT+CGDCONT={context},\"IP\",\"{apn}\""},
    {"SetNdisContext", "AT+CGAUTH={cid},{auth},\"{user}\",\"{pwd}\""},
    {"ActivateNdisConnection", "AT+CGACT={state},{cid}"},
};

// Runs a job against the scripted modem. Start has to come first: it makes the parameters that
// StartJob falls back on and the channel that Run queues the job on. Replies may be scripted
// before or after Start, but before the job runs.
class NdisJobsPtyTest : public ::testing::Test
{
protected:
    NdisJobsPtyTest() : m_pEvents(new Devices::ProtocolEventsManager()) {}
    // Lets the channel go while the sink, the events manager, the port table and the modem still
    // exist. Left to member order, the sink would be destroyed before the channel.
    ~NdisJobsPtyTest() override { m_pChannel = Devices::CommunicationChannelPtr(); }

    void Start(std::map<std::string, std::string> commands = c_ndisCommands, unsigned int context = 1)
    {
        m_pParameters = devtest::MakeParameters(commands, 300, 200);
        // The settings are handed out as const, hence the cast. The context is set before any job
        // is built from these parameters.
        const_cast<Devices::ConnectionSettings&>(m_pParameters->GetConnectionSettings()).m_uContext = context;
        m_Ports.Serial(1, m_Modem.Path(), 0x10000);
        m_pChannel = Devices::CommunicationChannelPtr(new Devices::CommunicationChannel(*m_pParameters, 0, m_pEvents));
        ASSERT_TRUE(m_pChannel->CreateSlot(1, 0x10000));
    }

    template <class Job>
    void Run(Toolkit::smart_ptr<Job> job)
    {
        ASSERT_TRUE(m_pChannel->AddOperation(job, true));
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(job->WaitEnded(20000));
    }

    // A job of the channel's model, or of `model` (kept alive by the caller).
    Toolkit::smart_ptr<NdisStartConnection> StartJob(const std::string& user, const std::string& password,
                                                     const std::string& apn = "internet",
                                                     const Devices::Parameters* model = nullptr)
    {
        Connection::ConnectionProfile profile(L"test");
        // Widens character by character, which is right for the plain ASCII values used in these
        // tests.
        profile.SetAPN(std::wstring(apn.begin(), apn.end()));
        profile.SetUser(std::wstring(user.begin(), user.end()));
        profile.SetPassword(std::wstring(password.begin(), password.end()));
        return Toolkit::smart_ptr<NdisStartConnection>(new NdisStartConnection(m_Sink, model ? *model : *m_pParameters, profile));
    }

    // The commands after the channel's own echo-off.
    Commands Sent()
    {
        Commands c = m_Modem.Commands();
        // The echo-off belongs to the channel, not to the job. Taking it out lets the tests
        // compare the exact list of commands a job sent.
        c.erase(std::remove(c.begin(), c.end(), "ATE0Q0"), c.end());
        return c;
    }

    kxtest::ScriptedModem m_Modem;
    devtest::PortTable m_Ports;
    devtest::ParametersPtr m_pParameters;
    Devices::ProtocolEventsManagerPtr m_pEvents;
    Devices::CommunicationChannelPtr m_pChannel;
    LineRecorder m_Sink;
};

} // namespace

TEST_F(NdisJobsPtyTest, StartSetsTheContextTheCredentialsAndActivatesIt)
{
    struct Case
    {
        const char* user;
        const char* password;
        // The expected {auth} follows from the other two: no user gives 0 even with a password,
        // user and password give 1, a user without a password gives 2. The password is sent in
        // each case, so the first one expects AT+CGAUTH=1,0,"","pw".
        const char* auth;
    } cases[] = {{"", "pw", "0"}, {"web", "pw", "1"}, {"web", "", "2"}};
    m_Modem.OnMatch("AT\\+CGAUTH=.*", ModemReply().Ok());
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.auth);
        // The modem's record runs on across cases; without clearing it, the second case would also
        // see the first one's three commands.
        m_Modem.ClearRecord();
        m_Modem.On("AT+CGACT=1,1", ModemReply().Line("^NDISSTAT: 2").Ok(), 1);
        auto job = StartJob(c.user, c.password);
        Run(job);
        EXPECT_EQ(c_iNdisJobDone, job->GetResult());
        EXPECT_EQ(1u, job->GetPortNumber());
        EXPECT_EQ((Commands{"AT+CGDCONT=1,\"IP\",\"internet\"",
                            std::string("AT+CGAUTH=1,") + c.auth + ",\"" + c.user + "\",\"" + c.password + "\"",
                            "AT+CGACT=1,1"}),
                  Sent());
    }
    // Only the activation's lines reach the operation.
    const std::vector<std::string> lines = m_Sink.All();
    // The sink is not cleared between the cases, so three activations with one status line each
    // add up to three.
    ASSERT_EQ(3u, std::count(lines.begin(), lines.end(), std::string("^NDISSTAT: 2")));
}

TEST_F(NdisJobsPtyTest, WithoutSetNdisContextTwoCommandsAndContextZeroWhenTheModelHasNone)
{
    auto commands = c_ndisCommands;
    // Without this entry the credentials step is left out, although the job is given a user and a
    // password.
    commands.erase("SetNdisContext");
    m_Modem.On("AT+CGDCONT=0,\"IP\",\"internet\"", ModemReply().Ok());
    m_Modem.On("AT+CGACT=1,0", ModemReply().Ok());
    Start(commands, 0);
    auto job = StartJob("web", "pw");
    Run(job);
    EXPECT_EQ(c_iNdisJobDone, job->GetResult());
    // Context 0 is a value like any other: it goes into CGDCONT as the context and into CGACT as
    // the second number, after state 1.
    EXPECT_EQ((Commands{"AT+CGDCONT=0,\"IP\",\"internet\"", "AT+CGACT=1,0"}), Sent());
}

TEST_F(NdisJobsPtyTest, AFailedContextCommandSendsNothingAfterIt)
{
    m_Modem.OnMatch("AT\\+CGDCONT=.*", ModemReply().Error());
    Start();
    auto job = StartJob("", "");
    Run(job);
    EXPECT_EQ(c_iNdisJobFailed, job->GetResult());
    EXPECT_EQ(15, job->GetErrorCode());
    EXPECT_EQ((Commands{"AT+CGDCONT=1,\"IP\",\"internet\""}), Sent());
    // The activation was never sent, so there is no line of it to pass on.
    EXPECT_TRUE(m_Sink.All().empty());
}

TEST_F(NdisJobsPtyTest, MissingCommandsAndRefusedValuesSendNothing)
{
    Start();
    auto commands = c_ndisCommands;
    commands.erase("CGDCONT_S");
    devtest::ParametersPtr withoutContext = devtest::MakeParameters(commands, 300, 200);
    auto missing = StartJob("", "", "internet", withoutContext.get());
    // The result is there as soon as the job is built. Running it afterwards shows that it still
    // ends normally and that nothing goes out.
    EXPECT_EQ(c_iNdisJobMissingCommand, missing->GetResult());
    Run(missing);

    // The values every command of the job will carry are checked before
    // the first is sent: by the profile's rules, and by the AT core's (a
    // backslash may not enter an AT text).
    struct Case
    {
        std::string user, password, apn;
        const wchar_t* logged;
    } cases[] = {
        {"web", "pw", "inter\"net\r\nATD*99#", L"Refused connection value: APN"},
        {"we\"b", "pw", "internet", L"Refused connection value: User"},
        {"web", "p\nw", "internet", L"Refused connection value: Password"},
        {"do\\main", "pw", "internet", L"Refused value for parameter user"},
        {"web", "p\\w", "internet", L"Refused value for parameter pwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Toolkit::UTF8::ToUTF8(c.logged));
        kxtest::Log().Clear();
        auto refused = StartJob(c.user, c.password, c.apn);
        EXPECT_EQ(c_iNdisJobRefusedValue, refused->GetResult());
        EXPECT_TRUE(kxtest::Log().Contains(c.logged));
        Run(refused);
        // Running the job must not replace the refusal with another result such as "not run" or
        // "done".
        EXPECT_EQ(c_iNdisJobRefusedValue, refused->GetResult());
        // The log names the parameter but not its value. The last case is the one that carries
        // this password.
        EXPECT_FALSE(kxtest::Log().Contains(L"p\\w")) << "a refused password was logged";
    }
    // The record is not cleared in this test, so this one check covers the job without its command
    // and all the refused ones.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(NdisJobsPtyTest, StopDeactivatesWithItsOwnCommandOrTheActivationOne)
{
    auto commands = c_ndisCommands;
    commands["DeactivateNdisConnection"] = "AT+CGACT={state},{cid}";
    m_Modem.On("AT+CGACT=0,1", ModemReply().Line("^NDISSTAT: 0").Ok());
    Start(commands);
    // A stop job takes no profile: the state and the context number are all its command needs.
    Toolkit::smart_ptr<NdisStopConnection> stop(new NdisStopConnection(m_Sink, *m_pParameters));
    Run(stop);
    EXPECT_EQ(c_iNdisJobDone, stop->GetResult());
    EXPECT_EQ((Commands{"AT+CGACT=0,1"}), Sent());
    EXPECT_EQ((std::vector<std::string>{"^NDISSTAT: 0"}), m_Sink.All());

    // Without DeactivateNdisConnection: ActivateNdisConnection with state 0.
    devtest::ParametersPtr activateOnly = devtest::MakeParameters(c_ndisCommands, 300, 200);
    // These parameters are a new set, so the context given to Start does not apply to them. With 1
    // set here the template gives AT+CGACT=0,1.
    const_cast<Devices::ConnectionSettings&>(activateOnly->GetConnectionSettings()).m_uContext = 1;
    m_Modem.ClearRecord();
    Toolkit::smart_ptr<NdisStopConnection> fallback(new NdisStopConnection(m_Sink, *activateOnly));
    Run(fallback);
    EXPECT_EQ(c_iNdisJobDone, fallback->GetResult());
    EXPECT_EQ((Commands{"AT+CGACT=0,1"}), Sent());

    auto none = c_ndisCommands;
    // The shared map has no DeactivateNdisConnection to begin with; without the activation command
    // too, the stop job has nothing to fall back on.
    none.erase("ActivateNdisConnection");
    devtest::ParametersPtr neither = devtest::MakeParameters(none, 300, 200);
    Toolkit::smart_ptr<NdisStopConnection> missing(new NdisStopConnection(m_Sink, *neither));
    EXPECT_EQ(c_iNdisJobMissingCommand, missing->GetResult());
}

// What the connection does once its start job ended.
TEST(NdisJobsTest, TheStartJobsResultDecidesWhatTheConnectionDoes)
{
    struct Case
    {
        const char* name;
        int result;
        int errorCode;
        AfterStartJob next;
    };
    // c_iNdisJobFailed is the one result listed twice, because there the error code decides. After
    // an error reply the modem has answered and the connect just fails; after a port failure
    // nobody knows whether the context came up, so it is stopped. The other results come with
    // error code 0.
    const Case cases[] = {
        {"context active", c_iNdisJobDone, 0, AfterStartJob::Follow},
        {"the modem refused a command", c_iNdisJobFailed, ComCore::ComErrorReply, AfterStartJob::FailedDialing},
        {"the port failed under a command: the context may be up", c_iNdisJobFailed, ComCore::ComErrorProtocolIO,
         AfterStartJob::Stop},
        {"a profile value refused, nothing sent", c_iNdisJobRefusedValue, 0, AfterStartJob::FailedInitializing},
        {"a command the model lacks, nothing sent", c_iNdisJobMissingCommand, 0, AfterStartJob::FailedDialing},
        {"not run to its end", c_iNdisJobNotRun, 0, AfterStartJob::FailedDialing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.next, AfterStart(c.result, c.errorCode)) << c.name;
}
