/*
 * Checks that Version reads up to four dotted numbers from a text, prints all four back and
 * compares versions part by part. Parsing is lenient: parts that are missing or do not start with
 * a number become 0 instead of causing an error.
 */
#include "toolkit/data/Version.h"

#include <gtest/gtest.h>

using Toolkit::Version;

namespace {

TEST(VersionTest, Parsing)
{
    struct Case
    {
        const wchar_t* text;
        unsigned int parts[4];
        const wchar_t* printed;
    };
    const Case cases[] = {
        {L"1.2.199.1", {1, 2, 199, 1}, L"1.2.199.1"},
        {L"2.5", {2, 5, 0, 0}, L"2.5.0.0"},
        {L"", {0, 0, 0, 0}, L"0.0.0.0"},
        {L"3..4", {3, 4, 0, 0}, L"3.4.0.0"},
        {L".7.", {7, 0, 0, 0}, L"7.0.0.0"},
        {L"1.2.3.4.5", {1, 2, 3, 4}, L"1.2.3.4"},
        {L"1.2b.3", {1, 2, 3, 0}, L"1.2.3.0"},
        {L"x.1", {0, 1, 0, 0}, L"0.1.0.0"},
        {L" 4.4294967295", {4, 4294967295u, 0, 0}, L"4.4294967295.0.0"},
    };
    for (const Case& c : cases) {
        Version v{TString<wchar_t>(c.text)};
        for (unsigned int i = 0; i < 4; ++i)
            EXPECT_EQ(c.parts[i], v.GetPart(i)) << c.text << " part " << i;
        EXPECT_EQ(c.printed, v.ToString()) << c.text;
    }
}

TEST(VersionTest, Ordering)
{
    // 1.10 against 1.9 tells number order from text order, which would put 1.10 first.
    const Version v1_10(1, 10, 0, 0), v1_9(1, 9, 0, 0);
    EXPECT_EQ(1, v1_10.CompareVersion(v1_9));
    EXPECT_EQ(-1, v1_9.CompareVersion(v1_10));
    EXPECT_EQ(0, v1_9.CompareVersion(TString<wchar_t>(L"1.9")));
    EXPECT_EQ(-1, Version(1, 2, 199, 0).CompareVersion(TString<wchar_t>(L"1.2.199.1")));
    EXPECT_TRUE(v1_10 > v1_9);
    EXPECT_TRUE(v1_9 < v1_10);
    EXPECT_FALSE(v1_9 < v1_9);
    EXPECT_TRUE(Version(1, 9, 0, 0) == v1_9);
    // Parts compare as unsigned numbers.
    EXPECT_TRUE(Version(0x80000001u, 0, 0, 0) > Version(5, 0, 0, 0));
    EXPECT_EQ(L"1.2.199.1", Version::GetCurrent().ToString());
    EXPECT_EQ(L"0.0.0.0", Version().ToString());
}

} // namespace
