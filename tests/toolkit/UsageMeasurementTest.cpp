// The usage measurement shared by the modem's and the Wi-Fi statistics:
// the byte counter's reset rule, the speed windows, the midnight split and
// the settable clock.
#include "toolkit/core/TickSource.h"
#include "toolkit/data/ByteCounter.h"
#include "toolkit/data/DaySplit.h"
#include "toolkit/data/TrafficMeter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CounterRow
{
    const char* name;
    std::vector<unsigned long long> readings;
    unsigned long long total;
};

TEST(ByteCounterTest, ReadingsToTotals)
{
    // The sum of what Advance returns must match the total as well. For 100, 500, 40, 90 the steps
    // are 100, 400, 40 and 50: 40 is below 500, so it counts in full as a new start, giving 590.
    // For 100, 0, 150 the 0 is ignored and 100 stays the last reading, so 150 adds only 50.
    const CounterRow rows[] = {
        {"growing totals", {100, 250, 250, 1000}, 1000},
        {"a reset keeps what was counted and adds the new reading", {100, 500, 40, 90}, 590},
        {"two resets", {300, 10, 400, 5}, 705},
        {"a 0 after traffic is a failed read", {100, 0, 150}, 150},
        {"a 0 before any traffic counts nothing", {0, 0, 20}, 20},
    };
    for (const CounterRow& row : rows) {
        Toolkit::ByteCounter counter;
        unsigned long long added = 0;
        for (unsigned long long r : row.readings)
            added += counter.Advance(r);
        EXPECT_EQ(row.total, counter.Total()) << row.name;
        EXPECT_EQ(row.total, added) << row.name;
    }
}

TEST(ByteCounterTest, RestartCountsFromTheGivenTotal)
{
    Toolkit::ByteCounter counter(1000);
    counter.Advance(10);   // a reset
    // Restart replaces the last reading along with the total: the next step is 100 - 40 = 60. With
    // the old reading of 10 still in place it would be 90.
    counter.Restart(40);
    EXPECT_EQ(40u, counter.Total());
    EXPECT_EQ(60u, counter.Advance(100));
}

TEST(TrafficMeterTest, SpeedsComeFromWindowsOfAtLeastHalfASecond)
{
    Toolkit::TrafficMeter meter(0, 0, 0, 0, 0);
    meter.Begin(1000);
    meter.Update(1300, 3000, 300);   // 300 ms: too short, carried on
    EXPECT_EQ(0u, meter.GetSpeedIn());
    EXPECT_EQ(3000u, meter.GetBytesIn());
    // The short update did not close its window, so this one still runs from 1000 and the speed is
    // 5000 bytes in 500 ms, or 10000 a second.
    meter.Update(1500, 5000, 500);   // 500 ms, 5000 bytes in the window
    EXPECT_EQ(10000u, meter.GetSpeedIn());
    EXPECT_EQ(1000u, meter.GetSpeedOut());
    // This window runs from 1500 to 2500 and carries 6000 - 5000 = 1000 bytes. The current speed
    // drops to 1000 while the maximum stays.
    meter.Update(2500, 6000, 500);
    EXPECT_EQ(1000u, meter.GetSpeedIn());
    EXPECT_EQ(10000u, meter.GetMaxSpeedIn());
    EXPECT_EQ(1500u, meter.GetDuration());
    // End switches the speed from the last window to the whole connection: 6000 bytes in 2000 ms
    // give 3000 a second.
    meter.End(3000);
    EXPECT_EQ(2000u, meter.GetDuration());
    EXPECT_EQ(3000u, meter.GetSpeedIn());   // the average
    EXPECT_EQ(10000u, meter.GetMaxSpeedIn());
}

TEST(TrafficMeterTest, TheTickCountWrapsAround)
{
    Toolkit::TrafficMeter meter(0, 0, 0, 0, 0);
    // 0x100 ticks remain before the wrap and 0x300 follow it, 0x400 = 1024 ms together. Unsigned
    // subtraction of the two ticks gives this without a special case.
    meter.Begin(0xFFFFFF00u);
    meter.Update(0x00000300u, 1024, 0);   // 1024 ms later, past the wrap
    EXPECT_EQ(1024u, meter.GetDuration());
    EXPECT_EQ(1000u, meter.GetSpeedIn());
}

TEST(TrafficMeterTest, ACounterResetGivesNoHugeSpeed)
{
    Toolkit::TrafficMeter meter(0, 0, 0, 0, 0);
    meter.Begin(0);
    meter.Update(1000, 50000, 0);
    // The reading falls from 50000 to 1000, so it counts as a reset and adds 1000 bytes. A plain
    // unsigned difference would wrap to an enormous number and stay behind as the maximum speed.
    meter.Update(2000, 1000, 0);
    EXPECT_EQ(51000u, meter.GetBytesIn());
    EXPECT_EQ(50000u, meter.GetMaxSpeedIn());
}

struct SplitRow
{
    const char* name;
    Toolkit::DateTime start;
    unsigned long long durationMs;
    bool split;
    // Compared only when split is true; a row without a split leaves these at 0.
    unsigned long long firstMs, secondMs, firstIn;
    unsigned int secondDay;
};

TEST(DaySplitTest, ConnectionsPastMidnight)
{
    // Bytes are shared out by time, with the first part rounded down. Thirty hours from 20:00
    // leave 4 of 30 hours before midnight, so 10000 * 4 / 30 gives 1333 and the second part gets
    // the other 8667. That second part lasts 26 hours and is not split again.
    const SplitRow rows[] = {
        {"two hours from 23:00, the 500 ms rest dropped", Toolkit::DateTime(2026, 3, 10, 23, 0, 0), 7200500, true,
         3600000, 3600000, 5000, 11},
        {"a whole day from midnight ends at the next midnight", Toolkit::DateTime(2026, 3, 10, 0, 0, 0), 86400000,
         false, 0, 0, 0, 0},
        {"one second more", Toolkit::DateTime(2026, 3, 10, 0, 0, 0), 86401000, true, 86400000, 1000, 9999, 11},
        {"thirty hours from 20:00 split once", Toolkit::DateTime(2026, 3, 10, 20, 0, 0), 108000000, true, 14400000,
         93600000, 1333, 11},
        {"the last day of a month", Toolkit::DateTime(2026, 2, 28, 23, 30, 0), 3600000, true, 1800000, 1800000,
         5000, 1},
    };
    for (const SplitRow& row : rows) {
        Toolkit::DayPart first{}, second{};
        ASSERT_EQ(row.split, Toolkit::SplitAtMidnight(row.start, row.durationMs, 10000, 333, first, second))
            << row.name;
        if (!row.split)
            continue;
        EXPECT_EQ(row.firstMs, first.durationMs) << row.name;
        EXPECT_EQ(row.secondMs, second.durationMs) << row.name;
        EXPECT_EQ(row.firstIn, first.bytesIn) << row.name;
        // The second part has to take the rounding remainder, or a split would lose bytes.
        EXPECT_EQ(10000u, first.bytesIn + second.bytesIn) << row.name;
        EXPECT_EQ(333u, first.bytesOut + second.bytesOut) << row.name;
        EXPECT_TRUE(first.start == row.start) << row.name;
        EXPECT_EQ(row.secondDay, second.start.GetDay()) << row.name;
        EXPECT_EQ(0u, second.start.GetTotalSeconds()) << row.name;
    }
}

unsigned int FixedClock()
{
    return 4242;
}

TEST(TickSourceTest, ATestClockReplacesTheTickCountUntilRemoved)
{
    // The clock is shared by the whole process. It has to be removed again, or later tests would
    // see time stand still at 4242.
    Toolkit::TickSource::Set(&FixedClock);
    EXPECT_EQ(4242u, Toolkit::TickSource::Now());
    Toolkit::TickSource::Set(nullptr);
    EXPECT_NE(4242u, Toolkit::TickSource::Now());
}

} // namespace
