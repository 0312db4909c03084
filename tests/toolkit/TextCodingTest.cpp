/*
 * Tests base64, quoted-printable and the seven-bit conversion against literal expected values, the
 * first two also by round trip. Decoded and Encoded wrap the base64 calls so that tables can hold
 * bytes as std::string, and one test compares the results with the system's base64 command.
 * Malformed input is expected to give a defined result, not an error.
 */
#include "toolkit/data/B64.h"
#include "toolkit/data/QP.h"
#include "toolkit/data/UTF7.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using Toolkit::B64;
using Toolkit::Bytes;
using Toolkit::QP;
using Toolkit::UTF7;

namespace {

typedef Toolkit::smart_ptr<Bytes, Toolkit::smart_ptr_policy> BytesPtr;

// ToB64 is the decoding direction in spite of its name. The size is passed along so that zero
// bytes survive.
std::string Decoded(const std::wstring& text)
{
    BytesPtr b = B64::ToB64(TString<wchar_t>(text));
    EXPECT_FALSE(b.IsNull());
    return b->IsEmpty() ? std::string() : std::string(reinterpret_cast<const char*>(b->GetData()), b->GetSize());
}

std::wstring Encoded(const std::string& bytes)
{
    BytesPtr b(new Bytes(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size())));
    return B64::ToUNICODE(b);
}

TEST(TextCodingTest, Base64Encoding)
{
    EXPECT_EQ(L"YWJj", Encoded("abc"));
    EXPECT_EQ(L"YWI=", Encoded("ab"));
    EXPECT_EQ(L"YQ==", Encoded("a"));
    // The bytes 00 FF 00 fill one group, AP8A; the last FF gives /w and two = as padding. The
    // explicit 4 is needed because the literal starts with a NUL.
    EXPECT_EQ(L"AP8A/w==", Encoded(std::string("\0\xff\0\xff", 4)));
    EXPECT_EQ(L"", B64::ToUNICODE(BytesPtr()));
    EXPECT_EQ(L"", B64::ToUNICODE(BytesPtr(new Bytes())));

    unsigned char* out = nullptr;
    // 7 is a marker: a failed decode must leave both outputs as they were.
    unsigned int n = 7;
    const unsigned char none[] = {0};
    EXPECT_FALSE(Toolkit::b64_decode_binary(none, 0, &out, &n));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(7u, n);
    // Each started group of three bytes takes four characters, so 1 byte needs 4 and 4 bytes need
    // 8.
    EXPECT_EQ(0u, Toolkit::GetCodeLength(0));
    EXPECT_EQ(4u, Toolkit::GetCodeLength(1));
    EXPECT_EQ(8u, Toolkit::GetCodeLength(4));
    EXPECT_EQ(3u, Toolkit::GetDataLength(4));
}

TEST(TextCodingTest, Base64Decoding)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        std::string bytes;
    };
    // Line breaks are skipped, but a foreign character takes part as 0: Y*Jj is 24, 0, 9, 35,
    // which packs into the bytes 60 02 63. An unclosed last group is lost, so ZA adds nothing to
    // abc.
    const Case cases[] = {
        {"full group", L"YWJj", "abc"},
        {"closed by one =", L"YWI=", "ab"},
        {"closed by ==", L"YQ==", "a"},
        {"incomplete last group dropped", L"YWJjZA", "abc"},
        {"nothing read after =", L"YQ==YWJj", "a"},
        {"= right after a full group adds nothing", L"YWJj=", "abc"},
        {"lines folded with CR LF", L"YWJj\r\nZGVm\r\nZw==", "abcdefg"},
        {"lines folded with LF", L"YWJj\nZGVm\n", "abcdef"},
        {"other characters count as 0", L"Y*Jj", std::string("`\x02\x63", 3)},
        {"empty", L"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bytes, Decoded(c.text)) << c.name;

    // Round trip of every byte value.
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    EXPECT_EQ(all, Decoded(Encoded(all)));
}

TEST(TextCodingTest, Base64AgreesWithTheBase64Tool)
{
    kxtest::TempDir dir;
    std::string data;
    // 37 is odd, so the values run through all 256 bytes before they repeat.
    for (int i = 0; i < 1000; ++i)
        data.push_back(static_cast<char>((i * 37) & 0xFF));
    kxtest::WriteFile(dir.File("in"), data);
    std::string folded;
    ASSERT_EQ(0, kxtest::RunCommand({"base64", dir.File("in")}, &folded)); // 76-column lines
    EXPECT_EQ(data, Decoded(std::wstring(folded.begin(), folded.end())));
    std::string flat;
    // Asks for unfolded output, since Encoded writes no line breaks.
    ASSERT_EQ(0, kxtest::RunCommand({"base64", "-w", "0", dir.File("in")}, &flat));
    EXPECT_EQ(std::wstring(flat.begin(), flat.end()), Encoded(data));
}

TEST(TextCodingTest, QuotedPrintable)
{
    EXPECT_EQ(L"a=20b=3Dc", QP::ToQP(TString<wchar_t>(L"a b=c")));
    EXPECT_EQ(L"=C3=A9", QP::ToQP(TString<wchar_t>(L"\u00e9")));
    EXPECT_EQ(L"=28x=29=0A=7F~", QP::ToQP(TString<wchar_t>(L"(x)\n\x7f~")));

    struct Case
    {
        const wchar_t* text;
        const wchar_t* decoded;
    };
    // With fewer than two characters after it, an = stays, as in a=4; in =G0 two follow but are
    // not hex digits, and only the = is dropped. The resulting bytes are read as UTF-8, and a bad
    // sequence empties the whole result.
    const Case cases[] = {
        {L"a=3Db", L"a=b"},
        {L"=G0", L"G0"},
        {L"ab=", L"ab="},
        {L"=", L"="},
        {L"a=4", L"a=4"},
        {L"x=\r\ny", L"x\r\ny"},
        {L"caf=C3=A9", L"caf\u00e9"},
        {L"caf=c3=a9", L"caf\u00e9"},
        {L"bad=FF", L""}, // not UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.decoded, QP::ToUNICODE(TString<wchar_t>(c.text))) << c.text;
}

TEST(TextCodingTest, QuotedPrintableSoftLineBreaks)
{
    const TString<wchar_t> text(L"\u00e9t\u00e9 = summer, \u00e9t\u00e9 = \u00e9t\u00e9!");
    for (unsigned int first : {2u, 5u, 7u}) {
        // 4 is the least that works: three characters for an escape such as =C3 and one for the =
        // that ends the line.
        for (unsigned int next : {4u, 5u, 6u, 9u}) {
            const std::wstring out = QP::ToQP(text, first, next);
            SCOPED_TRACE(testing::Message() << first << "/" << next);
            // Joining the lines gives the escapes back whole.
            std::wstring joined;
            size_t start = 0, lineNumber = 0;
            for (;;) {
                const size_t end = out.find(L"=\r\n", start);
                const std::wstring line = out.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
                const size_t limit = lineNumber == 0 ? first : next;
                // The closing = counts toward the limit, the CR LF does not, and the last line has
                // neither.
                EXPECT_LE(line.size() + (end == std::wstring::npos ? 0 : 1), limit) << line;
                joined += line;
                if (end == std::wstring::npos)
                    break;
                start = end + 3;
                ++lineNumber;
            }
            EXPECT_EQ(QP::ToQP(text), joined);
        }
    }
    EXPECT_EQ(text, QP::ToUNICODE(QP::ToQP(text)));
    // A limit of 3 has no room for an escape and its closing =, so the text comes back unfolded.
    EXPECT_EQ(QP::ToQP(text), QP::ToQP(text, 5, 3));
}

TEST(TextCodingTest, QuotedPrintableNeed)
{
    // 80 is over the 76 that follows, which is enough for plain text to need coding. The other
    // calls pass the size in UTF-8 bytes, such as 5 for the accented word. There a last argument
    // of true lets a space or, in wide text, an accented letter through, but not a line feed.
    EXPECT_TRUE(QP::HasToBeQP(TString<char>("plain"), 80, 76, true));
    EXPECT_TRUE(QP::HasToBeQP(TString<char>("two\nlines"), 9, 76, true));
    EXPECT_FALSE(QP::HasToBeQP(TString<char>("a b"), 3, 76, true));
    EXPECT_TRUE(QP::HasToBeQP(TString<char>("a b"), 3, 76, false));
    EXPECT_FALSE(QP::HasToBeQP(TString<char>("plain-text.1"), 12, 76, false));
    EXPECT_TRUE(QP::HasToBeQP(TString<char>("caf\xC3\xA9"), 5, 76, false));
    EXPECT_TRUE(QP::HasToBeQP(TString<wchar_t>(L"caf\u00e9"), 5, 76, false));
    EXPECT_FALSE(QP::HasToBeQP(TString<wchar_t>(L"caf\u00e9"), 5, 76, true));
}

TEST(TextCodingTest, SevenBit)
{
    // U+00E9 turns into an underscore, not an escape sequence, so it cannot be read back. The
    // other way, byte E9 becomes the code point of the same value. Both directions stop at a NUL.
    EXPECT_EQ("_1", UTF7::ToUTF7(TString<wchar_t>(L"\u00e91")));
    EXPECT_EQ("ab", UTF7::ToUTF7(TString<wchar_t>(std::wstring(L"ab\0c", 4))));
    EXPECT_EQ(L"\u00e9", UTF7::ToUNICODE(TString<char>("\xE9")));
    EXPECT_EQ(L"a", UTF7::ToUNICODE(TString<char>(std::string("a\0b", 3))));
}

} // namespace
