// The firmware identities of the check-only vendors, cut out of what the
// modem says of its firmware. Pure; any thread.
//
//   Sierra  "SWI6800V_03.05.10.02AP R4398 ..." style texts: the part between
//           the first "M" and the first end marker after it ("AP" for the
//           firmware, "BT" for the boot loader), "_" read as ".":
//           xM1_2_3APy -> 1.2.3
//   Huawei  "11.608.12.02.00": what follows the first "." (the whole text
//           without one): 608.12.02.00
//   LGE     "V10": what follows the first "V" (the whole text without one)
#pragma once

#include "toolkit/core/TString.h"

namespace FWCheckOnlyUpgrader {

// Empty when there is no "M", or no marker after it.
TString<wchar_t> BetweenMAndMarker(const TString<wchar_t>& text, const TString<wchar_t>& marker);
// What follows the first `separator`; the whole text without one.
TString<wchar_t> AfterFirst(const TString<wchar_t>& text, wchar_t separator);

} // namespace FWCheckOnlyUpgrader
