// The compiled pattern and the library's match block, owned by one
// MatchResult. Private to the regular-expression sources.
#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace Toolkit {
namespace detail {

struct RegExpCode
{
    RegExpCode() : code(nullptr), matchData(nullptr) {}
    ~RegExpCode()
    {
        if (matchData)
            pcre2_match_data_free(matchData);
        if (code)
            pcre2_code_free(code);
    }

    pcre2_code* code;
    pcre2_match_data* matchData;

    RegExpCode(const RegExpCode&) = delete;
    RegExpCode& operator=(const RegExpCode&) = delete;
};

} // namespace detail
} // namespace Toolkit
