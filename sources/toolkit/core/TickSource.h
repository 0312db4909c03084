// TickSource: the millisecond clock of usage measurements (connection
// statistics of the modem and of Wi-Fi). GetTickCount unless a test
// installs a clock of its own, so that durations and speeds can be checked
// exactly. Any thread may read it; installing is for a test's set-up.
#pragma once

#include "toolkit/core/Export.h"

namespace Toolkit {

class KX_EXPORT TickSource
{
public:
    typedef unsigned int (*Function)();

    // The installed clock's value, else GetTickCount().
    static unsigned int Now();
    // Installs `clock` for every measurement of the process; null restores
    // GetTickCount.
    static void Set(Function clock);
};

} // namespace Toolkit
