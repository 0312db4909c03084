// ConnectionProfilesManager: the store of saved Wi-Fi profiles (by SSID or
// by access-point address) with the library's singleton, and the listeners
// told when a profile is created or deleted (synchronously, on the calling
// thread, under the list's lock).
//
// ConnectionProfilesManagerEventSink lets an object that is not held by a
// smart pointer listen: it forwards to a target it does not own, which must
// remove the sink before it goes.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/ConnectionProfile.h"
#include "wifi/MacAddr.h"

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace Wifi {

class KX_EXPORT ConnectionProfilesManagerEvent
{
public:
    virtual ~ConnectionProfilesManagerEvent() {}
    virtual void OnProfileCreated(const ConnectionProfile& profile) {}
    virtual void OnProfileDeleted(const TString<wchar_t>& ssid) {}
    virtual void OnProfileDeleted(const MacAddr& bssid) {}
};

class KX_EXPORT ConnectionProfilesManagerEventSink : public ConnectionProfilesManagerEvent
{
public:
    explicit ConnectionProfilesManagerEventSink(ConnectionProfilesManagerEvent& target) : m_Target(target) {}
    void OnProfileCreated(const ConnectionProfile& profile) override { m_Target.OnProfileCreated(profile); }
    void OnProfileDeleted(const TString<wchar_t>& ssid) override { m_Target.OnProfileDeleted(ssid); }
    void OnProfileDeleted(const MacAddr& bssid) override { m_Target.OnProfileDeleted(bssid); }

private:
    ConnectionProfilesManagerEvent& m_Target;
};

class ConnectionProfilesManager;
typedef Toolkit::smart_ptr<ConnectionProfilesManager, Toolkit::smart_ptr_policy> ConnectionProfilesManagerPtr;

class KX_EXPORT ConnectionProfilesManager : public Toolkit::EventNotifier<ConnectionProfilesManagerEvent>
{
public:
    typedef std::vector<ConnectionProfilePtr> ProfileList;

    virtual ~ConnectionProfilesManager() {}

    // The store's one implementation.
    static ConnectionProfilesManagerPtr Create();

    // Each read empties `profiles`, then appends the default store's
    // profiles (built in) and the user's, in the order each store gives.
    virtual void GetProfiles(const MacAddr& bssid, ProfileList& profiles) = 0;
    virtual void GetProfiles(const TString<wchar_t>& ssid, ProfileList& profiles) = 0;
    // Every profile with an SSID; hidden ones only with `withHidden`.
    virtual void GetProfiles(ProfileList& profiles, bool withHidden) = 0;
    virtual void GetHiddenProfiles(ProfileList& profiles) = 0;
    // True when an SSID or an access-point entry was written.
    virtual bool CreateProfile(const ConnectionProfile& profile) = 0;
    // True when a profile of the user's store went.
    virtual bool DeleteProfile(const MacAddr& bssid) = 0;
    virtual bool DeleteProfile(const TString<wchar_t>& ssid) = 0;
    // True when either store has a profile of that SSID.
    virtual bool IsProfileExist(const TString<wchar_t>& ssid) = 0;

    void SendProfileCreated(const ConnectionProfile& profile);
    void SendProfileDeleted(const TString<wchar_t>& ssid);
    void SendProfileDeleted(const MacAddr& bssid);

    static ConnectionProfilesManagerPtr* s_pInstance;
};

} // namespace Wifi
