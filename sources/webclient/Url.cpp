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

// An absolute URL, "scheme://[user@]host[:port][/path][?query][#fragment]",
// read without libcurl: the checks of an update address and the log lines
// run at every automatic check, also in a build without an update server,
// which then never loads it. Stricter than libcurl where they differ (no
// spaces or control bytes, "//" after the scheme, a port of digits up to
// 65535, a host, one "@"): what is refused here is never asked for.
struct Parts
{
    TString<char> scheme;
    TString<char> host;
    TString<char> port;
    TString<char> path;
};

bool IsAlpha(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool Split(const TString<char>& url, Parts& parts)
{
    for (char c : url) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F)
            return false;
    }
    const size_t colon = url.find(':');
    if (colon == TString<char>::npos || colon == 0 || !IsAlpha(static_cast<unsigned char>(url[0])))
        return false;
    TString<char> scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char u = static_cast<unsigned char>(url[i]);
        if (!IsAlpha(u) && !IsDigit(u) && u != '+' && u != '-' && u != '.')
            return false;
        scheme += static_cast<char>(u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u);
    }
    if (url.compare(colon, 3, "://") != 0)
        return false;
    const size_t from = colon + 3;
    const size_t end = url.find_first_of("/?#", from);
    TString<char> authority(url.substr(from, end == TString<char>::npos ? TString<char>::npos : end - from));
    // A user part holds no second "@" (it is written "%40").
    const size_t at = authority.find('@');
    if (at != TString<char>::npos) {
        if (authority.find('@', at + 1) != TString<char>::npos)
            return false;
        authority = TString<char>(authority.substr(at + 1));
    }
    TString<char> rest;
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == TString<char>::npos)
            return false;
        parts.host = TString<char>(authority.substr(0, close + 1));
        rest = TString<char>(authority.substr(close + 1));
    } else {
        const size_t portColon = authority.find(':');
        parts.host = TString<char>(authority.substr(0, portColon));
        if (portColon != TString<char>::npos)
            rest = TString<char>(authority.substr(portColon));
    }
    if (parts.host.empty())
        return false;
    if (parts.host[0] == '[') {
        // An IPv6 literal: hex digits, ':' and '.' between the brackets.
        if (parts.host.size() < 4)
            return false;
        for (size_t i = 1; i + 1 < parts.host.size(); ++i) {
            const unsigned char u = static_cast<unsigned char>(parts.host[i]);
            if (!IsDigit(u) && !((u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')) && u != ':' && u != '.')
                return false;
        }
    } else if (parts.host.find_first_of("[]<>\\^`{|}\"%") != TString<char>::npos) {
        return false;
    }
    if (!rest.empty()) {
        if (rest[0] != ':' || rest.size() > 6)
            return false;
        unsigned long value = 0;
        for (size_t i = 1; i < rest.size(); ++i) {
            if (!IsDigit(static_cast<unsigned char>(rest[i])))
                return false;
            value = value * 10 + static_cast<unsigned long>(rest[i] - '0');
        }
        if (value > 65535)
            return false;
        parts.port = rest.size() > 1 ? TString<char>(rest.substr(1)) : TString<char>();
    }
    TString<char> path;
    if (end != TString<char>::npos && url[end] == '/')
        path = TString<char>(url.substr(end, url.find_first_of("?#", end) - end));
    parts.path = path.empty() ? TString<char>("/") : path;
    parts.scheme = scheme;
    return true;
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
    Parts parts;
    return Split(url, parts) ? parts.scheme : TString<char>();
}

TString<char> Host(const TString<char>& url)
{
    Parts parts;
    return Split(url, parts) ? parts.host : TString<char>();
}

TString<char> ForLog(const TString<char>& url)
{
    Parts parts;
    if (!Split(url, parts))
        return TString<char>();
    return parts.scheme + "://" + parts.host + (parts.port.empty() ? "" : ":" + parts.port) + parts.path;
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
