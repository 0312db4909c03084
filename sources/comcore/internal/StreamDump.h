// Layout of one stream-dump line, apart from the transport that logs it:
//   [<path>]  > 41 54 0d <13 empty columns>   AT.
// A written line shows " > ", a read one " < "; each of the up to 16 bytes
// is two lower-case hex digits and a blank, missing bytes three blanks,
// then three blanks and the text column (0x00-0x1F as ".", others as the
// character of that code). Bytes flagged in `secretMask` show as "**" and
// "*".
// Internal: exported only for the library's own tests.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace ComCore {
namespace detail {

KX_EXPORT TString<wchar_t> FormatDumpLine(const TString<wchar_t>& path, bool written, const unsigned char* bytes,
                                unsigned int count, uint16_t secretMask);

} // namespace detail
} // namespace ComCore
