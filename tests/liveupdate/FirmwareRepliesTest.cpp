// The firmware upgraders' pure readers, by tables: the Vardo-STE identity,
// comparison, whole-word test, reply values and flash states; the
// check-only vendors' identities; the Samsung component's file table.
#include "liveupdate/FWCheckOnlyUpgrader/FirmwareIdentity.h"
#include "liveupdate/FWSamsungUpgrader/FileTable.h"
#include "liveupdate/FWVardoSTEUpgrader/VardoReplies.h"

#include <gtest/gtest.h>

namespace {

using namespace FWVardoSTEUpgrader;

TEST(FirmwareRepliesTest, VardoIdentitiesAndTheirComparison)
{
    // Letters before the first digit and the dots are dropped, while a letter after a digit stays:
    // R1A.005 gives 1A005 and AR2.1 gives 21. A revision without digits gives an empty identity.
    struct
    {
        const wchar_t* revision;
        const wchar_t* identity;
    } identities[] = {
        {L"R1A.005", L"1A005"}, {L"1A.005", L"1A005"}, {L"AR2.1", L"21"}, {L"", L""}, {L"R", L""},
    };
    for (const auto& row : identities)
        EXPECT_TRUE(FirmwareIdentityOf(row.revision) == row.identity) << std::wstring(row.revision);

    // Only as many characters count as the shorter identity has. R1.2 and 1.20 become 12 and 120,
    // equal over two characters. R2 against R10 sets 2 against 1, so the first is greater. An
    // empty identity equals anything.
    struct
    {
        const wchar_t* first;
        const wchar_t* second;
        int result;
    } comparisons[] = {
        {L"R1.2", L"1.20", 0}, {L"R2", L"R10", 1}, {L"1005", L"1006", -1}, {L"", L"1", 0}, {L"1", L"", 0},
    };
    for (const auto& row : comparisons)
        EXPECT_EQ(row.result, CompareIdentities(row.first, row.second)) << std::wstring(row.first);
}

// A plain substring search would take DEACTIVATED for ACTIVATED. Space, comma and the ends of the
// text bound a word; letters and the underscore do not.
TEST(FirmwareRepliesTest, MountValuesAreWholeWords)
{
    struct
    {
        const wchar_t* text;
        bool activated;
    } rows[] = {
        {L"ACTIVATED", true},     {L"PARTITION ACTIVATED", true}, {L"ACTIVATED,1", true},
        {L"DEACTIVATED", false},  {L"ACTIVATED_X", false},        {L"", false},
        {L"NOT ACTIVATEDX", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.activated, ContainsWord(row.text, L"ACTIVATED")) << std::wstring(row.text);
}

TEST(FirmwareRepliesTest, ReplyValuesNeedTheResultGroup)
{
    TString<char> value;
    // The value is taken from the group named result, so a pattern that matches but has only an
    // unnamed group fails like one that does not match.
    EXPECT_TRUE(ReplyValue("^\\*EFOTAM: (?<result>.+)$", "*EFOTAM: ACTIVATED", value));
    EXPECT_EQ("ACTIVATED", std::string(value.c_str()));
    EXPECT_FALSE(ReplyValue("^\\*EFOTAM: (.+)$", "*EFOTAM: ACTIVATED", value)) << "no result group";
    EXPECT_FALSE(ReplyValue("^\\*EFREQ: (?<result>.+)$", "*EFOTAM: ACTIVATED", value)) << "no match";
    EXPECT_FALSE(ReplyValue("", "*EFOTAM: ACTIVATED", value)) << "no pattern";
    // The group is never closed. A bad pattern must come back as false and not as an exception.
    EXPECT_FALSE(ReplyValue("(?<result>", "*EFOTAM: ACTIVATED", value)) << "a pattern that does not compile";
}

TEST(FirmwareRepliesTest, FlashStates)
{
    // ReadFlashState gets the whole reply line, so each row's state is appended to this prefix.
    const std::string prefix = "*EFOTAT: FIRMWARE_DELIVERY_PACKAGE_STATE_";
    // The state has to match as a whole: NOT_INSTALLED contains INSTALLED but means Ended, and
    // INITIATED is Ended where INITIATING is Initiating.
    struct
    {
        const char* state;
        FlashState expected;
    } rows[] = {
        {"INITIATING", FlashState::Initiating}, {"APPLYING", FlashState::Applying},
        {"APPLIED", FlashState::Applied},       {"INSTALLED", FlashState::Applied},
        {"NOT_INSTALLED", FlashState::Ended},   {"INITIATED", FlashState::Ended},
        {"IDLE", FlashState::Unknown},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, ReadFlashState((prefix + row.state).c_str())) << row.state;
    EXPECT_EQ(FlashState::Unknown, ReadFlashState(""));
    EXPECT_EQ(60u, PercentOf(FlashState::Initiating));
    EXPECT_EQ(100u, PercentOf(FlashState::Applied));
    EXPECT_EQ(0u, PercentOf(FlashState::Ended));
}

TEST(FirmwareRepliesTest, CheckOnlyIdentities)
{
    using namespace FWCheckOnlyUpgrader;
    // The text between the M and the marker, with underscores turned into dots.
    EXPECT_TRUE(BetweenMAndMarker(L"xM1_2_3APy", L"AP") == L"1.2.3");
    EXPECT_TRUE(BetweenMAndMarker(L"x1_2_3APy", L"AP").empty()) << "no M";
    // The marker is searched for after the M only; the AP at the start does not count.
    EXPECT_TRUE(BetweenMAndMarker(L"AP xM1_2", L"AP").empty()) << "no AP after the M";
    EXPECT_TRUE(BetweenMAndMarker(L"xM1_0BTy", L"BT") == L"1.0");
    // Only the first separator cuts, so later dots stay. Without a separator the whole text comes
    // back, and with nothing behind it the result is empty.
    EXPECT_TRUE(AfterFirst(L"1.2.3", L'.') == L"2.3");
    EXPECT_TRUE(AfterFirst(L"123", L'.') == L"123");
    EXPECT_TRUE(AfterFirst(L"123.", L'.').empty());
    EXPECT_TRUE(AfterFirst(L"V10", L'V') == L"10");
    EXPECT_TRUE(AfterFirst(L"10", L'V') == L"10");
}

TEST(FirmwareRepliesTest, TheComponentsFileTable)
{
    using FWSamsungUpgrader::FileTable;
    FileTable table;
    // The second path has a character outside ASCII, to show that it comes back unchanged.
    std::vector<TString<wchar_t>> paths = {L"/run/user/1/Samsung-x/a.bin", L"/run/user/1/Samsung-x/b\u00e9.bin"};
    ASSERT_TRUE(table.Fill(paths));
    EXPECT_TRUE(table.PathAt(0) == paths[0]);
    EXPECT_TRUE(table.PathAt(1) == paths[1]);
    EXPECT_TRUE(table.PathAt(2).empty());
    // Unused slots must hold a pointer too, not just the two that were filled.
    for (size_t i = 0; i < FileTable::c_uFiles; ++i)
        ASSERT_NE(nullptr, table.Get()[i]);

    // One more than the table takes. The refused fill must also drop the two paths from before,
    // which the next check shows.
    std::vector<TString<wchar_t>> many(21, TString<wchar_t>(L"/f"));
    EXPECT_FALSE(table.Fill(many)) << "21 files";
    EXPECT_TRUE(table.PathAt(0).empty()) << "left empty";
    EXPECT_TRUE(table.Fill(std::vector<TString<wchar_t>>(20, TString<wchar_t>(L"/f"))));
    // 255 characters is the longest path accepted, and it must come back uncut; 256 is refused.
    EXPECT_TRUE(table.Fill({TString<wchar_t>(std::wstring(255, L'a'))}));
    EXPECT_TRUE(table.PathAt(0).size() == 255);
    EXPECT_FALSE(table.Fill({TString<wchar_t>(std::wstring(256, L'a'))})) << "a path over 255 characters";
}

} // namespace
