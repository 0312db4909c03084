// Contacts::Contact: one address-book entry as every contact adapter
// imports, exports, updates and deletes it, the cache indexes it by number
// and the screens show it. Always held by smart pointer, made by Create.
//
// Equality is one-sided: A == B when every number of A is among B's
// (exactly, no normalisation) and both display names are equal. The hash
// XORs djb2 of the five name parts, of the display name and of each number.
//
// Stream layout (Serialize): name | addresses | telephones | e-mails |
// URLs | photo | Text3 Text4 Note Text5 Text6 Text7 Text8 Text9 Group
// Text10. Id, Text1, Text2, Text11 and the hidden properties are not
// written.
//
// No lock: filled on one thread, then shared read-only (an editor works on
// a copy).
#pragma once

#include "contacts/ContactFields.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/ISerialize.h"

#include <map>

namespace Contacts {

class Contact;
typedef Toolkit::smart_ptr<Contact, Toolkit::smart_ptr_policy> ContactPtr;

class KX_EXPORT Contact : public Toolkit::ISerialize
{
public:
    typedef std::map<TString<wchar_t>, TString<wchar_t>> Properties;

    static ContactPtr Create();
    // A deep copy: the name, lists and photo are new objects.
    static ContactPtr Create(const Contact& other);

    virtual ~Contact();
    Contact& operator=(const Contact& other);
    bool operator==(const Contact& other) const;
    unsigned int GetHashCode() const;
    // Inserts or replaces; true.
    bool AddHiddenProp(const TString<wchar_t>& name, const TString<wchar_t>& value);

    // 0; 0x10000000 when a member record fails; 0x10000002 when a text fails.
    virtual uint32_t Serialize(Toolkit::IStream& stream) const;
    // 0; 0x10000000 when a member record fails; 0x10000003 when a text fails.
    virtual uint32_t Deserialize(Toolkit::IStream& stream);

#define KX_CONTACT_TEXT(Field)                                                                                         \
    const TString<wchar_t>& Get##Field() const { return m_str##Field; }                                                \
    void Set##Field(const TString<wchar_t>& value) { m_str##Field = value; }
    KX_CONTACT_TEXT(Id)
    KX_CONTACT_TEXT(Text1)
    KX_CONTACT_TEXT(Text2)
    KX_CONTACT_TEXT(Text3)
    KX_CONTACT_TEXT(Text4)
    KX_CONTACT_TEXT(Note)
    KX_CONTACT_TEXT(Text5)
    KX_CONTACT_TEXT(Text6)
    KX_CONTACT_TEXT(Text7)
    KX_CONTACT_TEXT(Text8)
    KX_CONTACT_TEXT(Text9)
    KX_CONTACT_TEXT(Group)
    KX_CONTACT_TEXT(Text10)
    KX_CONTACT_TEXT(Text11)
#undef KX_CONTACT_TEXT

    NamePtr GetName() const { return m_pName; }
    AddressesPtr GetAddresses() const { return m_pAddresses; }
    TelephonesPtr GetTelephones() const { return m_pTelephones; }
    EMailsPtr GetEMails() const { return m_pEMails; }
    URLsPtr GetURLs() const { return m_pURLs; }
    PhotoPtr GetPhoto() const { return m_pPhoto; }
    const Properties& GetHiddenProps() const { return m_HiddenProps; }

    // The display name of the name field.
    TString<wchar_t> GetFullName() const { return m_pName->GetFullName(); }

private:
    Contact();
    Contact(const Contact& other);

    TString<wchar_t> m_strId;
    TString<wchar_t> m_strText1;
    TString<wchar_t> m_strText2;
    NamePtr m_pName;
    AddressesPtr m_pAddresses;
    TelephonesPtr m_pTelephones;
    EMailsPtr m_pEMails;
    URLsPtr m_pURLs;
    TString<wchar_t> m_strText3;
    TString<wchar_t> m_strText4;
    TString<wchar_t> m_strNote;
    TString<wchar_t> m_strText5;
    TString<wchar_t> m_strText6;
    TString<wchar_t> m_strText7;
    TString<wchar_t> m_strText8;
    TString<wchar_t> m_strText9;
    TString<wchar_t> m_strGroup;
    TString<wchar_t> m_strText10;
    TString<wchar_t> m_strText11;
    PhotoPtr m_pPhoto;
    Properties m_HiddenProps;
};

// djb2 of a wide string, each character taken as an unsigned 32-bit value.
KX_EXPORT unsigned int Djb2(const TString<wchar_t>& text);

} // namespace Contacts
