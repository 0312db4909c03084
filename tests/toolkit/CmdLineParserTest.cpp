/*
 * Checks how a command line is cut into tokens and how those tokens reach the options registered
 * with a parser. A parser gets its tokens on construction, from an argument array or from one
 * string; AddOption then registers options and Parse applies the tokens to them. The caller and
 * the parser share each option object, so the tests keep their pointers and read the found flag
 * and the value from them after Parse.
 */
#include "toolkit/system/CmdLineParser.h"

#include <gtest/gtest.h>

using Toolkit::CmdLineOption;
using Toolkit::CmdLineParser;
using Toolkit::CmdLineSwitch;

namespace {

typedef std::vector<TString<wchar_t>> Tokens;
typedef CmdLineParser::OptionPtr OptionPtr;

TEST(CmdLineParserTest, TokenizeSplitsAtBlanksAndGroupsQuotes)
{
    struct Case
    {
        const char* name;
        const wchar_t* line;
        Tokens tokens;
    };
    // A quote groups text only where a token starts: "ab"cd gives ab and cd, while a"b c" is cut
    // at the blank and keeps its quote characters. A group that is never closed is lost, but the
    // tokens before it stay.
    const Case cases[] = {
        {"empty", L"", {}},
        {"blanks and tabs only", L" \t  \t", {}},
        {"runs of separators", L"  -a   x\t-b  ", {L"-a", L"x", L"-b"}},
        {"quoted keeps blanks", L"-cache \"/home/u/my dir\"", {L"-cache", L"/home/u/my dir"}},
        {"text after a closing quote", L"\"ab\"cd", {L"ab", L"cd"}},
        {"empty quotes", L"\"\"", {L""}},
        {"quote inside a token", L"a\"b c\"", {L"a\"b", L"c\""}},
        {"unterminated quote drops the rest", L"a b \"c d", {L"a", L"b"}},
        {"no escape character", L"a\\ b", {L"a\\", L"b"}},
        {"quoted tab", L"\"x\ty\" z", {L"x\ty", L"z"}},
    };
    for (const Case& c : cases) {
        // The stale entry must be gone afterwards: Tokenize replaces the list and does not append
        // to it.
        Tokens tokens{L"stale"};
        CmdLineParser::Tokenize(c.line, tokens);
        EXPECT_EQ(c.tokens, tokens) << c.name;
    }
}

TEST(CmdLineParserTest, ConstructorsMakeTokens)
{
    // The bytes c3 a9 are one UTF-8 character, so the narrow text must arrive as the single wide
    // character 00e9.
    const char* narrow[] = {"/usr/bin/prog", "-cache", "/home/\xc3\xa9t\xc3\xa9 dir"};
    EXPECT_EQ((Tokens{L"/usr/bin/prog", L"-cache", L"/home/\u00e9t\u00e9 dir"}), CmdLineParser(3, narrow).GetTokens());
    // An array element is a finished token, so its blank does not split it. Only the one-string
    // constructors apply the quoting rules.
    const wchar_t* wide[] = {L"prog", L"a b"};
    EXPECT_EQ((Tokens{L"prog", L"a b"}), CmdLineParser(2, wide).GetTokens());
    EXPECT_TRUE(CmdLineParser(0, wide).GetTokens().empty());
    // A count of zero or less gives no tokens, although the array has entries.
    EXPECT_TRUE(CmdLineParser(-1, wide).GetTokens().empty());
    EXPECT_EQ((Tokens{L"-a", L"b c"}), CmdLineParser(TString<wchar_t>(L"-a \"b c\"")).GetTokens());
    EXPECT_EQ((Tokens{L"-x", L"\u00e9"}), CmdLineParser(TString<char>("-x \xc3\xa9")).GetTokens());
}

TEST(CmdLineParserTest, OptionNamesAreLoweredAndUnique)
{
    CmdLineOption option(L"Restart", true);
    EXPECT_EQ(L"restart", option.GetName());
    EXPECT_TRUE(option.IsRequired());
    EXPECT_FALSE(option.IsFound());
    EXPECT_FALSE(CmdLineSwitch(L"S").IsRequired());

    CmdLineParser parser(TString<wchar_t>(L""));
    // An empty pointer is refused, and so is a second option whose lowered name is taken: Cache
    // becomes cache.
    EXPECT_FALSE(parser.AddOption(OptionPtr()));
    EXPECT_TRUE(parser.AddOption(OptionPtr(new CmdLineOption(L"cache", false))));
    EXPECT_FALSE(parser.AddOption(OptionPtr(new CmdLineOption(L"Cache", false))));
}

TEST(CmdLineParserTest, ParseAppliesTokensToOptions)
{
    struct Case
    {
        const char* name;
        const wchar_t* line;
        bool cacheFound;
        const wchar_t* cacheValue;
        bool streamFound;
    };
    // Option names are lowered but tokens are not, so -Cache can never match. A token without a
    // dash counts only as the value of the option right before it: in -cache /tmp/x y the y is
    // dropped.
    const Case cases[] = {
        {"program path is ignored", L"/usr/bin/prog", false, L"", false},
        {"value follows the option", L"prog -cache /tmp/x y", true, L"/tmp/x", false},
        {"option then switch", L"prog -cache -stream", true, L"", true},
        {"last value wins", L"prog -cache a -cache b", true, L"b", false},
        {"later option without value keeps the value", L"prog -cache a -cache", true, L"a", false},
        {"matching keeps case", L"prog -Cache a -STREAM", false, L"", false},
        {"unregistered option and its value", L"prog -other v -stream", false, L"", true},
        {"a switch takes a value too", L"prog -stream v", false, L"", true},
        {"lone dash", L"prog - v", false, L"", false},
    };
    for (const Case& c : cases) {
        CmdLineParser parser(TString<wchar_t>(c.line));
        // Found flag and value live in the option objects, so each case needs new ones.
        OptionPtr cache(new CmdLineOption(L"cache", false));
        OptionPtr stream(new CmdLineSwitch(L"stream"));
        parser.AddOption(cache);
        parser.AddOption(stream);
        // Parse succeeds even with unknown options or stray values, as none of the registered
        // options is required.
        EXPECT_TRUE(parser.Parse()) << c.name;
        EXPECT_EQ(c.cacheFound, cache->IsFound()) << c.name;
        EXPECT_EQ(std::wstring(c.cacheValue), cache->GetValue()) << c.name;
        EXPECT_EQ(c.streamFound, stream->IsFound()) << c.name;
    }
}

TEST(CmdLineParserTest, RequiredOptionsAndRepeatedParsing)
{
    CmdLineParser none(TString<wchar_t>(L""));
    EXPECT_TRUE(none.Parse());

    CmdLineParser parser(TString<wchar_t>(L"prog -restart -cache x"));
    OptionPtr restart(new CmdLineSwitch(L"restart"));
    parser.AddOption(restart);
    EXPECT_TRUE(parser.Parse());
    EXPECT_TRUE(restart->IsFound());
    EXPECT_TRUE(restart->GetValue().empty());

    OptionPtr cache(new CmdLineOption(L"cache", true));
    OptionPtr culture(new CmdLineOption(L"culture", true));
    parser.AddOption(cache);
    parser.AddOption(culture);
    // The second Parse goes over the same tokens again, now with the two added options. It returns
    // false for the missing one but still fills in the others.
    EXPECT_FALSE(parser.Parse()) << "culture is required and absent";
    EXPECT_TRUE(cache->IsFound()) << "every token is applied first";
    EXPECT_EQ(L"x", cache->GetValue());
    EXPECT_TRUE(restart->IsFound());

    // A lone dash is an option with an empty name. It is the first token here, so the first
    // position is not skipped as such; a program path is ignored only because it has no dash.
    OptionPtr empty(new CmdLineOption(L"", false));
    CmdLineParser dash(TString<wchar_t>(L"- v"));
    dash.AddOption(empty);
    EXPECT_TRUE(dash.Parse());
    EXPECT_TRUE(empty->IsFound());
    EXPECT_EQ(L"v", empty->GetValue());
}

} // namespace
