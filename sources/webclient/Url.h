// Url: the URL helpers of the HTTP client's users: form encoding, the
// scheme of a URL, and a reference (a Location header, a link) resolved
// against the URL it came from (RFC 3986 section 5). Pure functions, no
// I/O, any thread: the reference is resolved by libcurl's URL parser, the
// rest is read here, without loading libcurl.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace WebClient {
namespace Url {

// Every byte but the unreserved ones (letters, digits, "-", ".", "_",
// "~") as "%XX", for a value of an "application/x-www-form-urlencoded"
// form.
KX_EXPORT TString<char> Encode(const TString<char>& value);
// The URL's scheme in lower case; empty when the text is not an absolute
// URL.
KX_EXPORT TString<char> Scheme(const TString<char>& url);
// The URL's host as written; empty when the text is not an absolute URL.
KX_EXPORT TString<char> Host(const TString<char>& url);
// The URL as a log may show it: scheme, host, port and path, without user,
// password, query or fragment; empty when the text is not an absolute URL.
KX_EXPORT TString<char> ForLog(const TString<char>& url);
// `reference` made absolute against `base`: an absolute reference stands
// as it is, a relative one takes the base's scheme, host and path as far
// as it leaves them. Empty when either cannot be read.
KX_EXPORT TString<char> Resolve(const TString<char>& base, const TString<char>& reference);

} // namespace Url
} // namespace WebClient
