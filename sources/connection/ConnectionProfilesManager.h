// ConnectionProfilesManager: the profile store over the operator database
// (read only) and the user's profile file, with the library's singleton.
// Every operation that fills a list empties it first. Results are the
// store codes of ConnectionTypes.h.
//
// No lock: after construction only the two path strings are kept, and
// every operation opens its own connection to its file.
#pragma once

#include "connection/ConnectionProfile.h"
#include "connection/ConnectionTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <utility>
#include <vector>

namespace Connection {

class ConnectionProfilesManager;
typedef Toolkit::smart_ptr<ConnectionProfilesManager, Toolkit::smart_ptr_policy> ConnectionProfilesManagerPtr;

class KX_EXPORT ConnectionProfilesManager
{
public:
    typedef std::vector<std::pair<TString<wchar_t>, TString<wchar_t> > > OperatorList;

    ConnectionProfilesManager();
    virtual ~ConnectionProfilesManager();

    // The store's one implementation.
    static ConnectionProfilesManagerPtr Create();

    // The user-profile file becomes `name` in the application data folder;
    // an empty name gives back "User Profiles.kxf".
    void SetUserProfilesFileName(const TString<wchar_t>& name);
    const TString<wchar_t>& GetUserProfilesFilePath() const { return m_strUserProfilesFilePath; }

    // The operator's profiles for a SIM, best first; 0x1000001 when none.
    virtual uint32_t GetProfiles(unsigned long long imsi, ConnectionProfileList& profiles) const = 0;
    // Every user profile, by name without regard to case. Always 0.
    virtual uint32_t GetUserProfiles(ConnectionProfileList& profiles) const = 0;
    // The user profile of exactly that name, if any. Always 0.
    virtual uint32_t GetUserProfiles(const TString<wchar_t>& name, ConnectionProfileList& profiles) const = 0;
    virtual uint32_t CreateUserProfile(ConnectionProfilePtr profile) = 0;
    virtual uint32_t DeleteUserProfile(ConnectionProfilePtr profile) = 0;
    // Country codes for which operator profiles exist.
    virtual uint32_t GetCountries(std::vector<TString<wchar_t> >& countries) const = 0;
    // (operator name, operator identifier) of a country's operators that
    // have profiles, by name without regard to case.
    virtual uint32_t GetOperators(const TString<wchar_t>& country, OperatorList& operators) const = 0;
    virtual uint32_t GetProfiles(const TString<wchar_t>& country, const TString<wchar_t>& network,
                                 ConnectionProfileList& profiles) const = 0;
    virtual uint32_t GetProfiles(const TString<wchar_t>& operatorId, ConnectionProfileList& profiles) const = 0;

    static ConnectionProfilesManagerPtr* s_pInstance;
    static const TString<wchar_t> c_strUserProfilesFileName;

    ConnectionProfilesManager(const ConnectionProfilesManager&) = delete;
    ConnectionProfilesManager& operator=(const ConnectionProfilesManager&) = delete;

protected:
    TString<wchar_t> m_strUserProfilesFilePath;
    TString<wchar_t> m_strUserProfilesFileName;
};

} // namespace Connection
