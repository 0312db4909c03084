// What the download client accepts of names an update server gives
// (descriptor links, package files, the "name" of a text descriptor):
// a relative path of non-empty segments made of [A-Za-z0-9._-], none "."
// or "..", 255 characters at most. Such a name is fetched below the base
// URL and stored in the download folder under its last segment only, so a
// name never reaches outside that folder. Also the form of a SHA-256
// digest text. Pure functions; any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace WebClient {

KX_EXPORT bool IsSafeServerName(const TString<wchar_t>& name);
// The last segment of a safe name (the name itself without "/").
KX_EXPORT TString<wchar_t> LocalNameOf(const TString<wchar_t>& name);
// 64 hexadecimal digits, either case.
KX_EXPORT bool IsSha256Text(const TString<wchar_t>& text);
// An https URL; a host under the reserved ".invalid" domain is not one
// (a build whose update server was never set asks nobody).
KX_EXPORT bool IsUsableUpdateUrl(const TString<wchar_t>& url);
// `base` and `name` joined by exactly one "/".
KX_EXPORT TString<wchar_t> JoinUrl(const TString<wchar_t>& base, const TString<wchar_t>& name);

} // namespace WebClient
