// Delays: the waits of the Wi-Fi library in one table, so that tests can
// run the same code paths fast; the program keeps the values below.
// Read at each wait, from any thread; set by a test's set-up.
#pragma once

#include "toolkit/core/Export.h"

namespace Wifi {

struct KX_EXPORT Delays
{
    // One idle wait of the discovery loop: a pass runs after two in a row
    // (about 30 s), after three when the previous pass did not run.
    unsigned int discoveryIdleWait = 15000;
    // Status readings while a connection comes up (a status change wakes
    // the waiter at once).
    unsigned int connectPoll = 500;
    // The longest wait of Disconnect for the job's end: beyond the
    // NetworkManager job's own bounds on its way down (a D-Bus call's 25 s
    // limit, 30 s for NetworkManager to report the disconnection).
    unsigned int jobEndWait = 120000;
    // Before each hotspot login try, and after a try whose request could
    // not be made or brought nothing back.
    unsigned int loginTryWait = 1500;
    unsigned int loginRetryWait = 2000;
    // Between hotspot logoff tries.
    unsigned int logoffRetryWait = 1500;
    // The share of a gateway's Delay (proxy notification, pending login)
    // really waited, per mille.
    unsigned int gatewayDelayPerMille = 1000;

    static Delays Get();
    static void Set(const Delays& delays);
    // A gateway's Delay in milliseconds as this table waits it.
    static unsigned int GatewayDelay(unsigned int ms);
};

} // namespace Wifi
