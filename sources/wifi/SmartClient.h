// SmartClient: a hotspot-login client as a network connection uses it: Login
// after the Wi-Fi link is up, Logoff at disconnection, and the logged-in
// state between. Create makes the client of a profile's hotspot-login type:
// the built-in WISPr client, or one from a hotspot-login plug-in
// ("*PellamMacWispr.scplugin", entry "GetSmartClient").
//
// A client is used by the one thread that runs its network's Connect or
// Disconnect; it has no lock and no thread. Every failure is a result code,
// never an exception.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/WifiTypes.h"

#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace Wifi {

class Network;
class SmartClient;
typedef Toolkit::smart_ptr<SmartClient, Toolkit::smart_ptr_policy> SmartClientPtr;

class KX_EXPORT SmartClient
{
public:
    enum Error : uint32_t
    {
        Success = 0,
        LoginRejected = 1,          // the gateway refused the login (or did not confirm a logoff)
        AlreadyLoggedIn = 2,
        NotLoggedIn = 3,
        RequestCreationFailed = 4,
        RequestFailed = 5,          // no response, or one without body
        MissingUrl = 6,
        RedirectionFailed = 7,      // no usable target, or one redirection too many
        NoHotspot = 8,              // the test page came through: no gateway in the way
        ProtocolError = 9,          // a reply out of sequence or lacking a needed URL
        InsecureLoginUrl = 10       // the gateway wants the credentials over plain http
    };

    SmartClient() : m_bLoggedIn(false) {}
    virtual ~SmartClient() {}

    // The client of a profile's type; empty for NoSmartClient, an unknown
    // type, or a plug-in type without a plug-in.
    static SmartClientPtr Create(SmartClientType type);
    // The first client a plug-in of the pattern gives; empty when none.
    static SmartClientPtr LoadPlugin(const TString<wchar_t>& pattern);

    // AlreadyLoggedIn when logged in; otherwise the login against
    // `testUrl`, or the configured test URL when it is empty. `user` and
    // `password` in UTF-8; never logged.
    Error Login(const Network& network, const TString<char>& user, const TString<char>& password,
                const TString<char>& testUrl);
    // NotLoggedIn when not logged in; Success clears the state.
    Error Logoff();
    bool IsLoggedIn() const { return m_bLoggedIn; }

    // The page queried to find a gateway when the caller gives none (plain
    // http, so that a gateway can intercept it); c_strDefaultTestURL until
    // set. Any thread.
    static void SetTestURL(const TString<char>& url);
    static TString<char> GetTestURL();

    static const char* const c_strDefaultTestURL;
    static const wchar_t* const c_strPellamWisprPlugin;
    static const wchar_t* const c_strPluginPrototype;

protected:
    virtual Error DoLogin(const Network& network, const TString<char>& user, const TString<char>& password,
                          const TString<char>& url) = 0;
    virtual Error DoLogoff() = 0;

    bool m_bLoggedIn;
};

} // namespace Wifi
