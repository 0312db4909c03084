/*
 * Writes small ini files into a temporary directory, parses them with IniFile and checks what its
 * lookups return. Load() must come before Value(), which reads the file parsed last and gives
 * "<default>" for a key that is absent. The cases cover the line syntax, the conversion to numbers
 * and booleans, the order of key lists, parsing anew and a file that does not exist.
 */
#include "toolkit/data/IniFile.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Toolkit::IniFile;

namespace {

typedef TString<wchar_t> W;

class IniFileTest : public ::testing::Test
{
protected:
    // Writes `content` and parses it.
    void Load(const std::string& content)
    {
        kxtest::WriteFile(m_Dir.File("test.ini"), content);
        // The constructor parses, so a second Load starts from a new object.
        m_File.reset(new IniFile(W(m_Dir.WFile("test.ini"))));
    }
    std::wstring Value(const wchar_t* section, const wchar_t* key)
    {
        return m_File->GetValue(W(section), W(key), m_Default);
    }

    kxtest::TempDir m_Dir;
    std::unique_ptr<IniFile> m_File;
    // Told apart from an empty value on purpose: a key that is present but empty gives "". It is a
    // member because GetValue hands back a reference to it.
    const W m_Default{L"<default>"};
};

TEST_F(IniFileTest, CommonDescriptionFile)
{
    // The text mixes line ends and blanks: "dashboard\r\n" must lose its carriage return, and
    // "\tlite " its tab and its space.
    Load("; quorrel description\n"
         "[MainBundle]\n"
         "Entry = dashboard\r\n"
         "Plugs=CommonCtrls;Wifi3GConnect\n"
         "\n"
         "[MainBundle.lite]\n"
         "Entry=\tlite \n"
         "[Bundle.CommonCtrls]\n"
         "GipDep = UIToolkit\n");
    EXPECT_EQ(L"dashboard", Value(L"MainBundle", L"Entry"));
    EXPECT_EQ(L"CommonCtrls;Wifi3GConnect", Value(L"MainBundle", L"Plugs"));
    EXPECT_EQ(L"lite", Value(L"MainBundle.lite", L"Entry"));
    EXPECT_EQ(L"UIToolkit", Value(L"Bundle.CommonCtrls", L"GipDep"));
    EXPECT_EQ(L"<default>", Value(L"MainBundle", L"Missing"));
    EXPECT_EQ(L"<default>", Value(L"mainbundle", L"Entry")); // case-sensitive
    // Compares addresses: the caller's own default comes back by reference, not as a copy, so it
    // must live as long as the result is used.
    EXPECT_EQ(&m_Default, &m_File->GetValue(W(L"x"), W(L"y"), m_Default));
}

TEST_F(IniFileTest, LineRules)
{
    Load("orphan=before any section\n"
         "[a]\n"
         "key=first\n"
         " key = second\n"
         "  spaced key \t=  v a l = ue  \n"
         "[b]\n"
         "[a]\n"
         "later=yes\n"
         "key=third\n"
         "[c] ; comment\n"
         " [d]\n"
         "#hash=1\n"
         " ;semi=2\n"
         ";comment=3\n"
         "empty=\n"
         "=no key\n"
         "quoted=\"x y\"\n"
         "no equals sign\n"
         "[ spaced ]\n"
         "[]\n"
         "k=in empty name\n");
    // A key ahead of the first header belongs to no section, not to the one with the empty name.
    EXPECT_FALSE(m_File->HasValue(W(L""), W(L"orphan")));
    // The first of several equal keys wins, both within a section (second) and when the section is
    // opened again (third).
    EXPECT_EQ(L"first", Value(L"a", L"key"));
    // The line is split at its first '=', then blanks are cut from the ends of key and value;
    // those inside stay.
    EXPECT_EQ(L"v a l = ue", Value(L"a", L"spaced key"));
    EXPECT_EQ(L"yes", Value(L"a", L"later"));
    EXPECT_TRUE(m_File->HasSection(W(L"b")));
    std::vector<W> keys;
    m_File->GetKeyList(W(L"b"), keys);
    EXPECT_TRUE(keys.empty());
    // Text after the closing bracket, or a blank before the opening one as in " [d]", keeps a line
    // from being a header.
    EXPECT_FALSE(m_File->HasSection(W(L"c")));
    EXPECT_FALSE(m_File->HasSection(W(L"d")));
    // Lines after the failed headers still belong to [a].
    EXPECT_EQ(L"1", Value(L"a", L"#hash"));
    // A ';' starts a comment only as the very first character. With a blank before it, the line is
    // an ordinary key named ";semi".
    EXPECT_EQ(L"2", Value(L"a", L";semi"));
    EXPECT_FALSE(m_File->HasValue(W(L"a"), W(L";comment")));
    EXPECT_TRUE(m_File->HasValue(W(L"a"), W(L"empty")));
    EXPECT_EQ(L"", Value(L"a", L"empty"));
    EXPECT_EQ(L"no key", Value(L"a", L""));
    EXPECT_EQ(L"\"x y\"", Value(L"a", L"quoted"));
    // Section names keep their blanks, unlike keys.
    EXPECT_TRUE(m_File->HasSection(W(L" spaced ")));
    // "[]" opens a section whose name is empty, and that section can be looked up.
    EXPECT_EQ(L"in empty name", Value(L"", L"k"));
}

TEST_F(IniFileTest, TypedLookups)
{
    Load("[n]\n"
         "neg=-12abc\n"
         "word=abc\n"
         "one=1\n"
         "zeroone=01\n"
         "two=2\n"
         "zero=0\n"
         "true=true\n"
         "yes=yes\n"
         "empty=\n"
         "big=4000000000\n");
    // Conversion stops at the first character that is no digit, so "-12abc" gives -12.
    EXPECT_EQ(-12, m_File->GetInt32(W(L"n"), W(L"neg"), 99));
    // Text without a number gives 0; the default is for missing or empty values only.
    EXPECT_EQ(0, m_File->GetInt32(W(L"n"), W(L"word"), 99));
    EXPECT_EQ(99, m_File->GetInt32(W(L"n"), W(L"empty"), 99));
    EXPECT_EQ(99, m_File->GetInt32(W(L"n"), W(L"missing"), 99));
    // 4000000000 lies above the largest signed 32-bit value, 2147483647, so it shows that the
    // unsigned range is kept.
    EXPECT_EQ(4000000000u, m_File->GetUint32(W(L"n"), W(L"big"), 7));
    EXPECT_EQ(0u, m_File->GetUint32(W(L"n"), W(L"word"), 7));
    EXPECT_EQ(7u, m_File->GetUint32(W(L"n"), W(L"empty"), 7));

    struct Case
    {
        const wchar_t* key;
        bool expected;
    };
    const Case bools[] = {{L"one", true},   {L"zeroone", true}, {L"two", false}, {L"zero", false},
                          {L"true", false}, {L"yes", false},    {L"word", false}};
    for (const Case& c : bools) {
        // The default is the opposite of what is expected, so a lookup that fell back to it would
        // fail. Only the number 1 counts as true: "01" does, "2" and "true" do not.
        EXPECT_EQ(c.expected, m_File->GetBool(W(L"n"), W(c.key), !c.expected)) << c.key;
    }
    EXPECT_TRUE(m_File->GetBool(W(L"n"), W(L"missing"), true));
    EXPECT_FALSE(m_File->GetBool(W(L"n"), W(L"missing"), false));
}

TEST_F(IniFileTest, KeyListOrderAndReparse)
{
    Load("[s]\nb=1\nB=2\na=3\n");
    // The old entry shows that the list is replaced, not added to, even when the section does not
    // exist.
    std::vector<W> keys{W(L"stale")};
    m_File->GetKeyList(W(L"s"), keys);
    // Sorted by character code and not by place in the file: B is 66, a is 97, b is 98.
    EXPECT_EQ((std::vector<W>{W(L"B"), W(L"a"), W(L"b")}), keys);
    m_File->GetKeyList(W(L"none"), keys);
    EXPECT_TRUE(keys.empty());

    kxtest::WriteFile(m_Dir.File("other.ini"), "[t]\nx=1\n");
    // Parsing again discards the sections read before.
    EXPECT_TRUE(m_File->Parse(W(m_Dir.WFile("other.ini"))));
    EXPECT_FALSE(m_File->HasSection(W(L"s")));
    EXPECT_TRUE(m_File->HasValue(W(L"t"), W(L"x")));
}

TEST_F(IniFileTest, MissingFileIsLoggedAndEmpty)
{
    const W path(m_Dir.WFile("absent.ini"));
    IniFile file(path);
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to open file : " + path));
    EXPECT_FALSE(file.HasSection(W(L"MainBundle")));
    EXPECT_EQ(5u, file.GetUint32(W(L"a"), W(L"b"), 5));
    // The constructor cannot return a result, so it only logs; Parse reports the same failure to
    // its caller.
    EXPECT_FALSE(file.Parse(path));
}

} // namespace
