/*
 * Runs PCRE2 over UTF-8 bytes. Each operation makes a MatchResult, compiles the pattern into it
 * and lets Exec search and copy the library's offsets into m_Offsets. Match turns those offsets
 * into Group objects and attaches their names. The two group-wise Replace overloads build on
 * Match, while the literal one loops over Exec itself. Offsets count bytes of m_Subject, not
 * characters, and failures leave through RegExpException::Throw.
 */
#include "toolkit/data/regExp/RegExp.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/data/regExp/internal/RegExpCode.h"

#include <cstring>

namespace Toolkit {

namespace {

uint32_t ToLibraryOptions(int32_t options)
{
    // Bits are translated one by one, so the constants of MatchResult need not equal the library's
    // values.
    uint32_t o = 0;
    if (options & MatchResult::c_uNotBol)
        o |= PCRE2_NOTBOL;
    if (options & MatchResult::c_uNotEol)
        o |= PCRE2_NOTEOL;
    if (options & MatchResult::c_uNotEmpty)
        o |= PCRE2_NOTEMPTY;
    return o;
}

TString<wchar_t> Decimal(long long value)
{
    return UTF8::ToUNICODE(TString<char>(value));
}

} // namespace

RegExp::RegExp(const TString<char>& pattern, RegExpOptions::Modifiers modifiers)
    : m_Pattern(pattern), m_Modifiers(modifiers)
{
}

RegExp::RegExp(const TString<wchar_t>& pattern, RegExpOptions::Modifiers modifiers)
    : m_Pattern(UTF8::ToUTF8(pattern)), m_Modifiers(modifiers)
{
}

MatchResultPtr RegExp::NewResult(const TString<char>& subject) const
{
    MatchResultPtr result(new MatchResult());
    result->m_Subject = subject;
    result->m_Pattern = m_Pattern;
    return result;
}

void RegExp::RegExp_compile(MatchResultPtr& result) const
{
    // Dropping earlier code first lets the same result be compiled again without a leak.
    result->ReleaseCode();
    result->m_Error = nullptr;
    result->m_ErrorOffset = 0;

    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // The pattern ends at its first NUL, as it always has.
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(result->m_Pattern.c_str()), PCRE2_ZERO_TERMINATED,
                                     PCRE2_UTF, &errorCode, &errorOffset, nullptr);
    if (!code) {
        PCRE2_UCHAR buffer[256];
        // A negative return means an unknown code or a buffer too small; the message text is then
        // left empty.
        if (pcre2_get_error_message(errorCode, buffer, sizeof buffer) < 0)
            buffer[0] = 0;
        result->m_ErrorText = reinterpret_cast<const char*>(buffer);
        // m_Error points into m_ErrorText, so the text has to be assigned first and left alone
        // afterwards.
        result->m_Error = result->m_ErrorText.c_str();
        result->m_ErrorOffset = static_cast<int32_t>(errorOffset);
        RegExpException::Throw(TString<wchar_t>(L"pcre_compile failed with error ") + L" : " +
                               UTF8::ToUNICODE(result->m_ErrorText) + L" (@offset: " +
                               Decimal(result->m_ErrorOffset) + L") " + UTF8::ToUNICODE(result->m_Pattern));
    }
    result->m_Code = new detail::RegExpCode();
    // From here the result owns the code, so the throw below still frees it when the result goes.
    result->m_Code->code = code;
    // Room for the whole match and groups 1 to 19, no more: a match that
    // sets a higher group reports 0 pairs.
    result->m_Code->matchData = pcre2_match_data_create(MatchResult::c_uMaxPairs, nullptr);
    if (!result->m_Code->matchData)
        RegExpException::Throw(L"pcre2_match_data_create failed");
}

void RegExp::RegExp_exec(MatchResultPtr& result, uint16_t startOffset) const
{
    Exec(result, startOffset);
}

void RegExp::Exec(MatchResultPtr& result, size_t startOffset) const
{
    if (!result->m_Code)
        RegExp_compile(result);
    const TString<char>& subject = result->m_Subject;
    // PCRE2 reports a start beyond the end as an error, which would throw below; here it counts as
    // no match. A start equal to the size is allowed. m_Offsets keeps its earlier values on this
    // return.
    if (startOffset > subject.size()) {
        result->m_Count = -1;
        return;
    }
    const int rc = pcre2_match(result->m_Code->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                               startOffset, ToLibraryOptions(result->m_Options), result->m_Code->matchData, nullptr);
    result->m_Count = rc;
    if (rc == PCRE2_ERROR_NOMATCH) {
        result->m_Count = -1;
        return;
    }
    // No match has been handled above, so what is left are real failures, such as a subject that
    // is not valid UTF-8.
    if (rc < 0)
        RegExpException::Throw(L"RegExp::Match return error: " + Decimal(rc));

    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(result->m_Code->matchData);
    const uint32_t pairs = pcre2_get_ovector_count(result->m_Code->matchData);
    for (uint32_t i = 0; i < static_cast<uint32_t>(MatchResult::c_uMaxPairs); ++i) {
        int32_t start = -1, end = -1;
        // Pairs past the count did not take part, whatever the block holds.
        const bool set = i < pairs && (rc == 0 || i < static_cast<uint32_t>(rc));
        // A positive rc is one more than the highest group that took part. For (a)|(b) on "b" rc
        // is 3: group 1 is PCRE2_UNSET and gets -1 -1, group 2 gets 0 1. On "a" rc is 2, so pair 2
        // is past the count and gets -1 -1. A pair whose start lies after its end is also stored
        // as -1 -1, which keeps later length calculations from going negative.
        if (set && ovector[2 * i] != PCRE2_UNSET && ovector[2 * i + 1] != PCRE2_UNSET &&
            ovector[2 * i] <= ovector[2 * i + 1] && ovector[2 * i + 1] <= subject.size()) {
            start = static_cast<int32_t>(ovector[2 * i]);
            end = static_cast<int32_t>(ovector[2 * i + 1]);
        }
        result->m_Offsets[2 * i] = start;
        result->m_Offsets[2 * i + 1] = end;
    }
}

bool RegExp::IsMatch(const TString<char>& text) const
{
    MatchResultPtr result = NewResult(text);
    RegExp_compile(result);
    RegExp_exec(result, 0);
    return result->m_Count > 0;
}

bool RegExp::IsMatch(const TString<wchar_t>& text) const
{
    return IsMatch(UTF8::ToUTF8(text));
}

MatchResultPtr RegExp::Match(const TString<char>& text) const
{
    MatchResultPtr result = NewResult(text);
    RegExp_compile(result);
    RegExp_exec(result, 0);
    // The result is returned even without groups; callers tell the outcome from m_Count.
    if (result->m_Count <= 0)
        return result;

    GroupCollection& groups = result->m_Groups;
    // A group that took no part still gets an element, with an empty value, so that element i
    // stays group i. For (a)|(b) on "b" the values are "b", "" and "b".
    for (int32_t i = 0; i < result->m_Count; ++i) {
        const int32_t start = result->m_Offsets[2 * i];
        const int32_t end = result->m_Offsets[2 * i + 1];
        TString<char> value;
        if (start >= 0 && end >= start)
            value = result->m_Subject.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        groups.m_Items.push_back(GroupCollection::GroupPtr(new Group(TString<char>(), value, static_cast<uint16_t>(i))));
    }

    pcre2_code* code = result->m_Code->code;
    uint32_t nameCount = 0;
    if (pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &nameCount) != 0)
        RegExpException::Throw(L"pcre_fullinfo 'PCRE_INFO_NAMECOUNT' return error");
    if (nameCount == 0)
        return result;
    uint32_t entrySize = 0;
    if (pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize) != 0)
        RegExpException::Throw(L"pcre_fullinfo 'PCRE_INFO_NAMEENTRYSIZE' return error");
    PCRE2_SPTR table = nullptr;
    if (pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table) != 0 || !table)
        RegExpException::Throw(L"pcre_fullinfo 'PCRE_INFO_NAMETABLE' return error");

    // Each entry: the group number, most significant byte first, then the
    // name ending in NUL, padded to the entry size.
    for (uint32_t j = 0; j < nameCount; ++j) {
        // The table belongs to the compiled code and is valid only while result->m_Code lives.
        const unsigned char* entry = table + static_cast<size_t>(j) * entrySize;
        // The bytes 0 and 3 give group 3; 1 and 2 would give 256 + 2 = 258.
        const int32_t number = (entry[0] << 8) | entry[1];
        const char* name = reinterpret_cast<const char*>(entry + 2);
        // The entry size covers two number bytes, the longest name and its NUL. With "year" as the
        // longest name it is 2 + 4 + 1 = 7, so the search for the NUL stops after 5 bytes and
        // stays inside the entry.
        const TString<char> key(name, strnlen(name, entrySize > 2 ? entrySize - 2 : 0));
        // m_Items ends at the highest group that took part, so this check also guards the indexing
        // below.
        if (number < static_cast<int32_t>(groups.m_Items.size())) {
            // When a pattern uses one name twice, as (?J) permits, insert keeps the first number,
            // while each of those groups still gets its m_Name.
            groups.m_Names.insert(std::make_pair(key, number));
            groups.m_Items[static_cast<size_t>(number)]->m_Name = key;
        }
    }
    return result;
}

MatchResultPtr RegExp::Match(const TString<wchar_t>& text) const
{
    return Match(UTF8::ToUTF8(text));
}

void RegExp::RegExp_replace(MatchResultPtr& result, int group, TString<char>& output, const TString<char>& replacement,
                            int shift)
{
    // m_Offsets carries pairs for groups 0 to 19 only.
    if (group < 0 || group >= MatchResult::c_uMaxPairs)
        return;
    const long long start = static_cast<long long>(result->m_Offsets[2 * group]);
    const long long end = static_cast<long long>(result->m_Offsets[2 * group + 1]);
    // A group that took no part has nothing to replace.
    if (start < 0 || end < start)
        return;
    // The offsets refer to the original subject; shift carries them over to the output, whose
    // length earlier replacements may have changed.
    const long long from = start + shift;
    const long long to = end + shift;
    // A range that falls outside the output leaves it unchanged.
    if (from < 0 || to < from || to > static_cast<long long>(output.size()))
        return;
    output.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), replacement);
}

TString<char> RegExp::Replace(const TString<char>& replacement, const TString<char>& subject, uint8_t)
{
    MatchResultPtr result = NewResult(subject);
    RegExp_compile(result);
    // NotEmpty also keeps the loop below moving: an empty match with an empty replacement would
    // restart at the same offset.
    result->m_Options = MatchResult::c_uNotBol | MatchResult::c_uNotEol | MatchResult::c_uNotEmpty;

    TString<char> output(subject);
    Exec(result, 0);
    while (result->m_Count > 0 && result->m_Offsets[0] >= 0) {
        const size_t start = static_cast<size_t>(result->m_Offsets[0]);
        const size_t end = static_cast<size_t>(result->m_Offsets[1]);
        // Replacing "a" with "aa" in "cac" matches 1 to 2 and gives "caac"; the next search starts
        // at 1 + 2 = 3 and finds nothing more.
        output.replace(start, end - start, replacement);
        // Searching the output itself keeps the offsets valid for the next replace, with no shift
        // needed. A lookbehind therefore sees text already replaced.
        result->m_Subject = output;
        // Restart after the inserted text, so it is never searched again.
        // Offsets are kept whole: a 16-bit restart would loop on long texts.
        Exec(result, start + replacement.size());
    }
    return output;
}

TString<char> RegExp::Replace(ReplacementMappedStrings& replacements, const TString<char>& subject)
{
    MatchResultPtr result = Match(subject);
    // A match in which no group took part has count 1: the loop is skipped and the subject comes
    // back unchanged.
    if (result->m_Count < 0)
        return TString<char>();
    TString<char> output(subject);
    for (int32_t i = 1; i < result->m_Count; ++i) {
        // The shift is the growth so far. With (\w+)-(\w+) on "ab-cd", replacing group 1 by "xyz"
        // gives "xyz-cd", so the shift is 6 - 5 = 1 and group 2 moves from 3..5 to 4..6.
        const int shift = static_cast<int>(static_cast<long long>(output.size()) - static_cast<long long>(subject.size()));
        const GroupCollection::GroupPtr group = result->m_Groups[static_cast<uint16_t>(i)];
        if (!group || group->m_Name.empty())
            continue;
        RegExp_replace(result, i, output, replacements[group->m_Name], shift);
    }
    return output;
}

TString<char> RegExp::Replace(const std::vector<TString<char>>& replacements, const TString<char>& subject)
{
    MatchResultPtr result = Match(subject);
    if (result->m_Count < 0)
        return TString<char>();
    TString<char> output(subject);
    for (int32_t i = 1; i < result->m_Count; ++i) {
        // With one replacement and two groups, i = 2 finds 1 >= 1, so a warning is logged and
        // group 2 keeps its text.
        if (static_cast<size_t>(i - 1) >= replacements.size()) {
            KX_LOG_WARNING("Replacement list shorter than the groups of " << m_Pattern);
            break;
        }
        const int shift = static_cast<int>(static_cast<long long>(output.size()) - static_cast<long long>(subject.size()));
        RegExp_replace(result, i, output, replacements[static_cast<size_t>(i - 1)], shift);
    }
    return output;
}

} // namespace Toolkit
