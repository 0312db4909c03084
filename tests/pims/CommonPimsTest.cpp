// The hexadecimal parser and the profile names.
#include "pims/CommonPimsAdapter.h"
#include "pims/Profiles.h"

#include <gtest/gtest.h>

namespace {

struct HexCase
{
    const char* name;
    const char* text;
    int expected;
};

TEST(PimHexaToIntTest, TwoDigitsAtMost)
{
    const HexCase cases[] = {
        {"upper and digit", "1F", 31},
        {"lower", "ff", 255},
        {"zero", "00", 0},
        {"one digit is the high nibble", "A", 160},
        {"no digit counts as 0", "G1", 1},
        {"second no digit", "1z", 16},
        {"only two bytes read", "123", 0x12},
        {"empty", "", 0},
        {"null", nullptr, 0},
    };
    for (const HexCase& c : cases)
        EXPECT_EQ(c.expected, Pims::CommonPimsAdapter::HexaToInt(c.text)) << c.name;
}

TEST(PimProfilesTest, EmptyNamesAreNotAdded)
{
    ProfilesManagement::Profiles profiles;
    profiles.Add(L"Outlook");
    profiles.Add(L"");
    profiles.Add(L"Work");
    EXPECT_EQ(2u, profiles.Count());
    EXPECT_EQ(L"Work", profiles[1]);
    profiles.Clear();
    EXPECT_EQ(0u, profiles.Count());
}

} // namespace
