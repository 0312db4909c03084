// Target phonebook_replies: the SIM phonebook plug-in's readings of +CPBR
// entries. The input's first line is a model's character set name; every
// later line is one text group of an entry (name, group, note, e-mail),
// decoded in each of the three character sets and written back.
// Properties: the set is GSM or UTF-8 only for those exact names, UCS-2
// for anything else; a decoded text holds only code points up to U+10FFFF,
// and surrogates only from UCS-2's own hexadecimal; UTF-8 is decoded
// either to nothing or to exactly the bytes before the first NUL; UCS-2
// gives at most one character per four digits and GSM one per code; a
// text written back in UTF-8 is valid UTF-8 within its length, in UCS-2
// whole groups of four digits.
#include "contacts/DeviceSimContactsAdapterLib/ATContactsOperation.h"
#include "contacts/PhonebookText.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"
#include "toolkit/core/UTF8.h"

#include <cstdint>
#include <string>

using namespace Contacts;

namespace {

bool IsSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

void ChooseCharset(const std::string& name)
{
    const EncodingCharset charset = ATContactsOperation::GetEncodingCharset(name);
    if (name == "GSM")
        KX_FUZZ_CHECK(charset == CharsetGsm);
    else if (name == "UTF-8")
        KX_FUZZ_CHECK(charset == CharsetUtf8);
    else
        KX_FUZZ_CHECK(charset == CharsetUcs2);
}

void Decode(const std::string& text, EncodingCharset charset, const Encoding::GSMCharSet& gsm)
{
    const TString<wchar_t> decoded = DecodePhonebookText(text, charset, gsm);
    for (wchar_t c : decoded)
        KX_FUZZ_CHECK(static_cast<uint32_t>(c) <= 0x10FFFF && (charset == CharsetUcs2 || !IsSurrogate(c)));
    if (charset == CharsetUtf8)
        KX_FUZZ_CHECK(decoded.empty() || Toolkit::UTF8::ToUTF8(decoded) == text.substr(0, text.find('\0')));
    else if (charset == CharsetUcs2)
        KX_FUZZ_CHECK(decoded.size() <= text.size() / 4);
    else
        KX_FUZZ_CHECK(decoded.size() <= text.size());

    const unsigned int max = static_cast<unsigned int>(text.size() % 64);
    const TString<char> written = EncodePhonebookText(decoded, max, charset, Substitution(), gsm);
    if (charset == CharsetUtf8) {
        const TString<wchar_t> back = Toolkit::UTF8::ToUNICODE(written);
        KX_FUZZ_CHECK(back.size() <= max && (written.empty() || !back.empty() || written[0] == '\0'));
    } else if (charset == CharsetUcs2) {
        KX_FUZZ_CHECK(written.size() % 4 == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::InstallLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Encoding::GSMCharSet gsm;
    const std::vector<std::string> lines = kxfuzz::Lines(data, size);
    ChooseCharset(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i)
        for (EncodingCharset charset : {CharsetGsm, CharsetUcs2, CharsetUtf8})
            Decode(lines[i], charset, gsm);
    return 0;
}
