/*
 * Holds the construction, the guarded editing and the comparison of a connection's dialling
 * parameters. The constructors fix the read-only flag, and the setters pass their field to Assign,
 * the one place that tests it. Nothing here takes a lock, so a profile must not be edited while
 * another thread uses it.
 */
#include "connection/ConnectionProfile.h"

namespace Connection {

ConnectionProfile::ConnectionProfile(const TString<wchar_t>& name, const TString<wchar_t>& operatorName,
                                     const TString<wchar_t>& apn, const TString<wchar_t>& user,
                                     const TString<wchar_t>& password, const TString<wchar_t>& dns,
                                     const TString<wchar_t>& secondaryDns, const TString<wchar_t>& proxy,
                                     bool readOnly)
    : m_strName(name), m_strOperator(operatorName), m_strAPN(apn), m_strUser(user), m_strPassword(password),
      m_strDns(dns), m_strSecondaryDns(secondaryDns), m_strProxy(proxy), m_bReadOnly(readOnly)
{
}

// Delegates with readOnly = false, so the setters work on the result.
ConnectionProfile::ConnectionProfile(const TString<wchar_t>& name, const TString<wchar_t>& operatorName,
                                     const TString<wchar_t>& apn, const TString<wchar_t>& user,
                                     const TString<wchar_t>& password, const TString<wchar_t>& dns,
                                     const TString<wchar_t>& secondaryDns, const TString<wchar_t>& proxy)
    : ConnectionProfile(name, operatorName, apn, user, password, dns, secondaryDns, proxy, false)
{
}

// The seven other texts stay default-constructed until a setter fills them.
ConnectionProfile::ConnectionProfile(const TString<wchar_t>& name) : m_strName(name), m_bReadOnly(false) {}

// The flag is copied too: a copy of a read-only profile ignores its setters as well. An editable
// copy comes from passing the eight texts to the constructor without the flag.
ConnectionProfile::ConnectionProfile(const ConnectionProfile& other)
    : m_strName(other.m_strName), m_strOperator(other.m_strOperator), m_strAPN(other.m_strAPN),
      m_strUser(other.m_strUser), m_strPassword(other.m_strPassword), m_strDns(other.m_strDns),
      m_strSecondaryDns(other.m_strSecondaryDns), m_strProxy(other.m_strProxy), m_bReadOnly(other.m_bReadOnly)
{
}

void ConnectionProfile::Assign(TString<wchar_t>& field, const TString<wchar_t>& value)
{
    // A refused change is silent, with no result or log; a caller that must know asks IsReadOnly
    // first.
    if (!m_bReadOnly)
        field = value;
}

void ConnectionProfile::SetName(const TString<wchar_t>& value) { Assign(m_strName, value); }
void ConnectionProfile::SetOperator(const TString<wchar_t>& value) { Assign(m_strOperator, value); }
void ConnectionProfile::SetAPN(const TString<wchar_t>& value) { Assign(m_strAPN, value); }
void ConnectionProfile::SetUser(const TString<wchar_t>& value) { Assign(m_strUser, value); }
void ConnectionProfile::SetPassword(const TString<wchar_t>& value) { Assign(m_strPassword, value); }
void ConnectionProfile::SetDns(const TString<wchar_t>& value) { Assign(m_strDns, value); }
void ConnectionProfile::SetSecondaryDns(const TString<wchar_t>& value) { Assign(m_strSecondaryDns, value); }
void ConnectionProfile::SetProxy(const TString<wchar_t>& value) { Assign(m_strProxy, value); }

bool ConnectionProfile::operator==(const ConnectionProfile& other) const
{
    // The fields are listed by hand here and in the copy constructor. A text added to the class
    // but not here would compile, yet two profiles differing only in it would compare equal.
    return m_strName == other.m_strName && m_strOperator == other.m_strOperator && m_strAPN == other.m_strAPN &&
           m_strUser == other.m_strUser && m_strPassword == other.m_strPassword && m_strDns == other.m_strDns &&
           m_strSecondaryDns == other.m_strSecondaryDns && m_strProxy == other.m_strProxy;
}

} // namespace Connection
