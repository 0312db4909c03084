// The named groups of one reply line as the model's reply pattern matched
// them. The reply readers of this plug-in work on these values only, so the
// same readers serve a reply read by an AT job and a line cut out of a list.
// A group that took no part in the match is absent, not empty.
#pragma once

#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <map>

namespace ComCore {
class ATCommand;
class ATReply;
}
namespace Toolkit {
class RegExp;
}

namespace Devices {

class ReplyFields
{
public:
    ReplyFields() {}

    // Every named group of the reply's last match that took part in it.
    static ReplyFields FromReply(const ComCore::ATReply& reply);
    // The first reply line of a command's last sending; none without one.
    static ReplyFields FromFirstReply(const ComCore::ATCommand& command);
    // Matches `text` with `pattern`; false (no fields) without a pattern,
    // when it does not match, when the pattern does not compile or the text
    // is not UTF-8 (the last two logged).
    static bool FromText(const Toolkit::smart_ptr<Toolkit::RegExp>& pattern, const TString<char>& text,
                         ReplyFields& fields);

    void Set(const TString<char>& name, const TString<char>& value) { m_Values[name] = value; }
    // False, `value` untouched, when the group is absent.
    bool Get(const TString<char>& name, TString<char>& value) const;
    bool Has(const TString<char>& name) const { return m_Values.count(name) != 0; }
    bool Empty() const { return m_Values.empty(); }

private:
    std::map<TString<char>, TString<char>> m_Values;
};

// The decimal number at the start of a group's text (white space before it
// skipped); 0 when the text does not start with one.
uint32_t ReplyNumber(const TString<char>& text);
// The same with a sign allowed.
int32_t ReplySignedNumber(const TString<char>& text);

// A name as the modem gives it, made UTF-8: a text that looks like UCS-2
// written in hexadecimal is decoded, anything else is kept as it is.
TString<char> DecodeUCS2Text(const TString<char>& text);

} // namespace Devices
