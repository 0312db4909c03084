// The Content-Range value of a 206 answer to a resumed transfer, as the
// server sends it: "bytes <first>-<last>/<total>" (RFC 9110 14.4), blanks
// before it and a line end after it allowed.
// Internal: exported only for the library's own tests.
#pragma once

#include "toolkit/core/Export.h"

#include <string>

namespace WebClient {
namespace detail {

// The first byte and the total size; false unless first <= last < total.
KX_EXPORT bool ParseContentRange(const std::string& value, unsigned long long& first, unsigned long long& total);

} // namespace detail
} // namespace WebClient
