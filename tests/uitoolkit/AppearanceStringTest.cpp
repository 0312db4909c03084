// String tables: the string file lines, lookups by key, native names from
// the headers and the files read for a culture in both pack forms.
#include "uitoolkit/PackFixture.h"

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
            EXPECT_TRUE(kxtest::Log().Lines().empty()) << c.line << "\n" << kxtest::Log().Text();
        }
    }
}

TEST(AppearanceStringTest, LookupsAndAddedKeys)
{
    kxtest::WxScope wx;
    UIKit::Appearance a;
    a.ParseStringsDefinitions(L"LB_A \"first\"");
    a.ParseStringsDefinitions(L"LB_A \"second\"");
    EXPECT_EQ(L"second", Str(a, "LB_A")) << "the later definition wins";
    EXPECT_EQ(L"second", std::wstring(a.GetStr(TString<wchar_t>(L"LB_A"))));
    EXPECT_EQ(L"Missing Label key", Str(a, "LB_NONE"));
    EXPECT_EQ(L"", Str(a, ""));
    EXPECT_FALSE(a.IsStrExist(TString<char>("")));
    EXPECT_FALSE(a.IsStrExist(TString<char>("LB_NONE")));

    EXPECT_EQ(L"Plain text é", std::wstring(a.GetAddStr(TString<wchar_t>(L"Plain text é"))));
    EXPECT_TRUE(a.IsStrExist(TString<wchar_t>(L"Plain text é")));
    EXPECT_EQ(L"Plain text é", std::wstring(a.GetStr(TString<wchar_t>(L"Plain text é"))));
    EXPECT_EQ(L"second", std::wstring(a.GetAddStr(TString<char>("LB_A"))));
    EXPECT_EQ(L"", std::wstring(a.GetAddStr(TString<char>(""))));
    EXPECT_EQ(2u, a.GetStringTable().size());
}

TEST(AppearanceStringTest, HashOfKeys)
{
    UIKit::strptrhash h;
    EXPECT_EQ(0u, h(TString<char>("")));
    EXPECT_EQ(static_cast<size_t>('a') * 5 + 'b', h(TString<char>("ab")));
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
    EXPECT_EQ(L"", std::wstring(a.FindCultureByName(L"zh-CHS")->m_NativeName)) << "header without native name";
    EXPECT_EQ(L"en", std::wstring(a.FindCultureByName(L"en")->m_NativeName)) << "no header";

    a.UseCulture(a.FindCultureByName(L"zh-CHS"));
    EXPECT_EQ(L"chs a", Str(a, "LB_A"));
    EXPECT_EQ(L"zh b", Str(a, "LB_B"));

    a.UseCulture(a.FindCultureByName(L"zh"));
    // The zip reader takes every entry beginning with "strings.zh": zh-CHS
    // sorts before zh/, so zh's own texts still win.
    EXPECT_EQ(L"zh a", Str(a, "LB_A"));
    EXPECT_EQ(GetParam() ? L"chs c" : L"Missing Label key", Str(a, "LB_C"));
    EXPECT_EQ(L"zh b", Str(a, "LB_B"));

    a.UseCulture(a.FindCultureByName(L"en"));
    EXPECT_EQ(L"Missing Label key", Str(a, "LB_B")) << "a culture switch empties the table";
}

TEST_P(AppearanceStringFormTest, SpecificCultureWithoutItsNeutral)
{
    Open({{"strings.zh-CHS/a.txt", "LB_A \"chs\"\n"}});
    kxtest::Log().Clear();
    EXPECT_TRUE(f.Appearance().LoadStringsDefinitions());
    EXPECT_TRUE(kxtest::Log().Contains(L"doesn't contains the requested culture !"));
    EXPECT_EQ(L"chs", Str(f.Appearance(), "LB_A"));
}

TEST_P(AppearanceStringFormTest, FilesOfACultureInReadingOrder)
{
    Open({{"strings.en/1.txt", "LB_A \"one\"\nLB_ONE \"1\"\n"},
          {"strings.en/2.txt", "\xef\xbb\xbfLB_A \"two\"\r\nLB_TWO \"2\"\r\n"},
          {"strings.en/sub/", ""}});
    EXPECT_EQ(L"1", Str(f.Appearance(), "LB_ONE"));
    EXPECT_EQ(L"2", Str(f.Appearance(), "LB_TWO"));
    if (GetParam()) {
        EXPECT_EQ(L"two", Str(f.Appearance(), "LB_A")) << "entries in name order";
    }
}

INSTANTIATE_TEST_SUITE_P(FolderAndZip, AppearanceStringFormTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Zip" : "Folder"; });

TEST(AppearanceStringTest, AZipWithoutFolderEntriesHasNoCultures)
{
    kxtest::PackFixture f;
    f.ZipPack("p.ar", {{"strings.en/a.txt", "LB_A \"a\"\n"}}, false);
    EXPECT_FALSE(f.Appearance().Init());
    EXPECT_TRUE(kxtest::Log().Contains(L"No languages definitions for appearance pack <"));
}

TEST(AppearanceStringTest, AMissingPackPathIsReported)
{
    kxtest::WxScope wx;
    UIKit::Appearance a;
    EXPECT_FALSE(a.LoadCulturesList());
    EXPECT_TRUE(kxtest::Log().Contains(L"The pack main entry <> doesn't exist!"));
}

} // namespace

namespace {

TEST(AppearanceStringTest, AStringFilePastTheBoundIsNotRead)
{
    kxtest::PackFixture f;
    f.ZipPack("p.ar", {{"strings.en/a.txt", "LB_A \"a\"\n"},
                       {"strings.en/big.txt", std::string(UIKit::Appearance::c_uMaxEntrySize + 1, '\n')}});
    ASSERT_TRUE(f.Appearance().Init());
    EXPECT_TRUE(kxtest::Log().Contains(L"Refusing pack entry larger than"));
    EXPECT_EQ(L"a", std::wstring(f.Appearance().GetStr(TString<char>("LB_A"))));
}

} // namespace
