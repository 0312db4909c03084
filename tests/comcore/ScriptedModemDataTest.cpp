// The scripted modem's data calls and its unplugging, through the real
// serial transport: after CONNECT the port's bytes reach the data peer and
// back, until the peer ends, the line drops, or "+++" and ATH end the call.
#include "support/DataPeer.h"
#include "support/SerialPty.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

using kxtest::ModemState;
using kxtest::ScriptedModem;

namespace {

// N of "/dev/pts/N"; -1 for another path.
int PtyNumber(const std::string& path)
{
    const std::string prefix = "/dev/pts/";
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size())
        return -1;
    return std::atoi(path.c_str() + prefix.size());
}

class ScriptedModemDataPtyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Peer.Ok());
        m_Modem.SetEcho(false);
        m_Close.t = kxtest::OpenTransport(m_Modem);
        ASSERT_EQ(1u, m_Close.t->openCount);
    }

    void Write(const std::string& bytes)
    {
        ASSERT_TRUE(m_Close.t->Write(reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned int>(bytes.size()), 1000));
    }
    // What the port gives until `expected` has come (or 5 s passed).
    std::string ReadUntil(const std::string& expected)
    {
        std::string got;
        kxtest::WaitFor([&] {
            unsigned char byte;
            unsigned int count = 0;
            while (got.find(expected) == std::string::npos && m_Close.t->Read(&byte, 1, count, 100) && count == 1)
                got.push_back(static_cast<char>(byte));
            return got.find(expected) != std::string::npos;
        }, std::chrono::milliseconds(5000));
        return got;
    }
    // What the peer gets until `expected` has come (or 5 s passed).
    std::string PeerReads(const std::string& expected) { return m_Peer.ReadUntil(expected); }
    void PeerWrites(const std::string& bytes)
    {
        ASSERT_EQ(static_cast<ssize_t>(bytes.size()), m_Peer.Write(bytes));
    }
    void Dial()
    {
        Write("ATD*99#\r");
        ASSERT_EQ("\r\nCONNECT\r\n", ReadUntil("CONNECT\r\n"));
        ASSERT_TRUE(m_Modem.InCall());
    }

    ScriptedModem m_Modem;
    kxtest::CloseAll m_Close;
    kxtest::DataPeer m_Peer{m_Modem};
};

TEST_F(ScriptedModemDataPtyTest, BytesPassBothWaysUntilThePeerEnds)
{
    m_Modem.SetEscapeGuard(3000); // however the bytes are split, no escape
    Dial();
    m_Modem.WithState([](ModemState& st) { EXPECT_EQ(std::vector<std::string>{"*99#"}, st.dialled); });
    // PPP frames, "+" inside the data and a "+++" followed by more bytes
    // are data, not an escape.
    const std::string frame("\x7e\xff\x03\xc0\x21\x01\x00\x7e", 8);
    Write(frame + "a+b+++c");
    EXPECT_EQ(frame + "a+b+++c", PeerReads("+++c"));
    PeerWrites("\x7e reply \x7e");
    EXPECT_EQ("\x7e reply \x7e", ReadUntil("reply \x7e"));

    m_Peer.Close();
    EXPECT_EQ("\r\nNO CARRIER\r\n", ReadUntil("NO CARRIER\r\n"));
    EXPECT_FALSE(m_Modem.InCall());
    Write("AT\r");
    EXPECT_EQ("\r\nOK\r\n", ReadUntil("OK\r\n")) << "back in command mode";
}

TEST_F(ScriptedModemDataPtyTest, EscapeThenHangUp)
{
    m_Modem.SetEscapeGuard(100);
    Dial();
    Write("+++");
    EXPECT_EQ("\r\nOK\r\n", ReadUntil("OK\r\n"));
    EXPECT_TRUE(m_Modem.InCall()) << "online command mode keeps the call";
    Write("AT+CSQ\r");
    EXPECT_EQ("\r\n+CSQ: 20,99\r\n\r\nOK\r\n", ReadUntil("OK\r\n"));

    // Back to data and out again.
    Write("ATO\r");
    EXPECT_EQ("\r\nCONNECT\r\n", ReadUntil("CONNECT\r\n"));
    Write("more");
    EXPECT_EQ("more", PeerReads("more"));
    Write("+++");
    ReadUntil("OK\r\n");

    Write("ATH\r");
    EXPECT_EQ("\r\nOK\r\n\r\nNO CARRIER\r\n", ReadUntil("NO CARRIER\r\n"));
    EXPECT_FALSE(m_Modem.InCall());
    Write("ATO\r");
    EXPECT_EQ("\r\nNO CARRIER\r\n", ReadUntil("NO CARRIER\r\n")) << "no call to return to";
}

TEST_F(ScriptedModemDataPtyTest, DroppedLineEndsTheCall)
{
    Dial();
    m_Modem.DropLine();
    EXPECT_EQ("\r\nNO CARRIER\r\n", ReadUntil("NO CARRIER\r\n"));
    EXPECT_FALSE(m_Modem.InCall());
}

// Closing the port drops DTR (the transport sets HUPCL): the call ends.
TEST_F(ScriptedModemDataPtyTest, ClosingThePortEndsTheCall)
{
    Dial();
    while (m_Close.t->openCount > 0)
        m_Close.t->Close();
    EXPECT_TRUE(kxtest::WaitFor([&] { return !m_Modem.InCall(); }));
    m_Close.t = kxtest::OpenTransport(m_Modem);
    ASSERT_EQ(1u, m_Close.t->openCount);
    Write("AT\r");
    EXPECT_NE(std::string::npos, ReadUntil("OK\r\n").find("\r\nOK\r\n")) << "in command mode again";
}

TEST_F(ScriptedModemDataPtyTest, NoCarrierWithoutNetworkOrPeer)
{
    m_Modem.WithState([](ModemState& st) { st.functionality = 4; });
    Write("ATD*99#\r");
    EXPECT_EQ("\r\nNO CARRIER\r\n", ReadUntil("NO CARRIER\r\n"));
    m_Modem.WithState([](ModemState& st) { st.functionality = 1; });
    m_Modem.SetDataPeer(-1);
    Write("ATD*99#\r");
    EXPECT_EQ("\r\nNO CARRIER\r\n", ReadUntil("NO CARRIER\r\n"));
    EXPECT_FALSE(m_Modem.InCall());
}

// Unplugging is bounded and ends a call; the modem can be plugged again,
// on a new pseudo-terminal (Path() may differ), with its state.
TEST_F(ScriptedModemDataPtyTest, UnplugDuringACallAndPlugAgain)
{
    Dial();
    EXPECT_TRUE(m_Modem.Vanish(5000));
    EXPECT_FALSE(m_Modem.InCall());
    unsigned char byte;
    unsigned int count = 0;
    EXPECT_FALSE(m_Close.t->Read(&byte, 1, count, 300)) << "the port is gone";

    while (m_Close.t->openCount > 0)
        m_Close.t->Close();
    ASSERT_TRUE(m_Modem.Plug());
    m_Close.t = kxtest::OpenTransport(m_Modem);
    ASSERT_EQ(1u, m_Close.t->openCount);
    Write("AT+CGMI\r");
    EXPECT_EQ("\r\nKXTEST\r\n\r\nOK\r\n", ReadUntil("OK\r\n"));
    EXPECT_FALSE(m_Modem.Plug()) << "already plugged";
}

// Whether a new pseudo-terminal gets `number`, taking new ones (lowest free
// first) until one is numbered past it.
bool NumberGoesToANewPseudoTerminal(int number)
{
    std::vector<int> masters;
    bool taken = false;
    for (int i = 0; i < 1024 && !taken; ++i) {
        const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[64];
        if (master < 0 || ptsname_r(master, name, sizeof name) != 0) {
            ADD_FAILURE() << "no new pseudo-terminal";
            break;
        }
        masters.push_back(master);
        const int n = PtyNumber(name);
        taken = n == number;
        if (n > number)
            break;
    }
    for (int master : masters)
        close(master);
    return taken;
}

// The kernel numbers pseudo-terminals lowest free first, for every process.
// An unplugged or ended modem's number is not handed on at once, as an
// unplugged device's node name is not: whoever opens the old path again
// (the dial-up road gives the port back once pppd saw the hang-up) fails as
// on a real unplug, instead of flushing and reading the line of the next
// modem made anywhere (another test's, run beside it).
TEST(ScriptedModemUnplugPtyTest, AnUnpluggedOrEndedModemsPathLeadsToNoOtherPseudoTerminal)
{
    ScriptedModem unplugged;
    const std::string path = unplugged.Path();
    ASSERT_GE(PtyNumber(path), 0) << path;
    ASSERT_TRUE(unplugged.Vanish());
    EXPECT_FALSE(NumberGoesToANewPseudoTerminal(PtyNumber(path))) << path << " went to another pseudo-terminal";
    Toolkit::smart_ptr<ComCore::SerialTransport> t =
        ComCore::SerialTransport::CreateInstance(unplugged.WPath(), kxtest::RawConfiguration());
    EXPECT_FALSE(t->Open()) << "the unplugged port's path opened";
    while (t->openCount > 0)
        t->Close();

    std::string endedPath;
    {
        ScriptedModem ended;
        endedPath = ended.Path();
    }
    EXPECT_FALSE(NumberGoesToANewPseudoTerminal(PtyNumber(endedPath))) << endedPath << " went to another pseudo-terminal";
}

} // namespace
