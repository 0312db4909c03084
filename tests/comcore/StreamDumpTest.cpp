// The hex dump of port traffic: 16 bytes of one direction per log line.
#include "comcore/NullTransport.h"
#include "comcore/internal/SecretTraffic.h"
#include "comcore/internal/StreamDump.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

using ComCore::ITransport;
using ComCore::NullTransport;

namespace {

// The room one byte takes in the hex part: two digits and a blank.
const std::wstring c_Blank3 = L"   ";

// Padding for the bytes a line lacks out of 16, so that the text part starts in the same column on
// each line. A line of 3 bytes lacks 13, which makes 39 blanks.
std::wstring Columns(int missing)
{
    std::wstring s;
    for (int i = 0; i < missing; ++i)
        s += c_Blank3;
    return s;
}

// Dump lines logged so far (the message part of each log line).
std::vector<std::wstring> DumpLines()
{
    std::vector<std::wstring> out;
    for (const std::wstring& line : kxtest::Log().Lines()) {
        size_t at = line.find(L" : FlushLog : ");
        if (at != std::wstring::npos) {
            // The marker is 14 characters long, so this skips it and leaves the message alone. An
            // empty message is kept, since it still counts as a dumped line.
            std::wstring msg = line.substr(at + 14);
            if (!msg.empty() && msg.back() == L'\n')
                msg.pop_back();
            out.push_back(msg);
        }
    }
    return out;
}

// The switch for dumping is static and shared by all transports, so TearDown turns it off again,
// or later tests would dump too.
class StreamDumpTest : public ::testing::Test
{
protected:
    void SetUp() override { ITransport::EnableStreamLogs(true); }
    void TearDown() override { ITransport::EnableStreamLogs(false); }

    void Dump(ITransport& t, const std::string& bytes, bool written)
    {
        t.DumpStream(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()),
                     written);
    }
};

TEST(StreamDumpFormat, Layout)
{
    // Bytes below 0x20 appear as a dot in the text part; 0x7f and above are written as the
    // character of the same number.
    struct Case
    {
        const char* name;
        std::string bytes;
        bool written;
        // One bit for each of a line's 16 bytes, the lowest for the first. In the last row 0x6 is
        // binary 110: byte 0, the equals sign, stays readable, while bytes 1 and 2 become
        // asterisks in both the hex and the text part.
        uint16_t secret;
        std::wstring expected;
    } cases[] = {
        {"three written bytes", "AT\r", true, 0, L"[/dev/x]  > 41 54 0d " + Columns(13) + c_Blank3 + L"AT."},
        {"control and blank", std::string("\x00\x1f \x7f", 4), false, 0,
         L"[/dev/x]  < 00 1f 20 7f " + Columns(12) + c_Blank3 + L".. \x7f"},
        {"high bytes as Latin-1", "\xe9\xff", false, 0, L"[/dev/x]  < e9 ff " + Columns(14) + c_Blank3 + L"\xe9\xff"},
        {"nothing pending", "", true, 0, L"[/dev/x]  > " + Columns(16) + c_Blank3},
        {"secret bytes", "=12", true, 0x6, L"[/dev/x]  > 3d ** ** " + Columns(13) + c_Blank3 + L"=**"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, ComCore::detail::FormatDumpLine(L"/dev/x", c.written,
                                                              reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                                              static_cast<unsigned int>(c.bytes.size()), c.secret))
            << c.name;
    }
}

TEST_F(StreamDumpTest, SixteenBytesPerLineAndDirectionChangesEndALine)
{
    {
        NullTransport t(L"/dev/ttyUSB0");
        Dump(t, "AT+CGDCONT=1,\"IP\"", true); // 17 bytes: one full line, one pending
        ASSERT_EQ(1u, DumpLines().size());
        // Only the start is compared; a line of 16 bytes has no padding in its hex part.
        EXPECT_EQ(0u, DumpLines()[0].find(L"[/dev/ttyUSB0]  > 41 54 2b 43 47 44 43 4f 4e 54 3d 31 2c 22 49 50 "));
        Dump(t, "\r\nOK", false); // the pending written byte goes out first
        ASSERT_EQ(2u, DumpLines().size());
        EXPECT_EQ(L"[/dev/ttyUSB0]  > 22 " + Columns(15) + c_Blank3 + L"\"", DumpLines()[1]);
        // The four bytes read are held back until the line fills up, the direction changes or the
        // transport is flushed, so the count has not moved.
        EXPECT_EQ(2u, DumpLines().size());
    }
    // Destruction flushes what is pending.
    ASSERT_EQ(3u, DumpLines().size());
    EXPECT_EQ(L"[/dev/ttyUSB0]  < 0d 0a 4f 4b " + Columns(12) + c_Blank3 + L"..OK", DumpLines()[2]);
}

TEST_F(StreamDumpTest, NothingIsBufferedWhileDumpingIsOff)
{
    NullTransport t(L"p");
    ITransport::EnableStreamLogs(false);
    EXPECT_FALSE(ITransport::s_evtEnableLogs.Wait(0));
    Dump(t, "ATZ\r", true);
    ITransport::EnableStreamLogs(true);
    t.FlushLog();
    ASSERT_EQ(1u, DumpLines().size());
    // The four bytes were dropped, not kept for later, and the direction was not taken over
    // either: the line shows the read arrow although the bytes were written. A flush with nothing
    // pending still logs one empty line.
    EXPECT_EQ(L"[p]  < " + Columns(16) + c_Blank3, DumpLines()[0]);
}

TEST_F(StreamDumpTest, SecretTrafficAndItsEchoAreMasked)
{
    NullTransport t(L"p");
    {
        // The scope covers the write alone. The echo arrives after it has ended, so the transport
        // itself must remember that the last command was secret.
        ComCore::detail::SecretTrafficScope secret(true);
        Dump(t, "AT+CPIN=1234\r", true);
    }
    Dump(t, "AT+CPIN=1234\r", false); // the echo, read after the command
    Dump(t, "AT\r", true);            // an ordinary command ends the masking
    Dump(t, "OK", false);
    t.FlushLog();
    std::vector<std::wstring> lines = DumpLines();
    // Each change of direction ends a line, which gives three, and FlushLog brings out the last.
    ASSERT_EQ(4u, lines.size());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(std::wstring::npos, lines[i].find(L"31 32 33 34")) << lines[i];
        EXPECT_EQ(std::wstring::npos, lines[i].find(L"1234")) << lines[i];
    }
    EXPECT_NE(std::wstring::npos, lines[2].find(L"41 54 0d"));
    EXPECT_NE(std::wstring::npos, lines[3].find(L"4f 4b"));
}

} // namespace
