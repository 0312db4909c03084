// HttpRequest: one HTTP exchange over libcurl: a GET of a URL, or a POST of
// a form when form data is given. GetResponse runs the exchange on the
// calling thread and blocks until it ends or its time-out passes.
//
// Every exchange is bounded and checked:
// - http and https only (also for anything the server redirects to: a
//   redirection is handed back as it is, never followed);
// - the time-out given at creation bounds the connection and the whole
//   exchange (seconds, 1 to 300);
// - a body over c_uMaxBodySize bytes, or a header block over its bound,
//   gives no response (logged);
// - certificates and host names are verified, against the system's
//   authorities or the file set with SetCertificateAuthorityFile;
// - no signal is used for time-outs, so any thread may run exchanges.
//
// A request is used by one thread at a time; distinct requests may run on
// distinct threads at once. Nothing of the form data is logged.
#pragma once

#include "toolkit/core/Export.h"
#include "webclient/HttpResponse.h"

#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace WebClient {

class HttpRequest;
typedef Toolkit::smart_ptr<HttpRequest, Toolkit::smart_ptr_policy> HttpRequestPtr;

class KX_EXPORT HttpRequest
{
public:
    static constexpr unsigned int c_uMaxBodySize = 1024 * 1024;
    static constexpr unsigned int c_uMaxTimeout = 300;

    // A request for `url` (GET), or a POST of `data` (form fields, already
    // encoded, as "application/x-www-form-urlencoded") when `data` is not
    // empty. `timeout` in seconds (0 is taken as 1, more than 300 as 300).
    // Empty when the URL is not an http or https URL.
    static HttpRequestPtr Create(const TString<char>& url, const TString<char>& data, unsigned int timeout);

    // Runs the exchange. Empty, with a log line, when it failed: no
    // connection, a time-out, a certificate refused, a body or header
    // block over its bound, an interrupted transfer.
    HttpResponsePtr GetResponse();

    const TString<char>& GetUrl() const { return m_strUrl; }

    // The file of the certificate authorities every https exchange of the
    // process trusts from now on (PEM); empty returns to the system's. The
    // same process-wide choice as Toolkit::CertificateAuthorities, which
    // the download client reads too.
    static void SetCertificateAuthorityFile(const TString<char>& path);
    static TString<char> GetCertificateAuthorityFile();

    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

private:
    HttpRequest(const TString<char>& url, const TString<char>& data, unsigned int timeout, const TString<char>& shown);

    TString<char> m_strUrl;
    TString<char> m_strData;
    unsigned int m_uTimeout;
    // The URL as logs show it: scheme, host, port and path, no user,
    // password or query.
    TString<char> m_strShownUrl;
};

} // namespace WebClient
