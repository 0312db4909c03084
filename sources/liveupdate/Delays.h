// Delays: the waits of live update in one table, so that tests run the
// same code paths fast; the program keeps the values below. Read at each
// wait, from any thread; set by a test's set-up.
#pragma once

#include "toolkit/core/Export.h"

namespace LiveUpdateLib {

struct KX_EXPORT Delays
{
    // The check queue's cycle (a request or the end of a check wakes it
    // at once; the cycle only repeats the pause line).
    unsigned int queueCycle = 2000;
    // A check handed over while a download runs waits for it this many
    // steps of this length, then is dropped.
    unsigned int downloadBlockStep = 500;
    unsigned int downloadBlockSteps = 10;
    // After port detection is suspended for a flash.
    unsigned int portsSettle = 3000;
    // The download worker's reading of an upgrader's progress.
    unsigned int downloadPoll = 1000;
    // The automatic-check timer: its first passes, the age at which it
    // asks its first check, its wait after asking, and its idle pass.
    unsigned int timerFirstPass = 5000;
    unsigned int timerFirstRequestAfter = 10000;
    unsigned int timerAfterRequest = 1800000;
    unsigned int timerIdlePass = 3600000;
    // The flash progress thread's reading of the upgrader's progress.
    unsigned int progressPoll = 1;

    // Firmware upgraders. A device job's result is awaited this long.
    unsigned int jobWait = 3000;
    // The poll of a flash: the modem's update state ("AT*EFOTAT?"), the
    // flash job's percentage, the end of a flash, a vendor updater's
    // progress.
    unsigned int flashPoll = 500;
    // Vardo-STE: the pause before each attempt to copy the package onto
    // the update drive, the pause after the copy before the drive is
    // released, and before the verification is asked.
    unsigned int copyPause = 2000;
    unsigned int afterCopy = 10000;
    unsigned int beforeVerification = 2000;
    // Vardo-STE: the longest silence of the modem while its flash job runs,
    // and in every other step.
    unsigned int updateSilence = 300000;
    unsigned int stepSilence = 180000;

    static Delays Get();
    static void Set(const Delays& delays);
};

} // namespace LiveUpdateLib
