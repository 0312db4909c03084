/*
 * Turns arguments into a list of tokens, then walks it once to mark and fill the registered
 * options. Lines go through Tokenize, while argv elements are taken as they stand, quotes
 * included. Options are shared through smart pointers, so what Parse sets shows in the caller's
 * own objects; they have to be added before Parse runs.
 */
#include "toolkit/system/CmdLineParser.h"

#include "toolkit/core/UTF8.h"

namespace Toolkit {

const TString<wchar_t> CmdLineParser::c_strSeparators(L" \t");
const TString<wchar_t> CmdLineParser::c_strIdentifiers(L"-");
const TString<wchar_t> CmdLineParser::c_strDelimiters(L"\"");

CmdLineParser::CmdLineParser(int argc, const char** argv)
{
    for (int i = 0; i < argc; ++i)
        m_Tokens.push_back(UTF8::ToUNICODE(TString<char>(argv[i])));
}

CmdLineParser::CmdLineParser(int argc, const wchar_t** argv)
{
    for (int i = 0; i < argc; ++i)
        m_Tokens.push_back(TString<wchar_t>(argv[i]));
}

CmdLineParser::CmdLineParser(const TString<wchar_t>& line)
{
    Tokenize(line, m_Tokens);
}

CmdLineParser::CmdLineParser(const TString<char>& line)
{
    Tokenize(UTF8::ToUNICODE(line), m_Tokens);
}

void CmdLineParser::Tokenize(const TString<wchar_t>& line, std::vector<TString<wchar_t>>& tokens)
{
    typedef TString<wchar_t>::size_type Pos;
    const Pos npos = TString<wchar_t>::npos;
    const wchar_t quote = c_strDelimiters[0];

    tokens.clear();
    Pos start = line.find_first_not_of(c_strSeparators);
    Pos stop = start == npos ? npos : line.find_first_of(c_strSeparators, start);
    while (start != npos) {
        // A quote groups only at the start of a token: a"b c" splits into a"b and c".
        if (line[start] != quote) {
            tokens.push_back(line.substr(start, stop == npos ? npos : stop - start));
        } else {
            const Pos close = line.find(quote, start + 1);
            if (close == npos)
                return;
            tokens.push_back(line.substr(start + 1, close - start - 1));
            // stop may still point at a blank inside the quotes. In -o "a b" c it moves from 5 to
            // 8, just past the closing quote.
            stop = close + 1;
        }
        if (stop == npos)
            break;
        start = line.find_first_not_of(c_strSeparators, stop);
        stop = start == npos ? npos : line.find_first_of(c_strSeparators, start);
    }
}

bool CmdLineParser::AddOption(OptionPtr option)
{
    if (option.IsNull())
        return false;
    return m_Options.insert(std::make_pair(option->GetName(), option)).second;
}

bool CmdLineParser::Parse()
{
    OptionPtr pending;
    for (const TString<wchar_t>& token : m_Tokens) {
        // A leading dash makes a token an option even straight after another option, so -5 cannot
        // be given as a value.
        if (token.compare(0, c_strIdentifiers.size(), c_strIdentifiers) != 0 || token.empty()) {
            if (pending)
                pending->SetValue(token);
            // Only the token right after an option is its value: in "-o a b" the b is ignored.
            pending = nullptr;
            continue;
        }
        auto it = m_Options.find(token.substr(1));
        if (it == m_Options.end()) {
            // Without this, the value of an unknown option would go to the option before it.
            pending = nullptr;
            continue;
        }
        it->second->SetFound();
        pending = it->second;
    }
    // Checked after the whole walk, since options may come in any order.
    for (const auto& entry : m_Options)
        if (entry.second->IsRequired() && !entry.second->IsFound())
            return false;
    return true;
}

} // namespace Toolkit
