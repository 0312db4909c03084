#include "contacts/Contact.h"

#include "data/DataAdapterTypes.h"

namespace Contacts {

unsigned int Djb2(const TString<wchar_t>& text)
{
    uint32_t h = 5381;
    for (wchar_t c : text)
        h = h * 33u + static_cast<uint32_t>(c);
    return h;
}

Contact::Contact()
    : m_pName(Name::Create()), m_pAddresses(new Addresses()), m_pTelephones(new Telephones()),
      m_pEMails(new EMails()), m_pURLs(new URLs()), m_pPhoto(Photo::Create())
{
}

Contact::Contact(const Contact& other) : Contact()
{
    *this = other;
}

Contact::~Contact() {}

ContactPtr Contact::Create()
{
    return ContactPtr(new Contact());
}

ContactPtr Contact::Create(const Contact& other)
{
    return ContactPtr(new Contact(other));
}

Contact& Contact::operator=(const Contact& other)
{
    if (this == &other)
        return *this;
    m_strId = other.m_strId;
    m_strText1 = other.m_strText1;
    m_strText2 = other.m_strText2;
    m_pName = Name::Create(*other.m_pName);
    m_pAddresses = AddressesPtr(new Addresses(*other.m_pAddresses));
    m_pTelephones = TelephonesPtr(new Telephones(*other.m_pTelephones));
    m_pEMails = EMailsPtr(new EMails(*other.m_pEMails));
    m_pURLs = URLsPtr(new URLs(*other.m_pURLs));
    m_strText3 = other.m_strText3;
    m_strText4 = other.m_strText4;
    m_strNote = other.m_strNote;
    m_strText5 = other.m_strText5;
    m_strText6 = other.m_strText6;
    m_strText7 = other.m_strText7;
    m_strText8 = other.m_strText8;
    m_strText9 = other.m_strText9;
    m_strGroup = other.m_strGroup;
    m_strText10 = other.m_strText10;
    m_strText11 = other.m_strText11;
    m_pPhoto = Photo::Create(*other.m_pPhoto);
    m_HiddenProps = other.m_HiddenProps;
    return *this;
}

bool Contact::operator==(const Contact& other) const
{
    for (const TelephonePtr& mine : m_pTelephones->GetList()) {
        bool matched = false;
        for (const TelephonePtr& theirs : other.m_pTelephones->GetList())
            if (theirs->GetValue() == mine->GetValue()) {
                matched = true;
                break;
            }
        if (!matched)
            return false;
    }
    return *m_pName == *other.m_pName;
}

unsigned int Contact::GetHashCode() const
{
    unsigned int h = Djb2(m_pName->NamePart1) ^ Djb2(m_pName->NamePart2) ^ Djb2(m_pName->NamePart3) ^
                     Djb2(m_pName->NamePart4) ^ Djb2(m_pName->NamePart5) ^ Djb2(m_pName->GetFullName());
    for (const TelephonePtr& tel : m_pTelephones->GetList())
        h ^= Djb2(tel->GetValue());
    return h;
}

bool Contact::AddHiddenProp(const TString<wchar_t>& name, const TString<wchar_t>& value)
{
    m_HiddenProps[name] = value;
    return true;
}

uint32_t Contact::Serialize(Toolkit::IStream& stream) const
{
    const Toolkit::ISerialize* members[] = {m_pName.get(), m_pAddresses.get(), m_pTelephones.get(),
                                            m_pEMails.get(), m_pURLs.get(),     m_pPhoto.get()};
    for (const Toolkit::ISerialize* member : members)
        if (Data::IsFailure(member->Serialize(stream)))
            return Data::DataFailed;
    const TString<wchar_t>* texts[] = {&m_strText3, &m_strText4, &m_strNote,  &m_strText5, &m_strText6,
                                       &m_strText7, &m_strText8, &m_strText9, &m_strGroup, &m_strText10};
    for (const TString<wchar_t>* text : texts)
        if (Data::IsFailure(stream.Write(*text)))
            return Data::DataNotAvailable;
    return Data::DataOk;
}

uint32_t Contact::Deserialize(Toolkit::IStream& stream)
{
    Toolkit::ISerialize* members[] = {m_pName.get(), m_pAddresses.get(), m_pTelephones.get(),
                                      m_pEMails.get(), m_pURLs.get(),     m_pPhoto.get()};
    for (Toolkit::ISerialize* member : members)
        if (Data::IsFailure(member->Deserialize(stream)))
            return Data::DataFailed;
    TString<wchar_t>* texts[] = {&m_strText3, &m_strText4, &m_strNote,  &m_strText5, &m_strText6,
                                 &m_strText7, &m_strText8, &m_strText9, &m_strGroup, &m_strText10};
    for (TString<wchar_t>* text : texts)
        if (Data::IsFailure(stream.Read(*text)))
            return Data::DataCommandFailed;
    return Data::DataOk;
}

} // namespace Contacts
