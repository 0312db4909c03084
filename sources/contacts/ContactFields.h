// The parts of a contact that are more than one text: its name, telephone
// numbers, e-mail and web addresses, postal addresses (typed, keyed data
// fields), its photo, and the four lists of the repeatable ones. Stream
// layouts:
//
//   name:     field (key "%NAME%", type, value) | part 1..5 | display name
//   address:  field (key "%ADDRESS%") | POBox | Extended | Street | Locality
//             | Region | Postal | Country
//   photo:    type (32-bit) | byte count (32-bit) | bytes
//
// Telephone, e-mail and URL are plain fields ("%TEL%", "%EMAIL" (no closing
// sign), "%URL%"). Every class is made through its Create functions and
// held by smart pointer; copies never share a part (the photo constructor
// taking a byte block is the one that shares on purpose). They have no
// lock: they follow the contact that owns them.
#pragma once

#include "data/DataField.h"
#include "data/DataFields.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/Bytes.h"
#include "toolkit/data/ISerialize.h"

#include <cstdint>

namespace Contacts {

class Name;
class Telephone;
class EMail;
class URL;
class Address;
class Photo;
typedef Toolkit::smart_ptr<Name, Toolkit::smart_ptr_policy> NamePtr;
typedef Toolkit::smart_ptr<Telephone, Toolkit::smart_ptr_policy> TelephonePtr;
typedef Toolkit::smart_ptr<EMail, Toolkit::smart_ptr_policy> EMailPtr;
typedef Toolkit::smart_ptr<URL, Toolkit::smart_ptr_policy> URLPtr;
typedef Toolkit::smart_ptr<Address, Toolkit::smart_ptr_policy> AddressPtr;
typedef Toolkit::smart_ptr<Photo, Toolkit::smart_ptr_policy> PhotoPtr;
typedef Toolkit::smart_ptr<Toolkit::Bytes, Toolkit::smart_ptr_policy> BytesPtr;

// The second number of a SIM phonebook entry.
const Data::DataField::DataFieldType c_uSecondNumberType = 128;

class KX_EXPORT Name : public Data::DataField
{
public:
    Name();
    // The six name strings; key, type and value are this class's own.
    Name(const Name& other);
    virtual ~Name() {}
    // The six name strings only.
    Name& operator=(const Name& other);

    static NamePtr Create();
    static NamePtr Create(const Name& other);

    virtual uint32_t Serialize(Toolkit::IStream& stream) const;
    virtual uint32_t Deserialize(Toolkit::IStream& stream);

    // FullName when set; else NamePart5, a blank when it is set, NamePart1.
    void GetFullName(TString<wchar_t>& out) const;
    TString<wchar_t> GetFullName() const;
    // Same display name, case-sensitive; the parts are not compared.
    bool operator==(const Name& other) const;

    TString<wchar_t> NamePart1;
    TString<wchar_t> NamePart2;
    TString<wchar_t> NamePart3;
    TString<wchar_t> NamePart4;
    TString<wchar_t> NamePart5;
    TString<wchar_t> FullName;
};

// A field kind with nothing of its own but its key.
template <class Self>
class SimpleField : public Data::DataField
{
public:
    typedef Toolkit::smart_ptr<Self, Toolkit::smart_ptr_policy> Ptr;

    static Ptr Create() { return Ptr(new Self()); }
    static Ptr Create(const TString<wchar_t>& value) { return Ptr(new Self(value)); }
    static Ptr Create(DataFieldType type, const TString<wchar_t>& value) { return Ptr(new Self(type, value)); }
    static Ptr Create(const Self& other) { return Ptr(new Self(other)); }

protected:
    SimpleField(const wchar_t* key, DataFieldType type, const TString<wchar_t>& value)
        : Data::DataField(key, type, value)
    {
    }
    // Type and value; the key stays this kind's.
    void CopyFrom(const Data::DataField& other)
    {
        m_eType = other.GetType();
        m_strValue = other.GetValue();
    }
};

class KX_EXPORT Telephone : public SimpleField<Telephone>
{
public:
    static const wchar_t* const c_szKey;

    Telephone() : SimpleField(c_szKey, 0, TString<wchar_t>()) {}
    explicit Telephone(const TString<wchar_t>& number) : SimpleField(c_szKey, 0, number) {}
    Telephone(DataFieldType type, const TString<wchar_t>& number) : SimpleField(c_szKey, type, number) {}
    // A number in UTF-8 (as a modem gives it).
    explicit Telephone(const TString<char>& number);
    Telephone(DataFieldType type, const TString<char>& number);
    Telephone(const Telephone& other) : SimpleField(c_szKey, other.GetType(), other.GetValue()) {}
    Telephone& operator=(const Telephone& other)
    {
        CopyFrom(other);
        return *this;
    }
    virtual ~Telephone() {}

    using SimpleField<Telephone>::Create;
    static TelephonePtr Create(const TString<char>& number) { return TelephonePtr(new Telephone(number)); }
    static TelephonePtr Create(DataFieldType type, const TString<char>& number)
    {
        return TelephonePtr(new Telephone(type, number));
    }
};

class KX_EXPORT EMail : public SimpleField<EMail>
{
public:
    static const wchar_t* const c_szKey;

    EMail() : SimpleField(c_szKey, 0, TString<wchar_t>()) {}
    explicit EMail(const TString<wchar_t>& address) : SimpleField(c_szKey, 0, address) {}
    EMail(DataFieldType type, const TString<wchar_t>& address) : SimpleField(c_szKey, type, address) {}
    EMail(const EMail& other) : SimpleField(c_szKey, other.GetType(), other.GetValue()) {}
    EMail& operator=(const EMail& other)
    {
        CopyFrom(other);
        return *this;
    }
    virtual ~EMail() {}
};

class KX_EXPORT URL : public SimpleField<URL>
{
public:
    static const wchar_t* const c_szKey;

    URL() : SimpleField(c_szKey, 0, TString<wchar_t>()) {}
    explicit URL(const TString<wchar_t>& address) : SimpleField(c_szKey, 0, address) {}
    URL(DataFieldType type, const TString<wchar_t>& address) : SimpleField(c_szKey, type, address) {}
    URL(const URL& other) : SimpleField(c_szKey, other.GetType(), other.GetValue()) {}
    URL& operator=(const URL& other)
    {
        CopyFrom(other);
        return *this;
    }
    virtual ~URL() {}
};

class KX_EXPORT Address : public Data::DataField
{
public:
    Address();
    explicit Address(DataFieldType type);
    Address(const Address& other);
    Address& operator=(const Address& other);
    virtual ~Address() {}

    static AddressPtr Create();
    static AddressPtr Create(DataFieldType type);
    static AddressPtr Create(const Address& other);

    virtual uint32_t Serialize(Toolkit::IStream& stream) const;
    virtual uint32_t Deserialize(Toolkit::IStream& stream);

    virtual const TString<wchar_t>& GetPOBox() const { return m_strPOBox; }
    virtual void SetPOBox(const TString<wchar_t>& v) { m_strPOBox = v; }
    virtual const TString<wchar_t>& GetExtended() const { return m_strExtended; }
    virtual void SetExtended(const TString<wchar_t>& v) { m_strExtended = v; }
    virtual const TString<wchar_t>& GetStreet() const { return m_strStreet; }
    virtual void SetStreet(const TString<wchar_t>& v) { m_strStreet = v; }
    virtual const TString<wchar_t>& GetLocality() const { return m_strLocality; }
    virtual void SetLocality(const TString<wchar_t>& v) { m_strLocality = v; }
    virtual const TString<wchar_t>& GetRegion() const { return m_strRegion; }
    virtual void SetRegion(const TString<wchar_t>& v) { m_strRegion = v; }
    virtual const TString<wchar_t>& GetPostal() const { return m_strPostal; }
    virtual void SetPostal(const TString<wchar_t>& v) { m_strPostal = v; }
    virtual const TString<wchar_t>& GetCountry() const { return m_strCountry; }
    virtual void SetCountry(const TString<wchar_t>& v) { m_strCountry = v; }

private:
    TString<wchar_t> m_strPOBox;
    TString<wchar_t> m_strExtended;
    TString<wchar_t> m_strStreet;
    TString<wchar_t> m_strLocality;
    TString<wchar_t> m_strRegion;
    TString<wchar_t> m_strPostal;
    TString<wchar_t> m_strCountry;
};

class KX_EXPORT Photo : public Toolkit::ISerialize
{
public:
    // A format code, stored and copied as it is (0 for a new photo).
    typedef uint32_t Type;

    Photo();
    // Shares `bytes` (never null); no copy.
    Photo(BytesPtr bytes, Type type);
    // A copy of the bytes, never shared.
    Photo(const Photo& other);
    Photo& operator=(const Photo& other);
    virtual ~Photo() {}

    static PhotoPtr Create();
    static PhotoPtr Create(BytesPtr bytes, Type type);
    static PhotoPtr Create(const Photo& other);

    // 0x10000002 when the type cannot be written; 0x01000000 for a photo
    // without bytes (its count 0 is written); 0, or 0x10000002.
    virtual uint32_t Serialize(Toolkit::IStream& stream) const;
    // 0, or 0x10000003 when the type or the bytes cannot be read.
    virtual uint32_t Deserialize(Toolkit::IStream& stream);

    BytesPtr GetBytes() const { return m_pBytes; }
    void SetBytes(BytesPtr bytes);
    Type GetType() const { return m_uType; }
    void SetType(Type type) { m_uType = type; }
    bool HasBytes() const { return m_pBytes && !m_pBytes->IsEmpty(); }

private:
    BytesPtr m_pBytes;
    Type m_uType;
};

// The lists: copies hold a copy of every element, in order.
template <class T>
class FieldList : public Data::DataFields<T>
{
public:
    FieldList() {}
    FieldList(const FieldList& other) : Data::DataFields<T>()
    {
        for (const auto& item : other.GetList())
            this->Add(T::Create(*item));
    }
    FieldList& operator=(const FieldList&) = delete;
    virtual ~FieldList() {}
};

class KX_EXPORT Addresses : public FieldList<Address>
{
public:
    Addresses() {}
    Addresses(const Addresses& other) : FieldList<Address>(other) {}
    virtual ~Addresses() {}
};
class KX_EXPORT Telephones : public FieldList<Telephone>
{
public:
    Telephones() {}
    Telephones(const Telephones& other) : FieldList<Telephone>(other) {}
    virtual ~Telephones() {}
};
class KX_EXPORT EMails : public FieldList<EMail>
{
public:
    EMails() {}
    EMails(const EMails& other) : FieldList<EMail>(other) {}
    virtual ~EMails() {}
};
class KX_EXPORT URLs : public FieldList<URL>
{
public:
    URLs() {}
    URLs(const URLs& other) : FieldList<URL>(other) {}
    virtual ~URLs() {}
};

typedef Toolkit::smart_ptr<Addresses, Toolkit::smart_ptr_policy> AddressesPtr;
typedef Toolkit::smart_ptr<Telephones, Toolkit::smart_ptr_policy> TelephonesPtr;
typedef Toolkit::smart_ptr<EMails, Toolkit::smart_ptr_policy> EMailsPtr;
typedef Toolkit::smart_ptr<URLs, Toolkit::smart_ptr_policy> URLsPtr;

} // namespace Contacts
