#include "liveupdate/FWVardoSTEUpgrader/VardoReplies.h"

#include "comcore/ATReply.h"
#include "toolkit/data/Version.h"

#include <cwctype>

namespace FWVardoSTEUpgrader {

namespace {

TString<wchar_t> Without(const TString<wchar_t>& text, const wchar_t* removed)
{
    TString<wchar_t> out;
    for (wchar_t c : text)
        if (!std::wcschr(removed, c))
            out += c;
    return out;
}

bool IsWordChar(wchar_t c)
{
    return std::iswalnum(static_cast<wint_t>(c)) || c == L'_';
}

} // namespace

TString<wchar_t> FirmwareIdentityOf(const TString<wchar_t>& revision)
{
    const size_t r = revision.find(L'R');
    const TString<wchar_t> tail = r == TString<wchar_t>::npos ? revision : TString<wchar_t>(revision.substr(r + 1));
    return Without(tail, L".");
}

int CompareIdentities(const TString<wchar_t>& first, const TString<wchar_t>& second)
{
    if (first.empty() || second.empty())
        return 0;
    TString<wchar_t> a = Without(first, L"R."), b = Without(second, L"R.");
    while (a.size() < b.size())
        a += L'0';
    while (b.size() < a.size())
        b += L'0';
    return Toolkit::Version(a).CompareVersion(b);
}

bool ContainsWord(const TString<wchar_t>& text, const TString<wchar_t>& word)
{
    if (word.empty())
        return false;
    for (size_t at = text.find(word); at != TString<wchar_t>::npos; at = text.find(word, at + 1)) {
        const bool before = at > 0 && IsWordChar(text[at - 1]);
        const size_t end = at + word.size();
        const bool after = end < text.size() && IsWordChar(text[end]);
        if (!before && !after)
            return true;
    }
    return false;
}

bool ReplyValue(const TString<char>& pattern, const TString<char>& line, TString<char>& value)
{
    if (pattern.empty())
        return false;
    ComCore::ATReply reply(Toolkit::smart_ptr<Toolkit::RegExp>(new Toolkit::RegExp(pattern)), line);
    return reply.IsReplyMatching() && reply.GetParam("result", value);
}

FlashState ReadFlashState(const TString<char>& line)
{
    static const char* const c_Prefix = "FIRMWARE_DELIVERY_PACKAGE_STATE_";
    auto has = [&](const char* state) { return line.find(std::string(c_Prefix) + state) != std::string::npos; };
    if (line.empty())
        return FlashState::Unknown;
    // Each test on the whole state text, so INITIATING is no INITIATED
    // and NOT_INSTALLED no INSTALLED; a later test wins.
    FlashState state = FlashState::Unknown;
    if (has("INITIATING"))
        state = FlashState::Initiating;
    if (has("APPLYING"))
        state = FlashState::Applying;
    if (has("APPLIED") || has("INSTALLED"))
        state = FlashState::Applied;
    if (has("NOT_INSTALLED") || has("INITIATED"))
        state = FlashState::Ended;
    return state;
}

unsigned int PercentOf(FlashState state)
{
    switch (state) {
    case FlashState::Initiating: return 60;
    case FlashState::Applying: return 80;
    case FlashState::Applied: return 100;
    default: return 0;
    }
}

} // namespace FWVardoSTEUpgrader
