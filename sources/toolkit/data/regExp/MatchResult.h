// The outcome of one regular-expression operation: the compiled pattern,
// the subject, the offsets of the last search and the groups. Made fresh by
// every RegExp operation and owned by the caller through a smart_ptr; used
// by one thread at a time. Fields are public: callers read m_Groups,
// m_Error and m_Count directly.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/regExp/GroupCollection.h"

#include <cstdint>

namespace Toolkit {

namespace detail {
struct RegExpCode;
}

class KX_EXPORT MatchResult
{
public:
    MatchResult();
    ~MatchResult();

    // Releases the compiled pattern, if any.
    void ReleaseCode();

    GroupCollection m_Groups;
    // The library's compile-error text (points into m_ErrorText); null when
    // the pattern compiled.
    const char* m_Error;
    int32_t m_ErrorOffset;
    detail::RegExpCode* m_Code;
    TString<char> m_Subject;
    TString<char> m_Pattern;
    // 0, or NotBol | NotEol | NotEmpty in the replace loop.
    int32_t m_Options;
    // Pairs set by the last search (whole match and groups up to the highest
    // one that took part); 0 when a group numbered 20 or more took part;
    // -1 when nothing matched.
    int32_t m_Count;
    int32_t m_OffsetCount;
    // Pair i: start and end byte offset of group i, -1 -1 when it took no
    // part. Only the first 20 pairs are ever set.
    int32_t m_Offsets[60];
    TString<char> m_ErrorText;

    static const int32_t c_uNotBol = 0x80;
    static const int32_t c_uNotEol = 0x100;
    static const int32_t c_uNotEmpty = 0x400;
    static const int32_t c_uMaxPairs = 20;

    MatchResult(const MatchResult&) = delete;
    MatchResult& operator=(const MatchResult&) = delete;
};

typedef smart_ptr<MatchResult, smart_ptr_policy> MatchResultPtr;

} // namespace Toolkit
