// Target firmware_replies: what the firmware upgraders read from their
// modems. Every line of the input is read as a firmware revision (the
// Vardo-STE identity and the check-only vendors' cuts of it), compared as
// an identity with the line before it, and read as the first line of a
// Vardo-STE unsolicited reply: through the sample database's patterns of
// the test model "KX-VARDO" (*EFOTAM, *EFREQ, *EFLASH), for the words the
// state machine looks for, and as an "AT*EFOTAT?" flash state.
// Properties: an identity holds no "." and only characters of the
// revision, in order; the Sierra cut holds no "_" and is empty without an
// "M"; what follows a separator is the end of the text; identities
// compare as a total order (-1, 0, 1, the other way round the opposite,
// themselves equal, an empty one equal to anything); a whole word found
// is in the text; a reply value is taken exactly from a line of the
// reply's prefix and some text; a flash state is Unknown without the
// state prefix, and its percentage at most 100.
#include "fuzz/FuzzModem.h"
#include "liveupdate/FWCheckOnlyUpgrader/FirmwareIdentity.h"
#include "liveupdate/FWVardoSTEUpgrader/VardoReplies.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace FWVardoSTEUpgrader;

namespace {

bool IsSubsequence(const TString<wchar_t>& part, const TString<wchar_t>& whole)
{
    size_t at = 0;
    for (wchar_t c : part) {
        at = whole.find(c, at);
        if (at == TString<wchar_t>::npos)
            return false;
        ++at;
    }
    return true;
}

bool EndsWith(const TString<wchar_t>& text, const TString<wchar_t>& end)
{
    return end.size() <= text.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void ReadRevision(const TString<wchar_t>& revision)
{
    const TString<wchar_t> identity = FirmwareIdentityOf(revision);
    KX_FUZZ_CHECK(identity.find(L'.') == TString<wchar_t>::npos);
    KX_FUZZ_CHECK(IsSubsequence(identity, revision));
    if (revision.find_first_of(L"R.") == TString<wchar_t>::npos)
        KX_FUZZ_CHECK(identity == revision);

    for (const wchar_t* marker : {L"AP", L"BT"}) {
        const TString<wchar_t> sierra = FWCheckOnlyUpgrader::BetweenMAndMarker(revision, marker);
        KX_FUZZ_CHECK(sierra.find(L'_') == TString<wchar_t>::npos && sierra.size() < revision.size() + 1);
        if (revision.find(L'M') == TString<wchar_t>::npos)
            KX_FUZZ_CHECK(sierra.empty());
    }
    for (wchar_t separator : {L'.', L'V'})
        KX_FUZZ_CHECK(EndsWith(revision, FWCheckOnlyUpgrader::AfterFirst(revision, separator)));
}

void CompareRevisions(const TString<wchar_t>& first, const TString<wchar_t>& second)
{
    const int forward = CompareIdentities(first, second);
    KX_FUZZ_CHECK(forward >= -1 && forward <= 1);
    KX_FUZZ_CHECK(CompareIdentities(second, first) == -forward);
    KX_FUZZ_CHECK(CompareIdentities(first, first) == 0);
    if (first.empty() || second.empty())
        KX_FUZZ_CHECK(forward == 0);
}

bool IsPrintable(const std::string& text)
{
    for (char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

void ReadReply(const Devices::DeviceSettings& settings, const std::string& line)
{
    struct Kind
    {
        const TString<char>& pattern;
        const char* prefix;
    };
    const Kind kinds[] = {{settings.m_strUnsolicitedMountResponse_REP, "*EFOTAM: "},
                          {settings.m_strUnsolicitedFreqResponse_REP, "*EFREQ: "},
                          {settings.m_strUnsolicitedFlashResponse_REP, "*EFLASH: "}};
    for (const Kind& kind : kinds) {
        TString<char> value;
        const bool read = ReplyValue(kind.pattern, line, value);
        const std::string prefix = kind.prefix;
        if (read)
            KX_FUZZ_CHECK(line.compare(0, prefix.size(), prefix) == 0 && !value.empty() &&
                          line.find(value.c_str(), prefix.size()) != std::string::npos);
        if (line.size() > prefix.size() && line.compare(0, prefix.size(), prefix) == 0 && IsPrintable(line))
            KX_FUZZ_CHECK(read && std::string(value.c_str()) == line.substr(prefix.size()));
    }
    TString<char> empty;
    KX_FUZZ_CHECK(!ReplyValue(TString<char>(), line, empty));

    const TString<wchar_t> wide = Toolkit::UTF8::ToUNICODE(TString<char>(line.c_str()));
    for (const wchar_t* word : {L"ACTIVATED", L"DEACTIVATED", L"VERIFICATION", L"OK"}) {
        if (ContainsWord(wide, word))
            KX_FUZZ_CHECK(wide.find(word) != TString<wchar_t>::npos);
        KX_FUZZ_CHECK(ContainsWord(TString<wchar_t>(L"[") + wide + L"] " + word, word));
    }
    if (!wide.empty())
        KX_FUZZ_CHECK(ContainsWord(wide, wide) && !ContainsWord(wide, TString<wchar_t>()));

    const FlashState state = ReadFlashState(line);
    if (line.find("FIRMWARE_DELIVERY_PACKAGE_STATE_") == std::string::npos)
        KX_FUZZ_CHECK(state == FlashState::Unknown);
    KX_FUZZ_CHECK(PercentOf(state) <= 100);
    if (state == FlashState::Ended || state == FlashState::Unknown)
        KX_FUZZ_CHECK(PercentOf(state) == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kxfuzz::SampleModel(L"KX-VARDO");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Devices::DeviceSettings& settings = kxfuzz::SampleModel(L"KX-VARDO").GetDeviceSettings();
    TString<wchar_t> previous;
    for (const std::string& line : kxfuzz::Lines(data, size)) {
        const TString<wchar_t> revision = Toolkit::UTF8::ToUNICODE(TString<char>(line.c_str()));
        ReadRevision(revision);
        CompareRevisions(previous, revision);
        ReadReply(settings, line);
        previous = revision;
    }
    return 0;
}
