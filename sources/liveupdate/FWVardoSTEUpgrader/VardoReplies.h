// What the Vardo-STE upgrader reads from its modems, as plain functions
// over text. Any thread.
#pragma once

#include "toolkit/core/TString.h"

namespace FWVardoSTEUpgrader {

// The firmware identity of a revision: what follows its first "R" (the
// whole text without one), points removed. R1A.005 -> 1A005.
TString<wchar_t> FirmwareIdentityOf(const TString<wchar_t>& revision);

// Both identities with "R" and "." removed, the shorter padded with "0" on
// the right, then compared as numbers: -1, 0, 1. 0 when either is empty.
int CompareIdentities(const TString<wchar_t>& first, const TString<wchar_t>& second);

// `word` stands in `text` as a whole word (no letter, digit or "_" right
// before or after it): ACTIVATED is in "ACTIVATED" and "STATE ACTIVATED",
// not in "DEACTIVATED".
bool ContainsWord(const TString<wchar_t>& text, const TString<wchar_t>& word);

// The value of a firmware-update reply line ("*EFOTAM: ACTIVATED"): the
// group `result` of the model's pattern for it. False when the pattern is
// empty or does not compile, the line does not match, or the pattern has
// no such group (the reply is then invalid).
bool ReplyValue(const TString<char>& pattern, const TString<char>& line, TString<char>& value);

// The first line of an "AT*EFOTAT?" reply, by the state texts it holds
// ("*EFOTAT: FIRMWARE_DELIVERY_PACKAGE_STATE_APPLYING"), tested in this
// order: INITIATING 60, APPLYING 80, APPLIED or INSTALLED 100; NOT_INSTALLED
// or INITIATED end the flash (Ended); anything else changes nothing.
enum class FlashState
{
    Unknown,
    Initiating,
    Applying,
    Applied,
    Ended
};
FlashState ReadFlashState(const TString<char>& line);
// The percentage of a state; 0 for Unknown and Ended.
unsigned int PercentOf(FlashState state);

} // namespace FWVardoSTEUpgrader
