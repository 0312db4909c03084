// One reply line of an AT command, matched against the command's pattern;
// callers read values out of it by named group. Used by one thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/regExp/RegExp.h"

namespace ComCore {

class KX_EXPORT ATReply
{
public:
    ATReply(const Toolkit::smart_ptr<Toolkit::RegExp>& replyPattern, const TString<char>& replyLine);

    // Matches the line (again); true without a pattern. A pattern that does
    // not compile, or a line that is not valid UTF-8, is logged and gives
    // false.
    bool IsReplyMatching();
    // The text of the named group of the last match. False, `value`
    // untouched, without a match, without such a group, or when the group
    // took no part in the match.
    bool GetParam(const TString<char>& name, TString<char>& value) const;

    const TString<char>& GetLine() const { return line; }

    Toolkit::smart_ptr<Toolkit::RegExp> pattern;
    Toolkit::MatchResultPtr match;
    TString<char> line;
};

} // namespace ComCore
