// The contact model: equality and hash as the cache finds and indexes
// contacts, deep copies, display names, the stream layout on real files
// (written, read back, cut at every length) and the capability tables.
#include "contacts/Contact.h"
#include "contacts/ContactsCaps.h"
#include "data/DataAdapterTypes.h"

#include "support/TempDir.h"

#include "toolkit/core/UTF8.h"
#include "toolkit/data/FSStream.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Contacts;

namespace {

ContactPtr Person(const std::wstring& name, std::initializer_list<std::wstring> numbers)
{
    ContactPtr c = Contact::Create();
    c->GetName()->FullName = name;
    for (const std::wstring& n : numbers)
        c->GetTelephones()->Add(Telephone::Create(TString<wchar_t>(n)));
    return c;
}

// A file written through the toolkit's file stream.
class StreamFile
{
public:
    StreamFile() : m_Path(m_Dir.File("record")) {}
    uint32_t Write(const Toolkit::ISerialize& item)
    {
        Toolkit::FSStream out(Toolkit::UTF8::ToUNICODE(m_Path), Toolkit::FSStream::write);
        return item.Serialize(out);
    }
    uint32_t Read(Toolkit::ISerialize& item)
    {
        Toolkit::FSStream in(Toolkit::UTF8::ToUNICODE(m_Path), Toolkit::FSStream::read);
        return item.Deserialize(in);
    }
    std::string Bytes() const { return kxtest::ReadFile(m_Path); }
    void Replace(const std::string& bytes) const { kxtest::WriteFile(m_Path, bytes); }

private:
    kxtest::TempDir m_Dir;
    std::string m_Path;
};

} // namespace

TEST(ContactTest, EqualityIsOneSidedOverExactNumbersAndTheDisplayName)
{
    struct Case
    {
        const char* name;
        ContactPtr left;
        ContactPtr right;
        bool equal;
    };
    const Case cases[] = {
        {"numbers of the left among the right's", Person(L"Anna", {L"N1"}), Person(L"Anna", {L"N2", L"N1"}), true},
        {"the reverse is not", Person(L"Anna", {L"N2", L"N1"}), Person(L"Anna", {L"N1"}), false},
        {"no numbers on the left: names alone", Person(L"Anna", {}), Person(L"Anna", {L"N1"}), true},
        {"other display name", Person(L"Anna", {L"N1"}), Person(L"Anne", {L"N1"}), false},
        {"plus and 00 differ", Person(L"Anna", {L"+336"}), Person(L"Anna", {L"00336"}), false},
        {"blanks count", Person(L"Anna", {L"06 12"}), Person(L"Anna", {L"0612"}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.equal, *c.left == *c.right) << c.name;
}

TEST(ContactTest, HashIsTheXorOfDjb2OverNamePartsDisplayNameAndNumbers)
{
    EXPECT_EQ(5381u, Djb2(L""));
    EXPECT_EQ(193485963u, Djb2(L"abc"));
    EXPECT_EQ(0u, Contact::Create()->GetHashCode()) << "empty parts and display name cancel out";

    ContactPtr c = Person(L"Anna", {L"0612", L"+3361"});
    const unsigned int expected =
        Djb2(L"") ^ Djb2(L"") ^ Djb2(L"") ^ Djb2(L"") ^ Djb2(L"") ^ Djb2(L"Anna") ^ Djb2(L"0612") ^ Djb2(L"+3361");
    EXPECT_EQ(expected, c->GetHashCode());
    EXPECT_EQ(Person(L"Anna", {})->GetHashCode(), Person(L"Anna", {L"7", L"7"})->GetHashCode())
        << "two equal numbers cancel each other";
}

TEST(ContactTest, CopyOwnsItsPartsAndKeepsTheUnserialisedFields)
{
    ContactPtr source = Person(L"Anna", {L"0612"});
    source->SetId(L"7");
    source->SetText11(L"eleven");
    source->AddHiddenProp(L"k", L"v1");
    EXPECT_TRUE(source->AddHiddenProp(L"k", L"v2"));
    const unsigned char jpeg[] = {0xFF, 0xD8, 0xFF};
    source->GetPhoto()->SetBytes(BytesPtr(new Toolkit::Bytes(jpeg, 3)));

    ContactPtr copy = Contact::Create(*source);
    copy->GetTelephones()->Add(Telephone::Create(TString<wchar_t>(L"0700")));
    copy->GetName()->FullName = L"Changed";
    EXPECT_EQ(1u, source->GetTelephones()->GetList().size());
    EXPECT_EQ(L"Anna", source->GetFullName());
    EXPECT_NE(source->GetPhoto()->GetBytes()->GetData(), copy->GetPhoto()->GetBytes()->GetData());
    EXPECT_EQ(3u, copy->GetPhoto()->GetBytes()->GetSize());
    EXPECT_EQ(L"7", copy->GetId());
    EXPECT_EQ(L"eleven", copy->GetText11());
    ASSERT_EQ(1u, copy->GetHiddenProps().size());
    EXPECT_EQ(L"v2", copy->GetHiddenProps().at(L"k"));

    ContactPtr assigned = Contact::Create();
    *assigned = *source;
    *assigned = *assigned;
    EXPECT_EQ(L"Anna", assigned->GetFullName());
    EXPECT_NE(source->GetTelephones().get(), assigned->GetTelephones().get());
}

TEST(ContactTest, DisplayNameComesFromFullNameElseLastThenFirstPart)
{
    struct Case
    {
        const wchar_t* full;
        const wchar_t* part1;
        const wchar_t* part5;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"", L"", L"", L""},
        {L"F", L"S", L"G", L"F"},
        {L"", L"S", L"G", L"G S"},
        {L"", L"S", L"", L"S"},
        {L"", L"", L"G", L"G "},
    };
    for (const Case& c : cases) {
        Name name;
        name.FullName = c.full;
        name.NamePart1 = c.part1;
        name.NamePart5 = c.part5;
        EXPECT_EQ(std::wstring(c.shown), std::wstring(name.GetFullName())) << c.full << "|" << c.part1;
    }
}

TEST(ContactSerialisationTest, EmptyContactIs124BytesAndReadsBackEmpty)
{
    StreamFile file;
    EXPECT_EQ(Data::DataOk, file.Write(*Contact::Create()));
    EXPECT_EQ(124u, file.Bytes().size());
    ContactPtr back = Contact::Create();
    EXPECT_EQ(Data::DataOk, file.Read(*back));
    EXPECT_EQ(L"", back->GetFullName());
    EXPECT_EQ(0u, back->GetHashCode());
}

TEST(ContactSerialisationTest, FullContactRoundTripsWithoutItsLocalFields)
{
    ContactPtr c = Person(L"", {L"+33612345678"});
    c->GetName()->NamePart1 = L"Smith";
    c->GetName()->NamePart5 = L"Greta";
    c->GetTelephones()->Add(Telephone::Create(c_uSecondNumberType, TString<wchar_t>(L"0698")));
    c->GetEMails()->Add(EMail::Create(TString<wchar_t>(L"g@example.org")));
    c->GetURLs()->Add(URL::Create(TString<wchar_t>(L"http://example.org")));
    AddressPtr address = Address::Create();
    address->SetStreet(L"1 Main St");
    address->SetCountry(L"FR");
    c->GetAddresses()->Add(address);
    c->SetNote(L"note");
    c->SetGroup(L"family");
    c->SetText10(std::wstring(L"cut") + L'\0' + L"here");
    c->SetId(L"9");
    c->SetText1(L"one");
    c->AddHiddenProp(L"k", L"v");

    StreamFile file;
    ASSERT_EQ(Data::DataOk, file.Write(*c));
    EXPECT_NE(std::string::npos, file.Bytes().find(std::string("\x18\0\0\0%\0\0\0E\0\0\0M\0\0\0A\0\0\0I\0\0\0L\0\0\0\0\0\0\0", 32)))
        << "the e-mail key is the six characters %EMAIL";
    ContactPtr back = Contact::Create();
    ASSERT_EQ(Data::DataOk, file.Read(*back));
    EXPECT_EQ(L"Greta Smith", back->GetName()->FullName);
    EXPECT_EQ(L"Smith", back->GetName()->NamePart1);
    EXPECT_TRUE(*back == *c && *c == *back);
    ASSERT_EQ(2u, back->GetTelephones()->GetList().size());
    EXPECT_EQ(c_uSecondNumberType, back->GetTelephones()->GetList()[1]->GetType());
    EXPECT_EQ(L"g@example.org", back->GetEMails()->GetList().at(0)->GetValue());
    EXPECT_EQ(L"%EMAIL", back->GetEMails()->GetList().at(0)->GetKey());
    EXPECT_EQ(L"1 Main St", back->GetAddresses()->GetList().at(0)->GetStreet());
    EXPECT_EQ(L"FR", back->GetAddresses()->GetList().at(0)->GetCountry());
    EXPECT_EQ(L"family", back->GetGroup());
    EXPECT_EQ(L"cut", back->GetText10()) << "a text stops at its first NUL";
    EXPECT_EQ(L"", back->GetId());
    EXPECT_EQ(L"", back->GetText1());
    EXPECT_TRUE(back->GetHiddenProps().empty());
}

TEST(ContactSerialisationTest, RecordCutAtEveryLengthFailsWithTheCodeOfWhereItStops)
{
    ContactPtr c = Person(L"Anna", {L"0612"});
    c->SetGroup(L"g");
    StreamFile file;
    ASSERT_EQ(Data::DataOk, file.Write(*c));
    const std::string whole = file.Bytes();
    // Where the photo record ends and the ten texts begin.
    const size_t textsStart = whole.size() - (9 * 4 + 4 + 4);
    for (size_t length = 0; length < whole.size(); ++length) {
        file.Replace(whole.substr(0, length));
        ContactPtr back = Contact::Create();
        const uint32_t result = file.Read(*back);
        ASSERT_TRUE(Data::IsFailure(result)) << "cut at " << length;
        EXPECT_EQ(length < textsStart ? Data::DataFailed : Data::DataCommandFailed, result) << "cut at " << length;
    }
}

TEST(ContactsCapsTest, LengthZeroRemovesAndEmptyInnerTablesGo)
{
    ContactsCaps caps;
    caps.SetCapability(CapsName, 0);
    EXPECT_FALSE(caps.IsSupported(CapsName));
    caps.SetCapability(CapsName, 14);
    caps.SetCapability(CapsName, 20);
    EXPECT_EQ(20u, caps.GetFieldLength(CapsName));
    caps.SetCapability(CapsFirstIndex, 0);
    EXPECT_FALSE(caps.IsSupported(CapsFirstIndex)) << "an index bound of 0 is not kept";

    caps.SetCapability(CapsTelephone, CapsTypeDefault, 20);
    caps.SetCapability(CapsTelephone, CapsTypeDefault, 0);
    std::list<ContactExtendedCaps> extended{CapsEMail};
    caps.GetCapabilities(extended);
    EXPECT_TRUE(extended.empty());
    std::list<ContactCapsType> types{CapsTypeSecondNumber};
    caps.GetTypes(CapsURL, types);
    EXPECT_TRUE(types.empty()) << "emptied first";

    const ContactMixedCaps mixed = static_cast<ContactMixedCaps>(0);
    caps.SetCapability(mixed, CapsTypeDefault, static_cast<ContactSubCaps>(1), 5);
    caps.SetCapability(mixed, CapsTypeSecondNumber, static_cast<ContactSubCaps>(2), 0);
    EXPECT_FALSE(caps.IsSupported(mixed, CapsTypeSecondNumber, static_cast<ContactSubCaps>(2)));
    caps.SetCapability(mixed, CapsTypeDefault, static_cast<ContactSubCaps>(1), 0);
    std::list<ContactMixedCaps> mixedList;
    caps.GetCapabilities(mixedList);
    EXPECT_TRUE(mixedList.empty());
}

TEST(ContactsCapsTest, FullCapsDeclareEveryKeyUnlimited)
{
    ContactsCaps caps;
    caps.SetFullCaps();
    EXPECT_EQ(c_uUnlimitedLength, caps.GetFieldLength(CapsFirstIndex));
    std::list<ContactCaps> simple;
    caps.GetCapabilities(simple);
    ASSERT_EQ(21u, simple.size());
    EXPECT_EQ(0, simple.front());
    EXPECT_EQ(20, simple.back());
    EXPECT_TRUE(caps.IsSupported(static_cast<ContactMixedCaps>(0), static_cast<ContactCapsType>(12),
                                 static_cast<ContactSubCaps>(7)));
    std::list<ContactCapsType> types;
    caps.GetTypes(CapsURL, types);
    EXPECT_EQ(13u, types.size());
}
