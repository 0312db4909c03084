// SmartClientWispr: the WISPr 1.0 smart client. Login queries a test page;
// a gateway in the way shows itself by a WISPr block in its reply or by an
// HTTP redirection (followed, three times at the most, proxy notifications
// included), then gets the credentials posted to its login URL (https
// only, every value form-encoded), and is polled while it says the login
// is pending (ten times at the most). Logoff calls the logoff URL the
// login found.
//
// The exchanges block the calling thread (time-out 10 s each), as do the
// gateway's Delay waits (Delays::GatewayDelay, at most 30 s each). From the
// login reply on, every failure first sends the gateway's abort-login
// request. Log lines carry no credential.
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/SmartClient.h"
#include "wifi/WisprResponse.h"

#include "webclient/HttpResponse.h"

namespace Wifi {

class KX_EXPORT SmartClientWispr : public SmartClient
{
public:
    SmartClientWispr();
    // Logs off once when still logged in.
    virtual ~SmartClientWispr();

    // A redirection status (301, 302, 303, 305, 307) with its target: the
    // "location" field, else the href of the "moved <a href=" text of the
    // body, else empty (a redirection without target, also when the body
    // cannot be searched). False, `url` untouched, for any other status.
    bool IsRedirected(const WebClient::HttpResponse& response, TString<char>& url);
    // Tells the gateway to drop the login in progress; nothing for an
    // empty URL. Only logs the outcome.
    void AbortLogin(const TString<char>& url);
    // The login from `url` on, with the redirection counter as it stands.
    Error DoLoginInternal(const Network& network, const TString<char>& user, const TString<char>& password,
                          const TString<char>& url);
    // The login form for the gateway, each value form-encoded.
    static TString<char> BuildLoginForm(const TString<char>& user, const TString<char>& password,
                                        const TString<char>& url);
    // The login URL with every "logon" (with case, left to right) made
    // "logoff".
    static TString<char> LogoffFromLogin(const TString<char>& loginUrl);

    const TString<char>& GetLogoffURL() const { return m_strLogoffURL; }

    static const char* const c_strHeaderEntryLocation;
    static const char* const c_strRedirectionRegex;
    static const char* const c_strRedirectionUrlGet;
    static const char* const c_strLoginPostPart1;
    static const char* const c_strLoginPostPart2;
    static const char* const c_strLoginPostPart3;
    static const char* const c_strLogon;
    static const char* const c_strLogoff;
    static const uint32_t c_uMaxRedirectionCount = 4;
    // Polls of a login the gateway keeps pending.
    static const uint32_t c_uMaxLoginPolls = 10;
    // The time-out of every exchange, seconds.
    static const unsigned int c_uRequestTimeout = 10;

protected:
    Error DoLogin(const Network& network, const TString<char>& user, const TString<char>& password,
                  const TString<char>& url) override;
    Error DoLogoff() override;
    // For clients that derive credentials from the gateway's reply; this
    // one leaves both empty.
    virtual void GenerateCredentials(const Network& network, const WisprResponse& reply, TString<char>& user,
                                     TString<char>& password);

private:
    // Follows the test page's redirections and proxy notifications to the
    // gateway's initial reply; Success with `reply` and `url` (the URL last
    // queried), else the result to return.
    Error FindGateway(TString<char>& url, WisprResponse& reply);
    // Posts the credentials and follows the gateway's answer.
    Error SubmitLogin(const Network& network, TString<char> user, TString<char> password, const TString<char>& url,
                      const WisprResponse& redirect);
    // Polls a pending login until the gateway decides.
    Error FollowLoginResult(WisprResponse& reply, const WisprResponse& redirect);

    TString<char> m_strLogoffURL;
    uint32_t m_uRedirectionCount;
};

} // namespace Wifi
