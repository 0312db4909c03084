#include "webclient/ServerNames.h"

#include "toolkit/core/UTF8.h"
#include "webclient/Url.h"

namespace WebClient {

bool IsSafeServerName(const TString<wchar_t>& name)
{
    if (name.empty() || name.size() > 255)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find(L'/', start);
        if (end == TString<wchar_t>::npos)
            end = name.size();
        const size_t length = end - start;
        if (length == 0)
            return false;
        if ((length == 1 && name[start] == L'.') || (length == 2 && name[start] == L'.' && name[start + 1] == L'.'))
            return false;
        for (size_t i = start; i < end; ++i) {
            const wchar_t c = name[i];
            const bool allowed = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                                 c == L'.' || c == L'_' || c == L'-';
            if (!allowed)
                return false;
        }
        start = end + 1;
    }
    return true;
}

TString<wchar_t> LocalNameOf(const TString<wchar_t>& name)
{
    const size_t slash = name.find_last_of(L'/');
    return slash == TString<wchar_t>::npos ? name : TString<wchar_t>(name.substr(slash + 1));
}

bool IsSha256Text(const TString<wchar_t>& text)
{
    if (text.size() != 64)
        return false;
    for (wchar_t c : text) {
        if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F')))
            return false;
    }
    return true;
}

bool IsUsableUpdateUrl(const TString<wchar_t>& url)
{
    const TString<char> narrow = Toolkit::UTF8::ToUTF8(url);
    if (Url::Scheme(narrow) != "https")
        return false;
    TString<char> host = Url::Host(narrow);
    for (char& c : host)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    while (!host.empty() && host[host.size() - 1] == '.')
        host.erase(host.size() - 1);
    if (host.empty())
        return false;
    const TString<char> reserved(".invalid");
    return host != "invalid" &&
           !(host.size() > reserved.size() && host.compare(host.size() - reserved.size(), reserved.size(), reserved) == 0);
}

TString<wchar_t> JoinUrl(const TString<wchar_t>& base, const TString<wchar_t>& name)
{
    TString<wchar_t> url = base;
    if (url.empty() || url[url.size() - 1] != L'/')
        url += L"/";
    url += name;
    return url;
}

} // namespace WebClient
