// The download screen's time-left estimate: the run's average speed,
// averaged with the last one when either is more than twice the other,
// and never below nothing left.
#include "UI/plugins/liveupdate/lite/DownloadScreen.h"

#include <gtest/gtest.h>

namespace {

using UILiveUpdate::DownloadScreen;

TEST(TimeLeftTest, SpeedsAveragedOnlyWhenTheyJumpAndNoTimeBelowNothing)
{
    struct Row
    {
        const char* what;
        double lastSpeed;
        unsigned long long remaining, run;
        long long elapsed;
        double speed;
        long long left;
    };
    const Row rows[] = {
        {"first estimate", 0, 1000000, 100000, 1, 100000, 9000},
        {"300 after 100: their average", 100000, 3000000, 600000, 2, 200000, 13000},
        {"150 after 100: kept", 100000, 1500000, 300000, 2, 150000, 8000},
        {"40 after 100: their average", 100000, 700000, 80000, 2, 70000, 8000},
        {"behind the estimate", 0, 100000, 500000, 5, 100000, 0},
        {"no second yet", 0, 1000, 500, 0, 0, 0},
        {"nothing arrived", 50000, 1000, 0, 3, 0, 0},
    };
    for (const Row& row : rows) {
        double last = row.lastSpeed, speed = -1, total = -1;
        EXPECT_EQ(row.left, DownloadScreen::TimeLeftMs(row.remaining, row.run, row.elapsed, last, speed, total))
            << row.what;
        EXPECT_DOUBLE_EQ(row.speed, speed) << row.what;
        if (row.speed > 0) {
            EXPECT_DOUBLE_EQ(row.speed, last) << row.what;
        }
    }
}

} // namespace
