// The waits of the live update screens in one table, so that tests run
// the same code paths fast; the program keeps the values below. Read at
// each wait on the thread that waits; set by a test's set-up.
#pragma once

namespace UILiveUpdate {

struct ScreenDelays
{
    // The live update screen's watchdog over a check.
    unsigned int checkWatchdog = 20000;
    // The software-only download screen's refresh while it downloads.
    unsigned int downloadTimer = 2000;
    // The software-only check thread: its first passes, the age at which
    // it asks its first check, the wait after a check and its idle pass.
    unsigned int checkFirstPass = 5000;
    unsigned int checkFirstAfter = 10000;
    unsigned int checkAfterRequest = 300000;
    unsigned int checkIdlePass = 3600000;
    // Both download screens: no new byte for this long and "Time left"
    // says that the download waits for the server.
    unsigned int stalledAfter = 4000;

    static ScreenDelays Get();
    static void Set(const ScreenDelays& delays);
};

} // namespace UILiveUpdate
