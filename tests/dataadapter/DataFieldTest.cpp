// Data fields and field lists in their stored stream layout, on real files
// through the toolkit's file stream: the exact bytes, round trips, lists
// cut at every length, a count that lies, and a stream that is not open.
#include "data/DataField.h"
#include "data/DataFields.h"

#include "support/TempDir.h"
#include "toolkit/data/FSStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using Data::DataField;

namespace {

// A field kind as the contacts library makes them: a fixed key.
class Telephone : public DataField
{
public:
    Telephone() : DataField(L"%TEL%") {}
    Telephone(DataFieldType type, const std::wstring& value) : DataField(L"%TEL%", type, TString<wchar_t>(value)) {}
    static Toolkit::smart_ptr<Telephone, Toolkit::smart_ptr_policy> Create()
    {
        return Toolkit::smart_ptr<Telephone, Toolkit::smart_ptr_policy>(new Telephone());
    }
};

typedef Toolkit::smart_ptr<Telephone, Toolkit::smart_ptr_policy> TelephonePtr;
typedef Data::DataFields<Telephone> Telephones;

// Puts the low byte first whatever the byte order of the machine: 20 gives 14 00 00 00 in hex.
std::string Le32(uint32_t v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

// Four bytes for each wchar_t and no terminator, so "0612" gives 16 bytes. A character beyond 16
// bits is a single unit only where wchar_t has 32 bits.
std::string Utf32(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += Le32(static_cast<uint32_t>(c));
    return out;
}

// The stream is a local, so it is gone before the caller reads the file back. The path is widened
// byte by byte, which holds for ASCII paths only.
template <class T>
uint32_t Write(const std::string& path, const T& object)
{
    Toolkit::FSStream stream(TString<wchar_t>(std::wstring(path.begin(), path.end())), Toolkit::FSStream::write);
    return object.Serialize(stream);
}

// The object is not reset first, so a test sees what Deserialize leaves of its earlier contents.
template <class T>
uint32_t Read(const std::string& path, T& object)
{
    Toolkit::FSStream stream(TString<wchar_t>(std::wstring(path.begin(), path.end())), Toolkit::FSStream::read);
    return object.Deserialize(stream);
}

// Values of 10, 8 and 0 characters, or 40, 32 and 0 bytes. The test that cuts the list computes
// its offsets from these lengths, so the two have to change together.
Telephones ThreeNumbers()
{
    Telephones list;
    list.Add(TelephonePtr(new Telephone(0, L"0612345678")));
    list.Add(TelephonePtr(new Telephone(128, L"+33 6 12")));
    list.Add(TelephonePtr(new Telephone(0, L"")));
    return list;
}

} // namespace

TEST(DataFieldTest, FieldIsWrittenInTheStoredLayout)
{
    kxtest::TempDir dir;
    EXPECT_EQ(0u, Write(dir.File("tel"), Telephone(128, L"0612")));
    const std::string bytes = kxtest::ReadFile(dir.File("tel"));
    // 4 + 20 + 4 + 4 + 16: key length, key, type, value length, value. Both lengths count bytes,
    // not characters.
    EXPECT_EQ(48u, bytes.size());
    EXPECT_EQ(Le32(20) + Utf32(L"%TEL%") + Le32(128) + Le32(16) + Utf32(L"0612"), bytes);

    Telephone back;
    EXPECT_EQ(0u, Read(dir.File("tel"), back));
    EXPECT_EQ(L"%TEL%", back.GetKey());
    EXPECT_EQ(128u, back.GetType());
    EXPECT_EQ(L"0612", back.GetValue());
}

TEST(DataFieldTest, FieldsComeBackAsWritten)
{
    struct Case
    {
        const char* name;
        std::wstring key;
        uint32_t type;
        std::wstring value;
    } cases[] = {
        {"number", L"%TEL%", 0, L"+33612345678"},
        {"second number of a SIM entry", L"%TEL%", 128, L"0612"},
        {"e-mail", L"%EMAIL", 3, L"anne@example.org"},
        {"accents, CJK and a character beyond 16 bits", L"%N%", 0, L"Z\u00E9\u4E2D\U0001F600"},
        {"empty key", L"", 7, L"x"},
    };
    kxtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(0u, Write(dir.File("f"), DataField(TString<wchar_t>(c.key), c.type, TString<wchar_t>(c.value))));
        // The target starts with a key that no row uses, so a row with a key shows that it was
        // replaced, and the row without one shows that it stayed.
        DataField back(L"old key");
        EXPECT_EQ(0u, Read(dir.File("f"), back));
        EXPECT_EQ(c.key.empty() ? L"old key" : c.key, std::wstring(back.GetKey()))
            << "an empty string read leaves the target as it was";
        EXPECT_EQ(c.type, back.GetType());
        EXPECT_EQ(c.value, std::wstring(back.GetValue()));
    }
}

TEST(DataFieldTest, EmptyValueIsItsLengthAloneAndLeavesTheTargetAsItWas)
{
    kxtest::TempDir dir;
    EXPECT_EQ(0u, Write(dir.File("f"), Telephone(0, L"")));
    EXPECT_EQ(Le32(20) + Utf32(L"%TEL%") + Le32(0) + Le32(0), kxtest::ReadFile(dir.File("f")));
    // Type 5 and a value to start with tell the two fields apart: the type is overwritten with 0,
    // while the zero length leaves the value. Code that reads into a used field has to expect such
    // remains.
    Telephone back(5, L"kept");
    EXPECT_EQ(0u, Read(dir.File("f"), back));
    EXPECT_EQ(L"kept", back.GetValue());
    EXPECT_EQ(0u, back.GetType());
}

TEST(DataFieldTest, ListsAreACountAndTheirItems)
{
    kxtest::TempDir dir;
    EXPECT_EQ(0u, Write(dir.File("empty"), Telephones()));
    EXPECT_EQ(Le32(0), kxtest::ReadFile(dir.File("empty")));
    Telephones none;
    EXPECT_EQ(0u, Read(dir.File("empty"), none));
    EXPECT_TRUE(none.GetList().empty());

    EXPECT_EQ(0u, Write(dir.File("three"), ThreeNumbers()));
    Telephones back;
    // An item present before the read takes index 0, so the three from the file are at 1 to 3.
    back.Add(TelephonePtr(new Telephone(0, L"already there")));
    EXPECT_EQ(0u, Read(dir.File("three"), back));
    ASSERT_EQ(4u, back.GetList().size()) << "items read are appended";
    EXPECT_EQ(L"0612345678", back.GetList()[1]->GetValue());
    EXPECT_EQ(128u, back.GetList()[2]->GetType());
    EXPECT_EQ(L"+33 6 12", back.GetList()[2]->GetValue());
}

TEST(DataFieldTest, RemoveTakesTheSameObjectOnly)
{
    Telephones list;
    TelephonePtr a(new Telephone(0, L"1"));
    // Same contents as a but another object: Remove goes by identity and does not find it.
    TelephonePtr equal(new Telephone(0, L"1"));
    EXPECT_TRUE(list.Add(a));
    // Duplicates are kept. The same pointer is now in the list twice, and Remove(a) takes out one
    // of the two.
    EXPECT_TRUE(list.Add(a));
    EXPECT_FALSE(list.Remove(equal));
    EXPECT_EQ(2u, list.GetList().size());
    EXPECT_TRUE(list.Remove(a));
    ASSERT_EQ(1u, list.GetList().size());
    EXPECT_EQ(a, list.GetList()[0]);
    // Add answers true for an empty pointer although it stores nothing, so its result does not
    // tell whether the list grew.
    EXPECT_TRUE(list.Add(TelephonePtr()));
    EXPECT_EQ(1u, list.GetList().size()) << "the list holds no empty pointer";
}

TEST(DataFieldTest, ListCutAtEveryLengthKeepsTheItemsReadWhole)
{
    kxtest::TempDir dir;
    ASSERT_EQ(0u, Write(dir.File("whole"), ThreeNumbers()));
    const std::string whole = kxtest::ReadFile(dir.File("whole"));
    // Where each item ends in the file.
    const size_t first = 4 + 4 + 20 + 4 + 4 + 40;
    // first is 76: the count, then 4 + 20 + 4 + 4 + 40. second is 140, and the third item, with no
    // value, brings the file to 172 bytes.
    const size_t second = first + 4 + 20 + 4 + 4 + 32;
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        kxtest::WriteFile(dir.File("cut"), whole.substr(0, n));
        Telephones back;
        const uint32_t result = Read(dir.File("cut"), back);
        // Below four bytes the count itself cannot be read, which gives the same code as a stream
        // that is not open. Once the count is in, a missing item gives 0x10000000.
        EXPECT_EQ(n < 4 ? 0x10000003u : 0x10000000u, result);
        // 75 bytes give no item, 76 to 139 one, and 140 to 171 two: an item cut in its middle is
        // not added.
        EXPECT_EQ(n < first ? 0u : n < second ? 1u : 2u, back.GetList().size());
    }
}

TEST(DataFieldTest, CountThatLiesEndsAtTheFirstItemThatCannotBeRead)
{
    kxtest::TempDir dir;
    Telephones one;
    one.Add(TelephonePtr(new Telephone(0, L"112")));
    ASSERT_EQ(0u, Write(dir.File("one"), one));
    std::string bytes = kxtest::ReadFile(dir.File("one"));
    // The count of 1 becomes 4294967295 while the file still holds one item.
    bytes.replace(0, 4, Le32(0xFFFFFFFFu));
    kxtest::WriteFile(dir.File("lies"), bytes);
    Telephones back;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(0x10000000u, Read(dir.File("lies"), back));
    // A read that went on through the whole count after the first failure would take far longer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_EQ(1u, back.GetList().size());
    EXPECT_EQ(L"112", back.GetList()[0]->GetValue());
}

TEST(DataFieldTest, StreamNotOpenFailsEveryWriteAndRead)
{
    kxtest::TempDir dir;
    // The folder does not exist, so not even opening for writing can create the file.
    const std::string missing = dir.File("no/such/folder/file");
    Telephone field(0, L"1");
    EXPECT_EQ(0x10000002u, Write(missing, field));
    EXPECT_EQ(0x10000003u, Read(missing, field));
    Telephones list = ThreeNumbers();
    EXPECT_EQ(0x10000002u, Write(missing, list));
    EXPECT_EQ(0x10000003u, Read(missing, list));
    // The failed read leaves the three items in place.
    EXPECT_EQ(3u, list.GetList().size());
}
