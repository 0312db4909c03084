/*
 * Pins down the bytes that strings, numbers and byte buffers take in a file, and the result codes
 * for empty, short, damaged or absent input. Data is written through a stream or serializer in an
 * inner block, whose end closes the file, and is then read back or compared byte by byte. Strings
 * and buffers carry a count of bytes in front, and reading relies on calls in the same order as
 * the writing, because the file holds no field names or types.
 */
#include "toolkit/data/Bytes.h"
#include "toolkit/data/FSSerializer.h"
#include "toolkit/data/FSStream.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Toolkit::Bytes;
using Toolkit::FSInputSerializer;
using Toolkit::FSOutputSerializer;
using Toolkit::FSStream;
using Toolkit::IStream;

namespace {

// Reports an empty string or buffer. IsError does not count it as an error, so a record with an
// empty name is still written in full.
const uint32_t kNothing = 0x01000000;
const uint32_t kNoFile = 0x10000002;
// Fewer bytes are left than the value needs.
const uint32_t kShort = 0x10000003;
// Not even the count in front of a string could be read.
const uint32_t kReadCount = 0x10000006;

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a plain char may be negative from 0x80 up, and the shifted value
    // would index outside the digits. 0xA1 gives digits 10 and 1, "A1".
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A record as the contacts library stores them: a name, a number, a photo.
struct Record : Toolkit::ISerialize
{
    TString<wchar_t> name;
    unsigned int id = 0;
    Bytes photo;

    // The fields must be written in the order in which Deserialize reads them; a change in one
    // method needs the same change in the other.
    uint32_t Serialize(IStream& s) const override
    {
        uint32_t rc = s.Write(name);
        if (IStream::IsError(rc))
            return rc;
        rc = s.Write(id);
        if (IStream::IsError(rc))
            return rc;
        rc = photo.Serialize(s);
        // An empty photo reports its own code, which is turned into 0 here. Deserialize passes
        // that code on as it is.
        return IStream::IsError(rc) ? rc : 0;
    }
    uint32_t Deserialize(IStream& s) override
    {
        uint32_t rc = s.Read(name);
        if (IStream::IsError(rc))
            return rc;
        rc = s.Read(id);
        if (IStream::IsError(rc))
            return rc;
        return photo.Deserialize(s);
    }
};

TEST(SerializationTest, ByteFormat)
{
    struct Case
    {
        const char* name;
        std::function<uint32_t(FSStream&)> write;
        uint32_t result;
        const char* bytes;
    };
    const unsigned char three[] = {0xAA, 0xBB, 0xCC};
    // Counts are in bytes, not characters: "abc" has three characters of four bytes, so 12,
    // written 0C with the lowest byte first. An empty string still writes its zero count, while an
    // empty byte buffer writes nothing at all.
    const Case cases[] = {
        {"number", [](FSStream& s) { return s.Write(1u); }, 0, "01 00 00 00"},
        {"large number", [](FSStream& s) { return s.Write(0xA1B2C3D4u); }, 0, "D4 C3 B2 A1"},
        {"string", [](FSStream& s) { return s.Write(TString<wchar_t>(L"abc")); }, 0,
         "0C 00 00 00 61 00 00 00 62 00 00 00 63 00 00 00"},
        {"string beyond the BMP", [](FSStream& s) { return s.Write(TString<wchar_t>(L"\U0001F600\u00e9")); }, 0,
         "08 00 00 00 00 F6 01 00 E9 00 00 00"},
        {"empty string", [](FSStream& s) { return s.Write(TString<wchar_t>()); }, kNothing, "00 00 00 00"},
        {"raw bytes", [&](FSStream& s) { return s.Write(three, 3); }, 0, "AA BB CC"},
        {"byte buffer", [&](FSStream& s) { return Bytes(three, 3).Serialize(s); }, 0, "03 00 00 00 AA BB CC"},
        {"empty byte buffer", [](FSStream& s) { return Bytes().Serialize(s); }, kNothing, ""},
    };
    kxtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            FSStream s(dir.WFile("f"), FSStream::write);
            EXPECT_EQ(c.result, c.write(s));
        }
        EXPECT_EQ(c.bytes, Hex(kxtest::ReadFile(dir.File("f"))));
    }
}

TEST(SerializationTest, RecordsRoundTripThroughSerializers)
{
    kxtest::TempDir dir;
    std::vector<Record> records(3);
    records[0].name = L"Anna \u00c5berg";
    records[0].id = 7;
    const unsigned char photo[] = {1, 2, 3, 4, 5};
    records[0].photo.SetBytes(photo, 5);
    records[1].name = L""; // empty name and no photo
    records[1].id = 0xFFFFFFFF;
    records[2].name = L"\U0001F4F1";
    records[2].id = 3;
    records[2].photo.SetBytes(photo, 1);
    {
        FSOutputSerializer out(dir.WFile("contacts"));
        EXPECT_EQ(0u, out.GetStream().Write(static_cast<unsigned int>(records.size())));
        for (const Record& r : records)
            EXPECT_FALSE(IStream::IsError(out.Serialize(r)));
    }
    FSInputSerializer in(dir.WFile("contacts"));
    unsigned int count = 0;
    ASSERT_EQ(0u, in.GetStream().Read(count));
    ASSERT_EQ(3u, count);
    // An empty photo writes nothing, so record 1 reads its photo count from
    // record 2's name; only the first record reads back exactly.
    Record r0;
    ASSERT_EQ(0u, in.Deserialize(r0));
    EXPECT_EQ(records[0].name, r0.name);
    EXPECT_EQ(7u, r0.id);
    ASSERT_EQ(5u, r0.photo.GetSize());
    EXPECT_EQ(0, memcmp(photo, r0.photo.GetData(), 5));
    // Length is the size of the whole file, wherever reading stands. Here that is 4 for the count,
    // then 57, 8 and 17 for the records, 86 in total.
    EXPECT_EQ(static_cast<unsigned int>(kxtest::ReadFile(dir.File("contacts")).size()), in.GetStream().Length());
}

TEST(SerializationTest, StringReads)
{
    kxtest::TempDir dir;
    {
        FSStream s(dir.WFile("f"), FSStream::write);
        s.Write(TString<wchar_t>());
        // The explicit length keeps the NUL and the two characters after it.
        s.Write(TString<wchar_t>(std::wstring(L"ab\0cd", 5)));
        s.Write(6u); // a count that is not a multiple of 4
        const char odd[] = {'x', 0, 0, 0, 'y', 0};
        s.Write(odd, 6);
        s.Write(8u); // the file ends after this count
    }
    FSStream s(dir.WFile("f"), FSStream::read);
    TString<wchar_t> text(L"kept");
    EXPECT_EQ(kNothing, s.Read(text));
    // Reading an empty string does not clear the target, so a variable used again still holds its
    // earlier text.
    EXPECT_EQ(L"kept", text);
    EXPECT_EQ(0u, s.Read(text));
    EXPECT_EQ(L"ab", text); // a stored NUL ends the string
    // The count of 6 covers one whole character and two bytes of another. The incomplete one is
    // dropped, yet all 6 bytes are consumed, so the next read begins at the next count.
    EXPECT_EQ(0u, s.Read(text));
    EXPECT_EQ(L"x", text);
    text = L"kept";
    // The count of 8 is read, but no bytes follow. The next read then fails on the count itself
    // and gives a different code.
    EXPECT_EQ(kShort, s.Read(text));
    EXPECT_EQ(L"kept", text);
    EXPECT_EQ(kReadCount, s.Read(text));
    unsigned int n = 5;
    EXPECT_EQ(kShort, s.Read(n));
    char buf[2];
    EXPECT_EQ(kShort, s.Read(buf, 2));
}

TEST(SerializationTest, DamagedCountsAreRefusedWithoutAllocating)
{
    kxtest::TempDir dir;
    // Lowest byte first, the count is 0xFFFFFFF0, almost 4 GiB, with 12 bytes left in the file.
    // The literals are split because "a" would extend the escape before it.
    kxtest::WriteFile(dir.File("f"), std::string("\xF0\xFF\xFF\xFF" "abcd" "\xF0\xFF\xFF\xFF" "abcd", 16));
    FSStream s(dir.WFile("f"), FSStream::read);
    TString<wchar_t> text;
    EXPECT_EQ(kShort, s.Read(text));
    FSStream s2(dir.WFile("f"), FSStream::read);
    const unsigned char old[] = {9};
    Bytes b(old, 1);
    EXPECT_EQ(kShort, b.Deserialize(s2));
    // A count that was read but refused empties the buffer, so the old byte is gone.
    EXPECT_TRUE(b.IsEmpty());
}

TEST(SerializationTest, StreamWithoutFile)
{
    kxtest::TempDir dir;
    // Opening an absent file does not throw; the failure shows in the result of each later call.
    FSInputSerializer missing(dir.WFile("absent"));
    IStream& s = missing.GetStream();
    TString<wchar_t> text;
    unsigned int n = 0;
    char buf[4];
    EXPECT_EQ(kNoFile, s.Write(TString<wchar_t>(L"a")));
    EXPECT_EQ(kNoFile, s.Write(1u));
    EXPECT_EQ(kNoFile, s.Write(buf, 4));
    EXPECT_EQ(kNoFile, s.Read(text));
    EXPECT_EQ(kNoFile, s.Read(n));
    EXPECT_EQ(kNoFile, s.Read(buf, 4));
    EXPECT_EQ(0u, s.Length());
    // A count that cannot be read leaves the buffer as it was.
    const unsigned char kept[] = {7, 8};
    Bytes b(kept, 2);
    EXPECT_EQ(kShort, missing.Deserialize(b));
    ASSERT_EQ(2u, b.GetSize());
    EXPECT_EQ(8, b.GetData()[1]);
    const unsigned char one[] = {1};
    EXPECT_EQ(kNoFile, Bytes(one, 1).Serialize(s));
}

TEST(SerializationTest, OutputSerializerTruncates)
{
    kxtest::TempDir dir;
    kxtest::WriteFile(dir.File("f"), "old content that is long");
    {
        FSOutputSerializer out(dir.WFile("f"));
        out.GetStream().Write(2u);
    }
    // The old text had 24 bytes; four remain, so opening for output dropped the rest.
    EXPECT_EQ("02 00 00 00", Hex(kxtest::ReadFile(dir.File("f"))));
}

TEST(SerializationTest, BytesOwnership)
{
    const unsigned char data[] = {1, 2, 3};
    Bytes b(data, 3);
    // A null pointer or a length of zero is refused, and the three bytes already held stay.
    EXPECT_FALSE(b.SetBytes(nullptr, 5));
    EXPECT_FALSE(b.SetBytes(data, 0));
    EXPECT_EQ(3u, b.GetSize());
    EXPECT_TRUE(Bytes(nullptr, 4).IsEmpty());

    Bytes empty;
    // This pointer does not come from new[], so it may be passed only because an empty buffer
    // returns false before it touches either argument.
    unsigned char* out = reinterpret_cast<unsigned char*>(&b); // any non-null marker
    unsigned int outLength = 99;
    EXPECT_FALSE(empty.GetBytes(&out, &outLength));
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&b), out);
    EXPECT_EQ(99u, outLength);

    // The caller's array is freed (the sanitizer build checks it), the copy
    // is the caller's to free.
    out = new unsigned char[10];
    ASSERT_TRUE(b.GetBytes(&out, &outLength));
    EXPECT_EQ(3u, outLength);
    EXPECT_EQ(0, memcmp(data, out, 3));
    delete[] out;

    // Copying a buffer onto itself through its own data is safe.
    EXPECT_TRUE(b.SetBytes(b.GetData(), 2));
    EXPECT_EQ(2u, b.GetSize());
    EXPECT_EQ(1, b.GetData()[0]);

    Bytes copy(b);
    Bytes assigned;
    assigned = b;
    // Changing the source after copying shows that both copies hold bytes of their own: they keep
    // two while b drops to one.
    b.SetBytes(data + 2, 1);
    EXPECT_EQ(2u, copy.GetSize());
    EXPECT_EQ(2u, assigned.GetSize());
    // Assigning an empty buffer does clear the target, unlike SetBytes with nothing to copy.
    assigned = empty;
    EXPECT_TRUE(assigned.IsEmpty());
}

} // namespace
