// The serial transport on the scripted modem's pseudo-terminal: line
// settings seen from outside with stty, counted opens, reads in slices,
// cancel from another thread, short writes.
#include "comcore/PosixOSSerialTransport.h"
#include "support/SerialPty.h"
#include "support/Wait.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <thread>
#include <unistd.h>

using ComCore::SerialTransport;
using ComCore::SerialTransportConfiguration;
using kxtest::CloseAll;
using kxtest::ElapsedMs;
using kxtest::RawConfiguration;
using kxtest::ScriptedModem;

namespace {

// stty opens the port by itself, so this reads what the terminal really holds, not what the
// transport believes it set. The command's outcome is not checked here; a caller that needs text
// must test for it. The option "-g" gives one string fit for an exact comparison, "-a" gives words
// to search.
std::string Stty(const std::string& path, const std::string& option)
{
    std::string out;
    kxtest::RunCommand({"stty", "-F", path, option}, &out);
    return out;
}

// Matches whole words only, because stty writes a switched-off flag with a leading minus: in
// "-parodd" a plain search for "parodd" would succeed, while " parodd " is not found in " -parodd
// ". The padding lets the first and last words match, and line ends and semicolons become blanks
// for the same reason.
bool HasWord(const std::string& text, const std::string& word)
{
    std::string padded = " " + text + " ";
    for (char& c : padded)
        if (c == '\n' || c == ';')
            c = ' ';
    return padded.find(" " + word + " ") != std::string::npos;
}

// Echo is off for the fixture's modem; a test that counts on reading its own command back turns it
// on with SetEcho.
ScriptedModem::Options Quiet()
{
    ScriptedModem::Options o;
    o.echo = false;
    return o;
}

// The line settings as a table: a pseudo-terminal forces 8 data bits and
// no parity, so only the pure mapping can show them.
TEST(SerialLineSettingsTest, ConfigurationToTermios)
{
    // The first members are the input, the last four the expected flags. parityMode counts only
    // when parity is true, and then 1 means odd while 0 and 2 both give even. stopBits 0 and 1
    // give one stop bit, 2 gives two. rtsControl 1 to 3 turn on hardware flow control; 4 and -1 do
    // not.
    struct Case
    {
        const char* name;
        uint8_t byteSize;
        bool parity;
        uint32_t parityMode;
        uint32_t stopBits;
        int32_t rtsControl;
        tcflag_t size;
        tcflag_t parityBits;
        bool twoStops;
        bool rtsCts;
    } cases[] = {
        {"8N1", 8, false, 0, 0, 0, CS8, 0, false, false},
        {"7E1", 7, true, 2, 0, 0, CS7, PARENB, false, false},
        {"7O1", 7, true, 1, 0, 0, CS7, PARENB | PARODD, false, false},
        {"6N2", 6, false, 1, 2, 0, CS6, 0, true, false}, // parityMode alone adds nothing
        {"5E1", 5, true, 0, 1, 0, CS5, PARENB, false, false},
        {"other size gives 8", 9, false, 0, 0, 0, CS8, 0, false, false},
        {"size 0 gives 8", 0, false, 0, 0, 0, CS8, 0, false, false},
        {"rts 1", 8, false, 0, 0, 1, CS8, 0, false, true},
        {"rts 2", 8, false, 0, 0, 2, CS8, 0, false, true},
        {"rts 3", 8, false, 0, 0, 3, CS8, 0, false, true},
        {"rts 4", 8, false, 0, 0, 4, CS8, 0, false, false},
        {"rts -1", 8, false, 0, 0, -1, CS8, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerialTransportConfiguration config;
        config.override = true;
        config.byteSize = c.byteSize;
        config.parity = c.parity;
        config.parityMode = c.parityMode;
        config.stopBits = c.stopBits;
        config.rtsControl = c.rtsControl;
        // VTIME is a single byte, so this value cannot fit: 0x1234 must come out as 0x34, which is
        // 52 tenths of a second.
        config.readIntervalTimeout = 0x1234;
        const termios t = ComCore::PosixOSSerialTransport::MakeLineSettings(config, B115200);
        EXPECT_EQ(c.size, t.c_cflag & CSIZE);
        EXPECT_EQ(c.parityBits, t.c_cflag & (PARENB | PARODD));
        EXPECT_EQ(c.twoStops, (t.c_cflag & CSTOPB) != 0);
        EXPECT_EQ(c.rtsCts, (t.c_cflag & CRTSCTS) != 0);
        // These three are set whatever the row says: CREAD enables the receiver, CLOCAL ignores
        // the carrier line, and HUPCL drops the modem lines on the last close.
        EXPECT_EQ(tcflag_t(CREAD | CLOCAL | HUPCL), t.c_cflag & (CREAD | CLOCAL | HUPCL));
        // The input, output and local flags are compared as whole values, so any extra flag fails
        // here. Carriage return translation, software flow control, echo or line mode would each
        // alter the bytes or the timing of the traffic.
        EXPECT_EQ(tcflag_t(IGNBRK), t.c_iflag);
        EXPECT_EQ(0u, t.c_oflag);
        EXPECT_EQ(0u, t.c_lflag);
        EXPECT_EQ(0x34, t.c_cc[VTIME]) << "the low byte of the read interval";
        // With VMIN 0 and VTIME above 0, a raw read returns as soon as a byte is there, or with
        // nothing once the timer runs out.
        EXPECT_EQ(0, t.c_cc[VMIN]);
        EXPECT_EQ(4, t.c_cc[VEOF]);
        EXPECT_EQ(speed_t(B115200), cfgetispeed(&t));
        EXPECT_EQ(speed_t(B115200), cfgetospeed(&t));
    }
}

class SerialTransportPtyTest : public ::testing::Test
{
protected:
    SerialTransportPtyTest() : m_Modem(Quiet()) {}

    // The transport is kept in m_Close as well as returned, so m_Close still has it when an ASSERT
    // leaves the test early. A second call in one test would replace the one kept there.
    Toolkit::smart_ptr<SerialTransport> Make(const SerialTransportConfiguration& c = RawConfiguration())
    {
        m_Close.t = SerialTransport::CreateInstance(m_Modem.WPath(), c);
        return m_Close.t;
    }

    bool WriteText(SerialTransport& t, const std::string& s)
    {
        return t.Write(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned int>(s.size()), 1000);
    }

    // Members are destroyed in reverse order, so m_Close goes first, while the modem's
    // pseudo-terminal still exists. Keep this order of declaration.
    ScriptedModem m_Modem;
    CloseAll m_Close;
};

TEST_F(SerialTransportPtyTest, OverrideAppliesTheLineSettingsAndCloseRestoresThem)
{
    const std::string before = Stty(m_Modem.Path(), "-g");
    ASSERT_FALSE(before.empty());
    SerialTransportConfiguration c = RawConfiguration();
    // Speeds are tried in order and the first one that works is kept, so stty must report 57600
    // and not 9600.
    c.speeds = {B57600, B9600};
    c.byteSize = 7;
    c.parity = true;
    c.parityMode = 1;
    c.stopBits = 2;
    c.rtsControl = 2;
    c.readIntervalTimeout = 0x105; // low byte only
    auto t = Make(c);
    ASSERT_TRUE(t->Open()); // raising DTR and RTS fails on a pseudo-terminal: not fatal
    EXPECT_EQ(ComCore::ComErrorNone, t->error.code);

    // A pseudo-terminal keeps every setting but the character size and the
    // parity bit, which it forces to cs8 and -parenb.
    const std::string settings = Stty(m_Modem.Path(), "-a");
    for (const char* word : {"parodd", "cstopb", "crtscts", "hupcl", "cread", "clocal", "ignbrk",
                             "-icanon", "-echo", "-isig", "-opost", "-icrnl", "-ixon"})
        EXPECT_TRUE(HasWord(settings, word)) << word << " in " << settings;
    EXPECT_NE(std::string::npos, settings.find("speed 57600 baud")) << settings;
    EXPECT_NE(std::string::npos, settings.find("min = 0")) << settings;
    // The low byte of 0x105 is 5; the upper part, 0x100, is lost.
    EXPECT_NE(std::string::npos, settings.find("time = 5")) << settings;

    // A nested open changes nothing; the last close restores.
    ASSERT_TRUE(t->Open());
    EXPECT_EQ(2u, t->openCount);
    ASSERT_TRUE(t->Close());
    EXPECT_EQ(1u, t->openCount);
    // Two opens and one close leave the count at 1, so the two stop bits must still be in force;
    // only the step from 1 to 0 puts the old settings back.
    EXPECT_TRUE(HasWord(Stty(m_Modem.Path(), "-a"), "cstopb"));
    ASSERT_TRUE(t->Close());
    EXPECT_EQ(0u, t->openCount);
    EXPECT_EQ(before, Stty(m_Modem.Path(), "-g"));
    // Closing a closed transport succeeds and changes nothing.
    EXPECT_TRUE(t->Close());
    EXPECT_EQ(0u, t->openCount);
}

// The whole "-g" string is compared, both while the port is open and after the close, so neither
// Open nor Close may touch a setting when override is false.
TEST_F(SerialTransportPtyTest, WithoutOverrideThePortKeepsItsSettings)
{
    const std::string before = Stty(m_Modem.Path(), "-g");
    SerialTransportConfiguration c = RawConfiguration();
    c.override = false;
    c.byteSize = 7;
    auto t = Make(c);
    ASSERT_TRUE(t->Open());
    EXPECT_EQ(before, Stty(m_Modem.Path(), "-g"));
    ASSERT_TRUE(t->Close());
    EXPECT_EQ(before, Stty(m_Modem.Path(), "-g"));
}

TEST_F(SerialTransportPtyTest, OpenFailures)
{
    kxtest::TempDir dir;
    SerialTransportConfiguration c = RawConfiguration();
    // Open makes one attempt per speed, even when the path does not exist, so three speeds must
    // leave three "Unable to open port" lines and then one closing line with the error.
    c.speeds = {B9600, B19200, B115200};
    auto missing = SerialTransport::CreateInstance(dir.WFile("ttyNONE"), c);
    EXPECT_FALSE(missing->Open());
    EXPECT_EQ(ComCore::ComErrorOpen, missing->error.code);
    EXPECT_EQ(ENOENT, missing->error.systemError);
    EXPECT_EQ(0u, missing->openCount);
    size_t attempts = 0;
    // The comparison yields 0 or 1, so this adds one for each matching log line.
    for (const std::wstring& line : kxtest::Log().Lines())
        attempts += line.find(L"Unable to open port : " + dir.WFile("ttyNONE")) != std::wstring::npos;
    EXPECT_EQ(3u, attempts);
    // The number in brackets is the system error: ENOENT is 2 on Linux.
    EXPECT_TRUE(kxtest::Log().Contains(L"open port failed: " + dir.WFile("ttyNONE") + L" error: 7(2)"));

    // The lines of the missing port must go first, or the check below that no attempt was logged
    // would find them.
    kxtest::Log().Clear();
    // With no speed to try, the port is never attempted: Open fails with the closing line alone.
    c.speeds.clear();
    auto noSpeed = SerialTransport::CreateInstance(m_Modem.WPath(), c);
    EXPECT_FALSE(noSpeed->Open());
    EXPECT_FALSE(kxtest::Log().Contains(L"Unable to open port"));
    EXPECT_TRUE(kxtest::Log().Contains(L"open port failed: " + m_Modem.WPath()));

    // Not a terminal: the settings cannot be read, the descriptor is closed.
    kxtest::WriteFile(dir.File("plain"), "");
    auto plain = SerialTransport::CreateInstance(dir.WFile("plain"), RawConfiguration());
    EXPECT_FALSE(plain->Open());
    EXPECT_EQ(ComCore::ComErrorReadSettings, plain->error.code);
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to get port attributes from " + dir.WFile("plain")));
    EXPECT_EQ(-1, static_cast<ComCore::PosixOSSerialTransport&>(*plain).GetDescriptor());
}

TEST_F(SerialTransportPtyTest, ClosedPortRefusesIO)
{
    auto t = Make();
    unsigned char b[4];
    // The 99 is there to be overwritten: a refused Read must still set the count to 0, so that a
    // caller never takes stale bytes for received ones.
    unsigned int count = 99;
    EXPECT_FALSE(t->Read(b, 1, count, 100));
    EXPECT_EQ(0u, count);
    EXPECT_EQ(ComCore::ComErrorNotOpen, t->error.code);
    EXPECT_FALSE(t->Write(b, 1, 100));
    EXPECT_EQ(ComCore::ComErrorNotOpen, t->error.code);
}

TEST_F(SerialTransportPtyTest, WritesReachTheModemAndRepliesAreRead)
{
    m_Modem.SetEcho(true);
    auto t = Make();
    ASSERT_TRUE(t->Open());
    ASSERT_TRUE(WriteText(*t, "AT\r"));
    unsigned char buf[10] = {};
    unsigned int count = 0;
    // Nine bytes are exactly what comes back: 3 of echo ("AT" and a carriage return) and 6 of
    // reply. Asking for more would make the read wait out its time-out and return false.
    ASSERT_TRUE(t->Read(buf, 9, count, 2000));
    EXPECT_EQ(9u, count);
    EXPECT_EQ("AT\r\r\nOK\r\n", std::string(reinterpret_cast<char*>(buf), 9));
    EXPECT_EQ(ComCore::ComErrorNone, t->error.code);
    EXPECT_EQ((std::vector<std::string>{"AT"}), m_Modem.Commands());
}

TEST_F(SerialTransportPtyTest, ReadTimesOutAfterItsSlicesWithWhatCame)
{
    SerialTransportConfiguration c = RawConfiguration();
    // No default may step in here, or the time-out 0 in the second half would be replaced by it.
    c.readTotalTimeoutConstant = 0;
    auto t = Make(c);
    ASSERT_TRUE(t->Open());
    m_Modem.InjectRaw("ab");
    unsigned char buf[8];
    unsigned int count = 0;
    auto start = std::chrono::steady_clock::now();
    // Read returns true only when it has the full amount. Here 2 of 5 bytes come, so it fails with
    // a time-out, yet the 2 bytes are in the buffer and counted. The number of slices is the
    // time-out divided by 100, plus one: 1000 gives 11 and 0 gives 1.
    EXPECT_FALSE(t->Read(buf, 5, count, 1000));
    EXPECT_GE(ElapsedMs(start), 1000); // 11 slices of 100 ms
    EXPECT_EQ(2u, count);
    EXPECT_EQ(ComCore::ComErrorTimeout, t->error.code);

    // Time-out 0 with no default: one slice.
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(t->Read(buf, 1, count, 0));
    // The single slice lasts about 100 ms; the bound is a little lower to allow for timer
    // rounding.
    EXPECT_GE(ElapsedMs(start), 90);
    EXPECT_EQ(0u, count);
}

TEST_F(SerialTransportPtyTest, ReadTimeOutZeroTakesTheConfiguredDefault)
{
    // The AT engine passes a command's reply time-out 0 straight down.
    SerialTransportConfiguration c = RawConfiguration();
    c.readTotalTimeoutConstant = 500;
    auto t = Make(c);
    ASSERT_TRUE(t->Open());
    unsigned char b;
    unsigned int count = 0;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(t->Read(&b, 1, count, 0));
    // The default of 500 takes the place of the 0, giving 500 / 100 + 1 = 6 slices. Without it the
    // read would end after one slice and miss this bound.
    EXPECT_GE(ElapsedMs(start), 500); // 6 slices of 100 ms
    EXPECT_EQ(ComCore::ComErrorTimeout, t->error.code);
}

TEST_F(SerialTransportPtyTest, DirectionChangeWaitsForTheReadWriteDelay)
{
    m_Modem.SetEcho(true);
    SerialTransportConfiguration c = RawConfiguration();
    c.readWriteDelay = 1000;
    auto t = Make(c);
    ASSERT_TRUE(t->Open());
    ASSERT_TRUE(m_Modem.WaitIdle(5000));
    ASSERT_TRUE(WriteText(*t, "AT\r")); // echo and OK come back
    // The answer must be complete before the clock starts, so that the time measured is the
    // transport's own pause and not the modem's.
    ASSERT_TRUE(m_Modem.WaitIdle(5000));
    unsigned char b;
    unsigned int count;
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(t->Read(&b, 1, count, 1000));
    EXPECT_GE(ElapsedMs(start), 900);
    // Same direction: no pause (the bound leaves room for a loaded machine).
    start = std::chrono::steady_clock::now();
    // Eight of the nine bytes of echo and reply are still waiting, so this read has data at once
    // and any delay would be the pause.
    ASSERT_TRUE(t->Read(&b, 1, count, 1000));
    EXPECT_LT(ElapsedMs(start), 800);
}

TEST_F(SerialTransportPtyTest, CancelFromAnotherThreadEndsTheReadUntilReopened)
{
    auto t = Make();
    t->CancelIO(); // before the first open: that open clears it
    ASSERT_TRUE(t->Open());
    EXPECT_FALSE(t->IsIOCanceled());
    // The second open brings the count to 2, which the nested close and open further down rely on.
    ASSERT_TRUE(t->Open());
    // The reader thread writes both variables and the test reads them only after join, which
    // orders the accesses; no lock is needed.
    bool result = true;
    long long took = 0;
    std::thread reader([&] {
        unsigned char b;
        unsigned int count;
        auto start = std::chrono::steady_clock::now();
        result = t->Read(&b, 1, count, 20000);
        took = ElapsedMs(start);
    });
    // The cancel may arrive before the read has begun or in the middle of it. Both must end the
    // same way, because the cancelled state stays set until an open clears it.
    t->CancelIO();
    reader.join();
    EXPECT_FALSE(result);
    // The read was given 20 seconds, so ending within 10 shows that the cancel stopped it and not
    // the time-out.
    EXPECT_LT(took, 10000);
    EXPECT_EQ(ComCore::ComErrorCancelled, t->error.code);

    unsigned char b = 'x';
    unsigned int count;
    EXPECT_FALSE(t->Write(&b, 1, 100));
    EXPECT_EQ(ComCore::ComErrorCancelled, t->error.code);
    // A nested open does not clear the cancel; only an open from 0 does.
    ASSERT_TRUE(t->Close());
    ASSERT_TRUE(t->Open());
    EXPECT_FALSE(t->Read(&b, 1, count, 100));
    EXPECT_EQ(ComCore::ComErrorCancelled, t->error.code);
    ASSERT_TRUE(t->Close());
    ASSERT_TRUE(t->Close());
    ASSERT_TRUE(t->Open());
    EXPECT_TRUE(t->Write(&b, 1, 100));
}

// Whatever Close does to stop the port's output must be undone by the next Open on the same
// object, or the second command would never reach the modem.
TEST_F(SerialTransportPtyTest, PortOpenedAgainAfterCloseStillWrites)
{
    auto t = Make();
    ASSERT_TRUE(t->Open());
    ASSERT_TRUE(WriteText(*t, "AT+ONE\r"));
    ASSERT_TRUE(m_Modem.WaitForCommand("AT+ONE", 5000));
    ASSERT_TRUE(t->Close());
    ASSERT_TRUE(t->Open());
    ASSERT_TRUE(WriteText(*t, "AT+TWO\r"));
    EXPECT_TRUE(m_Modem.WaitForCommand("AT+TWO", 5000));
}

// The port outlives the close (the modem's pseudo-terminal stays, as a port
// another process holds does): the next program that opens it, as pppd's
// chat does, can write at once.
TEST_F(SerialTransportPtyTest, TheNextOpenerOfAPortLeftOpenElsewhereCanWrite)
{
    auto t = Make();
    ASSERT_TRUE(t->Open());
    ASSERT_TRUE(WriteText(*t, "AT\r"));
    ASSERT_TRUE(m_Modem.WaitForCommand("AT", 5000));
    ASSERT_TRUE(t->Close());

    // O_NONBLOCK makes a write to suspended output fail at once rather than hang the test, and
    // O_NOCTTY keeps the port from becoming the test's controlling terminal. Suspended output is a
    // state of the terminal, not of a descriptor, so it would outlast the transport's close.
    const int fd = ::open(m_Modem.Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(4, ::write(fd, "ATZ\r", 4)) << "the port's output is still suspended";
    ::close(fd);
    EXPECT_TRUE(m_Modem.WaitForCommand("ATZ", 5000));
}

// The letters repeat every 26 bytes, which does not divide the usual block sizes, so a lost or
// swapped block shows: after a gap of 4096 bytes the letters are off by 4096 % 26 = 14. There is
// no carriage return, so nothing in it ends a command.
std::string Payload(size_t size)
{
    std::string big(size, 'A');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('A' + i % 26);
    return big;
}

TEST_F(SerialTransportPtyTest, WriteThatThePortCannotTakeFails)
{
    auto t = Make();
    ASSERT_TRUE(t->Open());
    const std::string big = Payload(256 * 1024);
    // The modem stops reading: the port fills up and the rest cannot go.
    m_Modem.SetReading(false);
    // The 300 ms cover the whole write. Some of the bytes have gone out by then, but a partial
    // write still counts as failed.
    EXPECT_FALSE(t->Write(reinterpret_cast<const unsigned char*>(big.data()), static_cast<unsigned int>(big.size()), 300));
    EXPECT_EQ(ComCore::ComErrorTimeout, t->error.code);
    EXPECT_TRUE(kxtest::Log().Contains(L"timed out after"));
}

TEST_F(SerialTransportPtyTest, LongWriteGoesOutWhole)
{
    auto t = Make();
    ASSERT_TRUE(t->Open());
    // Far more than the pseudo-terminal holds: several partial writes.
    const std::string big = Payload(256 * 1024);
    EXPECT_TRUE(t->Write(reinterpret_cast<const unsigned char*>(big.data()), static_cast<unsigned int>(big.size()), 20000));
    // A successful Write means the terminal took the bytes, not that the modem's side has read
    // them, so the text may only be compared after this wait.
    ASSERT_TRUE(m_Modem.WaitForByteCount(big.size(), 20000));
    const std::string got = m_Modem.ReceivedText();
    EXPECT_EQ(big.size(), got.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both strings of 256 KB.
    EXPECT_TRUE(got == big) << "the bytes arrived changed or out of order";
}

TEST_F(SerialTransportPtyTest, VanishedDeviceFailsFast)
{
    auto t = Make();
    ASSERT_TRUE(t->Open());
    m_Modem.Vanish();
    unsigned char b;
    unsigned int count = 0;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(t->Read(&b, 1, count, 3000));
    // The read was allowed 3 seconds; ending under 2 shows that it noticed the lost device instead
    // of waiting. The exact error code is left open, and Close must succeed even though the device
    // is gone.
    EXPECT_LT(ElapsedMs(start), 2000);
    EXPECT_EQ(0u, count);
    EXPECT_NE(ComCore::ComErrorNone, t->error.code);
    EXPECT_TRUE(t->Close());
}

} // namespace
