#include "webclient/Url.h"

#include <curl/curl.h>

namespace WebClient {
namespace Url {

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

TString<char> Part(CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text)
        return TString<char>();
    TString<char> value(text);
    curl_free(text);
    return value;
}

} // namespace

TString<char> Encode(const TString<char>& value)
{
    static const char c_szHex[] = "0123456789ABCDEF";
    TString<char> encoded;
    for (char c : value) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (IsUnreserved(u)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += c_szHex[u >> 4];
            encoded += c_szHex[u & 0xF];
        }
    }
    return encoded;
}

TString<char> Scheme(const TString<char>& url)
{
    CURLU* parsed = curl_url();
    if (!parsed)
        return TString<char>();
    TString<char> scheme;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)
        scheme = Part(parsed, CURLUPART_SCHEME);
    curl_url_cleanup(parsed);
    return scheme;
}

TString<char> Host(const TString<char>& url)
{
    CURLU* parsed = curl_url();
    if (!parsed)
        return TString<char>();
    TString<char> host;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)
        host = Part(parsed, CURLUPART_HOST);
    curl_url_cleanup(parsed);
    return host;
}

TString<char> ForLog(const TString<char>& url)
{
    CURLU* parsed = curl_url();
    if (!parsed)
        return TString<char>();
    TString<char> shown;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        const TString<char> port = Part(parsed, CURLUPART_PORT);
        shown = Part(parsed, CURLUPART_SCHEME) + "://" + Part(parsed, CURLUPART_HOST) +
                (port.empty() ? "" : ":" + port) + Part(parsed, CURLUPART_PATH);
    }
    curl_url_cleanup(parsed);
    return shown;
}

TString<char> Resolve(const TString<char>& base, const TString<char>& reference)
{
    CURLU* parsed = curl_url();
    if (!parsed)
        return TString<char>();
    TString<char> resolved;
    if (curl_url_set(parsed, CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_set(parsed, CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)
        resolved = Part(parsed, CURLUPART_URL);
    curl_url_cleanup(parsed);
    return resolved;
}

} // namespace Url
} // namespace WebClient
