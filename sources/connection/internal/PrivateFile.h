// The user's connection files hold passwords and usage: readable by their
// owner alone, whatever mode an older version or a copy left them with.
#pragma once

#include "toolkit/core/TString.h"

namespace Connection {
namespace detail {

// Drops group and other access from the file at `path` (a link is not
// followed). False when the file cannot be reached or changed.
bool KeepPrivate(const TString<wchar_t>& path);

} // namespace detail
} // namespace Connection
