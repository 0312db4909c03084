#include "webclient/HttpRequest.h"

#include "webclient/Url.h"
#include "webclient/internal/HeaderReader.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/system/CertificateAuthorities.h"

#include <curl/curl.h>

#include <string>

namespace WebClient {

namespace {

// What one transfer gathers on its own thread.
struct Transfer
{
    std::string body;
    detail::HeaderReader headers;
    bool bodyTooLarge = false;
};

size_t OnRequestBody(char* data, size_t size, size_t count, void* user)
{
    Transfer* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > HttpRequest::c_uMaxBodySize) {
        transfer->bodyTooLarge = true;
        return 0;   // ends the transfer with an error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

size_t OnRequestHeader(char* data, size_t size, size_t count, void* user)
{
    Transfer* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    return transfer->headers.Line(data, bytes) ? bytes : 0;
}

// The options every exchange runs with; false when one is refused.
bool SetOptions(CURL* curl, const TString<char>& url, const TString<char>& data, unsigned int timeout,
                Transfer& transfer, curl_slist* headers)
{
    const TString<char> caFile = HttpRequest::GetCertificateAuthorityFile();
    bool ok = curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeout)) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeout)) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!caFile.empty())
        ok = ok && curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                                static_cast<curl_off_t>(HttpRequest::c_uMaxBodySize)) == CURLE_OK;
    // A loopback address never goes through a proxy of the environment.
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_USERAGENT, "ArdentoneQuorrel") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnRequestBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnRequestHeader) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer) == CURLE_OK;
    if (!data.empty()) {
        ok = ok && curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(data.size())) == CURLE_OK;
        ok = ok && curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, data.c_str()) == CURLE_OK;
        // No "Expect: 100-continue" wait before the form goes.
        ok = ok && curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers) == CURLE_OK;
    }
    return ok;
}

} // namespace

HttpRequest::HttpRequest(const TString<char>& url, const TString<char>& data, unsigned int timeout,
                         const TString<char>& shown)
    : m_strUrl(url), m_strData(data), m_uTimeout(timeout), m_strShownUrl(shown)
{
}

HttpRequestPtr HttpRequest::Create(const TString<char>& url, const TString<char>& data, unsigned int timeout)
{
    const TString<char> scheme = Url::Scheme(url);
    if (scheme != "http" && scheme != "https") {
        KX_LOG_WARNING("Refused URL : not an http or https URL");
        return HttpRequestPtr();
    }
    if (timeout == 0)
        timeout = 1;
    if (timeout > c_uMaxTimeout)
        timeout = c_uMaxTimeout;
    return HttpRequestPtr(new HttpRequest(url, data, timeout, Url::ForLog(url)));
}

HttpResponsePtr HttpRequest::GetResponse()
{
    CURL* curl = curl_easy_init();
    if (!curl) {
        KX_LOG_ERROR("Unable to start an HTTP exchange with " << m_strShownUrl);
        return HttpResponsePtr();
    }
    Transfer transfer;
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    CURLcode rc = SetOptions(curl, m_strUrl, m_strData, m_uTimeout, transfer, headers) ? curl_easy_perform(curl)
                                                                                       : CURLE_BAD_FUNCTION_ARGUMENT;
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);

    if (transfer.bodyTooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        KX_LOG_WARNING("HTTP response of " << m_strShownUrl << " refused : body over " << c_uMaxBodySize
                                           << " bytes");
        return HttpResponsePtr();
    }
    if (transfer.headers.Overflowed()) {
        KX_LOG_WARNING("HTTP response of " << m_strShownUrl << " refused : header block over "
                                           << static_cast<unsigned int>(detail::HeaderReader::c_uMaxHeaderBytes)
                                           << " bytes");
        return HttpResponsePtr();
    }
    if (rc != CURLE_OK) {
        KX_LOG_WARNING("HTTP exchange with " << m_strShownUrl << " failed : "
                                             << (error[0] ? error : curl_easy_strerror(rc)));
        return HttpResponsePtr();
    }
    return HttpResponsePtr(new HttpResponse(static_cast<int>(code), transfer.headers.GetFields(), transfer.body));
}

void HttpRequest::SetCertificateAuthorityFile(const TString<char>& path)
{
    Toolkit::CertificateAuthorities::SetFile(path);
}

TString<char> HttpRequest::GetCertificateAuthorityFile()
{
    return Toolkit::CertificateAuthorities::GetFile();
}

} // namespace WebClient
