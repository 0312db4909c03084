// Culture selection: the preferred order from the locale, the stored choice
// and the command line, and the choice among the pack's cultures.
#include "uitoolkit/PackFixture.h"

#include <clocale>

namespace {

using kxtest::PackFiles;

// A folder pack whose cultures each define LB_NAME as their own name.
PackFiles Cultures(std::initializer_list<const char*> names)
{
    PackFiles files;
    // Cultures({"en"}) gives the file "strings.en/s.txt" with the line LB_NAME "en". Reading
    // LB_NAME back therefore tells which culture's texts were really loaded, not just which name
    // is current.
    for (const char* n : names)
        files[std::string("strings.") + n + "/s.txt"] = std::string("LB_NAME \"") + n + "\"\n";
    return files;
}

std::wstring Current(UIKit::Appearance& a)
{
    TString<wchar_t> name;
    a.GetCurrentCultureName(name);
    return name;
}

TEST(AppearanceCultureTest, LanguageFromLocaleText)
{
    // One rule fits the table: the first underscore becomes a dash and the name ends at the next
    // underscore or dot, so "ca_ES_VALENCIA.UTF-8" gives "ca-ES". Text without an underscore, or
    // with one at the very start, comes back whole. The composite text that setlocale can return
    // for mixed categories gets no special treatment: "LC_CTYPE=en_US..." gives "LC-CTYPE=en".
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"en_US.UTF-8", L"en-US"},
        {"zh_CN.GB18030", L"zh-CN"},
        {"fr_FR", L"fr-FR"},
        {"sr_RS.UTF-8@latin", L"sr-RS"},
        {"ca_ES_VALENCIA.UTF-8", L"ca-ES"},
        {"POSIX", L"POSIX"},
        {"C.UTF-8", L"C.UTF-8"},
        {"_x.y", L"_x.y"},
        {"", L""},
        {"LC_CTYPE=en_US.UTF-8;LC_NUMERIC=C", L"LC-CTYPE=en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, std::wstring(UIKit::Appearance::LanguageFromLocale(c.first))) << c.first;
}

// The process locale as the system sets it up (scripts/setup generates
// fr_FR.UTF-8).
TEST(AppearanceCultureTest, SystemLanguageUnderARealLocale)
{
    // Copied into a string because a later setlocale call may overwrite the buffer the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "locale fr_FR.UTF-8 is not generated on this machine (run scripts/setup)";
    kxtest::PackFixture f;
    f.FolderPack("p.ar", Cultures({"en", "fr"}));
    const bool ok = f.Appearance().Init();
    const std::wstring system = f.Appearance().GetSystemLang();
    // The locale is restored before the first assertion. A failed ASSERT_TRUE returns from the
    // test at once and would otherwise leave the French locale to the tests after it.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(ok);
    EXPECT_EQ(L"fr-FR", system);
    const std::vector<TString<wchar_t>> expected = {L"fr-FR", L"en", L"es", L"fr"};
    EXPECT_EQ(expected, f.Appearance().GetCulturesPreferedOrder());
    // "en" is a direct match further down the order, yet "fr" is chosen: the candidates of one
    // preferred name are tried before the next name.
    EXPECT_EQ(L"fr", Current(f.Appearance())) << "fr-FR has no direct match; fr is its candidate";
    EXPECT_EQ(L"fr", f.Appearance().GetStr(TString<char>("LB_NAME")));
}

TEST(AppearanceCultureTest, ChoiceAmongThePackCultures)
{
    struct Case
    {
        std::vector<const char*> pack;
        std::vector<TString<wchar_t>> order;
        const wchar_t* chosen;
    };
    // Names match without regard to case, and the pack's spelling is the one reported: "zh-CHS"
    // selects "ZH-HANS" and "FR" selects "fr". For Chinese the region decides the script, "zh-TW"
    // giving "zh-Hant" and "zh-SG" giving "zh-Hans", while plain "zh" gives "zh-Hant".
    const Case cases[] = {
        {{"en", "fr"}, {L"en-US", L"en", L"es", L"fr"}, L"en"},
        {{"fr", "fr-CA"}, {L"fr-CA"}, L"fr-CA"}, // direct match beats the earlier candidate
        {{"en-GB", "de"}, {L"en", L"de"}, L"de"}, // a general name never picks a specific culture
        {{"zh-Hans", "zh-Hant"}, {L"zh-TW"}, L"zh-Hant"},
        {{"zh-Hans", "zh-Hant"}, {L"zh-SG"}, L"zh-Hans"},
        {{"zh-Hans", "zh-Hant"}, {L"zh"}, L"zh-Hant"},
        {{"zh-CHT", "ZH-HANS"}, {L"zh-CHS"}, L"ZH-HANS"},
        {{"en", "fr"}, {L"FR"}, L"fr"},
    };
    for (const Case& c : cases) {
        kxtest::PackFixture f;
        PackFiles files;
        for (const char* n : c.pack) {
            // Cultures() takes an initializer list, which cannot be made from the vector, so the
            // pack is merged from packs of one culture each.
            const PackFiles one = Cultures({n});
            files.insert(one.begin(), one.end());
        }
        f.FolderPack("p.ar", files);
        ASSERT_TRUE(f.Appearance().Init());
        // Set after Init(), which builds an order of its own and makes a first choice.
        // UseDefaultCulture() then chooses again from this order, and the log is cleared in
        // between so that the message found belongs to the second choice.
        f.Appearance().SetCulturesPreferedOrder(c.order);
        kxtest::Log().Clear();
        f.Appearance().UseDefaultCulture();
        EXPECT_EQ(c.chosen, Current(f.Appearance())) << c.order.front();
        EXPECT_TRUE(kxtest::Log().Contains(L"Default Culture Selected is '" + std::wstring(c.chosen) + L"' ."));
        EXPECT_EQ(std::wstring(c.chosen), std::wstring(f.Appearance().GetStr(TString<char>("LB_NAME"))));
    }
}

// Without a match the pack's first culture is used, so a pack with
// cultures never runs without strings.
TEST(AppearanceCultureTest, NoMatchFallsBackToThePackFirstCulture)
{
    kxtest::PackFixture f;
    f.FolderPack("p.ar", Cultures({"it", "pt"}));
    // A static option, so it has to be set before Init() works out the order.
    UIKit::Appearance::CmdLine_OptionCulture = L"de";
    ASSERT_TRUE(f.Appearance().Init());
    // The command line replaces the whole order: neither the system language nor the usual en, es
    // and fr follow it.
    const std::vector<TString<wchar_t>> only = {L"de"};
    EXPECT_EQ(only, f.Appearance().GetCulturesPreferedOrder());
    EXPECT_TRUE(kxtest::Log().Contains(L"Culture/Language from command line parameters: de"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to load a Culture/Language!"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Falling back to the pack's first culture 'it'"));
    EXPECT_EQ(L"it", Current(f.Appearance()));
    EXPECT_EQ(L"it", f.Appearance().GetStr(TString<char>("LB_NAME")));
}

TEST(AppearanceCultureTest, TheStoredChoiceComesFirstThroughThePreferencesStore)
{
    kxtest::PackFixture f;
    f.FolderPack("p.ar", Cultures({"en", "fr", "es"}));
    TString<wchar_t> stored;
    f.Appearance().GetCultureFromUserPreferences(stored);
    EXPECT_TRUE(stored.empty());
    f.Appearance().SetCultureToUserPreferences(L"es");

    // A new object reads it back from the store's file.
    UIKit::Appearance fresh;
    fresh.GetCultureFromUserPreferences(stored);
    EXPECT_EQ(L"es", stored);

    ASSERT_TRUE(f.Appearance().Init());
    EXPECT_TRUE(kxtest::Log().Contains(L"Culture/Language from user preferences: es"));
    // The stored "es" comes first, then the system language, here "C.UTF-8", then the usual names.
    // "es" is not listed again in its usual place between "en" and "fr".
    const std::vector<TString<wchar_t>> order = {L"es", L"C.UTF-8", L"en", L"fr"};
    EXPECT_EQ(order, f.Appearance().GetCulturesPreferedOrder());
    EXPECT_EQ(L"es", Current(f.Appearance()));
    // The pack's list puts the preferred names first, in the order's order.
    std::vector<UIKit::Appearance::CulturePtr> list;
    f.Appearance().GetCultures(list);
    // "C.UTF-8" is in the order but not in the pack, so it adds nothing to the list.
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ(L"es", list[0]->m_Name);
    EXPECT_EQ(L"en", list[1]->m_Name);
    EXPECT_EQ(L"fr", list[2]->m_Name);
}

TEST(AppearanceCultureTest, UseCultureTakesOnlyThePackOwnObjects)
{
    kxtest::PackFixture f;
    f.FolderPack("p.ar", Cultures({"en", "fr"}));
    ASSERT_TRUE(f.Appearance().Init());
    UIKit::Appearance::CulturePtr fr = f.Appearance().FindCultureByName(L"fr");
    ASSERT_TRUE(fr);
    // Unlike the choice by preferred order, this lookup is case-sensitive.
    EXPECT_FALSE(f.Appearance().FindCultureByName(L"FR"));
    f.Appearance().UseCulture(fr);
    EXPECT_EQ(L"fr", Current(f.Appearance()));
    EXPECT_TRUE(kxtest::Log().Contains(L"From now, use Culture: 'fr'."));
    EXPECT_EQ(L"fr", f.Appearance().GetStr(TString<char>("LB_NAME")));

    // Has the same name as the pack's "fr" but is another object, so UseCulture() must go by
    // identity and not by name. As "fr" was current before, ending on "en" shows that the choice
    // was made anew.
    UIKit::Appearance::CulturePtr lookalike(new Toolkit::CultureInfo(L"fr", L"Français"));
    f.Appearance().UseCulture(lookalike);
    EXPECT_EQ(L"en", Current(f.Appearance())) << "a foreign object makes the default choice run";
    f.Appearance().UseCulture(UIKit::Appearance::CulturePtr());
    EXPECT_EQ(L"en", Current(f.Appearance()));
}

TEST(AppearanceCultureTest, SetAsFirstPreferedLanguageKeepsOneEntry)
{
    kxtest::WxScope wx;
    UIKit::Appearance a;
    a.SetAsFirstPreferedLanguage(L"fr");
    a.SetAsFirstPreferedLanguage(L"en-US");
    a.SetAsFirstPreferedLanguage(L"fr");
    a.SetAsFirstPreferedLanguage(L"");
    // Traced: "fr", then "en-US, fr", then "fr, en-US" because the repeated name moves to the
    // front, then the empty name, which is taken like any other. "en" and "es" are not set here
    // and come from the object's starting list.
    const std::vector<TString<wchar_t>> expected = {L"", L"fr", L"en-US", L"en", L"es"};
    EXPECT_EQ(expected, a.GetCulturesPreferedOrder());
}

} // namespace
