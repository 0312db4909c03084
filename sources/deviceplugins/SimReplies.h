// Reading the SIM's identities: the ICCID (the digits come in swapped
// pairs) and the subscriber's own number from the phone-number entries
// (+CNUM), accepted only under one of the model's entry names. Result codes
// as the network jobs': 0 done, 3 missing group or number not accepted.
// Stateless; any thread.
#pragma once

#include "deviceplugins/ReplyFields.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace Devices {

// "9814" -> "8941"; a last odd character stays in place.
TString<char> SwapICCIDPairs(const TString<char>& text);
// The ICCID reply ("iccid").
uint32_t ReadICCID(const ReplyFields& reply, TString<wchar_t>& iccid);
// The own-number reply ("msisdn", "alpha") against the model's accepted
// entry names (`MSISDNAlpha`, ';'-separated; "<empty>" accepts an entry
// without a name). `msisdn` is left untouched unless the result is 0.
uint32_t ReadCNUM(const ReplyFields& reply, const TString<char>& acceptedNames, TString<wchar_t>& msisdn);

} // namespace Devices
