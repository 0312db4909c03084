// CmdLineParser: named options from a program's arguments. An option is a
// token "-name", optionally followed by one value token. The caller
// registers its options, runs Parse, and reads its own option objects.
// Tokenize is the system's one splitter of argument lines (blanks and tabs
// separate, double quotes group, no escapes).
// Nothing locks: a parser and its options are used by one thread at a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/system/CmdLineOption.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <map>
#include <vector>

namespace Toolkit {

class KX_EXPORT CmdLineParser
{
public:
    typedef smart_ptr<CmdLineOption, smart_ptr_policy> OptionPtr;

    // Every element, the program path included, is one token (UTF-8
    // decoded for the narrow form). No tokens when argc <= 0.
    CmdLineParser(int argc, const char** argv);
    CmdLineParser(int argc, const wchar_t** argv);
    // The tokens of Tokenize on the line (UTF-8 decoded for the narrow form).
    explicit CmdLineParser(const TString<wchar_t>& line);
    explicit CmdLineParser(const TString<char>& line);

    // Empties `tokens` and fills it from `line`. An unterminated quote ends
    // the split; the tokens before it stay.
    static void Tokenize(const TString<wchar_t>& line, std::vector<TString<wchar_t>>& tokens);

    // False for an empty pointer or a name already registered.
    bool AddOption(OptionPtr option);
    // Applies every token to the registered options (found flags and
    // values); false when a required option was not found.
    bool Parse();

    const std::vector<TString<wchar_t>>& GetTokens() const { return m_Tokens; }

    static const TString<wchar_t> c_strSeparators;
    static const TString<wchar_t> c_strIdentifiers;
    static const TString<wchar_t> c_strDelimiters;

private:
    std::map<TString<wchar_t>, OptionPtr> m_Options;
    std::vector<TString<wchar_t>> m_Tokens;
};

} // namespace Toolkit
