// String tables: the string file lines, lookups by key, native names from
// the headers and the files read for a culture in both pack forms.
#include "UI/toolkit/appearance/PackEntry.h"
#include "toolkit/data/regExp/RegExp.h"
#include "uitoolkit/PackFixture.h"

#include <random>

namespace {

using kxtest::PackFiles;

std::wstring Str(UIKit::Appearance& a, const char* key)
{
    return a.GetStr(TString<char>(key));
}

TEST(AppearanceStringTest, DefinitionLines)
{
    kxtest::WxScope wx;
    struct Case
    {
        const wchar_t* line;
        const char* key;        // nullptr: nothing stored
        const wchar_t* text;
        const wchar_t* log;     // expected log text, nullptr: none
    };
    // The key is the run of letters, digits and underscores before the first quote, with optional
    // white space between, so "LB-DASH.DOT_X" yields "DOT_X". The text runs to the last quote on
    // the line, which is why LB_TRAIL keeps part of its comment. Only backslash-n is converted: a
    // doubled backslash before n leaves one backslash and a line feed, and backslash-t stays two
    // characters.
    const Case cases[] = {
        {L"LB_OK \"OK\"", "LB_OK", L"OK", nullptr},
        {L"LB_TAB\t\"a\"", "LB_TAB", L"a", nullptr},
        {L"LB_GLUED\"b\"", "LB_GLUED", L"b", nullptr},
        {L"  LB_IND   \"with \"inner\" quotes\" // comment", "LB_IND", L"with \"inner\" quotes", nullptr},
        {L"LB_TRAIL \"x\" // a \"quoted\" comment", "LB_TRAIL", L"x\" // a \"quoted", nullptr},
        {L"LB_NL \"one\\ntwo\\\\nthree\\tfour\"", "LB_NL", L"one\ntwo\\\nthree\\tfour", nullptr},
        {L"LB-DASH.DOT_X \"d\"", "DOT_X", L"d", nullptr},
        {L"LB_UTF \"Fran\u00e7ais \u4e2d\u6587\"", "LB_UTF", L"Fran\u00e7ais \u4e2d\u6587", nullptr},
        {L"LB_EMPTY \"\"", "LB_EMPTY", L"", nullptr},
        {L"// comment with \"two\" quotes", "with", L"two", nullptr}, // the word before the first quote
        {L"// \"quoted\" only", nullptr, nullptr, L"  ,the parsed key value was empty!"},
        {L"STRINGTABLE", nullptr, nullptr, nullptr},
        {L"BEGIN", nullptr, nullptr, nullptr},
        {L"LB_END \"single quote", nullptr, nullptr, nullptr},
        {L"// CULTURE fr Fran\u00e7ais", nullptr, nullptr, nullptr},
        {L"garbage line", nullptr, nullptr,
         L"  ,the data line was ignored as it did no match to the expected definition!"},
        {L"", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A new object for each line, so the table size of 1 checked below counts this line's
        // entry alone.
        UIKit::Appearance a;
        kxtest::Log().Clear();
        a.ParseStringsDefinitions(c.line);
        if (c.key) {
            ASSERT_EQ(1u, a.GetStringTable().size()) << c.line;
            EXPECT_TRUE(a.IsStrExist(TString<char>(c.key))) << c.line;
            EXPECT_EQ(std::wstring(c.text), Str(a, c.key)) << c.line;
        } else {
            EXPECT_TRUE(a.GetStringTable().empty()) << c.line;
        }
        if (c.log) {
            EXPECT_TRUE(kxtest::Log().Contains(L"Error while parsing Language String Definition : " +
                                               std::wstring(c.line)))
                << c.line;
            EXPECT_TRUE(kxtest::Log().Contains(c.log)) << c.line;
        } else {
            // Blank lines, resource keywords, a line with a single quote and culture headers are
            // passed over silently. The log must be quite empty, so any new message for them fails
            // here.
            EXPECT_TRUE(kxtest::Log().Lines().empty()) << c.line << "\n" << kxtest::Log().Text();
        }
    }
}

// The definition rule against the pattern it stands for, run by the
// toolkit's regular expressions on random lines of the characters that
// matter.
TEST(AppearanceStringTest, DefinitionsAreThePatternsMatches)
{
    kxtest::WxScope wx;
    Toolkit::RegExp pattern(TString<char>("([A-Za-z0-9_]*)[ \\t\\r\\n\\v\\f]*\"(.*)\""));
    // The quote is listed twice to make complete definitions more frequent. The backslash and n
    // allow line feed escapes to form, and the accented letter is a character outside the key set.
    const std::wstring alphabet = L"aZ09_ \t\v\"\"-./\u00e9\\n";
    // The fixed seed makes each run produce the same 3000 lines, so a failure can be repeated.
    std::mt19937 random(23);
    for (int round = 0; round < 3000; ++round) {
        std::wstring line;
        for (size_t n = random() % 12; n > 0; --n)
            line.push_back(alphabet[random() % alphabet.size()]);
        Toolkit::MatchResultPtr match = pattern.Match(line);
        const bool matched = !match.IsNull() && match->m_Error == nullptr && match->m_Count >= 0;
        UIKit::Appearance a;
        a.ParseStringsDefinitions(line);
        // The key group may match nothing, as in a line that starts with a quote. The pattern then
        // matches, but no string may be stored.
        if (!matched || match->m_Groups[1]->m_Value.empty()) {
            EXPECT_TRUE(a.GetStringTable().empty()) << std::string(Toolkit::UTF8::ToUTF8(line));
            continue;
        }
        const TString<char> key = match->m_Groups[1]->m_Value;
        ASSERT_TRUE(a.IsStrExist(key)) << std::string(Toolkit::UTF8::ToUTF8(line));
        std::wstring text = Toolkit::UTF8::ToUNICODE(match->m_Groups[2]->m_Value);
        // The pattern knows nothing of escapes, so the conversion is done here on the expected
        // text. Two characters shrink to one, so at + 1 is the first position not yet looked at.
        for (size_t at = text.find(L"\\n"); at != std::wstring::npos; at = text.find(L"\\n", at + 1))
            text.replace(at, 2, L"\n");
        EXPECT_EQ(text, Str(a, key.c_str())) << std::string(Toolkit::UTF8::ToUTF8(line));
    }
    // A long run of key characters costs one pass (the pattern search took
    // seconds on such a line).
    UIKit::Appearance a;
    kxtest::Log().Clear();
    // The dash separates the run from the quote, so the key is empty. A search restarting at each
    // "a" would rescan the rest of the run each time, 65535 + 65534 + ... or about 2.1 billion
    // characters.
    a.ParseStringsDefinitions(std::wstring(65535, L'a') + L"-\"x\" \"");
    EXPECT_TRUE(a.GetStringTable().empty());
    EXPECT_TRUE(kxtest::Log().Contains(L"  ,the parsed key value was empty!"));
    // The same length directly before the quote is a valid key and is stored whole.
    a.ParseStringsDefinitions(std::wstring(65535, L'k') + L"\"v\"");
    EXPECT_EQ(L"v", Str(a, std::string(65535, 'k').c_str()));
}

TEST(AppearanceStringTest, LookupsAndAddedKeys)
{
    kxtest::WxScope wx;
    UIKit::Appearance a;
    a.ParseStringsDefinitions(L"LB_A \"first\"");
    a.ParseStringsDefinitions(L"LB_A \"second\"");
    EXPECT_EQ(L"second", Str(a, "LB_A")) << "the later definition wins";
    EXPECT_EQ(L"second", std::wstring(a.GetStr(TString<wchar_t>(L"LB_A"))));
    // An unknown key gives a fixed visible text, while the empty key gives an empty one. Callers
    // cannot tell a missing string by testing for empty.
    EXPECT_EQ(L"Missing Label key", Str(a, "LB_NONE"));
    EXPECT_EQ(L"", Str(a, ""));
    EXPECT_FALSE(a.IsStrExist(TString<char>("")));
    EXPECT_FALSE(a.IsStrExist(TString<char>("LB_NONE")));

    // GetAddStr() stores an unknown text under itself as the key, so later lookups find it. For a
    // key already there, such as LB_A below, it returns the stored text and adds nothing.
    EXPECT_EQ(L"Plain text é", std::wstring(a.GetAddStr(TString<wchar_t>(L"Plain text é"))));
    EXPECT_TRUE(a.IsStrExist(TString<wchar_t>(L"Plain text é")));
    EXPECT_EQ(L"Plain text é", std::wstring(a.GetStr(TString<wchar_t>(L"Plain text é"))));
    EXPECT_EQ(L"second", std::wstring(a.GetAddStr(TString<char>("LB_A"))));
    EXPECT_EQ(L"", std::wstring(a.GetAddStr(TString<char>(""))));
    // The two entries are LB_A and the added plain text. The failed lookups and the empty key have
    // left nothing behind.
    EXPECT_EQ(2u, a.GetStringTable().size());
}

TEST(AppearanceStringTest, HashOfKeys)
{
    UIKit::strptrhash h;
    EXPECT_EQ(0u, h(TString<char>("")));
    // Each byte is added to five times the hash so far: 97 * 5 + 98 = 583 for "ab".
    EXPECT_EQ(static_cast<size_t>('a') * 5 + 'b', h(TString<char>("ab")));
    // The bytes 0xC3 and 0xA9 count as -61 and -87 and wrap around in size_t. Taken as unsigned
    // they would give 195 * 5 + 169 = 1144, a different hash for the same key.
    EXPECT_EQ(static_cast<size_t>(-61) * 5 + static_cast<size_t>(-87), h(TString<char>("\xc3\xa9")))
        << "bytes are signed";
}

// Neutral and specific cultures: "zh-CHS" replaces what "zh" says and
// keeps the rest; the zip form also reads zh-CHS's files for "zh".
class AppearanceStringFormTest : public ::testing::TestWithParam<bool>
{
protected:
    void Open(const PackFiles& files)
    {
        if (GetParam())
            f.ZipPack("p.ar", files);
        else
            f.FolderPack("p.ar", files);
        // A failed assertion here ends only Open(). The calling test carries on with its own
        // checks.
        ASSERT_TRUE(f.Appearance().Init());
    }
    kxtest::PackFixture f;
};

TEST_P(AppearanceStringFormTest, SpecificCultureOverNeutral)
{
    Open({{"strings.zh/a.txt", "// CULTURE zh \xe4\xb8\xad\xe6\x96\x87\nLB_A \"zh a\"\nLB_B \"zh b\"\n"},
          {"strings.zh-CHS/a.txt", "//CULTURE zh-CHS\nLB_A \"chs a\"\nLB_C \"chs c\"\n"},
          {"strings.en/a.txt", "LB_A \"en a\"\n"}});
    UIKit::Appearance& a = f.Appearance();
    EXPECT_EQ(L"\u4e2d\u6587", std::wstring(a.FindCultureByName(L"zh")->m_NativeName));
    // A header without a native name leaves it empty, whereas a culture with no header at all,
    // like "en" below, gets its own name instead.
    EXPECT_EQ(L"", std::wstring(a.FindCultureByName(L"zh-CHS")->m_NativeName)) << "header without native name";
    EXPECT_EQ(L"en", std::wstring(a.FindCultureByName(L"en")->m_NativeName)) << "no header";

    // The neutral "zh" texts are loaded first and those of "zh-CHS" over them: LB_A is in both and
    // ends as "chs a", LB_B is only in "zh" and survives.
    a.UseCulture(a.FindCultureByName(L"zh-CHS"));
    EXPECT_EQ(L"chs a", Str(a, "LB_A"));
    EXPECT_EQ(L"zh b", Str(a, "LB_B"));

    a.UseCulture(a.FindCultureByName(L"zh"));
    // The zip reader takes every entry beginning with "strings.zh": zh-CHS
    // sorts before zh/, so zh's own texts still win.
    EXPECT_EQ(L"zh a", Str(a, "LB_A"));
    // The dash (0x2D) sorts before the slash (0x2F), so the zip form reads zh-CHS first. Its LB_A
    // is then overwritten by zh's, but LB_C has no counterpart there and stays.
    EXPECT_EQ(GetParam() ? L"chs c" : L"Missing Label key", Str(a, "LB_C"));
    EXPECT_EQ(L"zh b", Str(a, "LB_B"));

    a.UseCulture(a.FindCultureByName(L"en"));
    EXPECT_EQ(L"Missing Label key", Str(a, "LB_B")) << "a culture switch empties the table";
}

TEST_P(AppearanceStringFormTest, SpecificCultureWithoutItsNeutral)
{
    Open({{"strings.zh-CHS/a.txt", "LB_A \"chs\"\n"}});
    // Init() has loaded the strings once already. Clearing the log ties the message below to the
    // explicit reload, which reports the absent neutral "zh" and still succeeds.
    kxtest::Log().Clear();
    EXPECT_TRUE(f.Appearance().LoadStringsDefinitions());
    EXPECT_TRUE(kxtest::Log().Contains(L"doesn't contains the requested culture !"));
    EXPECT_EQ(L"chs", Str(f.Appearance(), "LB_A"));
}

TEST_P(AppearanceStringFormTest, FilesOfACultureInReadingOrder)
{
    // The second file starts with a UTF-8 mark and ends its lines with CR LF, neither of which may
    // end up in a key or text. The empty "sub/" folder must not disturb the reading.
    Open({{"strings.en/1.txt", "LB_A \"one\"\nLB_ONE \"1\"\n"},
          {"strings.en/2.txt", "\xef\xbb\xbfLB_A \"two\"\r\nLB_TWO \"2\"\r\n"},
          {"strings.en/sub/", ""}});
    EXPECT_EQ(L"1", Str(f.Appearance(), "LB_ONE"));
    EXPECT_EQ(L"2", Str(f.Appearance(), "LB_TWO"));
    // LB_A is in both files, so its value depends on which is read last. That order is checked for
    // the zip form alone.
    if (GetParam()) {
        EXPECT_EQ(L"two", Str(f.Appearance(), "LB_A")) << "entries in name order";
    }
}

// The generated names make the form visible in a test's full name, which ends in "/Folder" or
// "/Zip".
INSTANTIATE_TEST_SUITE_P(FolderAndZip, AppearanceStringFormTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Zip" : "Folder"; });

TEST(AppearanceStringTest, AZipWithoutFolderEntriesHasNoCultures)
{
    kxtest::PackFixture f;
    // The last argument leaves out entries for the folders themselves. Cultures are found through
    // such entries, so the string file alone does not make "en" a culture and Init() fails.
    f.ZipPack("p.ar", {{"strings.en/a.txt", "LB_A \"a\"\n"}}, false);
    EXPECT_FALSE(f.Appearance().Init());
    EXPECT_TRUE(kxtest::Log().Contains(L"No languages definitions for appearance pack <"));
}

TEST(AppearanceStringTest, AMissingPackPathIsReported)
{
    kxtest::WxScope wx;
    UIKit::Appearance a;
    // No pack was chosen for this object, so its path is empty and the message shows nothing
    // between the angle brackets.
    EXPECT_FALSE(a.LoadCulturesList());
    EXPECT_TRUE(kxtest::Log().Contains(L"The pack main entry <> doesn't exist!"));
}

} // namespace

namespace {

TEST(AppearanceStringTest, AStringFilePastTheBoundIsNotRead)
{
    kxtest::PackFixture f;
    // The second file is one byte over the bound. It is refused on its own: Init() still succeeds
    // and the strings of a.txt are there.
    f.ZipPack("p.ar", {{"strings.en/a.txt", "LB_A \"a\"\n"},
                       {"strings.en/big.txt", std::string(UIKit::Appearance::c_uMaxEntrySize + 1, '\n')}});
    ASSERT_TRUE(f.Appearance().Init());
    EXPECT_TRUE(kxtest::Log().Contains(L"Refusing pack entry larger than"));
    EXPECT_EQ(L"a", std::wstring(f.Appearance().GetStr(TString<char>("LB_A"))));
}

} // namespace

namespace {

std::vector<std::wstring> LinesOf(const std::string& bytes, size_t piece)
{
    std::vector<std::wstring> lines;
    UIKit::internal::TextLines reader(L"t.txt", [&](const TString<wchar_t>& line) {
        lines.push_back(line);
        return true;
    });
    bool more = true;
    // The last piece may be shorter: four bytes in pieces of 3 arrive as 3 and 1. Empty input
    // makes no Feed() call at all, just Finish().
    for (size_t at = 0; at < bytes.size() && more; at += piece)
        more = reader.Feed(reinterpret_cast<const unsigned char*>(bytes.data()) + at,
                           std::min(piece, bytes.size() - at));
    // Finish() delivers a last line that has no line end. It is left out when the handler has
    // stopped the reading.
    if (more)
        reader.Finish();
    return lines;
}

std::string Utf16(const std::wstring& text, bool bigEndian)
{
    std::string out;
    for (wchar_t c : text) {
        // Writes the low 16 bits of each character and no surrogate pairs, so the text must stay
        // within U+FFFF. U+00E7 becomes E7 00, or 00 E7 in big-endian order. The caller adds the
        // byte order mark.
        const char lo = static_cast<char>(c & 0xff), hi = static_cast<char>((c >> 8) & 0xff);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

std::string Utf32Le(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<char>((static_cast<uint32_t>(c) >> (8 * k)) & 0xff));
    return out;
}

} // namespace

// String files split into lines and decoded the same way whatever the size
// of the pieces they arrive in.
TEST(AppearanceStringTest, StringFileLines)
{
    kxtest::WxScope wx;
    // One byte over the bound, and the next string exactly at it. The line end does not count,
    // since the longest line followed by a line feed is still kept.
    const std::string tooLong(UIKit::internal::TextLines::c_uMaxLineBytes + 1, 'x');
    const std::string longest(UIKit::internal::TextLines::c_uMaxLineBytes, 'y');
    struct Case
    {
        const char* name;
        std::string bytes;
        // A line over the bound is missing altogether, not cut short, while a blank line counts as
        // an empty string. A line that is not valid UTF-8 is read as Latin-1.
        std::vector<std::wstring> lines;
    } cases[] = {
        {"line feeds", "a\nb\n", {L"a", L"b"}},
        {"CR LF and lone CR", "a\r\nb\rc\r\n\r\nd", {L"a", L"b", L"c", L"", L"d"}},
        {"last line without an end", "a\nb", {L"a", L"b"}},
        {"empty file", "", {}},
        {"UTF-8", "LB \"Fran\xc3\xa7" "ais\"\n", {L"LB \"Fran\u00e7ais\""}},
        {"UTF-8 mark", "\xef\xbb\xbf" "a\n", {L"a"}},
        {"not UTF-8: Latin-1", "caf\xe9\nok\n", {L"caf\u00e9", L"ok"}},
        {"UTF-16 LE mark", "\xff\xfe" + Utf16(L"a\u00e7\r\nb\u4e2d\n", false), {L"a\u00e7", L"b\u4e2d"}},
        {"UTF-16 BE mark", "\xfe\xff" + Utf16(L"x\ny", true), {L"x", L"y"}},
        {"UTF-32 LE mark", std::string("\xff\xfe\0\0", 4) + Utf32Le(L"p\nq\n"), {L"p", L"q"}},
        {"short file with a mark", "\xff\xfe", {}},
        {"a line past the bound is skipped", "a\n" + tooLong + "\nb\n", {L"a", L"b"}},
        {"a line at the bound is kept", longest + "\n", {std::wstring(longest.begin(), longest.end())}},
        {"a last line past the bound", "a\n" + tooLong, {L"a"}},
    };
    for (const Case& c : cases) {
        // Single bytes split every mark, CR LF pair and multi-byte character, and 3 fits neither
        // 2-byte nor 4-byte units. With 1 MiB each file arrives whole. The UTF-32 mark FF FE 00 00
        // begins with the UTF-16 one, so the reader must not settle on an encoding after two
        // bytes.
        for (size_t piece : {size_t(1), size_t(3), size_t(1) << 20}) {
            kxtest::Log().Clear();
            EXPECT_EQ(c.lines, LinesOf(c.bytes, piece)) << c.name << ", pieces of " << piece;
            // The refusal must be logged in exactly the cases that contain the overlong line. The
            // longest allowed line is made of another letter and does not match the search.
            EXPECT_EQ(c.bytes.find(tooLong) != std::string::npos,
                      kxtest::Log().Contains(L"Refusing string line longer than 65536 bytes : t.txt"))
                << c.name;
        }
    }

    // The handler stops the file.
    std::vector<std::wstring> seen;
    UIKit::internal::TextLines reader(L"t.txt", [&](const TString<wchar_t>& line) {
        seen.push_back(line);
        return false;
    });
    const std::string two = "a\nb\n";
    // Both lines are in this one piece, but "b" is not delivered: a handler returning false takes
    // effect at once, and Feed() passes the stop on to its caller.
    EXPECT_FALSE(reader.Feed(reinterpret_cast<const unsigned char*>(two.data()), two.size()));
    EXPECT_EQ(std::vector<std::wstring>{L"a"}, seen);
}

TEST_P(AppearanceStringFormTest, ALinePastTheBoundIsRefusedAndTheRestRead)
{
    // 100 * 1024 characters exceed the bound of 65536 bytes. LB_B after it shows that reading
    // resumes at the next line.
    Open({{"strings.en/a.txt", "LB_A \"a\"\nLB_LONG \"" + std::string(100 * 1024, 'x') + "\"\nLB_B \"b\"\n"}});
    EXPECT_TRUE(kxtest::Log().Contains(L"Refusing string line longer than 65536 bytes : ")) << kxtest::Log().Text();
    EXPECT_EQ(L"a", Str(f.Appearance(), "LB_A"));
    EXPECT_EQ(L"b", Str(f.Appearance(), "LB_B"));
    EXPECT_FALSE(f.Appearance().IsStrExist(TString<char>("LB_LONG")));
}

// A string file that declares a few bytes and inflates past the bound in one
// line: the inflated bytes are counted and the line bounded, so the rest is
// refused early with a log line and little memory.
TEST(AppearanceStringTest, AStringFileInflatingPastTheBoundIsCut)
{
    kxtest::PackFixture f;
    const std::string staging = f.Dir().File("staging");
    // The text inflates to 1 MiB and 9 bytes more than the entry bound. The run of "A" has no line
    // end, so it exceeds the line bound as well, and both messages are expected.
    kxtest::WriteTree(staging, {{"strings.en/a.txt", "LB_A \"a\"\n" + std::string(UIKit::Appearance::c_uMaxEntrySize + (1 << 20), 'A')},
                                {"strings.en/b.txt", "LB_B \"b\"\n"}});
    const std::string zip = f.AppearancesFolder() + "/p.ar";
    kxtest::ZipTree(staging, zip);
    // With 10 bytes declared, a check of the declared size lets the entry through, so only
    // counting the inflated bytes can stop it. The size is changed after zipping, which is why the
    // pack is built by hand here.
    kxtest::DeclareZipEntrySize(zip, "strings.en/a.txt", 10);
    ASSERT_TRUE(f.Appearance().Init());
    EXPECT_TRUE(kxtest::Log().Contains(L"Refusing pack entry expanding past")) << kxtest::Log().Text();
    EXPECT_TRUE(kxtest::Log().Contains(L"Refusing string line longer than"));
    // The line before the cut keeps its effect, and b.txt is still read after the refused entry.
    EXPECT_EQ(L"a", Str(f.Appearance(), "LB_A"));
    EXPECT_EQ(L"b", Str(f.Appearance(), "LB_B"));
}
