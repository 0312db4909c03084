// Texts the security-code screens and items share: string-table look-ups,
// the attempts-left text and a device's display name. Plain functions of
// the appearance pack and the device; GUI thread or any thread that only
// reads (the appearance is read-only once loaded).
#pragma once

#include "device/Device.h"
#include "toolkit/core/TString.h"

namespace UICommonCtrls {

// The text of a string-table key; its stand-in when a pack made before a
// newer key lacks it, else "Missing Label key" when the pack lacks it;
// empty when no appearance is loaded.
TString<wchar_t> Str(const char* key);

// The attempts-left text: the last-attempt text for 1, the warning text
// for 0 and for no count (0xFFFFFFFF), else the count text, one blank and
// the number.
TString<wchar_t> AttemptsText(unsigned int attempts);
// The information label of the code screens: after a refused code the
// refused text, one blank and the attempts text; else the attempts text.
TString<wchar_t> InformationText(unsigned int attempts, bool refused);
// The same with the text of `key` in the refusal's place (a change the
// modem did not answer is no refusal).
TString<wchar_t> NotedText(const char* key, unsigned int attempts);

// The name the device controller shows for a device (its configuration's
// full name); empty when it has none.
TString<wchar_t> DeviceDisplayName(Devices::Device& device);

// No count from the modem.
constexpr unsigned int c_uNoAttemptsCount = 0xFFFFFFFF;

} // namespace UICommonCtrls
