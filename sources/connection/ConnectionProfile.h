// ConnectionProfile: the parameters one data connection is dialled with.
// A value shared through smart_ptr; its read-only flag is fixed when it is
// made, and while it is set every setter leaves the profile as it is.
// No lock: a profile shared between threads is not changed; editors work on
// a copy.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace Connection {

class KX_EXPORT ConnectionProfile
{
public:
    ConnectionProfile(const TString<wchar_t>& name, const TString<wchar_t>& operatorName,
                      const TString<wchar_t>& apn, const TString<wchar_t>& user, const TString<wchar_t>& password,
                      const TString<wchar_t>& dns, const TString<wchar_t>& secondaryDns,
                      const TString<wchar_t>& proxy, bool readOnly);
    // A user's profile: never read-only.
    ConnectionProfile(const TString<wchar_t>& name, const TString<wchar_t>& operatorName,
                      const TString<wchar_t>& apn, const TString<wchar_t>& user, const TString<wchar_t>& password,
                      const TString<wchar_t>& dns, const TString<wchar_t>& secondaryDns,
                      const TString<wchar_t>& proxy);
    explicit ConnectionProfile(const TString<wchar_t>& name);
    ConnectionProfile(const ConnectionProfile& other);

    void SetName(const TString<wchar_t>& value);
    void SetOperator(const TString<wchar_t>& value);
    void SetAPN(const TString<wchar_t>& value);
    void SetUser(const TString<wchar_t>& value);
    void SetPassword(const TString<wchar_t>& value);
    void SetDns(const TString<wchar_t>& value);
    void SetSecondaryDns(const TString<wchar_t>& value);
    void SetProxy(const TString<wchar_t>& value);

    const TString<wchar_t>& GetName() const { return m_strName; }
    const TString<wchar_t>& GetOperator() const { return m_strOperator; }
    const TString<wchar_t>& GetAPN() const { return m_strAPN; }
    const TString<wchar_t>& GetUser() const { return m_strUser; }
    const TString<wchar_t>& GetPassword() const { return m_strPassword; }
    const TString<wchar_t>& GetDns() const { return m_strDns; }
    const TString<wchar_t>& GetSecondaryDns() const { return m_strSecondaryDns; }
    const TString<wchar_t>& GetProxy() const { return m_strProxy; }
    bool IsReadOnly() const { return m_bReadOnly; }

    // The eight texts, exactly; the read-only flag takes no part.
    bool operator==(const ConnectionProfile& other) const;
    bool operator!=(const ConnectionProfile& other) const { return !(*this == other); }

    ConnectionProfile& operator=(const ConnectionProfile&) = delete;

private:
    void Assign(TString<wchar_t>& field, const TString<wchar_t>& value);

    TString<wchar_t> m_strName;
    TString<wchar_t> m_strOperator;
    TString<wchar_t> m_strAPN;
    TString<wchar_t> m_strUser;
    TString<wchar_t> m_strPassword;
    TString<wchar_t> m_strDns;
    TString<wchar_t> m_strSecondaryDns;
    TString<wchar_t> m_strProxy;
    const bool m_bReadOnly;
};

typedef Toolkit::smart_ptr<ConnectionProfile, Toolkit::smart_ptr_policy> ConnectionProfilePtr;
typedef std::vector<ConnectionProfilePtr> ConnectionProfileList;

} // namespace Connection
