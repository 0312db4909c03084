/*
 * Checks MD5 digests against three references: known text and digest pairs, the md5sum command for
 * binary data of chosen lengths, and the streaming functions fed in uneven pieces. The last test
 * covers the text forms of a digest, comparison, embedded NUL bytes and wide text.
 */
#include "toolkit/data/MD5.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using Toolkit::MD5;

namespace {

// The digest md5sum prints for `data`.
std::string Md5sum(const std::string& data)
{
    // The data goes through a file rather than an argument, so NUL bytes and long inputs reach the
    // command unchanged.
    kxtest::TempDir dir;
    kxtest::WriteFile(dir.File("in"), data);
    std::string out;
    EXPECT_EQ(0, kxtest::RunCommand({"md5sum", dir.File("in")}, &out));
    // md5sum prints the file name after the digest; only the 32 hex digits in front are kept.
    return out.substr(0, 32);
}

TEST(MD5Test, Rfc1321Suite)
{
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : suite)
        EXPECT_EQ(c.second, MD5(TString<char>(c.first)).ToString()) << '"' << c.first << '"';
}

TEST(MD5Test, AgreesWithMd5sumAcrossBlockBoundaries)
{
    // Lengths around the padding limit (55/56) and the block size, binary
    // content with NUL bytes included.
    for (size_t length : {1u, 55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u, 100000u}) {
        std::string data(length, '\0');
        // 131 is odd, so the sequence 7, 138, 13, ... passes through all 256 byte values before it
        // repeats.
        for (size_t i = 0; i < length; ++i)
            data[i] = static_cast<char>((i * 131 + 7) & 0xFF);
        EXPECT_EQ(Md5sum(data), MD5(TString<char>(data)).ToString()) << length;
    }
}

TEST(MD5Test, StreamingAppendMatchesOneShot)
{
    std::string data(300, 'x');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i);
    Toolkit::md5_state_s state;
    Toolkit::md5_init(&state);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(data.data());
    // Lengths of zero and below zero must leave the state as it is. If either call changed it, the
    // digest at the end would differ from the one-shot result.
    Toolkit::md5_append(&state, p, 0);
    Toolkit::md5_append(&state, p, -5);
    // The pieces are 1, 3, 7, 15, 31, 63 and 127 bytes, 247 in all, and min cuts the last one to
    // the remaining 53. They start at uneven offsets, so partly filled 64-byte blocks are carried
    // from call to call.
    for (size_t i = 0, step = 1; i < data.size(); i += step, step = step * 2 + 1)
        Toolkit::md5_append(&state, p + i, static_cast<int>(std::min(step, data.size() - i)));
    uint8_t digest[16];
    Toolkit::md5_finish(&state, digest);
    const MD5 whole{TString<char>(data)};
    EXPECT_EQ(0, memcmp(digest, whole.GetDigest(), 16));
}

TEST(MD5Test, FormsAndComparison)
{
    // A default object holds sixteen zero bytes, which is not the digest of empty text.
    EXPECT_EQ(std::string(32, '0'), MD5().ToString());
    EXPECT_EQ(L"900150983cd24fb0d6963f7d28e17f72", MD5(TString<char>("abc")).ToUString());
    EXPECT_TRUE(MD5(TString<char>("a")) == MD5(TString<char>("a")));
    EXPECT_FALSE(MD5(TString<char>("a")) == MD5(TString<char>("b")));
    // The explicit length keeps the NUL and the b. Hashing that stopped at the NUL would see just
    // "a" and give equal digests.
    EXPECT_NE(MD5(TString<char>(std::string("a\0b", 3))).ToString(), MD5(TString<char>("a")).ToString());
    // Wide text is hashed as UTF-8.
    EXPECT_EQ(Md5sum("caf\xC3\xA9"), MD5(TString<wchar_t>(L"caf\u00e9")).ToString());
}

} // namespace
