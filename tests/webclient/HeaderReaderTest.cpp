// The header block reader: the forms servers send, malformed lines, the
// bound, and seeded edits of real blocks (the libFuzzer target's check).
#include "webclient/internal/HeaderReader.h"

#include "fuzz/HttpHeadersFuzz.h"

#include "support/SeededEdits.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using WebClient::detail::HeaderReader;

HeaderReader Read(const std::vector<std::string>& lines)
{
    HeaderReader reader;
    for (const std::string& line : lines)
        reader.Line(line.data(), line.size());
    return reader;
}

struct Row
{
    const char* name;
    std::vector<std::string> lines;
    int status;
    const char* field;
    const char* value;
};

TEST(HeaderReaderTest, BlocksAsServersSendThem)
{
    const Row rows[] = {
        {"RFC 9110 redirection", {"HTTP/1.1 302 Found\r\n", "Location: http://gw/login\r\n", "\r\n"}, 302,
         "location", "http://gw/login"},
        {"name in any case, blanks around the value", {"HTTP/1.0 200 OK\r\n", "CONTENT-type:   text/html  \r\n"},
         200, "Content-Type", "text/html"},
        {"LF only", {"HTTP/1.1 200 OK\n", "X-A: b\n"}, 200, "x-a", "b"},
        {"HTTP/2 status line", {"HTTP/2 301\r\n", "location: /x\r\n"}, 301, "Location", "/x"},
        {"interim 100 Continue before the real block",
         {"HTTP/1.1 100 Continue\r\n", "X-Interim: 1\r\n", "\r\n", "HTTP/1.1 200 OK\r\n", "X-Final: 2\r\n"}, 200,
         "x-interim", ""},
        {"obsolete folding", {"HTTP/1.1 200 OK\r\n", "X-Long: first\r\n", " \t second\r\n"}, 200, "x-long",
         "first second"},
        {"folding before any field is dropped", {"HTTP/1.1 200 OK\r\n", "  orphan\r\n"}, 200, "orphan", ""},
        {"first of two fields wins", {"HTTP/1.1 200 OK\r\n", "Set: a\r\n", "set: b\r\n"}, 200, "SET", "a"},
        {"empty value", {"HTTP/1.1 200 OK\r\n", "X-Empty:\r\n"}, 200, "x-empty", ""},
        {"colon inside the value", {"HTTP/1.1 200 OK\r\n", "Location: http://h:8080/a?b=c:d\r\n"}, 200, "location",
         "http://h:8080/a?b=c:d"},
        {"line without colon dropped", {"HTTP/1.1 200 OK\r\n", "garbage line\r\n", "X: y\r\n"}, 200, "x", "y"},
        {"name with a blank dropped", {"HTTP/1.1 200 OK\r\n", "Bad Name: v\r\n"}, 200, "bad name", ""},
        {"name with a control character dropped", {"HTTP/1.1 200 OK\r\n", std::string("Ba\x01d: v\r\n")}, 200,
         "ba\x01d", ""},
        {"status line cut short", {"HTTP/1.1 20\r\n", "X: y\r\n"}, 0, "x", "y"},
        {"status with letters", {"HTTP/1.1 2x0 OK\r\n"}, 0, "x", ""},
        {"status run on into text", {"HTTP/1.1 2000 OK\r\n"}, 0, "x", ""},
        {"no status line", {"Location: /a\r\n"}, 0, "location", "/a"},
        {"line with a zero byte", {"HTTP/1.1 200 OK\r\n", std::string("X-Zero: a\0b\r\n", 13)}, 200, "x-zero",
         "a\0b"},
    };
    for (const Row& row : rows) {
        HeaderReader reader = Read(row.lines);
        EXPECT_EQ(row.status, reader.GetStatus()) << row.name;
        const std::string expected = std::string(row.name) == "line with a zero byte" ? std::string("a\0b", 3)
                                                                                       : std::string(row.value);
        EXPECT_EQ(expected, std::string(reader.GetValue(row.field))) << row.name;
    }
}

TEST(HeaderReaderTest, AHeaderBlockOverItsBoundIsRefused)
{
    HeaderReader reader;
    const std::string line = "X-Filler: " + std::string(1000, 'v') + "\r\n";
    bool accepted = true;
    size_t sent = 0;
    while (accepted && sent < 2 * HeaderReader::c_uMaxHeaderBytes) {
        accepted = reader.Line(line.data(), line.size());
        sent += line.size();
    }
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(reader.Overflowed());
    EXPECT_TRUE(reader.GetFields().empty());
    EXPECT_GT(sent, HeaderReader::c_uMaxHeaderBytes);
    EXPECT_LE(sent, HeaderReader::c_uMaxHeaderBytes + line.size());
}

const char* const c_blocks[] = {
    "HTTP/1.1 302 Found\r\nLocation: http://192.0.2.1/login?x=1\r\nContent-Length: 0\r\n\r\n",
    "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nX-A: b\r\n c\r\nSet-Cookie: s=1; Path=/\r\n\r\n",
    "HTTP/2 200\r\ncontent-type: text/html; charset=iso-8859-1\r\n\r\n",
};

TEST(HeaderFuzzTest, EveryTruncationOfRealBlocks)
{
    for (const char* block : c_blocks) {
        const std::string text(block);
        for (size_t n = 0; n <= text.size(); ++n)
            ASSERT_TRUE(kxtest::FuzzHeadersOnce(text.data(), n)) << "cut at " << n;
    }
}

TEST(HeaderFuzzTest, SeededRandomEdits)
{
    const std::string special = ":\r\n \tHTTP/1.0123456789\x01\x7f";
    std::mt19937 random(20261214);
    const std::vector<std::string> samples(std::begin(c_blocks), std::end(c_blocks));
    for (int round = 0; round < 5000; ++round) {
        const std::string text = kxtest::SeededEdit(random, samples, special, 64);
        ASSERT_TRUE(kxtest::FuzzHeadersOnce(text.data(), text.size())) << "round " << round;
    }
}

} // namespace
