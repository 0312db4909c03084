// Telephone numbers compared as the parties they name: whether a message's
// sender is a contact or belongs to a conversation.
//
// Two numbers that both carry a country code ("+" or the "00" prefix) name
// the same party only when they are equal once their separators are
// dropped: +4915112345678 is not +33612345678 though both end in 345678. A
// number written without its country code cannot be told apart that way,
// so it matches any number whose last six characters it shares
// ("0612345678" and "+33 6 12 34 56 78"); a number of fewer than six
// characters matches only the same short number.
//
// Plain functions over text: no lock, any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Contacts {

// The number without blanks, tabs, '-', '.', '/', '(' and ')', its "00"
// international prefix written as "+".
KX_EXPORT TString<wchar_t> NormalisedNumber(const TString<wchar_t>& number);

// The last six characters of the normalised number, all of them when
// fewer: every two numbers that match share it, so it can index them.
KX_EXPORT TString<wchar_t> NumberKey(const TString<wchar_t>& number);

// Whether the two numbers name the same party (rule above).
KX_EXPORT bool IsSamePhoneNumber(const TString<wchar_t>& a, const TString<wchar_t>& b);

} // namespace Contacts
