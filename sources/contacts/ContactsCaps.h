// Contacts::ContactsCaps: which contact fields a phonebook accepts and how
// long each may be, in three tables (simple, per type, per type and
// sub-kind). A capability is supported when recorded; a length of 0
// records nothing (and removes what was there); 0xFFFFFFFF stands for no
// limit. For the entry-index bounds (19, 20) the number is an index.
//
// No lock: filled once by the adapter's initialisation, read afterwards.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

#include <cstdint>
#include <list>
#include <map>

namespace Contacts {

enum ContactCaps : int32_t
{
    CapsName = 6,
    CapsNote = 9,
    CapsGroup = 15,
    CapsFirstIndex = 19,
    CapsLastIndex = 20,
    CapsSimpleCount = 21
};

enum ContactExtendedCaps : int32_t
{
    CapsTelephone = 1,
    CapsEMail = 2,
    CapsURL = 3,
    CapsExtendedCount = 4
};

enum ContactCapsType : int32_t
{
    CapsTypeDefault = 0,
    CapsTypeSecondNumber = 8,
    CapsTypeCount = 13
};

enum ContactSubCaps : int32_t
{
    CapsSubCount = 8
};

enum ContactMixedCaps : int32_t
{
    CapsMixedCount = 1
};

const unsigned int c_uUnlimitedLength = 0xFFFFFFFF;

class KX_EXPORT ContactsCaps
{
public:
    ContactsCaps() {}

    void Reset();
    // Every capability of every table, unlimited.
    void SetFullCaps();

    void SetCapability(ContactCaps caps, unsigned int length);
    void SetCapability(ContactExtendedCaps caps, ContactCapsType type, unsigned int length);
    void SetCapability(ContactMixedCaps caps, ContactCapsType type, ContactSubCaps sub, unsigned int length);

    bool IsSupported(ContactCaps caps) const;
    bool IsSupported(ContactExtendedCaps caps, ContactCapsType type) const;
    bool IsSupported(ContactMixedCaps caps, ContactCapsType type, ContactSubCaps sub) const;

    // 0 when not recorded.
    unsigned int GetFieldLength(ContactCaps caps) const;
    unsigned int GetFieldLength(ContactExtendedCaps caps, ContactCapsType type) const;
    unsigned int GetFieldLength(ContactMixedCaps caps, ContactCapsType type, ContactSubCaps sub) const;

    // Each empties the list first, then lists in ascending order.
    void GetCapabilities(std::list<ContactCaps>& out) const;
    void GetCapabilities(std::list<ContactExtendedCaps>& out) const;
    void GetCapabilities(std::list<ContactMixedCaps>& out) const;
    void GetTypes(ContactExtendedCaps caps, std::list<ContactCapsType>& out) const;
    void GetTypes(ContactMixedCaps caps, std::list<ContactCapsType>& out) const;
    void GetSubCaps(ContactMixedCaps caps, ContactCapsType type, std::list<ContactSubCaps>& out) const;

private:
    typedef std::map<ContactCapsType, unsigned int> TypeLengths;
    typedef std::map<ContactSubCaps, unsigned int> SubLengths;
    typedef std::map<ContactCapsType, SubLengths> TypeSubLengths;

    std::map<ContactCaps, unsigned int> m_Simple;
    std::map<ContactExtendedCaps, TypeLengths> m_Extended;
    std::map<ContactMixedCaps, TypeSubLengths> m_Mixed;
};

typedef Toolkit::smart_ptr<ContactsCaps, Toolkit::smart_ptr_policy> ContactsCapsPtr;

} // namespace Contacts
