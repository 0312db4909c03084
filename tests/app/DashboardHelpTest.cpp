// The help file chosen by name for a culture.
#include "app/Dashboard.h"

#include <gtest/gtest.h>

namespace {

// Each row passes a file list and a culture to ChooseHelpFile; list order counts, as b_fr.txt wins
// over a_fr.txt when listed first.
TEST(DashboardHelpTest, FileChosenByCultureThenEnglish)
{
    struct Case
    {
        const char* name;
        std::vector<TString<wchar_t>> files;
        const wchar_t* culture;
        // Empty when neither the culture nor English has a file in the list.
        const wchar_t* chosen;
    };
    // The rows expect underscore, culture, then a dot: guidefr.html fails for fr, while an empty
    // culture takes x_.pdf ahead of the English file.
    const Case cases[] = {
        {"culture file", {L"manual_en.pdf", L"manual_fr.pdf"}, L"fr", L"manual_fr.pdf"},
        {"English fallback", {L"manual_en.pdf"}, L"fr", L"manual_en.pdf"},
        {"English itself", {L"manual_fr.pdf", L"manual_en.pdf"}, L"en", L"manual_en.pdf"},
        {"any extension", {L"guide_fr.html"}, L"fr", L"guide_fr.html"},
        {"underscore needed", {L"guidefr.html"}, L"fr", L""},
        {"case-sensitive", {L"guide_FR.html"}, L"fr", L""},
        {"first listed", {L"b_fr.txt", L"a_fr.txt"}, L"fr", L"b_fr.txt"},
        {"nothing", {}, L"fr", L""},
        {"no culture in use", {L"x_.pdf", L"manual_en.pdf"}, L"", L"x_.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TString<wchar_t>(c.chosen), UITandle::Dashboard::ChooseHelpFile(c.files, c.culture)) << c.name;
}

} // namespace
