// The scripted modem on its own, talked to through a plain descriptor on
// the slave side (the engine tests use it through the real transport).
#include "support/ScriptedModem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using kxtest::ModemBody;
using kxtest::ModemCommand;
using kxtest::ModemReply;
using kxtest::ModemState;
using kxtest::ScriptedModem;

namespace {

// Talks to the scripted modem in raw bytes through its pseudo-terminal path, with neither the
// serial transport nor the AT engine between. A test sends a command with Send and collects the
// answer with ReadUntil, then may check what the modem recorded or holds in its state. Googletest
// builds a new fixture for each test, so echo, rules and records start fresh. Echo is on at first;
// tests that compare bare answers turn it off before sending.
class ScriptedModemPtyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // O_NONBLOCK keeps a read from hanging past the deadline, and O_NOCTTY keeps the terminal
        // from becoming the test process's controlling one.
        m_Fd = open(m_Modem.Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(m_Fd, 0);
    }
    void TearDown() override { close(m_Fd); }

    // A short write fails the check too. The fatal assertion leaves only Send, so the calling test
    // carries on.
    void Send(const std::string& bytes) { ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(m_Fd, bytes.data(), bytes.size())); }

    // Reads until `expected` has arrived (or the deadline passed).
    std::string ReadUntil(const std::string& expected, int timeoutMs = 5000)
    {
        std::string got;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // The whole text is searched each time, so an ending split across two reads is still
        // found. On timeout the partial text is returned and shows up in the caller's comparison.
        while (got.find(expected) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{m_Fd, POLLIN, 0};
            // Waiting in slices of 50 ms lets the loop look at the deadline even when nothing
            // arrives.
            if (poll(&p, 1, 50) > 0) {
                char buf[512];
                ssize_t n = read(m_Fd, buf, sizeof buf);
                if (n > 0)
                    got.append(buf, static_cast<size_t>(n));
            }
        }
        return got;
    }

    ScriptedModem m_Modem;
    int m_Fd = -1;
};

TEST_F(ScriptedModemPtyTest, EchoesAndAnswersFromTheStandardSet)
{
    Send("AT+CGMI\r");
    // The echo includes the command's own \r, and the answer opens with \r\n, hence \r\r\n.
    EXPECT_EQ("AT+CGMI\r\r\nKXTEST\r\n\r\nOK\r\n", ReadUntil("OK\r\n"));
    Send("ATE0\r");
    // Also takes this answer off the line, so that the next ReadUntil does not stop at its OK.
    ReadUntil("OK\r\n");
    EXPECT_FALSE(m_Modem.GetEcho());
    Send("AT+CSQ\r");
    EXPECT_EQ("\r\n+CSQ: 20,99\r\n\r\nOK\r\n", ReadUntil("OK\r\n"));
    Send("AT+NOSUCH\r");
    EXPECT_EQ("\r\nERROR\r\n", ReadUntil("ERROR\r\n"));
    EXPECT_EQ((std::vector<std::string>{"AT+CGMI", "ATE0", "AT+CSQ", "AT+NOSUCH"}), m_Modem.Commands());
}

TEST_F(ScriptedModemPtyTest, RulesComeBeforeTheStandardSetAndExpire)
{
    m_Modem.SetEcho(false);
    // The last argument limits the rule to one use: the first AT+CSQ gets 5,99, the second falls
    // back to the standard 20,99.
    m_Modem.On("AT+CSQ", ModemReply().Line("+CSQ: 5,99").Ok(), 1);
    m_Modem.OnMatch("AT\\+CPBR=(\\d+)", [](const ModemCommand& c, ModemState&) {
        // groups[0] is the first captured group, not the whole match: AT+CPBR=7 gives "index 7".
        return ModemReply().Line("index " + c.groups[0]).Ok();
    });
    Send("AT+CSQ\r");
    EXPECT_NE(std::string::npos, ReadUntil("OK\r\n").find("+CSQ: 5,99"));
    Send("AT+CSQ\r");
    EXPECT_NE(std::string::npos, ReadUntil("OK\r\n").find("+CSQ: 20,99"));
    Send("AT+CPBR=7\r");
    EXPECT_NE(std::string::npos, ReadUntil("OK\r\n").find("index 7"));
}

TEST_F(ScriptedModemPtyTest, PromptTakesABodyUpToCtrlZ)
{
    m_Modem.SetEcho(false);
    // The length leaves out the leading "00" of the body: 0011AB is three octets, so 2 are
    // announced.
    Send("AT+CMGS=2\r");
    EXPECT_EQ("\r\n> ", ReadUntil("> "));
    Send("0011AB\x1a");
    EXPECT_EQ("\r\n+CMGS: 1\r\n\r\nOK\r\n", ReadUntil("OK\r\n"));
    ASSERT_EQ(1u, m_Modem.Bodies().size());
    EXPECT_EQ("0011AB", m_Modem.Bodies()[0].text);
    EXPECT_TRUE(m_Modem.Bodies()[0].submitted);
    m_Modem.WithState([](ModemState& st) { EXPECT_EQ(std::vector<std::string>{"0011AB"}, st.sentPdus); });
}

TEST_F(ScriptedModemPtyTest, SimPinStateAndInjectedLines)
{
    m_Modem.SetEcho(false);
    m_Modem.WithState([](ModemState& st) { st.pinState = "SIM PIN"; });
    Send("AT+CPIN?\r");
    EXPECT_NE(std::string::npos, ReadUntil("OK\r\n").find("+CPIN: SIM PIN"));
    Send("AT+CPIN=\"0000\"\r");
    EXPECT_NE(std::string::npos, ReadUntil("\r\n+CME ERROR: 16\r\n").find("+CME ERROR: 16"));
    Send("AT+CPIN=\"1234\"\r");
    ReadUntil("OK\r\n");
    m_Modem.WithState([](ModemState& st) {
        EXPECT_EQ("READY", st.pinState);
        // The count stands at 3 although a wrong PIN was refused just before.
        EXPECT_EQ(3, st.pinAttempts);
    });
    m_Modem.Inject("+CMTI: \"SM\",1");
    // Waits for the line's tail, since \r\n alone would already match its opening.
    EXPECT_EQ("\r\n+CMTI: \"SM\",1\r\n", ReadUntil("1\r\n"));
}

TEST_F(ScriptedModemPtyTest, RecordsEveryByteWithItsTime)
{
    m_Modem.SetEcho(false);
    auto before = std::chrono::steady_clock::now();
    Send("AT\r");
    // write can return before the modem has read the bytes, so the record is fetched only once all
    // three are in.
    ASSERT_TRUE(m_Modem.WaitForByteCount(3, 5000));
    std::vector<kxtest::ReceivedByte> record = m_Modem.Received();
    ASSERT_EQ(3u, record.size());
    EXPECT_EQ('A', record[0].byte);
    EXPECT_EQ('\r', record[2].byte);
    EXPECT_GE(record[0].at, before);
    EXPECT_LE(record[0].at, record[2].at);
    EXPECT_TRUE(m_Modem.WaitIdle(5000));
}

} // namespace
