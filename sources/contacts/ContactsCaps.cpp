/*
 * Keeps the lengths in nested maps and treats the presence of a key as support. The setters never
 * store a zero length, and when a removal leaves an inner map empty they remove that map too, so
 * an outer key means at least one length is recorded beneath it. The queries depend on this: the
 * IsSupported overloads test for a key or a non-zero length, and the listing methods copy map keys
 * without looking at the values. New code that writes to the tables must keep both rules.
 */
#include "contacts/ContactsCaps.h"

namespace Contacts {

namespace {

// The ascending order of the lists comes from std::map's iteration order; a hashed map would lose
// it.
template <class K, class V>
void Keys(const std::map<K, V>& table, std::list<K>& out)
{
    out.clear();
    for (const auto& entry : table)
        out.push_back(entry.first);
}

} // namespace

void ContactsCaps::Reset()
{
    m_Simple.clear();
    m_Extended.clear();
    m_Mixed.clear();
}

// Records every number below the counts, including those without a named enumerator: 21 simple
// entries, 4 x 13 = 52 extended and 1 x 13 x 8 = 104 mixed. The enums have a fixed underlying
// type, so casting such a number is well defined.
void ContactsCaps::SetFullCaps()
{
    Reset();
    for (int c = 0; c < CapsSimpleCount; ++c)
        m_Simple[static_cast<ContactCaps>(c)] = c_uUnlimitedLength;
    for (int c = 0; c < CapsExtendedCount; ++c)
        for (int t = 0; t < CapsTypeCount; ++t)
            m_Extended[static_cast<ContactExtendedCaps>(c)][static_cast<ContactCapsType>(t)] = c_uUnlimitedLength;
    for (int c = 0; c < CapsMixedCount; ++c)
        for (int t = 0; t < CapsTypeCount; ++t)
            for (int s = 0; s < CapsSubCount; ++s)
                m_Mixed[static_cast<ContactMixedCaps>(c)][static_cast<ContactCapsType>(t)]
                       [static_cast<ContactSubCaps>(s)] = c_uUnlimitedLength;
}

void ContactsCaps::SetCapability(ContactCaps caps, unsigned int length)
{
    m_Simple.erase(caps);
    if (length != 0)
        m_Simple[caps] = length;
}

void ContactsCaps::SetCapability(ContactExtendedCaps caps, ContactCapsType type, unsigned int length)
{
    if (length != 0) {
        m_Extended[caps][type] = length;
        return;
    }
    // Uses find because operator[] would insert an empty inner map and make the capability show up
    // in GetCapabilities.
    auto it = m_Extended.find(caps);
    if (it == m_Extended.end())
        return;
    it->second.erase(type);
    // If type 8 holds the one length of CapsTelephone, setting it to 0 empties the inner map;
    // dropping key 1 then keeps CapsTelephone out of GetCapabilities.
    if (it->second.empty())
        m_Extended.erase(it);
}

void ContactsCaps::SetCapability(ContactMixedCaps caps, ContactCapsType type, ContactSubCaps sub, unsigned int length)
{
    if (length != 0) {
        m_Mixed[caps][type][sub] = length;
        return;
    }
    auto it = m_Mixed.find(caps);
    if (it == m_Mixed.end())
        return;
    auto typeIt = it->second.find(type);
    if (typeIt != it->second.end()) {
        typeIt->second.erase(sub);
        // Pruning runs from the inside out: the empty type has to go first, or the test on the
        // outer map below would still count it.
        if (typeIt->second.empty())
            it->second.erase(typeIt);
    }
    if (it->second.empty())
        m_Mixed.erase(it);
}

bool ContactsCaps::IsSupported(ContactCaps caps) const
{
    return m_Simple.count(caps) != 0;
}

bool ContactsCaps::IsSupported(ContactExtendedCaps caps, ContactCapsType type) const
{
    return GetFieldLength(caps, type) != 0;
}

bool ContactsCaps::IsSupported(ContactMixedCaps caps, ContactCapsType type, ContactSubCaps sub) const
{
    return GetFieldLength(caps, type, sub) != 0;
}

unsigned int ContactsCaps::GetFieldLength(ContactCaps caps) const
{
    auto it = m_Simple.find(caps);
    return it == m_Simple.end() ? 0 : it->second;
}

unsigned int ContactsCaps::GetFieldLength(ContactExtendedCaps caps, ContactCapsType type) const
{
    auto it = m_Extended.find(caps);
    if (it == m_Extended.end())
        return 0;
    auto typeIt = it->second.find(type);
    return typeIt == it->second.end() ? 0 : typeIt->second;
}

unsigned int ContactsCaps::GetFieldLength(ContactMixedCaps caps, ContactCapsType type, ContactSubCaps sub) const
{
    auto it = m_Mixed.find(caps);
    if (it == m_Mixed.end())
        return 0;
    auto typeIt = it->second.find(type);
    if (typeIt == it->second.end())
        return 0;
    auto subIt = typeIt->second.find(sub);
    return subIt == typeIt->second.end() ? 0 : subIt->second;
}

void ContactsCaps::GetCapabilities(std::list<ContactCaps>& out) const
{
    Keys(m_Simple, out);
}

void ContactsCaps::GetCapabilities(std::list<ContactExtendedCaps>& out) const
{
    Keys(m_Extended, out);
}

void ContactsCaps::GetCapabilities(std::list<ContactMixedCaps>& out) const
{
    Keys(m_Mixed, out);
}

void ContactsCaps::GetTypes(ContactExtendedCaps caps, std::list<ContactCapsType>& out) const
{
    out.clear();
    auto it = m_Extended.find(caps);
    if (it != m_Extended.end())
        Keys(it->second, out);
}

void ContactsCaps::GetTypes(ContactMixedCaps caps, std::list<ContactCapsType>& out) const
{
    out.clear();
    auto it = m_Mixed.find(caps);
    if (it != m_Mixed.end())
        Keys(it->second, out);
}

void ContactsCaps::GetSubCaps(ContactMixedCaps caps, ContactCapsType type, std::list<ContactSubCaps>& out) const
{
    // Cleared here because an unknown capability or type never reaches Keys, and the caller's old
    // content would remain.
    out.clear();
    auto it = m_Mixed.find(caps);
    if (it == m_Mixed.end())
        return;
    auto typeIt = it->second.find(type);
    if (typeIt != it->second.end())
        Keys(typeIt->second, out);
}

} // namespace Contacts
