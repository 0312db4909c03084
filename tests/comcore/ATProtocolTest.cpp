// The AT engine end to end: the real serial transport on the scripted
// modem's pseudo-terminal, nothing mocked.
#include "comcore/ATProtocol.h"
#include "comcore/DialupProtocol.h"
#include "comcore/internal/ATLine.h"
#include "support/ATOnModem.h"
#include "support/Wait.h"

#include "support/LogCapture.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>

using ComCore::ATCommand;
using ComCore::ATProtocol;
using ComCore::UnsolicitedReply;
using kxtest::ElapsedMs;
using kxtest::ModemReply;
using kxtest::ScriptedModem;

namespace {

struct Recorder : ComCore::IProtocolEvent
{
    void OnUnsolicitedReply(const UnsolicitedReply& reply) override { replies.push_back(reply); }
    std::vector<UnsolicitedReply> replies;
};

// The line that gets the modem back in step, as the modem reads it (the
// ESC before it drops nothing else); "AT" alone stands for a plain probe.
const char* const c_Probe = "AT(Q0V1)?";

std::vector<std::string> ReplyLines(const ATCommand& c)
{
    std::vector<std::string> out;
    for (const auto& r : c.replies)
        out.push_back(r->line);
    return out;
}

class ATProtocolPtyTest : public kxtest::ATOnModemTest<Recorder>
{
protected:
    void TearDown() override { ComCore::ITransport::EnableStreamLogs(false); }

    static ATCommand Cmd(const char* text, const char* pattern = "", unsigned int replyTimeout = 3000,
                         bool waitFinal = true, bool keepReading = false, bool expect = true)
    {
        return ATCommand(text, pattern, replyTimeout, 1000, waitFinal, keepReading, expect, false);
    }

    // AT+CSQ gets its own reply, no late line of another command.
    void ExpectOwnCsqReply()
    {
        ATCommand csq = Cmd("AT+CSQ", "^\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)$");
        EXPECT_TRUE(m_Protocol.SendCommand(csq));
        EXPECT_EQ(std::vector<std::string>{"+CSQ: 20,99"}, ReplyLines(csq));
    }

    // The modem stops (as one does while it registers) and `command` times
    // out; then the modem answers it late (it reads it as `line`): false
    // when that reply is not in the port in time.
    bool TimeOutWhileStopped(ATCommand& command, const std::string& line)
    {
        m_Modem.SetReading(false);
        EXPECT_FALSE(m_Protocol.SendCommand(command));
        EXPECT_EQ(ComCore::ComErrorProtocolIO, m_Protocol.error.code);
        m_Modem.SetReading(true);
        return m_Modem.WaitForCommand(line, 10000) && m_Modem.WaitIdle(10000);
    }
};

TEST_F(ATProtocolPtyTest, EchoIsSkippedAndTheReplyMatched)
{
    ATCommand c = Cmd("AT+CSQ", "^\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)$");
    ASSERT_TRUE(m_Protocol.SendCommand(c));
    EXPECT_EQ(ComCore::ComErrorNone, m_Protocol.error.code);
    EXPECT_EQ(std::vector<std::string>{"+CSQ: 20,99"}, ReplyLines(c));
    TString<char> rssi;
    ASSERT_TRUE(c.replies.front()->GetParam("rssi", rssi));
    EXPECT_EQ("20", rssi);
    EXPECT_EQ("AT+CSQ\r", m_Modem.ReceivedText());

    // Echo off: the same outcome.
    m_Modem.SetEcho(false);
    ATCommand again = Cmd("AT+CGMM", "^(?<model>.*)$");
    ASSERT_TRUE(m_Protocol.SendCommand(again));
    EXPECT_EQ(std::vector<std::string>{"KX-100"}, ReplyLines(again));
}

TEST_F(ATProtocolPtyTest, UnsolicitedLinesMidReplyGoToTheListeners)
{
    m_Modem.On("AT+CSQ", ModemReply().Line("+CSQ: 20,99").Unsolicited("+CMTI: \"SM\",3").Unsolicited("RING").Ok());
    ATCommand c = Cmd("AT+CSQ", "^\\+CSQ:");
    ASSERT_TRUE(m_Protocol.SendCommand(c));
    EXPECT_EQ(std::vector<std::string>{"+CSQ: 20,99"}, ReplyLines(c));
    ASSERT_EQ(2u, m_Recorder->replies.size());
    EXPECT_EQ("CMTI", m_Recorder->replies[0].token);
    EXPECT_EQ(std::vector<TString<char>>{"+CMTI: \"SM\",3"}, m_Recorder->replies[0].lines);
    EXPECT_EQ("RING", m_Recorder->replies[1].token);
    EXPECT_TRUE(kxtest::Log().Contains(L"Unsolicited : CMTI"));
}

TEST_F(ATProtocolPtyTest, PduFollowsItsToken)
{
    m_Modem.On("AT+CSQ", ModemReply().LineWithPdu("+CDS: 25", "0791447758100650").Line("+CSQ: 9,99").Ok(), 1);
    ATCommand c = Cmd("AT+CSQ", "^\\+CSQ:");
    ASSERT_TRUE(m_Protocol.SendCommand(c));
    EXPECT_EQ(std::vector<std::string>{"+CSQ: 9,99"}, ReplyLines(c));
    ASSERT_EQ(1u, m_Recorder->replies.size());
    EXPECT_EQ((std::vector<TString<char>>{"+CDS: 25", "0791447758100650"}), m_Recorder->replies[0].lines);
    EXPECT_TRUE(kxtest::Log().Contains(L"Reading next line of unsolicited command CDS"));

    // The PDU line never comes: delivered with its first line, then the
    // command runs out of time. The reply time-out is also the window in
    // which the modem's first line must come, so it leaves room for a
    // loaded machine.
    m_Recorder->replies.clear();
    m_Modem.On("AT+CSQ", ModemReply().Unsolicited("+CDS: 25"), 1);
    ATCommand late = Cmd("AT+CSQ", "", 1000);
    EXPECT_FALSE(m_Protocol.SendCommand(late));
    EXPECT_EQ(ComCore::ComErrorProtocolIO, m_Protocol.error.code);
    ASSERT_EQ(1u, m_Recorder->replies.size());
    EXPECT_EQ(std::vector<TString<char>>{"+CDS: 25"}, m_Recorder->replies[0].lines);
}

TEST_F(ATProtocolPtyTest, TokenOfTheRunningCommandIsAReplyUnlessAlwaysUnsolicited)
{
    ATCommand creg = Cmd("AT+CREG?", "^\\+CREG: (?<n>\\d),(?<stat>\\d)");
    ASSERT_TRUE(m_Protocol.SendCommand(creg));
    EXPECT_EQ(std::vector<std::string>{"+CREG: 0,1"}, ReplyLines(creg));
    EXPECT_TRUE(m_Recorder->replies.empty());

    m_Modem.On("AT+CSQ", ModemReply().Unsolicited("+CREG: 5").Line("+CSQ: 3,99").Ok(), 1);
    ATCommand csq = Cmd("AT+CSQ");
    ASSERT_TRUE(m_Protocol.SendCommand(csq));
    ASSERT_EQ(1u, m_Recorder->replies.size());
    EXPECT_EQ("CREG", m_Recorder->replies[0].token);

    m_Modem.On("AT+CUSD=1,\"*100#\",15", ModemReply().Ok().Unsolicited("+CUSD: 0,\"Balance 5\",15"));
    ATCommand cusd = Cmd("AT+CUSD=1,\"*100#\",15", "", 300, false, true);
    // Keeps reading without a final reply: only silence ends it, as a failed
    // read, and the caller takes the lines collected.
    EXPECT_FALSE(m_Protocol.SendCommand(cusd));
    EXPECT_EQ(ComCore::ComErrorProtocolIO, m_Protocol.error.code);
    EXPECT_EQ(ComCore::ComErrorTimeout, m_Close.t->error.code);
    EXPECT_EQ(std::vector<std::string>{"OK"}, ReplyLines(cusd));
    ASSERT_EQ(2u, m_Recorder->replies.size());
    EXPECT_EQ("CUSD", m_Recorder->replies[1].token);
}

TEST_F(ATProtocolPtyTest, ListedErrorsAreRetried)
{
    m_Modem.On("AT+CPBR=1", ModemReply().CmeError(14));
    ATCommand c = Cmd("AT+CPBR=1");
    c.SetRetryOnErrorParameters(2, 150, {"14"});
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_Protocol.SendCommand(c));
    EXPECT_GE(ElapsedMs(start), 300);
    EXPECT_EQ(ComCore::ComErrorReply, m_Protocol.error.code);
    EXPECT_EQ(0u, c.retryCount);
    EXPECT_EQ(3u, m_Modem.Commands().size());
    size_t retries = 0;
    for (const std::wstring& line : kxtest::Log().Lines())
        retries += line.find(L"ATProtocol::SendCommand Supported Error : AT+CPBR=1 -> +CME ERROR: 14 retrying") !=
                   std::wstring::npos;
    EXPECT_EQ(2u, retries);
    EXPECT_TRUE(kxtest::Log().Contains(L"ATProtocol::SendCommand Error : AT+CPBR=1 -> +CME ERROR: 14"));

    // The error goes away on the second attempt; lines before it stay.
    m_Modem.On("AT+CPBR=2", ModemReply().Line("+CPBR: 2,\"1\",129,\"a\"").CmeError(14), 1);
    m_Modem.On("AT+CPBR=2", ModemReply().Ok());
    ATCommand ok = Cmd("AT+CPBR=2");
    ok.SetRetryOnErrorParameters(1, 0, {"14"});
    EXPECT_TRUE(m_Protocol.SendCommand(ok));
    EXPECT_EQ(std::vector<std::string>{"+CPBR: 2,\"1\",129,\"a\""}, ReplyLines(ok));

    // Not listed: no retry.
    m_Modem.On("AT+CPBR=3", ModemReply().CmeError(10));
    ATCommand other = Cmd("AT+CPBR=3");
    other.SetRetryOnErrorParameters(3, 0, {"14"});
    EXPECT_FALSE(m_Protocol.SendCommand(other));
    EXPECT_EQ(3u, other.retryCount);
}

// A query sent every cycle that the modem refuses each time (a modem
// without a battery answers AT+CBC with ERROR): told once, at info level,
// again only after an answer in between; a command sent once is told at
// error level each time. Commands are logged without their line end.
TEST_F(ATProtocolPtyTest, APolledQueryRefusedOnEveryCycleIsToldOnceUntilAnswered)
{
    const std::wstring refusal = L"ATProtocol::SendCommand Error : AT+CBC -> ERROR";
    auto told = [&](Toolkit::LogSeverity severity) {
        size_t n = 0;
        for (const std::wstring& line : kxtest::Log().LinesAt(severity))
            n += line.find(refusal) != std::wstring::npos;
        return n;
    };
    m_Modem.On("AT+CBC", ModemReply().Error(), 2);
    m_Modem.On("AT+CBC", ModemReply().Line("+CBC: 0,80").Ok(), 1);
    m_Modem.On("AT+CBC", ModemReply().Error());
    ATCommand polled = Cmd("AT+CBC", "^\\+CBC:");
    polled.SetPolled(true);
    const struct
    {
        bool answered;
        size_t told;
    } cycles[] = {{false, 1}, {false, 1}, {true, 1}, {false, 2}};
    kxtest::Log().Clear();
    for (size_t i = 0; i < sizeof(cycles) / sizeof(cycles[0]); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cycles[i].answered, m_Protocol.SendCommand(polled));
        EXPECT_EQ(cycles[i].told, told(Toolkit::LogInfo)) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    }
    EXPECT_EQ(0u, told(Toolkit::LogError)) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    EXPECT_FALSE(kxtest::Log().Contains(L"\r")) << "a line end in the log";

    // The same command not polled: an error line each time.
    ATCommand once = Cmd("AT+CBC", "^\\+CBC:");
    EXPECT_FALSE(m_Protocol.SendCommand(once));
    EXPECT_FALSE(m_Protocol.SendCommand(once));
    EXPECT_EQ(2u, told(Toolkit::LogError)) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
}

// A polled query's refusal is told once per record and reply: again when
// the modem refuses it otherwise than last told (the SIM taken out: ERROR,
// then +CME ERROR: 10, then ERROR again) or after an answer. Commands that
// share a record (one device's, handed out by its command table) tell it
// once between them; a command with its own record (another device's)
// tells it on its own.
TEST_F(ATProtocolPtyTest, APolledRefusalIsToldOncePerRecordUntilAnsweredOrRefusedOtherwise)
{
    auto told = [&](const std::string& reply, Toolkit::LogSeverity severity) {
        const std::wstring text = Toolkit::UTF8::ToUNICODE("ATProtocol::SendCommand Error : AT+CPINR -> " + reply);
        size_t n = 0;
        for (const std::wstring& line : kxtest::Log().LinesAt(severity))
            n += line.find(text) != std::wstring::npos;
        return n;
    };
    m_Modem.On("AT+CPINR", ModemReply().Error(), 3);
    m_Modem.On("AT+CPINR", ModemReply().CmeError(10), 2);
    m_Modem.On("AT+CPINR", ModemReply().Error(), 1);
    m_Modem.On("AT+CPINR", ModemReply().Line("+CPINR: SIM PIN,3,3").Ok(), 1);
    m_Modem.On("AT+CPINR", ModemReply().Error());
    Toolkit::smart_ptr<ComCore::ATRefusals> device(new ComCore::ATRefusals());
    ATCommand first = Cmd("AT+CPINR", "^\\+CPINR:");
    ATCommand second = Cmd("AT+CPINR", "^\\+CPINR:");
    ATCommand other = Cmd("AT+CPINR", "^\\+CPINR:");
    for (ATCommand* c : {&first, &second, &other})
        c->SetPolled(true);
    first.ShareRefusals(device);
    second.ShareRefusals(device);
    const struct
    {
        const char* step;
        ATCommand* command;
        bool answered;
        size_t errors, cmeErrors;
    } steps[] = {
        {"refused", &first, false, 1, 0},
        {"refused again, the same device", &second, false, 1, 0},
        {"refused, another device", &other, false, 2, 0},
        {"refused otherwise", &first, false, 2, 1},
        {"refused otherwise again", &second, false, 2, 1},
        {"refused as at first", &first, false, 3, 1},
        {"answered", &second, true, 3, 1},
        {"refused after the answer", &first, false, 4, 1},
        {"refused as the other device last told", &other, false, 4, 1},
    };
    kxtest::Log().Clear();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        EXPECT_EQ(step.answered, m_Protocol.SendCommand(*step.command));
        EXPECT_EQ(step.errors, told("ERROR", Toolkit::LogInfo)) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
        EXPECT_EQ(step.cmeErrors, told("+CME ERROR: 10", Toolkit::LogInfo))
            << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    }
    EXPECT_EQ(0u, told("", Toolkit::LogError)) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
}

TEST_F(ATProtocolPtyTest, PromptAndPduEndedByCtrlZ)
{
    ATCommand ask = Cmd("AT+CMGS=4", "", 3000, false);
    ASSERT_TRUE(m_Protocol.SendCommand(ask));
    EXPECT_EQ(std::vector<std::string>{"> "}, ReplyLines(ask));

    ATCommand body = Cmd("{pdu}\\x1A", "^\\+CMGS: (?<mr>\\d+)$");
    ASSERT_TRUE(body.SetParam("pdu", "0011000B91"));
    ASSERT_TRUE(m_Protocol.SendCommand(body));
    TString<char> mr;
    ASSERT_TRUE(body.replies.front()->GetParam("mr", mr));
    EXPECT_EQ("1", mr);
    ASSERT_EQ(1u, m_Modem.Bodies().size());
    EXPECT_EQ("0011000B91", m_Modem.Bodies()[0].text);
    const std::string wire = m_Modem.ReceivedText();
    EXPECT_EQ(std::string("0011000B91\x1a"), wire.substr(wire.size() - 11)); // no CR after Ctrl-Z
}

TEST_F(ATProtocolPtyTest, PromptSignInsideAReplyLineDoesNotSplitIt)
{
    m_Modem.On("AT+CPBR=1", ModemReply().Line("+CPBR: 1,\"123\",129,\"a> b\"").Ok());
    ATCommand c = Cmd("AT+CPBR=1", "^\\+CPBR: (?<index>\\d+),\"(?<number>[^\"]*)\",(?<type>\\d+),\"(?<name>.*)\"$");
    ASSERT_TRUE(m_Protocol.SendCommand(c));
    ASSERT_EQ(1u, c.replies.size());
    TString<char> name;
    ASSERT_TRUE(c.replies.front()->GetParam("name", name));
    EXPECT_EQ("a> b", name);
}

TEST_F(ATProtocolPtyTest, CommandWithoutReplyEndsOnceWritten)
{
    m_Modem.On("AT+CFUN=1,1", ModemReply().Delay(2000).Ok());
    ATCommand reset = Cmd("AT+CFUN=1,1", "^never$", 3000, true, false, false);
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(m_Protocol.SendCommand(reset));
    EXPECT_LT(ElapsedMs(start), 1500);
    EXPECT_TRUE(reset.replies.empty());
    EXPECT_TRUE(m_Modem.WaitForCommand("AT+CFUN=1,1", 5000));
}

TEST_F(ATProtocolPtyTest, FirstAnswerLineEndsACommandThatWaitsForNoFinalReply)
{
    m_Modem.On("AT+CGMI", ModemReply().Line("KXTEST").Line("second").Ok());
    ATCommand first = Cmd("AT+CGMI", "^KX", 3000, false);
    EXPECT_TRUE(m_Protocol.SendCommand(first));
    EXPECT_EQ(std::vector<std::string>{"KXTEST"}, ReplyLines(first));
}

TEST_F(ATProtocolPtyTest, FinalReplyAloneMatchesOnlyWithoutPattern)
{
    m_Modem.On("AT+EMPTY", ModemReply().Line("").Ok());
    ATCommand none = Cmd("AT+EMPTY");
    EXPECT_TRUE(m_Protocol.SendCommand(none));
    EXPECT_TRUE(none.replies.empty());
    ATCommand withPattern = Cmd("AT+EMPTY", "^x$");
    EXPECT_FALSE(m_Protocol.SendCommand(withPattern));
    EXPECT_EQ(ComCore::ComErrorReplyMismatch, m_Protocol.error.code);
}

TEST_F(ATProtocolPtyTest, GarbledReplyIsAMismatchNotACrash)
{
    m_Modem.On("AT+CSQ", ModemReply().Line("+CSQ: \xff\xfe,\x01").Ok());
    ATCommand c = Cmd("AT+CSQ", "^\\+CSQ: (?<rssi>\\d+)");
    EXPECT_FALSE(m_Protocol.SendCommand(c));
    EXPECT_EQ(ComCore::ComErrorReplyMismatch, m_Protocol.error.code);
    EXPECT_TRUE(kxtest::Log().Contains(L"Error while parsing AT response"));
}

TEST_F(ATProtocolPtyTest, SilenceTimesOut)
{
    m_Modem.On("AT+SLOW", ModemReply());
    ATCommand c = Cmd("AT+SLOW", "", 200);
    EXPECT_FALSE(m_Protocol.SendCommand(c));
    EXPECT_EQ(ComCore::ComErrorProtocolIO, m_Protocol.error.code);
    EXPECT_EQ(ComCore::ComErrorTimeout, m_Close.t->error.code);
}

TEST_F(ATProtocolPtyTest, CancelFromAnotherThread)
{
    m_Modem.On("AT+SLOW", ModemReply());
    bool result = true;
    long long took = 0;
    std::thread worker([&] {
        ATCommand c = Cmd("AT+SLOW", "", 20000);
        auto start = std::chrono::steady_clock::now();
        result = m_Protocol.SendCommand(c);
        took = ElapsedMs(start);
    });
    ASSERT_TRUE(m_Modem.WaitForCommand("AT+SLOW", 10000));
    m_Close.t->CancelIO();
    worker.join();
    EXPECT_FALSE(result);
    EXPECT_LT(took, 10000);
    EXPECT_EQ(ComCore::ComErrorProtocolIO, m_Protocol.error.code);
    EXPECT_EQ(ComCore::ComErrorCancelled, m_Close.t->error.code);

    // Cancelled until opened again from 0.
    ATCommand next = Cmd("AT");
    EXPECT_FALSE(m_Protocol.SendCommand(next));
    EXPECT_TRUE(m_Protocol.Close());
    EXPECT_TRUE(m_Protocol.Open());
    EXPECT_TRUE(m_Protocol.SendCommand(next));
}

TEST_F(ATProtocolPtyTest, RefusedParameterIsNeverSent)
{
    ATCommand c = Cmd("AT+CGDCONT=1,\"IP\",\"{apn}\"");
    EXPECT_FALSE(c.SetParam("apn", "web\"\r\nAT+CFUN=0"));
    EXPECT_FALSE(m_Protocol.SendCommand(c));
    EXPECT_EQ(ComCore::ComErrorInvalidParameter, m_Protocol.error.code);
    EXPECT_TRUE(kxtest::Log().Contains(L"ATProtocol::SendCommand refused : AT+CGDCONT=1,\"IP\",\"{apn}\""));
    // The modem answers the next command only after everything before it:
    // once that answer is in, nothing else can still be on its way.
    ATCommand next = Cmd("AT");
    ASSERT_TRUE(m_Protocol.SendCommand(next));
    EXPECT_EQ("AT\r", m_Modem.ReceivedText());
}

TEST_F(ATProtocolPtyTest, PinNeverReachesTheLogOrTheStreamDump)
{
    ComCore::ITransport::EnableStreamLogs(true);
    m_Modem.WithState([](kxtest::ModemState& st) { st.pinState = "SIM PIN"; });
    ATCommand wrong = Cmd("AT+CPIN=\"{pin}\"");
    wrong.SetParam("pin", "9876");
    EXPECT_FALSE(m_Protocol.SendCommand(wrong));
    EXPECT_EQ(ComCore::ComErrorReply, m_Protocol.error.code);
    ATCommand right = Cmd("AT+CPIN=\"{pin}\"");
    right.SetParam("pin", "1234");
    EXPECT_TRUE(m_Protocol.SendCommand(right));
    ATCommand after = Cmd("AT+CPIN?", "^\\+CPIN: READY$");
    EXPECT_TRUE(m_Protocol.SendCommand(after));
    m_Close.t->FlushLog();

    const std::wstring log = kxtest::Log().Text();
    EXPECT_NE(std::wstring::npos, log.find(L"ATProtocol::SendCommand Error : AT+CPIN=\"********\" -> +CME ERROR: 16"));
    for (const wchar_t* secret : {L"9876", L"39 38 37 36", L"1234", L"31 32 33 34"})
        EXPECT_EQ(std::wstring::npos, log.find(secret)) << secret;
    EXPECT_NE(std::wstring::npos, log.find(L"41 54 2b 43 50 49 4e 3f")); // AT+CPIN? is shown
}

// The change-PIN command names its values "old" and "new": its verb alone
// makes it secret, in the error line of a refused change and in the dump.
TEST_F(ATProtocolPtyTest, FailedPinChangeShowsNeitherCode)
{
    ComCore::ITransport::EnableStreamLogs(true);
    ATCommand change = Cmd("AT+CPWD=\"SC\",\"{old}\",\"{new}\"");
    change.SetParam("old", "9876");
    change.SetParam("new", "5555");
    EXPECT_FALSE(m_Protocol.SendCommand(change));
    EXPECT_EQ(ComCore::ComErrorReply, m_Protocol.error.code);
    m_Close.t->FlushLog();

    const std::wstring log = kxtest::Log().Text();
    EXPECT_NE(std::wstring::npos,
              log.find(L"ATProtocol::SendCommand Error : AT+CPWD=\"SC\",\"********\",\"********\" -> +CME ERROR: 16"));
    for (const wchar_t* secret : {L"9876", L"39 38 37 36", L"5555", L"35 35 35 35"})
        EXPECT_EQ(std::wstring::npos, log.find(secret)) << secret;
}

// A device that streams without a line end costs a bounded line: the long
// line is logged as discarded and the reply after it still comes through.
TEST_F(ATProtocolPtyTest, EndlessReplyLineIsDiscardedAndReadingGoesOn)
{
    const std::string flood(ComCore::detail::c_MaxReplyLineLength + 1000, 'x');
    m_Modem.On("AT+FLOOD", ModemReply().Raw("\r\n" + flood + "\r\n").Line("+FLOOD: 1").Ok(), 1);
    ATCommand c = Cmd("AT+FLOOD", "^\\+FLOOD: 1$", 10000);
    ASSERT_TRUE(m_Protocol.SendCommand(c));
    EXPECT_EQ((std::vector<std::string>{"+FLOOD: 1"}), ReplyLines(c));
    EXPECT_TRUE(kxtest::Log().Contains(L"discarded a reply line longer than 65536 bytes"));

    // A line just under the limit is kept whole.
    const std::string longLine(ComCore::detail::c_MaxReplyLineLength - 3, 'y');
    m_Modem.On("AT+LONG", ModemReply().Line(longLine).Ok(), 1);
    ATCommand kept = Cmd("AT+LONG", "", 10000);
    ASSERT_TRUE(m_Protocol.SendCommand(kept));
    ASSERT_FALSE(kept.replies.empty());
    EXPECT_EQ(longLine, kept.replies.front()->line);
}

// A modem that floods line ends: each costs what any byte costs, none
// counts against the line's length, and what follows them still comes
// through, a reply as a prompt.
TEST_F(ATProtocolPtyTest, FloodOfLineEndsLeavesTheReplyWhole)
{
    // Without the echo, whose own line would hold a run of CR after it.
    m_Modem.SetEcho(false);
    // Past the line's length limit, which line ends used to count against.
    const std::string lf(256 * 1024, '\n');
    const std::string cr(80 * 1024, '\r');
    const std::string lfShort(80 * 1024, '\n');
    struct Row
    {
        const char* name;
        std::string bytes;
        bool waitFinal;
        std::vector<std::string> lines;
    } rows[] = {
        {"LF before the reply", lf + "+FLOOD: 1\r\n\r\nOK\r\n", true, {"+FLOOD: 1"}},
        {"CR before OK", "\r\n+FLOOD: 1\r\n" + cr + "OK\r\n", true, {"+FLOOD: 1"}},
        {"LF before a prompt", lfShort + "> ", false, {"> "}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_Modem.On("AT+FLOOD", ModemReply().Raw(r.bytes), 1);
        ATCommand c = Cmd("AT+FLOOD", "", 5000, r.waitFinal);
        EXPECT_TRUE(m_Protocol.SendCommand(c));
        EXPECT_EQ(r.lines, ReplyLines(c));
    }
    EXPECT_FALSE(kxtest::Log().Contains(L"discarded a reply line"));
}

// A modem that refuses a phonebook write or a message: the error lines keep
// the verb (the body's own line has none; its +CMGS or +CMGW shows in the
// dump) and the modem's code, while neither the engine's lines nor the
// stream dump hold the number, the name or the PDU.
TEST_F(ATProtocolPtyTest, RefusedContactOrMessageLeavesItOutOfTheLog)
{
    const std::string number = "+4915112345678";
    const std::string name = "005A006F00E9"; // "Zoé" as UCS-2 hex
    // SMS-SUBMIT to +4915112345678, "hello": 20 octets after the SMSC field.
    const std::string pdu = "0011000D91945111325476F80000AA05E8329BFD06";
    struct Step
    {
        std::string text;
        std::vector<std::pair<std::string, std::string>> values;
        bool waitFinal;
    };
    struct Row
    {
        const char* name;
        std::function<void(kxtest::ModemState&)> refuse;
        std::vector<Step> steps; // the last one is refused
        unsigned int retries;
        std::vector<std::wstring> logged;
    } rows[] = {
        {"phonebook write refused, retried once",
         [](kxtest::ModemState& st) { st.phonebookRefusals[3] = 20; },
         {{"AT+CPBW={id},\"{tel}\",{type},\"{name}\"", {{"id", "3"}, {"tel", number}, {"type", "145"}, {"name", name}},
           true}},
         1,
         {L"ATProtocol::SendCommand Supported Error : AT+CPBW=3,\"********\",********,\"********\" -> "
          L"+CME ERROR: 20 retrying 1",
          L"ATProtocol::SendCommand Error : AT+CPBW=3,\"********\",********,\"********\" -> +CME ERROR: 20"}},
        {"message sent, refused by the network",
         [&](kxtest::ModemState& st) { st.smsSendRefused.insert(number.substr(1)); },
         {{"AT+CMGS={len}", {{"len", "20"}}, false}, {"{data}\\x1A", {{"data", pdu}}, true}},
         0,
         {L"ATProtocol::SendCommand Error : ********\\x1A -> +CMS ERROR: 500", L"AT+CMGS=20"}},
        {"message stored, the store full",
         [](kxtest::ModemState& st) { st.smsCapacity = 0; },
         {{"AT+CMGW={len}", {{"len", "20"}}, false}, {"{data}\\x1A", {{"data", pdu}}, true}},
         0,
         {L"ATProtocol::SendCommand Error : ********\\x1A -> +CMS ERROR: 322", L"AT+CMGW=20"}},
        {"text-mode address refused",
         [](kxtest::ModemState&) {},
         {{"AT+CMGS=\"{da}\"", {{"da", number}}, true}},
         0,
         {L"ATProtocol::SendCommand Error : AT+CMGS=\"********\" -> ERROR"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        kxtest::Log().Clear();
        ComCore::ITransport::EnableStreamLogs(true);
        m_Modem.WithState(r.refuse);
        for (size_t i = 0; i < r.steps.size(); ++i) {
            const Step& step = r.steps[i];
            ATCommand c = Cmd(step.text.c_str(), "", 3000, step.waitFinal);
            for (const auto& v : step.values)
                ASSERT_TRUE(c.SetParam(v.first, v.second));
            c.SetRetryOnErrorParameters(r.retries, 0, {"20"});
            const bool last = i + 1 == r.steps.size();
            EXPECT_EQ(!last, m_Protocol.SendCommand(c));
            if (last) {
                EXPECT_EQ(ComCore::ComErrorReply, m_Protocol.error.code);
            }
        }
        // Whatever the modem echoed or answered is in the dump too.
        ATCommand after = Cmd("AT");
        EXPECT_TRUE(m_Protocol.SendCommand(after));
        m_Close.t->FlushLog();
        ComCore::ITransport::EnableStreamLogs(false);

        const std::wstring log = kxtest::Log().Text() + L"\n" + kxtest::Log().DumpedText();
        for (const std::wstring& line : r.logged)
            EXPECT_NE(std::wstring::npos, log.find(line)) << kxtest::Log().Text();
        for (const char* secret : {"4915112345678", "5112345678", "005A006F00E9", "945111325476F8",
                                   "0011000D91945111325476F80000AA05E8329BFD06", "E8329BFD06"})
            EXPECT_EQ(std::wstring::npos, log.find(std::wstring(secret, secret + std::strlen(secret)))) << secret;
    }
}

// A modem that keeps sending lines: the command fails at the line limit,
// keeps no more lines than that, logs it, and the port serves the next
// command: the rest of a reply that ends is read and dropped; one that never
// ends stops the command all the same, and the modem stops it at the next
// command's first byte.
TEST_F(ATProtocolPtyTest, ReplyPastTheLineLimitFailsAndThePortGoesOn)
{
    const size_t limit = ComCore::detail::c_MaxReplyLines;
    // Long lines for the endless stream: what the pseudo-terminal still
    // holds when the command gives up stays well under the limit.
    const std::string trace = "+TRACE: " + std::string(64, 'x') + " ";
    struct Row
    {
        const char* name;
        ModemReply reply;
        bool ends;
    } rows[] = {
        {"lines past the limit, then OK", ModemReply().Stream("+FLOOD: ", static_cast<long>(limit) + 500).Ok(),
         true},
        {"lines without end", ModemReply().Stream(trace), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        kxtest::Log().Clear();
        m_Modem.On("AT+FLOOD", r.reply, 1);
        ATCommand flood = Cmd("AT+FLOOD", "", 10000);
        bool sent = true, cancelled = false;
        EXPECT_TRUE(kxtest::FinishesWithin(
            std::chrono::milliseconds(30000), [&] { sent = m_Protocol.SendCommand(flood); },
            [&] {
                cancelled = true;
                m_Close.t->CancelIO();
            }));
        if (cancelled) { // cancelled until opened again from 0
            EXPECT_TRUE(m_Protocol.Close());
            EXPECT_TRUE(m_Protocol.Open());
        }
        EXPECT_FALSE(sent);
        EXPECT_EQ(ComCore::ComErrorReplyMismatch, m_Protocol.error.code);
        EXPECT_LE(flood.replies.size(), limit);
        EXPECT_TRUE(kxtest::Log().Contains(L"ATProtocol::SendCommand AT+FLOOD : reply longer than 4096 lines"));

        // The endless stream's tail, still on its way, comes before the
        // next command's answer; after that the port is clean.
        ATCommand next = Cmd("AT");
        EXPECT_TRUE(m_Protocol.SendCommand(next));
        ATCommand csq = Cmd("AT+CSQ", "^\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)$");
        EXPECT_TRUE(m_Protocol.SendCommand(csq));
        EXPECT_EQ(std::vector<std::string>{"+CSQ: 20,99"}, ReplyLines(csq));
        if (r.ends) {
            EXPECT_TRUE(next.replies.empty()) << next.replies.size() << " lines of the reply before";
        }
    }
}

// A modem that stops for a while (as one does while it registers, or when
// its USB bus hiccups) answers late what it got. The late reply of a
// command that timed out answers no later command: each of those gets its
// own, whether the late reply already waits in the port or comes while the
// next command gets back in step. The rows run one after the other on one
// port: each time-out comes after the port got back in step from the last.
TEST_F(ATProtocolPtyTest, LateReplyOfACommandThatTimedOutAnswersNoLaterOne)
{
    const std::string pdu = "07914477581006500404B924120000227001715155800AE8329BFD4697D9EC37";
    struct Row
    {
        const char* name;
        const char* command;
        ModemReply late;
        bool onItsWay; // still coming when the next command starts
    } rows[] = {
        {"operator, waiting in the port", "AT+COPS?", ModemReply().Line("+COPS: 0,0,\"Telekom.de\",2").Ok(), false},
        {"operator, on its way", "AT+COPS?", ModemReply().Line("+COPS: 0,0,\"Telekom.de\",2").Ok(), true},
        {"storage refused late", "AT+CPMS?", ModemReply().CmsError(500), false},
        {"message list, on its way", "AT+CMGL=4",
         ModemReply().Line("+CMGL: 1,1,,32").Line(pdu).Line("+CMGL: 2,0,,32").Line(pdu).Ok(), true},
    };
    struct Next
    {
        const char* text;
        const char* pattern;
        std::vector<std::string> lines;
    } const next[] = {
        {"AT+CPBS=\"SM\"", "", {}},
        {"AT+CSQ", "^\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)$", {"+CSQ: 20,99"}},
        {"AT+CGMI", "", {"KXTEST"}},
        {"AT+COPS?", "^\\+COPS: ", {"+COPS: 0,0,\"KX Network\",2"}},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        kxtest::Log().Clear();
        m_Modem.ClearRecord();
        ATCommand stalled = Cmd(r.command, "", 300);
        if (r.onItsWay) {
            m_Modem.On(r.command, ModemReply().Delay(1500).Then(r.late), 1);
            EXPECT_FALSE(m_Protocol.SendCommand(stalled));
            EXPECT_EQ(ComCore::ComErrorProtocolIO, m_Protocol.error.code);
        } else {
            m_Modem.On(r.command, r.late, 1);
            ASSERT_TRUE(TimeOutWhileStopped(stalled, r.command));
        }
        for (const Next& n : next) {
            SCOPED_TRACE(n.text);
            ATCommand c = Cmd(n.text, n.pattern);
            EXPECT_TRUE(m_Protocol.SendCommand(c));
            EXPECT_EQ(n.lines, ReplyLines(c));
        }
        EXPECT_TRUE(kxtest::Log().Contains(L"back in step with the modem"));
    }
    EXPECT_TRUE(m_Recorder->replies.empty());
}

// A delete sent while the modem is stopped is never told done on the OK of
// another command. While nothing comes back the command is not even sent,
// so that the modem, once it answers again, does not delete later what the
// caller was told failed; the port stays out of step until it answers.
TEST_F(ATProtocolPtyTest, DeleteWhileTheModemIsStoppedFailsAndIsNotDoneOnAStaleOk)
{
    m_Modem.WithState([](kxtest::ModemState& st) {
        st.phonebook[1] = kxtest::ModemState::Contact{"+331", 145, "Zoe"};
        st.phonebook[2] = kxtest::ModemState::Contact{"+332", 145, "Yves"};
    });
    auto hasEntry = [this](int index) {
        return m_Modem.WithState([index](kxtest::ModemState& st) { return st.phonebook.count(index) == 1; });
    };
    m_Modem.SetReading(false);
    ATCommand query = Cmd("AT+CSQ", "", 300);
    EXPECT_FALSE(m_Protocol.SendCommand(query));

    ATCommand unsent = Cmd("AT+CPBW=1");
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_Protocol.SendCommand(unsent));
    EXPECT_LT(ElapsedMs(start), 2900) << "not the command's own time-out";
    EXPECT_EQ(ComCore::ComErrorProtocolIO, m_Protocol.error.code);
    EXPECT_TRUE(kxtest::Log().Contains(L"ATProtocol::SendCommand AT+CPBW=1 not sent"));

    // The modem answers the query late, then stops again: its OK waits in
    // the port when the next delete is sent.
    m_Modem.SetReading(true);
    ASSERT_TRUE(m_Modem.WaitForCommand("AT+CSQ", 10000));
    ASSERT_TRUE(m_Modem.WaitIdle(10000));
    m_Modem.SetReading(false);
    ATCommand stale = Cmd("AT+CPBW=2", "", 300);
    EXPECT_FALSE(m_Protocol.SendCommand(stale));
    EXPECT_TRUE(hasEntry(2));

    // Answering again: the next commands get their own replies.
    m_Modem.SetReading(true);
    ATCommand csq = Cmd("AT+CSQ", "^\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)$");
    EXPECT_TRUE(m_Protocol.SendCommand(csq));
    EXPECT_EQ(std::vector<std::string>{"+CSQ: 20,99"}, ReplyLines(csq));
    ATCommand read = Cmd("AT+CPBR=1", "^\\+CPBR: ");
    EXPECT_TRUE(m_Protocol.SendCommand(read));
    EXPECT_EQ(std::vector<std::string>{"+CPBR: 1,\"+331\",145,\"Zoe\""}, ReplyLines(read));
    EXPECT_TRUE(hasEntry(1)) << "the delete told failed was not done";
    const std::vector<std::string> commands = m_Modem.Commands();
    EXPECT_EQ(0, std::count(commands.begin(), commands.end(), "AT+CPBW=1"));
}

// The late answer of a command that timed out waits in the port when the
// next command gets back in step, and the modem answers the probe at once,
// late, or refuses it every time: the next commands get their own replies,
// never the probe's, whether the modem is quick or slow.
TEST_F(ATProtocolPtyTest, ProbeAnsweredLateOrRefusedAnswersNoLaterCommand)
{
    struct Row
    {
        const char* name;
        ModemReply probe;
        int times;
    } rows[] = {
        {"at once", ModemReply().Ok(), 2},
        {"after 300 ms", ModemReply().Delay(300).Ok(), 2},
        {"after 800 ms", ModemReply().Delay(800).Ok(), 2},
        {"after 1500 ms", ModemReply().Delay(1500).Ok(), 2},
        {"refused every time", ModemReply().Error(), -1}, // the last row: for ever
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_Modem.OnMatch(c_Probe, r.probe, r.times);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            kxtest::Log().Clear();
            m_Modem.ClearRecord();
            m_Modem.On("AT+COPS?", ModemReply().Line("+COPS: 0,0,\"Telekom.de\",2").Ok(), 1);
            ATCommand stalled = Cmd("AT+COPS?", "", 300);
            ASSERT_TRUE(TimeOutWhileStopped(stalled, "AT+COPS?"));
            ExpectOwnCsqReply();
            ATCommand cgmi = Cmd("AT+CGMI", "");
            EXPECT_TRUE(m_Protocol.SendCommand(cgmi));
            EXPECT_EQ(std::vector<std::string>{"KXTEST"}, ReplyLines(cgmi));
            EXPECT_TRUE(kxtest::Log().Contains(L"back in step with the modem"));
            EXPECT_FALSE(kxtest::Log().Contains(L"taken as lost"));
        }
    }
}

// A delete the modem refuses after a stall, sent while the late answer of
// the command before waits in the port and the probe is answered late: it
// is told refused (not done, not unanswered), the contact stays, and the
// next commands get their own replies.
TEST_F(ATProtocolPtyTest, DeleteRefusedAfterAStallIsToldRefused)
{
    m_Modem.WithState([](kxtest::ModemState& st) { st.phonebook[1] = kxtest::ModemState::Contact{"+331", 145, "Zoe"}; });
    ATCommand stalled = Cmd("AT+CSQ", "", 300);
    ASSERT_TRUE(TimeOutWhileStopped(stalled, "AT+CSQ"));
    m_Modem.OnMatch(c_Probe, ModemReply().Delay(400).Ok(), 1);
    m_Modem.On("AT+CPBW=1", ModemReply().Delay(600).CmeError(3), 1);

    ATCommand erase = Cmd("AT+CPBW=1");
    EXPECT_FALSE(m_Protocol.SendCommand(erase));
    EXPECT_EQ(ComCore::ComErrorReply, m_Protocol.error.code);
    EXPECT_FALSE(erase.IsUnanswered());

    ExpectOwnCsqReply();
    ATCommand read = Cmd("AT+CPBR=1", "^\\+CPBR: ");
    EXPECT_TRUE(m_Protocol.SendCommand(read));
    EXPECT_EQ(std::vector<std::string>{"+CPBR: 1,\"+331\",145,\"Zoe\""}, ReplyLines(read));
}

// Whether a command is told unanswered: only when it went out whole and no
// final reply came in time (its outcome is unknown); a refusal and an
// answer are outcomes. Sending the command again starts afresh.
TEST_F(ATProtocolPtyTest, UnansweredOnlyWhenWrittenWholeAndNoFinalReplyCame)
{
    struct Row
    {
        const char* name;
        ModemReply reply;
        bool stalls;
        ComCore::CommunicationErrorCode code;
        bool unanswered;
    } rows[] = {
        {"answered", ModemReply().Line("+CSQ: 1,1").Ok(), false, ComCore::ComErrorNone, false},
        {"refused", ModemReply().Error(), false, ComCore::ComErrorReply, false},
        {"refused with a code", ModemReply().CmeError(10), false, ComCore::ComErrorReply, false},
        {"no final reply in time", ModemReply().Line("+CSQ: 1,1").Ok(), true, ComCore::ComErrorProtocolIO, true},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_Modem.ClearRecord();
        m_Modem.On("AT+CSQ", r.reply, 1);
        ATCommand c = Cmd("AT+CSQ", "", 300);
        if (r.stalls) {
            ASSERT_TRUE(TimeOutWhileStopped(c, "AT+CSQ"));
        } else {
            m_Protocol.SendCommand(c);
        }
        EXPECT_EQ(r.code, m_Protocol.error.code);
        EXPECT_EQ(r.unanswered, c.IsUnanswered());
        c.replyTimeout = 3000;
        EXPECT_TRUE(m_Protocol.SendCommand(c));
        EXPECT_FALSE(c.IsUnanswered());
    }
}

// Each way a command can end with the dialogue cut short marks the port:
// a reply past the line limit cut short by silence (its end still comes),
// a write that fills the port and times out, and the same for the write
// again after a listed error (the modem holds the start of a line). What
// the modem still sends, or holds, then answers no later command.
TEST_F(ATProtocolPtyTest, ReplyOrWriteCutShortLeavesThePortOutOfStep)
{
    m_Modem.SetEcho(false);
    const size_t limit = ComCore::detail::c_MaxReplyLines;
    // Far more than a pseudo-terminal holds while the modem does not read.
    const std::string big(256 * 1024, 'x');
    ScriptedModem* modem = &m_Modem;
    struct Row
    {
        const char* name;
        const char* command;
        ModemReply reply;
        bool stopFirst; // the modem stops reading before the command
        bool retry;
        ComCore::CommunicationErrorCode code;
    } rows[] = {
        {"a long reply cut short by silence", "AT+FLOOD",
         ModemReply().Stream("+FLOOD: ", static_cast<long>(limit) + 10).Delay(1500).Line("+FLOOD: tail").Ok(), false,
         false, ComCore::ComErrorReplyMismatch},
        {"a command write cut short", "AT+WRITE=", ModemReply().Ok(), true, false, ComCore::ComErrorProtocolIO},
        {"the write again after a listed error cut short", "AT+RESEND=",
         ModemReply().Do([modem](kxtest::ModemState&) { modem->SetReading(false); }).CmeError(14), false, true,
         ComCore::ComErrorReply},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_Modem.ClearRecord();
        const bool write = r.stopFirst || r.retry;
        const std::string text = r.command + (write ? big : std::string());
        m_Modem.On(text, r.reply, 1);
        ATCommand c = Cmd(text.c_str(), "", 300);
        if (r.retry)
            c.SetRetryOnErrorParameters(1, 0, {"14"});
        if (r.stopFirst)
            m_Modem.SetReading(false);
        EXPECT_FALSE(m_Protocol.SendCommand(c));
        EXPECT_EQ(r.code, m_Protocol.error.code);
        m_Modem.SetReading(true);

        ExpectOwnCsqReply();
        const std::vector<std::string> commands = m_Modem.Commands();
        ASSERT_GE(commands.size(), 2u);
        EXPECT_EQ("ATQ0V1", commands[commands.size() - 2].substr(0, 16));
        EXPECT_EQ("AT+CSQ", commands.back().substr(0, 16));
    }
}

// A modem another program left quiet (Q1: no result codes) or numeric (V0:
// "0" and CR for OK) still gets back in step: the probe gives back verbose
// results, and a numeric result counts as one. A command answered in
// numeric form owes nothing more.
TEST_F(ATProtocolPtyTest, QuietOrNumericModemGetsBackInStep)
{
    struct Row
    {
        const char* name;
        ModemReply answer; // to the command that timed out, and to AT
        ModemReply probe;
        bool stalls;
        bool lost; // the command's answer never comes
    } rows[] = {
        {"quiet", ModemReply(), ModemReply().Ok(), true, true},
        {"numeric, its answer late", ModemReply().Raw("0\r"), ModemReply().Raw("0\r"), true, false},
        {"numeric, its answer in time", ModemReply().Raw("0\r"), ModemReply().Raw("0\r"), false, false},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        kxtest::Log().Clear();
        m_Modem.ClearRecord();
        m_Modem.On("AT+CFUN=1", r.answer, 1);
        m_Modem.On("AT", r.answer, 1);
        m_Modem.On("ATQ0V1", r.probe, 1);
        ATCommand c = Cmd("AT+CFUN=1", "", 300);
        if (r.stalls) {
            ASSERT_TRUE(TimeOutWhileStopped(c, "AT+CFUN=1"));
        } else {
            EXPECT_FALSE(m_Protocol.SendCommand(c));
            EXPECT_EQ(ComCore::ComErrorProtocolIO, m_Protocol.error.code);
        }
        EXPECT_TRUE(c.IsUnanswered());
        ExpectOwnCsqReply();
        EXPECT_EQ(r.lost, kxtest::Log().Contains(L"taken as lost"));
    }
}

// A modem that streams bytes without ever ending a line, before or after
// it answers the probe, holds getting back in step no longer than its
// limits: the command is not sent, and the next one (whose first byte
// stops the stream) gets its own reply.
TEST_F(ATProtocolPtyTest, StreamWithoutLineEndDoesNotHoldGettingBackInStep)
{
    struct Row
    {
        const char* name;
        ModemReply probe;
    } rows[] = {
        {"bytes, no answer", ModemReply().RawStream("xyz")},
        {"an answer, then bytes", ModemReply().Ok().RawStream("xyz")},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        kxtest::Log().Clear();
        m_Modem.On("AT+CFUN=1", ModemReply(), 1);
        ATCommand c = Cmd("AT+CFUN=1", "", 300);
        ASSERT_TRUE(TimeOutWhileStopped(c, "AT+CFUN=1"));
        m_Modem.OnMatch(c_Probe, r.probe, 1);
        ATCommand unsent = Cmd("AT+CGMI");
        bool sent = true, cancelled = false;
        EXPECT_TRUE(kxtest::FinishesWithin(
            std::chrono::milliseconds(20000), [&] { sent = m_Protocol.SendCommand(unsent); },
            [&] {
                cancelled = true;
                m_Close.t->CancelIO();
            }));
        EXPECT_FALSE(cancelled) << "held while the modem streams";
        if (cancelled) { // cancelled until opened again from 0
            EXPECT_TRUE(m_Protocol.Close());
            EXPECT_TRUE(m_Protocol.Open());
        }
        EXPECT_FALSE(sent);
        EXPECT_EQ(ComCore::ComErrorProtocolIO, m_Protocol.error.code);
        EXPECT_TRUE(kxtest::Log().Contains(L"ATProtocol::SendCommand AT+CGMI not sent"));

        ExpectOwnCsqReply();
    }
}

// The modem's own lines met while getting back in step (among the late
// reply, around the resynchronising AT's OK) still reach the listeners, in
// order, a PDU line with its header.
TEST_F(ATProtocolPtyTest, UnsolicitedLinesMetGettingBackInStepReachTheListeners)
{
    m_Modem.On("AT+COPS?",
               ModemReply()
                   .Line("+COPS: 0,0,\"Telekom.de\",2")
                   .Unsolicited("+CMTI: \"SM\",3")
                   .Ok()
                   .LineWithPdu("+CDS: 25", "0791447758100650"),
               1);
    m_Modem.OnMatch(c_Probe, ModemReply().Unsolicited("RING").Ok().Unsolicited("+CREG: 5"), 1);
    ATCommand stalled = Cmd("AT+COPS?", "", 300);
    ASSERT_TRUE(TimeOutWhileStopped(stalled, "AT+COPS?"));

    ATCommand csq = Cmd("AT+CSQ", "^\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)$");
    EXPECT_TRUE(m_Protocol.SendCommand(csq));
    EXPECT_EQ(std::vector<std::string>{"+CSQ: 20,99"}, ReplyLines(csq));
    std::vector<std::string> tokens;
    for (const UnsolicitedReply& reply : m_Recorder->replies)
        tokens.push_back(reply.token);
    EXPECT_EQ((std::vector<std::string>{"CMTI", "CDS", "RING", "CREG"}), tokens);
    ASSERT_EQ(4u, m_Recorder->replies.size());
    EXPECT_EQ((std::vector<TString<char>>{"+CDS: 25", "0791447758100650"}), m_Recorder->replies[1].lines);
}

// A secret command that timed out (its echo carries the PIN) is answered
// late while the port gets back in step: the dump masks what is left over.
TEST_F(ATProtocolPtyTest, LateEchoOfASecretStaysMaskedGettingBackInStep)
{
    ComCore::ITransport::EnableStreamLogs(true);
    m_Modem.WithState([](kxtest::ModemState& st) { st.pinState = "SIM PIN"; });
    ATCommand pin = Cmd("AT+CPIN=\"{pin}\"", "", 300);
    ASSERT_TRUE(pin.SetParam("pin", "4321"));
    ASSERT_TRUE(TimeOutWhileStopped(pin, "AT+CPIN=\"4321\""));

    ATCommand after = Cmd("AT+CPIN?", "^\\+CPIN: SIM PIN$");
    EXPECT_TRUE(m_Protocol.SendCommand(after));
    m_Close.t->FlushLog();
    const std::wstring log = kxtest::Log().Text();
    for (const wchar_t* secret : {L"4321", L"34 33 32 31"})
        EXPECT_EQ(std::wstring::npos, log.find(secret)) << secret;
    EXPECT_NE(std::wstring::npos, log.find(L"41 54 2b 43 50 49 4e 3f")); // AT+CPIN? is shown
}

TEST_F(ATProtocolPtyTest, RepliesReachTheListenersOfTheLowestProtocol)
{
    Toolkit::smart_ptr<ATProtocol> lowest(new ATProtocol(nullptr));
    Toolkit::smart_ptr<Recorder> lowestRecorder(new Recorder);
    lowest->AddListener(lowestRecorder);
    lowest->lowerChannel = m_Close.t;
    ATProtocol upper(nullptr);
    Toolkit::smart_ptr<Recorder> upperRecorder(new Recorder);
    upper.AddListener(upperRecorder);
    upper.lowerChannel = lowest;

    m_Modem.On("AT+CSQ", ModemReply().Unsolicited("+CMTI: \"SM\",1").Line("+CSQ: 1,1").Ok(), 1);
    ATCommand c = Cmd("AT+CSQ");
    ASSERT_TRUE(upper.SendCommand(c));
    EXPECT_TRUE(upperRecorder->replies.empty());
    ASSERT_EQ(1u, lowestRecorder->replies.size());
    EXPECT_EQ("CMTI", lowestRecorder->replies[0].token);
}

TEST_F(ATProtocolPtyTest, DialupTakesThePortAndGivesItBack)
{
    Toolkit::smart_ptr<ATProtocol> at(new ATProtocol(nullptr));
    at->lowerChannel = m_Close.t;
    ASSERT_TRUE(at->Open()); // count 2
    ComCore::DialupProtocol dialup;
    dialup.lowerChannel = at;
    auto& serial = static_cast<ComCore::PosixOSSerialTransport&>(*m_Close.t);
    EXPECT_TRUE(dialup.Open());
    EXPECT_EQ(1u, m_Close.t->openCount);
    EXPECT_TRUE(dialup.Open());
    EXPECT_EQ(0u, m_Close.t->openCount);
    EXPECT_EQ(-1, serial.GetDescriptor()); // the tty is free for pppd
    EXPECT_TRUE(dialup.Open());            // closed already: still true
    EXPECT_TRUE(dialup.Close());
    EXPECT_EQ(1u, m_Close.t->openCount);
    EXPECT_NE(-1, serial.GetDescriptor());
    unsigned char b = 0;
    unsigned int count = 0;
    ComCore::CommunicationErrorCode before = dialup.error.code;
    EXPECT_FALSE(dialup.Write(&b, 1, 0));
    EXPECT_FALSE(dialup.Read(&b, 1, count, 0));
    EXPECT_EQ(before, dialup.error.code);
    ATCommand c = Cmd("AT");
    EXPECT_TRUE(at->SendCommand(c));
}

} // namespace
