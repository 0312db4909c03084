/*
 * Tests how ConnectionStatistic turns running byte totals into amounts, speeds and active times,
 * and how SplitStatistics divides a stored connection at midnight. The live tests set a test clock
 * by hand and call BeginMonitoring, then Update with the totals so far, then EndMonitoring. Times
 * are in milliseconds and speeds in bytes per second. A direction's active time grows only when it
 * turns idle or monitoring ends, so a reading taken during an active spell does not include that
 * spell.
 */
#include "connection/ConnectionStatistic.h"
#include "connection/ConnectionStatisticsManager.h"

#include "support/ConnectionTestSupport.h"

#include <gtest/gtest.h>

using Connection::ConnectionStatistic;
using Connection::ConnectionStatisticList;
using Connection::ConnectionStatisticPtr;
using Connection::ConnectionStatisticsManager;
using Toolkit::DateTime;

namespace {

// Builds a finished statistic with fixed device, IMSI and maximum speeds, which both parts of a
// split must carry over. The active times 11 and 12 are not zero, so the split test can see that
// the parts start again at 0.
ConnectionStatisticPtr Stored(const DateTime& start, unsigned long long duration, unsigned long long bytesIn,
                              unsigned long long bytesOut)
{
    return ConnectionStatisticPtr(new ConnectionStatistic(
        358000000000001ULL, L"Modem", 262011234567890ULL, L"Profile", true, Devices::NetworkTypeHsdpa, false, duration,
        bytesIn, bytesOut, 7000, 3000, start, 11, 12));
}

// As the connection module makes one: everything 0.
ConnectionStatisticPtr Live()
{
    return ConnectionStatisticPtr(new ConnectionStatistic(1, L"Modem", 2, L"Profile", true, Devices::NetworkTypeUmts,
                                                          false, 0, 0, 0, 0, 0, DateTime(), 0, 0));
}

struct Sample
{
    unsigned long long duration, bytesIn, bytesOut, speedIn, speedOut, maxIn, maxOut, activeIn, activeOut;
};

Sample Read(const ConnectionStatistic& s)
{
    return Sample{s.GetDuration(),        s.GetBytesIn(),     s.GetBytesOut(),
                  s.GetCurrentSpeedIn(),  s.GetCurrentSpeedOut(), s.GetMaxSpeedIn(),
                  s.GetMaxSpeedOut(),     s.GetActiveDurationIn(), s.GetActiveDurationOut()};
}

// Evaluates each side once and names the value that differs. As a macro it reports the line of the
// caller. A Sample written with braces needs parentheses around it, or the preprocessor would take
// its commas as separating arguments.
#define EXPECT_SAMPLE(expected, actual)                                                              \
    do {                                                                                             \
        const Sample e_ = expected, a_ = actual;                                                     \
        EXPECT_EQ(e_.duration, a_.duration) << "duration";                                           \
        EXPECT_EQ(e_.bytesIn, a_.bytesIn) << "bytes in";                                             \
        EXPECT_EQ(e_.bytesOut, a_.bytesOut) << "bytes out";                                          \
        EXPECT_EQ(e_.speedIn, a_.speedIn) << "speed in";                                             \
        EXPECT_EQ(e_.speedOut, a_.speedOut) << "speed out";                                          \
        EXPECT_EQ(e_.maxIn, a_.maxIn) << "max in";                                                   \
        EXPECT_EQ(e_.maxOut, a_.maxOut) << "max out";                                                \
        EXPECT_EQ(e_.activeIn, a_.activeIn) << "active in";                                          \
        EXPECT_EQ(e_.activeOut, a_.activeOut) << "active out";                                       \
    } while (0)

TEST(StatisticTest, AStoredStatisticShowsItsAverageSpeedsAsCurrent)
{
    // The duration is 0 although bytes were counted, so the average must come out as 0 without a
    // division.
    ConnectionStatistic none(1, L"d", 2, L"p", false, Devices::NetworkTypeGsm, true, 0, 10000, 500, 1, 2, DateTime(),
                             0, 0);
    EXPECT_EQ(0u, none.GetCurrentSpeedIn());
    EXPECT_EQ(0u, none.GetCurrentSpeedOut());
    // Over 2 s, 10000 bytes give 5000 and 500 bytes give 250.
    ConnectionStatistic two(1, L"d", 2, L"p", false, Devices::NetworkTypeGsm, true, 2000, 10000, 500, 1, 2,
                            DateTime(), 0, 0);
    EXPECT_EQ(5000u, two.GetCurrentSpeedIn());
    EXPECT_EQ(250u, two.GetCurrentSpeedOut());
    EXPECT_TRUE(two.IsRoaming());
    EXPECT_FALSE(two.IsUserProfile());
    EXPECT_EQ(Devices::NetworkTypeGsm, two.GetNetworkType());
}

TEST(StatisticTest, SpeedsComeFromWindowsOfAtLeastHalfASecond)
{
    kxtest::TestClock clock;
    ConnectionStatisticPtr s = Live();
    s->BeginMonitoring();

    // 499 ms: too short for a speed; totals, duration and activity move on.
    clock.Advance(499);
    // Both directions count as active from the start. As there is no speed yet, this update turns
    // them idle and adds the 499 ms to both.
    s->Update(100000, 400);
    EXPECT_SAMPLE((Sample{499, 100000, 400, 0, 0, 0, 0, 499, 499}), Read(*s));

    // The window reaches 500 ms: 100,100 bytes in 0.5 s in, 500 out.
    clock.Advance(1);
    // The window runs from the start and not from the last update. Incoming becomes active now,
    // but its active time stays at 499 until this spell ends.
    s->Update(100100, 500);
    EXPECT_SAMPLE((Sample{500, 100100, 500, 200200, 1000, 200200, 1000, 499, 499}), Read(*s));

    // 1024 B/s is idle, 1026 active; the maxima stay.
    clock.Advance(500);
    // The 512 new bytes in 500 ms make 1024, so incoming turns idle and gains its 500 ms: 499 +
    // 500 = 999. Outgoing has 513 new bytes, which make 1026, and starts a spell.
    s->Update(100612, 1013);
    EXPECT_SAMPLE((Sample{1000, 100612, 1013, 1024, 1026, 200200, 1026, 999, 499}), Read(*s));

    clock.Advance(1000);
    // The current speeds become averages: 1013 bytes over 2 s are 506.5, cut to 506. Ending also
    // closes the outgoing spell, 499 + 1000 = 1499.
    s->EndMonitoring();
    // Averages over 2 s; outgoing active since the last update.
    EXPECT_SAMPLE((Sample{2000, 100612, 1013, 50306, 506, 200200, 1026, 999, 1499}), Read(*s));
}

TEST(StatisticTest, ActivityIsTrackedPerDirectionFromTheStart)
{
    kxtest::TestClock clock;
    ConnectionStatisticPtr s = Live();
    s->BeginMonitoring();
    // A download with an idle upload: only incoming time is active.
    for (int i = 1; i <= 4; ++i) {
        clock.Advance(500);
        // Each half second brings 10000 bytes in, or 20000 per second, and 512 out, or 1024 per
        // second, the highest speed that still counts as idle.
        s->Update(i * 10000ULL, i * 512ULL);
    }
    EXPECT_EQ(20000u, s->GetCurrentSpeedIn());
    EXPECT_EQ(1024u, s->GetCurrentSpeedOut());
    clock.Advance(500);
    s->EndMonitoring();
    EXPECT_EQ(2500u, s->GetDuration());
    EXPECT_EQ(2500u, s->GetActiveDurationIn());
    // Idle from the first window on: only that window counted.
    EXPECT_EQ(500u, s->GetActiveDurationOut());
}

TEST(StatisticTest, EndingInTheTickItBeganLeavesNothing)
{
    kxtest::TestClock clock;
    ConnectionStatisticPtr s = Live();
    s->BeginMonitoring();
    s->EndMonitoring();
    // No time has passed, so the averages must be 0 without dividing by the duration.
    EXPECT_SAMPLE((Sample{0, 0, 0, 0, 0, 0, 0, 0, 0}), Read(*s));
}

TEST(StatisticTest, ALowerTotalIsACounterResetNotANegativeAmount)
{
    kxtest::TestClock clock;
    ConnectionStatisticPtr s = Live();
    s->BeginMonitoring();
    clock.Advance(1000);
    s->Update(10000, 2000);
    EXPECT_EQ(10000u, s->GetCurrentSpeedIn());

    // The counters' base was taken again: 4000 and 500 new bytes since.
    clock.Advance(1000);
    // As 4000 is below the last total of 10000, all of it is new: 10000 + 4000 = 14000. Incoming
    // is still active and so shows 0 active time, while outgoing drops to 500 per second, turns
    // idle and gains its 2000 ms.
    s->Update(4000, 500);
    EXPECT_SAMPLE((Sample{2000, 14000, 2500, 4000, 500, 10000, 2000, 0, 2000}), Read(*s));

    // A counter that could not be read gives 0: nothing counted, nothing lost.
    clock.Advance(1000);
    s->Update(0, 0);
    EXPECT_SAMPLE((Sample{3000, 14000, 2500, 0, 0, 10000, 2000, 3000, 2000}), Read(*s));
    clock.Advance(1000);
    // Compared with the last total above zero, 6000 - 4000 = 2000 new bytes make 16000. Had the 0
    // become the base, 4000 bytes would be counted twice.
    s->Update(6000, 700);
    EXPECT_SAMPLE((Sample{4000, 16000, 2700, 2000, 200, 10000, 2000, 3000, 2000}), Read(*s));

    clock.Advance(1000);
    s->EndMonitoring();
    EXPECT_EQ(16000u, s->GetBytesIn());
    // 16000 bytes over 5 s are 3200. The last second was active again, which takes incoming from
    // 3000 to 4000.
    EXPECT_EQ(3200u, s->GetCurrentSpeedIn());
    EXPECT_EQ(10000u, s->GetMaxSpeedIn());
    EXPECT_EQ(4000u, s->GetActiveDurationIn());
}

TEST(StatisticTest, TheClockWrapsWithoutBreakingTheDuration)
{
    kxtest::TestClock clock(0xFFFFFF00u);
    ConnectionStatisticPtr s = Live();
    s->BeginMonitoring();
    // The 32-bit tick count passes zero: 256 ms before it and 256 ms after make 512. Unsigned
    // subtraction gives this without a special case.
    clock.Set(0x00000100u);
    s->Update(512, 512);
    EXPECT_EQ(512u, s->GetDuration());
    EXPECT_EQ(1000u, s->GetCurrentSpeedIn());
}

// ---- day parts

struct SplitCase
{
    DateTime start;
    unsigned long long duration;
    // When false, no parts are expected and the fields below are not looked at.
    bool split;
    DateTime secondStart;
    unsigned long long firstDuration, secondDuration;
};

TEST(SplitStatisticsTest, AConnectionPastMidnightBecomesTwoDayParts)
{
    // Durations are cut to whole seconds first. So 22:00 plus 7200999 ms counts as ending exactly
    // at midnight, which is no split, and 120500 ms from 23:59 become 60 s and 60 s.
    const SplitCase cases[] = {
        {DateTime(2011, 3, 3, 23, 0, 0), 7200000, true, DateTime(2011, 3, 4, 0, 0, 0), 3600000, 3600000},
        {DateTime(2011, 3, 3, 22, 0, 0), 7200999, false, DateTime(), 0, 0},
        {DateTime(2011, 3, 3, 23, 30, 0), 3600000, true, DateTime(2011, 3, 4, 0, 0, 0), 1800000, 1800000},
        {DateTime(2011, 12, 31, 23, 59, 0), 120500, true, DateTime(2012, 1, 1, 0, 0, 0), 60000, 60000},
        {DateTime(2011, 2, 28, 23, 0, 0), 3600999, false, DateTime(), 0, 0},
        // Past two midnights: still two parts, the second longer than a day.
        {DateTime(2011, 3, 3, 23, 0, 0), 90000000, true, DateTime(2011, 3, 4, 0, 0, 0), 3600000, 86400000},
    };
    for (const SplitCase& c : cases) {
        ConnectionStatisticPtr source = Stored(c.start, c.duration, 1000001, 333);
        // The list starts with an entry that must be gone afterwards, even when there is nothing
        // to split.
        ConnectionStatisticList parts{Stored(c.start, 1, 1, 1)};
        ConnectionStatisticsManager::SplitStatistics(*source, parts);
        TString<wchar_t> when;
        c.start.GetIsoString(when);
        if (!c.split) {
            EXPECT_TRUE(parts.empty()) << when;
            continue;
        }
        ASSERT_EQ(2u, parts.size()) << when;
        const ConnectionStatistic& a = *parts[0];
        const ConnectionStatistic& b = *parts[1];
        EXPECT_TRUE(a.GetStartDateTime() == c.start) << when;
        EXPECT_TRUE(b.GetStartDateTime() == c.secondStart) << when;
        EXPECT_EQ(c.firstDuration, a.GetDuration()) << when;
        EXPECT_EQ(c.secondDuration, b.GetDuration()) << when;
        // Uses whole seconds, as the split does. The last row gives 3600 / 90000 = 0.04, so 40000
        // of the 1000001 bytes go to the first part.
        const double ratio = double(c.firstDuration / 1000) / double(c.duration / 1000);
        EXPECT_EQ(static_cast<unsigned long long>(1000001 * ratio), a.GetBytesIn()) << when;
        // The second part gets what the first leaves, so the sum is exact despite the truncation.
        EXPECT_EQ(1000001u, a.GetBytesIn() + b.GetBytesIn()) << when;
        EXPECT_EQ(333u, a.GetBytesOut() + b.GetBytesOut()) << when;
        for (const ConnectionStatistic* p : {&a, &b}) {
            EXPECT_EQ(7000u, p->GetMaxSpeedIn());
            EXPECT_EQ(3000u, p->GetMaxSpeedOut());
            EXPECT_EQ(0u, p->GetActiveDurationIn());
            EXPECT_EQ(0u, p->GetActiveDurationOut());
            EXPECT_EQ(358000000000001ULL, p->GetDeviceId());
            EXPECT_EQ(262011234567890ULL, p->GetImsi());
            EXPECT_EQ(L"Profile", p->GetProfileName());
            EXPECT_EQ(Devices::NetworkTypeHsdpa, p->GetNetworkType());
            EXPECT_TRUE(p->IsUserProfile());
        }
    }
}

TEST(SplitStatisticsTest, TheFirstPartsShareIsTruncatedAndEachPartShowsItsOwnAverage)
{
    ConnectionStatisticPtr source = Stored(DateTime(2011, 3, 3, 23, 0, 0), 7200000, 1001, 3);
    ConnectionStatisticList parts;
    ConnectionStatisticsManager::SplitStatistics(*source, parts);
    ASSERT_EQ(2u, parts.size());
    // Half of 1001 is 500.5, cut to 500, which leaves 501; in the same way 3 becomes 1 and 2.
    EXPECT_EQ(500u, parts[0]->GetBytesIn());
    EXPECT_EQ(501u, parts[1]->GetBytesIn());
    EXPECT_EQ(1u, parts[0]->GetBytesOut());
    EXPECT_EQ(2u, parts[1]->GetBytesOut());
    // Their own averages as current speeds.
    EXPECT_EQ(0u, parts[1]->GetCurrentSpeedIn());
    // In the split above, 501 bytes in an hour are under one per second and show as 0. Here
    // 36000000 bytes in 3600 s give a visible 10000.
    ConnectionStatisticPtr big = Stored(DateTime(2011, 3, 3, 23, 0, 0), 7200000, 72000000, 0);
    ConnectionStatisticsManager::SplitStatistics(*big, parts);
    ASSERT_EQ(2u, parts.size());
    EXPECT_EQ(10000u, parts[0]->GetCurrentSpeedIn());
}

} // namespace
