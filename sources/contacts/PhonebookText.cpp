#include "contacts/PhonebookText.h"

#include "encoding/UCS2Encoding.h"
#include "toolkit/core/UTF8.h"

namespace Contacts {

namespace {

bool HasGsmCode(const Encoding::GSMCharSet& gsm, wchar_t c)
{
    return gsm.UnicodeToGsm(static_cast<uint16_t>(static_cast<uint32_t>(c) & 0xFFFF)) != -1;
}

} // namespace

TString<wchar_t> Substitution::Apply(const TString<wchar_t>& text) const
{
    TString<wchar_t> out;
    for (wchar_t c : text) {
        const size_t at = toReplace.find(c);
        if (at == TString<wchar_t>::npos)
            out.push_back(c);
        else if (at < replaced.size())
            out.push_back(replaced[at]);
    }
    return out;
}

TString<wchar_t> Substituted(const TString<wchar_t>& text, const Substitution& substitution,
                             const Encoding::GSMCharSet& gsm, bool& codable)
{
    TString<wchar_t> out = substitution.Apply(text);
    codable = true;
    for (wchar_t c : out)
        if (!HasGsmCode(gsm, c)) {
            codable = false;
            break;
        }
    return out;
}

unsigned int UsableLength(const TString<wchar_t>& text, unsigned int maxLength, const Substitution& substitution,
                          const Encoding::GSMCharSet& gsm)
{
    if (text.empty())
        return maxLength;
    bool codable = true;
    Substituted(text, substitution, gsm, codable);
    return codable ? maxLength : static_cast<unsigned int>((7u * maxLength) / 16u);
}

TString<char> EncodePhonebookText(const TString<wchar_t>& text, unsigned int maxLength, EncodingCharset charset,
                                  const Substitution& substitution, const Encoding::GSMCharSet& gsm)
{
    bool codable = true;
    TString<wchar_t> out = Substituted(text, substitution, gsm, codable);
    const unsigned int usable = codable ? maxLength : static_cast<unsigned int>((7u * maxLength) / 16u);
    if (out.size() > usable)
        out.resize(usable);
    switch (charset) {
    case CharsetUtf8:
        return Toolkit::UTF8::ToUTF8(out);
    case CharsetUcs2:
        return Encoding::UCS2Encoding::ToUCS2S(out);
    default:
        return gsm.UnicodeToGsmString(out);
    }
}

TString<wchar_t> DecodePhonebookText(const TString<char>& text, EncodingCharset charset,
                                     const Encoding::GSMCharSet& gsm)
{
    switch (charset) {
    case CharsetUcs2:
        return Encoding::UCS2Encoding::ToUString(text);
    case CharsetUtf8:
        return Toolkit::UTF8::ToUNICODE(text);
    default:
        return gsm.GsmToUnicode(text);
    }
}

} // namespace Contacts
