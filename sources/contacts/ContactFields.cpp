#include "contacts/ContactFields.h"

#include "data/DataAdapterTypes.h"
#include "toolkit/core/UTF8.h"

namespace Contacts {

namespace {

const wchar_t* const c_szNameKey = L"%NAME%";
const wchar_t* const c_szAddressKey = L"%ADDRESS%";

// Each string in order; stops at the first failure, with `failure`.
uint32_t WriteAll(Toolkit::IStream& stream, std::initializer_list<const TString<wchar_t>*> texts, uint32_t failure)
{
    for (const TString<wchar_t>* text : texts)
        if (Data::IsFailure(stream.Write(*text)))
            return failure;
    return Data::DataOk;
}

uint32_t ReadAll(Toolkit::IStream& stream, std::initializer_list<TString<wchar_t>*> texts, uint32_t failure)
{
    for (TString<wchar_t>* text : texts)
        if (Data::IsFailure(stream.Read(*text)))
            return failure;
    return Data::DataOk;
}

} // namespace

const wchar_t* const Telephone::c_szKey = L"%TEL%";
const wchar_t* const EMail::c_szKey = L"%EMAIL";
const wchar_t* const URL::c_szKey = L"%URL%";

Telephone::Telephone(const TString<char>& number)
    : SimpleField(c_szKey, 0, Toolkit::UTF8::ToUNICODE(number))
{
}

Telephone::Telephone(DataFieldType type, const TString<char>& number)
    : SimpleField(c_szKey, type, Toolkit::UTF8::ToUNICODE(number))
{
}

Name::Name() : Data::DataField(c_szNameKey) {}

Name::Name(const Name& other)
    : Data::DataField(c_szNameKey), NamePart1(other.NamePart1), NamePart2(other.NamePart2),
      NamePart3(other.NamePart3), NamePart4(other.NamePart4), NamePart5(other.NamePart5), FullName(other.FullName)
{
}

Name& Name::operator=(const Name& other)
{
    NamePart1 = other.NamePart1;
    NamePart2 = other.NamePart2;
    NamePart3 = other.NamePart3;
    NamePart4 = other.NamePart4;
    NamePart5 = other.NamePart5;
    FullName = other.FullName;
    return *this;
}

NamePtr Name::Create()
{
    return NamePtr(new Name());
}

NamePtr Name::Create(const Name& other)
{
    return NamePtr(new Name(other));
}

void Name::GetFullName(TString<wchar_t>& out) const
{
    if (!FullName.empty()) {
        out = FullName;
        return;
    }
    out = NamePart5;
    if (!NamePart5.empty())
        out += L" ";
    out += NamePart1;
}

TString<wchar_t> Name::GetFullName() const
{
    TString<wchar_t> out;
    GetFullName(out);
    return out;
}

bool Name::operator==(const Name& other) const
{
    return GetFullName() == other.GetFullName();
}

// The display name goes last, so a name kept as parts reads back whole.
uint32_t Name::Serialize(Toolkit::IStream& stream) const
{
    if (Data::IsFailure(Data::DataField::Serialize(stream)))
        return Data::DataFailed;
    const TString<wchar_t> display = GetFullName();
    return WriteAll(stream, {&NamePart1, &NamePart2, &NamePart3, &NamePart4, &NamePart5, &display},
                    Data::DataNotAvailable);
}

uint32_t Name::Deserialize(Toolkit::IStream& stream)
{
    if (Data::IsFailure(Data::DataField::Deserialize(stream)))
        return Data::DataFailed;
    return ReadAll(stream, {&NamePart1, &NamePart2, &NamePart3, &NamePart4, &NamePart5, &FullName},
                   Data::DataCommandFailed);
}

Address::Address() : Data::DataField(c_szAddressKey) {}

Address::Address(DataFieldType type) : Data::DataField(c_szAddressKey, type, TString<wchar_t>()) {}

Address::Address(const Address& other)
    : Data::DataField(c_szAddressKey, other.GetType(), other.GetValue()), m_strPOBox(other.m_strPOBox),
      m_strExtended(other.m_strExtended), m_strStreet(other.m_strStreet), m_strLocality(other.m_strLocality),
      m_strRegion(other.m_strRegion), m_strPostal(other.m_strPostal), m_strCountry(other.m_strCountry)
{
}

Address& Address::operator=(const Address& other)
{
    m_eType = other.m_eType;
    m_strValue = other.m_strValue;
    m_strPOBox = other.m_strPOBox;
    m_strExtended = other.m_strExtended;
    m_strStreet = other.m_strStreet;
    m_strLocality = other.m_strLocality;
    m_strRegion = other.m_strRegion;
    m_strPostal = other.m_strPostal;
    m_strCountry = other.m_strCountry;
    return *this;
}

AddressPtr Address::Create()
{
    return AddressPtr(new Address());
}

AddressPtr Address::Create(DataFieldType type)
{
    return AddressPtr(new Address(type));
}

AddressPtr Address::Create(const Address& other)
{
    return AddressPtr(new Address(other));
}

uint32_t Address::Serialize(Toolkit::IStream& stream) const
{
    if (Data::IsFailure(Data::DataField::Serialize(stream)))
        return Data::DataFailed;
    return WriteAll(stream,
                    {&m_strPOBox, &m_strExtended, &m_strStreet, &m_strLocality, &m_strRegion, &m_strPostal,
                     &m_strCountry},
                    Data::DataNotAvailable);
}

uint32_t Address::Deserialize(Toolkit::IStream& stream)
{
    if (Data::IsFailure(Data::DataField::Deserialize(stream)))
        return Data::DataFailed;
    return ReadAll(stream,
                   {&m_strPOBox, &m_strExtended, &m_strStreet, &m_strLocality, &m_strRegion, &m_strPostal,
                    &m_strCountry},
                   Data::DataCommandFailed);
}

Photo::Photo() : m_pBytes(new Toolkit::Bytes()), m_uType(0) {}

Photo::Photo(BytesPtr bytes, Type type) : m_pBytes(bytes ? bytes : BytesPtr(new Toolkit::Bytes())), m_uType(type)
{
}

Photo::Photo(const Photo& other)
    : Toolkit::ISerialize(), m_pBytes(new Toolkit::Bytes(*other.m_pBytes)), m_uType(other.m_uType)
{
}

Photo& Photo::operator=(const Photo& other)
{
    if (this != &other) {
        m_pBytes = BytesPtr(new Toolkit::Bytes(*other.m_pBytes));
        m_uType = other.m_uType;
    }
    return *this;
}

PhotoPtr Photo::Create()
{
    return PhotoPtr(new Photo());
}

PhotoPtr Photo::Create(BytesPtr bytes, Type type)
{
    return PhotoPtr(new Photo(bytes, type));
}

PhotoPtr Photo::Create(const Photo& other)
{
    return PhotoPtr(new Photo(other));
}

void Photo::SetBytes(BytesPtr bytes)
{
    m_pBytes = bytes ? bytes : BytesPtr(new Toolkit::Bytes());
}

uint32_t Photo::Serialize(Toolkit::IStream& stream) const
{
    if (Data::IsFailure(stream.Write(static_cast<unsigned int>(m_uType))))
        return Data::DataNotAvailable;
    // The byte block of the toolkit writes nothing at all when empty; the
    // record always has its count.
    if (m_pBytes->IsEmpty())
        return Data::IsFailure(stream.Write(0u)) ? Data::DataNotAvailable : Data::DataPartial;
    return Data::IsFailure(m_pBytes->Serialize(stream)) ? Data::DataNotAvailable : Data::DataOk;
}

uint32_t Photo::Deserialize(Toolkit::IStream& stream)
{
    unsigned int type = 0;
    if (Data::IsFailure(stream.Read(type)))
        return Data::DataCommandFailed;
    m_uType = type;
    BytesPtr bytes(new Toolkit::Bytes());
    if (Data::IsFailure(bytes->Deserialize(stream)))
        return Data::DataCommandFailed;
    m_pBytes = bytes;
    return Data::DataOk;
}

} // namespace Contacts
