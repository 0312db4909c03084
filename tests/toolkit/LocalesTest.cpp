/*
 * Checks the date and time patterns that Locales returns for the locale named by LANG, and its
 * fixed decimal separator. The C library's locale belongs to the whole process, so the fixture
 * sets it back after each test.
 */
#include "toolkit/data/CultureInfo.h"
#include "toolkit/data/Locales.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

using Toolkit::Locales;

namespace {

// Runs the test body with LANG set (or unset) and restores the locale.
class LocalesTest : public ::testing::Test
{
protected:
    // Changes made with setlocale would otherwise reach the tests that run later.
    void TearDown() override { std::setlocale(LC_ALL, "C.UTF-8"); }
    kxtest::ScopedEnv m_Env;
};

TEST_F(LocalesTest, PosixFormats)
{
    m_Env.Set("LANG", "C");
    TString<wchar_t> date, time, both;
    EXPECT_TRUE(Locales::FormatDate(date));
    EXPECT_TRUE(Locales::FormatTime(time));
    EXPECT_TRUE(Locales::GetCurrentDateFormat(both));
    EXPECT_EQ(L"%m/%d/%y", date);
    EXPECT_EQ(L"%H:%M:%S", time);
    // The date and the time pattern joined by one space.
    EXPECT_EQ(L"%m/%d/%y %H:%M:%S", both);
}

TEST_F(LocalesTest, UnsetOrUnknownLangKeepsTheCurrentLocale)
{
    // A known starting point: when LANG gives no usable locale, this one's date pattern must come
    // back.
    std::setlocale(LC_TIME, "C");
    m_Env.Unset("LANG");
    // The old text shows that the result is overwritten.
    TString<wchar_t> date(L"stale");
    EXPECT_TRUE(Locales::FormatDate(date));
    EXPECT_EQ(L"%m/%d/%y", date);
    m_Env.Set("LANG", "xx_NOWHERE.UTF-8");
    EXPECT_TRUE(Locales::FormatDate(date));
    EXPECT_EQ(L"%m/%d/%y", date);
}

TEST_F(LocalesTest, DecimalSeparatorIsAlwaysAPoint)
{
    // Whichever comma locale is installed, if any.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C"})
        if (std::setlocale(LC_ALL, name))
            break;
    // Starts as a comma, so a function that left it untouched would fail.
    TString<wchar_t> separator(L",");
    Locales::GetDecimalSeparator(separator);
    EXPECT_EQ(L".", separator);

    Toolkit::CultureInfo culture(L"de-DE", L"Deutsch");
    EXPECT_EQ(L"de-DE", culture.GetName());
    EXPECT_EQ(L"Deutsch", culture.GetNativeName());
}

} // namespace
