// Contact texts as a modem's phonebook takes and gives them: the model's
// character substitutions ("ToReplace" -> "Replaced", a character without
// a counterpart is dropped), the length rule (a text holding a character
// the GSM default alphabet cannot code may use only (7 x max) / 16
// characters, whatever the character set: the SIM then stores UCS-2), and
// the three character sets (GSM codes, UCS-2 hexadecimal, UTF-8).
//
// Plain functions over text: no device, no lock.
#pragma once

#include "encoding/GSMCharSet.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace Contacts {

enum EncodingCharset : int32_t
{
    CharsetGsm = 0,
    CharsetUcs2 = 1,
    CharsetUtf8 = 2
};

struct KX_EXPORT Substitution
{
    TString<wchar_t> toReplace;
    TString<wchar_t> replaced;

    TString<wchar_t> Apply(const TString<wchar_t>& text) const;
};

// The text substituted; `codable` false when a character of the result has
// no GSM code (extension characters have one).
KX_EXPORT TString<wchar_t> Substituted(const TString<wchar_t>& text, const Substitution& substitution,
                                       const Encoding::GSMCharSet& gsm, bool& codable);

// The usable maximum for the text: `maxLength`, or (7 x maxLength) / 16
// when its substituted form holds a character without a GSM code; an empty
// text gives `maxLength`.
KX_EXPORT unsigned int UsableLength(const TString<wchar_t>& text, unsigned int maxLength,
                                    const Substitution& substitution, const Encoding::GSMCharSet& gsm);

// Substituted, cut to the usable maximum (in characters), converted.
KX_EXPORT TString<char> EncodePhonebookText(const TString<wchar_t>& text, unsigned int maxLength,
                                            EncodingCharset charset, const Substitution& substitution,
                                            const Encoding::GSMCharSet& gsm);

KX_EXPORT TString<wchar_t> DecodePhonebookText(const TString<char>& text, EncodingCharset charset,
                                               const Encoding::GSMCharSet& gsm);

} // namespace Contacts
