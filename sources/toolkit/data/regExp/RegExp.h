// Toolkit::RegExp: the system's regular expressions (UTF-8, named groups).
// A RegExp holds only its pattern; every operation compiles it afresh into
// a new MatchResult, so one RegExp may be used by several threads at once.
// A pattern that does not compile, or a search that fails (a subject that is
// not valid UTF-8, for one), throws smart_ptr<RegExpException>.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/regExp/Group.h"
#include "toolkit/data/regExp/GroupCollection.h"
#include "toolkit/data/regExp/MatchResult.h"
#include "toolkit/data/regExp/RegExpException.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Toolkit {

struct KX_EXPORT RegExpOptions
{
    // Stored, never read: patterns always compile in UTF-8 mode alone.
    enum Modifiers
    {
        None = 0
    };
};

class KX_EXPORT RegExp
{
public:
    // Group name -> replacement text.
    class ReplacementMappedStrings : public std::map<TString<char>, TString<char>>
    {
    };

    // Nothing is compiled here; a bad pattern throws at its first use.
    explicit RegExp(const TString<char>& pattern, RegExpOptions::Modifiers modifiers = RegExpOptions::None);
    explicit RegExp(const TString<wchar_t>& pattern, RegExpOptions::Modifiers modifiers = RegExpOptions::None);

    // True when the pattern matches anywhere in the text.
    bool IsMatch(const TString<char>& text) const;
    bool IsMatch(const TString<wchar_t>& text) const;

    // The first match, with its groups; never empty. m_Count -1: no match.
    MatchResultPtr Match(const TString<char>& text) const;
    MatchResultPtr Match(const TString<wchar_t>& text) const;

    // Every match replaced by `replacement`, taken literally. "^" and "$"
    // never match at the text's ends and empty matches are never taken.
    TString<char> Replace(const TString<char>& replacement, const TString<char>& subject, uint8_t flag = 0);
    // The named groups of the first match replaced by the map's entries (a
    // missing name is added with an empty text). Empty when nothing matched.
    TString<char> Replace(ReplacementMappedStrings& replacements, const TString<char>& subject);
    // Group i of the first match replaced by element i-1. Empty when nothing
    // matched; groups beyond the list stay as they are.
    TString<char> Replace(const std::vector<TString<char>>& replacements, const TString<char>& subject);

    const TString<char>& GetPattern() const { return m_Pattern; }
    RegExpOptions::Modifiers GetModifiers() const { return m_Modifiers; }

    // Steps of the operations above.
    void RegExp_compile(MatchResultPtr& result) const;
    void RegExp_exec(MatchResultPtr& result, uint16_t startOffset) const;
    void RegExp_replace(MatchResultPtr& result, int group, TString<char>& output, const TString<char>& replacement,
                        int shift);

private:
    MatchResultPtr NewResult(const TString<char>& subject) const;
    void Exec(MatchResultPtr& result, size_t startOffset) const;

    TString<char> m_Pattern;
    RegExpOptions::Modifiers m_Modifiers;
};

} // namespace Toolkit
