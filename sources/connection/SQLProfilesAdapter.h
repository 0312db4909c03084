// SQLProfilesAdapter: the profile store on two SQLite files.
//   - the operator database "profils.db" in the configuration folder, only
//     ever opened read-only: operators by country and network code, their
//     IMSI ranges and their profiles ranked by merit;
//   - the user's "User Profiles.kxf" in the private application data folder,
//     one table UserProfiles created on the first write. The file is kept
//     readable by its owner alone: it holds the profiles' passwords.
// No lock and no cached connection: every operation opens the file it needs
// and closes it before returning, so any thread may call.
#pragma once

#include "connection/ConnectionProfilesManager.h"
#include "db/Database.h"
#include "db/Request.h"
#include "toolkit/core/Export.h"

namespace Connection {

class KX_EXPORT SQLProfilesAdapter : public ConnectionProfilesManager
{
public:
    SQLProfilesAdapter();
    virtual ~SQLProfilesAdapter();

    uint32_t GetProfiles(unsigned long long imsi, ConnectionProfileList& profiles) const override;
    uint32_t GetUserProfiles(ConnectionProfileList& profiles) const override;
    uint32_t GetUserProfiles(const TString<wchar_t>& name, ConnectionProfileList& profiles) const override;
    uint32_t CreateUserProfile(ConnectionProfilePtr profile) override;
    uint32_t DeleteUserProfile(ConnectionProfilePtr profile) override;
    uint32_t GetCountries(std::vector<TString<wchar_t> >& countries) const override;
    uint32_t GetOperators(const TString<wchar_t>& country, OperatorList& operators) const override;
    uint32_t GetProfiles(const TString<wchar_t>& country, const TString<wchar_t>& network,
                         ConnectionProfileList& profiles) const override;
    uint32_t GetProfiles(const TString<wchar_t>& operatorId, ConnectionProfileList& profiles) const override;

    // Appends one profile per row of `request` and returns the number of
    // rows read. Operator rows have eight text columns; user rows a ninth,
    // the read-only flag, when `hasReadOnlyColumn`.
    int SelectProfiles(DB::Request& request, bool operatorRows, ConnectionProfileList& profiles,
                       bool hasReadOnlyColumn = true) const;

    const TString<wchar_t>& GetOperatorDatabasePath() const { return m_strOperatorDatabasePath; }
    bool CanEditReadOnlyProfile() const { return m_bCanEditReadOnly; }

    static const TString<wchar_t> c_strOperatorDatabaseName;

private:
    DB::DatabasePtr OpenOperatorDatabase() const;
    DB::DatabasePtr OpenUserDatabase() const;
    // One pass of the IMSI lookup with a network code of `digits` digits;
    // true when it found profiles.
    bool LookUpImsi(DB::DatabasePtr database, const TString<char>& imsi, unsigned int digits,
                    ConnectionProfileList& profiles) const;
    // The operator whose IMSI ranges hold `value`, else 0.
    long long FindOperatorByRange(DB::DatabasePtr database, const TString<char>& country,
                                  const TString<char>& network, unsigned long long value) const;
    long long FindOperatorByNetwork(DB::DatabasePtr database, const TString<char>& country,
                                    const TString<char>& network) const;
    uint32_t ReadUserProfiles(const TString<wchar_t>* name, ConnectionProfileList& profiles) const;

    TString<wchar_t> m_strOperatorDatabasePath;
    bool m_bCanEditReadOnly;
};

namespace detail {

// Not public: exported only because the library's own tests call it.
// Whether an operator's ImsiRange text holds `value`: ranges "low<high"
// separated by ";", both bounds included; pieces without "<" are ignored,
// text after a second "<" too, and an unreadable bound counts as 0.
KX_EXPORT bool ImsiRangeContains(const TString<char>& ranges, unsigned long long value);

} // namespace detail

} // namespace Connection
