// How the About entries write a modem's numbers and network type. Pure
// functions; any thread.
#pragma once

#include "device/DeviceTypes.h"
#include "toolkit/core/TString.h"

namespace UICommonCtrls {

// Decimal, padded on the left with zeros to fifteen digits.
TString<wchar_t> FormatImei(unsigned long long imei);
// Decimal without leading zeros ("0" for 0).
TString<wchar_t> FormatImsi(unsigned long long imsi);
// The string-table key of the type's generation ("LB_NETWORK_TYPE_2G",
// "_3G", "_4G"), empty outside them; the technology suffix (" (GSM)" ...)
// of the exact type, empty when it has none.
TString<char> NetworkGenerationKey(unsigned int type);
TString<wchar_t> NetworkTypeSuffix(unsigned int type);

} // namespace UICommonCtrls
