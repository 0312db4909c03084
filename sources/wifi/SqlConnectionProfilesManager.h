// SqlConnectionProfilesManager: the Wi-Fi profiles in two SQLite files
// named "wprofiles.kxf": a default store in the configuration folder, read
// only (it ships empty: a hidden network in it would show in every scan),
// and the user's store in the private data folder, which every write,
// delete and structure check goes to (kept private to its owner by the
// database layer). Each operation opens its own connections; there is no
// lock, the files' own locking orders concurrent callers. Nothing is logged
// (the keys and passwords of profiles never reach a log).
//
// Without program folders the store has no paths: reads find nothing and
// writes fail, and nothing is created in the working folder.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/ConnectionProfilesManager.h"

#include "db/Database.h"
#include "db/Request.h"

namespace Wifi {

class KX_EXPORT SqlConnectionProfilesManager : public ConnectionProfilesManager
{
public:
    SqlConnectionProfilesManager();
    virtual ~SqlConnectionProfilesManager() {}

    void GetProfiles(const MacAddr& bssid, ProfileList& profiles) override;
    void GetProfiles(const TString<wchar_t>& ssid, ProfileList& profiles) override;
    void GetProfiles(ProfileList& profiles, bool withHidden) override;
    void GetHiddenProfiles(ProfileList& profiles) override;
    bool CreateProfile(const ConnectionProfile& profile) override;
    bool DeleteProfile(const MacAddr& bssid) override;
    bool DeleteProfile(const TString<wchar_t>& ssid) override;
    bool IsProfileExist(const TString<wchar_t>& ssid) override;

    // The access-point key of the MacAddr table: each byte in hexadecimal
    // without leading zero, upper case, nothing between ("01A2B345").
    TString<char> FormatMacAddr(const MacAddr& bssid) const;
    // Makes the user store's missing tables, and adds the hidden flag to a
    // store of the first layout.
    void CheckDbStructure();
    // The Parameters row of the profile's settings, made when missing; -1
    // on failure.
    int32_t GetOrCreateProfileIndex(const ConnectionProfile& profile);
    // Appends one profile per row of a bound request.
    void GetProfiles(DB::Request& request, ProfileList& profiles, bool fromDefault) const;

    const TString<wchar_t>& GetDefaultPath() const { return m_strDefaultPath; }
    const TString<wchar_t>& GetUserPath() const { return m_strUserPath; }

    static const char* const c_strRequestCommon;
    static const char* const c_strRemoveOrphansProfiles;

private:
    DB::DatabasePtr OpenDefault() const;
    DB::DatabasePtr OpenUser() const;
    // Runs c_strRequestCommon + `where` on the default store, then on the
    // user's, binding what `bind` gives.
    template <class Bind>
    void Read(ProfileList& profiles, const char* where, Bind bind);

    TString<wchar_t> m_strDefaultPath;
    TString<wchar_t> m_strUserPath;
    TString<wchar_t> m_strDefaultFileName;
    TString<wchar_t> m_strUserFileName;
};

} // namespace Wifi
