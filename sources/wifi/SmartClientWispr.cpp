#include "wifi/SmartClientWispr.h"

#include "wifi/Delays.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"
#include "toolkit/data/regExp/RegExp.h"
#include "webclient/HttpRequest.h"
#include "webclient/Url.h"

#include <string>

namespace Wifi {

const char* const SmartClientWispr::c_strHeaderEntryLocation = "location";
const char* const SmartClientWispr::c_strRedirectionRegex = "moved\\s*<a href=\"(?<url>.*)\">";
const char* const SmartClientWispr::c_strRedirectionUrlGet = "url";
const char* const SmartClientWispr::c_strLoginPostPart1 = "button=Login&UserName=";
const char* const SmartClientWispr::c_strLoginPostPart2 = "&Password=";
const char* const SmartClientWispr::c_strLoginPostPart3 = "&FNAME=0&OriginatingServer=";
const char* const SmartClientWispr::c_strLogon = "logon";
const char* const SmartClientWispr::c_strLogoff = "logoff";

namespace {

// The WISPr message types and response codes the client acts on.
const int32_t c_iInitialRedirect = 100;
const int32_t c_iProxyNotification = 110;
const int32_t c_iAuthenticationNotification = 120;
const int32_t c_iLogoffNotification = 130;
const int32_t c_iAuthenticationPollReply = 140;
const int32_t c_iNoError = 0;
const int32_t c_iLoginSucceeded = 50;
const int32_t c_iLogoffSucceeded = 150;
const int32_t c_iAuthenticationPending = 201;

// The steps of a login all log under the login's name.
const char* const c_szLogin = "DoLoginInternal";

bool IsRedirectionStatus(int code)
{
    return code == 301 || code == 302 || code == 303 || code == 305 || code == 307;
}

// A plain request for `url`, or the form posted to it.
WebClient::HttpRequestPtr Request(const TString<char>& url, const TString<char>& form = TString<char>())
{
    return WebClient::HttpRequest::Create(url, form, SmartClientWispr::c_uRequestTimeout);
}

bool HasBody(const WebClient::HttpResponsePtr& response)
{
    return response && response->GetData();
}

} // namespace

SmartClientWispr::SmartClientWispr() : m_uRedirectionCount(0) {}

SmartClientWispr::~SmartClientWispr()
{
    if (m_bLoggedIn)
        DoLogoff();
}

SmartClient::Error SmartClientWispr::DoLogin(const Network& network, const TString<char>& user,
                                             const TString<char>& password, const TString<char>& url)
{
    m_uRedirectionCount = 0;
    return DoLoginInternal(network, user, password, url);
}

void SmartClientWispr::GenerateCredentials(const Network&, const WisprResponse&, TString<char>& user,
                                           TString<char>& password)
{
    user.clear();
    password.clear();
}

bool SmartClientWispr::IsRedirected(const WebClient::HttpResponse& response, TString<char>& url)
{
    if (!IsRedirectionStatus(response.GetResponseCode()))
        return false;
    url = response.GetHeaderValue(c_strHeaderEntryLocation);
    if (!url.empty())
        return true;
    WebClient::HttpResponse::DataPtr data = response.GetData();
    if (data) {
        const TString<char> body(std::string(reinterpret_cast<const char*>(data.get()), response.GetDataSize()));
        try {
            Toolkit::MatchResultPtr match = Toolkit::RegExp(TString<char>(c_strRedirectionRegex)).Match(body);
            Toolkit::GroupCollection::GroupPtr group =
                match && match->m_Count >= 0 ? match->m_Groups[TString<char>(c_strRedirectionUrlGet)]
                                             : Toolkit::GroupCollection::GroupPtr();
            if (group) {
                url = group->m_Value;
                return true;
            }
        } catch (const Toolkit::smart_ptr<Toolkit::RegExpException>&) {
            // A body that is not UTF-8, or one the search gave up on: no
            // target to follow.
            KX_LOG_WARNING("Redirection page not searchable - Wispr");
        }
    }
    url.clear();
    return true;
}

void SmartClientWispr::AbortLogin(const TString<char>& url)
{
    if (url.empty())
        return;
    WebClient::HttpRequestPtr request = Request(url);
    if (request && request->GetResponse())
        KX_LOG_INFO("Login aborted");
    else
        KX_LOG_ERROR("Unable to abort login");
}

TString<char> SmartClientWispr::BuildLoginForm(const TString<char>& user, const TString<char>& password,
                                               const TString<char>& url)
{
    return TString<char>(c_strLoginPostPart1) + WebClient::Url::Encode(user) + c_strLoginPostPart2 +
           WebClient::Url::Encode(password) + c_strLoginPostPart3 + WebClient::Url::Encode(url);
}

TString<char> SmartClientWispr::LogoffFromLogin(const TString<char>& loginUrl)
{
    TString<char> url(loginUrl);
    const size_t logonLength = std::char_traits<char>::length(c_strLogon);
    const size_t logoffLength = std::char_traits<char>::length(c_strLogoff);
    for (size_t at = url.find(c_strLogon); at != TString<char>::npos; at = url.find(c_strLogon, at + logoffLength))
        url.replace(at, logonLength, c_strLogoff);
    return url;
}

SmartClient::Error SmartClientWispr::DoLoginInternal(const Network& network, const TString<char>& user,
                                                     const TString<char>& password, const TString<char>& url)
{
    TString<char> gateway(url);
    WisprResponse reply{TString<char>()};
    const Error found = FindGateway(gateway, reply);
    if (found != Success)
        return found;
    return SubmitLogin(network, user, password, gateway, reply);
}

SmartClient::Error SmartClientWispr::FindGateway(TString<char>& url, WisprResponse& reply)
{
    for (;;) {
        if (url.empty())
            return MissingUrl;
        KX_LOG_AS(Toolkit::LogInfo, c_szLogin, "Start Wispr DoLoginInternal - Wispr");
        WebClient::HttpRequestPtr request = Request(url);
        if (!request) {
            KX_LOG_AS(Toolkit::LogError, c_szLogin, "Test request creation failed - Wispr");
            return RequestCreationFailed;
        }
        KX_LOG_AS(Toolkit::LogInfo, c_szLogin, "Query test server Start - Wispr");
        WebClient::HttpResponsePtr response = request->GetResponse();
        // A redirection needs no body: its target is in its fields, and
        // gateways send their 302 with an empty one.
        if (!HasBody(response) && !(response && IsRedirectionStatus(response->GetResponseCode()))) {
            KX_LOG_AS(Toolkit::LogError, c_szLogin, "Test request failed - Wispr");
            return RequestFailed;
        }
        KX_LOG_AS(Toolkit::LogInfo, c_szLogin, "Query test server END - Wispr");

        if (!reply.Parse(*response)) {
            KX_LOG_AS(Toolkit::LogInfo, c_szLogin, "Not Valid wispr - Wispr");
            TString<char> target;
            if (!IsRedirected(*response, target))
                return NoHotspot;
            if (target.empty() || ++m_uRedirectionCount >= c_uMaxRedirectionCount)
                return RedirectionFailed;
            // A relative target is resolved against the page that sent it.
            target = WebClient::Url::Resolve(url, target);
            if (target.empty())
                return RedirectionFailed;
            if (target.compareNoCase(url) == 0)
                return NoHotspot;
            url = target;
            continue;
        }
        if (reply.m_iMessageType != c_iProxyNotification)
            return Success;
        // Proxy notifications count against the same bound as redirections.
        if (++m_uRedirectionCount >= c_uMaxRedirectionCount)
            return RedirectionFailed;
        Toolkit::Thread::Sleep(Delays::GatewayDelay(reply.m_uDelay));
        if (!reply.m_strNextURL.empty())
            url = reply.m_strNextURL;
    }
}

SmartClient::Error SmartClientWispr::SubmitLogin(const Network& network, TString<char> user, TString<char> password,
                                                 const TString<char>& url, const WisprResponse& redirect)
{
    if (redirect.m_iMessageType != c_iInitialRedirect || redirect.m_iResponseCode != c_iNoError) {
        KX_LOG_AS(Toolkit::LogError, c_szLogin, "Invalid sequence - Wispr");
        return ProtocolError;
    }
    if (redirect.m_strLoginURL.empty()) {
        KX_LOG_AS(Toolkit::LogError, c_szLogin, "No loginURL - Wispr");
        return ProtocolError;
    }
    TString<char> generatedUser, generatedPassword;
    GenerateCredentials(network, redirect, generatedUser, generatedPassword);
    if (!generatedUser.empty())
        user = generatedUser;
    if (!generatedPassword.empty())
        password = generatedPassword;
    // Credentials never travel in the clear.
    if (WebClient::Url::Scheme(redirect.m_strLoginURL) != "https") {
        KX_LOG_AS(Toolkit::LogError, c_szLogin, "Login URL is not https, no credentials sent - Wispr");
        return InsecureLoginUrl;
    }

    WebClient::HttpRequestPtr request = Request(redirect.m_strLoginURL, BuildLoginForm(user, password, url));
    if (!request) {
        KX_LOG_AS(Toolkit::LogError, c_szLogin, "Login request creation failed - Wispr");
        return RequestCreationFailed;
    }
    KX_LOG_AS(Toolkit::LogInfo, c_szLogin, "Send request Start - Wispr");
    WebClient::HttpResponsePtr response = request->GetResponse();
    if (!HasBody(response)) {
        KX_LOG_AS(Toolkit::LogError, c_szLogin, "Login request failed - Wispr");
        return RequestFailed;
    }
    KX_LOG_AS(Toolkit::LogInfo, c_szLogin, "Send request END - Wispr");

    WisprResponse reply(*response);
    if (!reply.m_bValid || (reply.m_iMessageType != c_iAuthenticationNotification &&
                            reply.m_iMessageType != c_iAuthenticationPollReply)) {
        KX_LOG_AS(Toolkit::LogError, c_szLogin, "message is not authentication notification - Wispr");
        AbortLogin(redirect.m_strAbortLoginURL);
        return ProtocolError;
    }
    return FollowLoginResult(reply, redirect);
}

SmartClient::Error SmartClientWispr::FollowLoginResult(WisprResponse& reply, const WisprResponse& redirect)
{
    TString<char> pollUrl = reply.m_strLoginResultsURL;
    for (uint32_t polls = 0;; ++polls) {
        if (reply.m_iResponseCode == c_iLoginSucceeded) {
            if (!reply.m_strLogoffURL.empty())
                m_strLogoffURL = reply.m_strLogoffURL;
            else if (!redirect.m_strLogoffURL.empty())
                m_strLogoffURL = redirect.m_strLogoffURL;
            else if (!redirect.m_strLoginURL.empty())
                m_strLogoffURL = LogoffFromLogin(redirect.m_strLoginURL);
            KX_LOG_AS(Toolkit::LogInfo, c_szLogin, "End Wispr DoLoginInternal - Wispr");
            return Success;
        }
        if (reply.m_iResponseCode != c_iAuthenticationPending) {
            KX_LOG_AS(Toolkit::LogError, c_szLogin, "Abort Login - Wispr");
            AbortLogin(redirect.m_strAbortLoginURL);
            return LoginRejected;
        }
        if (pollUrl.empty() || polls >= c_uMaxLoginPolls) {
            KX_LOG_AS(Toolkit::LogError, c_szLogin,
                      (pollUrl.empty() ? "No login result URL - Wispr" : "Login still pending - Wispr"));
            AbortLogin(redirect.m_strAbortLoginURL);
            return ProtocolError;
        }
        Toolkit::Thread::Sleep(Delays::GatewayDelay(reply.m_uDelay));
        WebClient::HttpRequestPtr request = Request(pollUrl);
        if (!request) {
            KX_LOG_AS(Toolkit::LogError, c_szLogin, "update status request creation failed - Wispr");
            AbortLogin(redirect.m_strAbortLoginURL);
            return RequestCreationFailed;
        }
        KX_LOG_AS(Toolkit::LogInfo, c_szLogin, "update status request Start - Wispr");
        WebClient::HttpResponsePtr response = request->GetResponse();
        if (!HasBody(response)) {
            KX_LOG_AS(Toolkit::LogError, c_szLogin, "update status request failed - Wispr");
            AbortLogin(redirect.m_strAbortLoginURL);
            return RequestFailed;
        }
        KX_LOG_AS(Toolkit::LogInfo, c_szLogin, "update status request END - Wispr");
        if (!reply.Parse(*response)) {
            KX_LOG_AS(Toolkit::LogError, c_szLogin, "update status invalid - Wispr");
            AbortLogin(redirect.m_strAbortLoginURL);
            return ProtocolError;
        }
        if (!reply.m_strLoginResultsURL.empty())
            pollUrl = reply.m_strLoginResultsURL;
    }
}

SmartClient::Error SmartClientWispr::DoLogoff()
{
    KX_LOG_INFO("Start DoLogoff - Wispr");
    if (m_strLogoffURL.empty())
        return MissingUrl;
    WebClient::HttpRequestPtr request = Request(m_strLogoffURL);
    if (!request)
        return RequestCreationFailed;
    WebClient::HttpResponsePtr response = request->GetResponse();
    if (!HasBody(response))
        return RequestFailed;
    WisprResponse reply(*response);
    if (reply.m_bValid && reply.m_iMessageType == c_iLogoffNotification &&
        reply.m_iResponseCode == c_iLogoffSucceeded) {
        KX_LOG_INFO("End DoLogoff - Wispr");
        return Success;
    }
    return LoginRejected;
}

} // namespace Wifi
