// Delays: the waits of the Wi-Fi library and of its NetworkManager plug-in
// in one table, so that tests run the same code paths fast; the program
// keeps the values below. The plug-in links this library and reads the
// same table. Read at each wait, from any thread; set by a test's set-up.
#pragma once

#include "toolkit/core/Export.h"

namespace Wifi {

struct KX_EXPORT Delays
{
    // --- the library

    // One idle wait of the discovery loop: a pass runs after two in a row
    // (about 30 s), after three when the previous pass did not run.
    unsigned int discoveryIdleWait = 15000;
    // The longest a discovery pass of the NetworkManager plug-in waits for
    // NetworkManager (one that stopped answering holds each request up to
    // callTimeout).
    unsigned int discoveryPassWait = 60000;
    // The longest the discovery's Stop and Suspend wait for its thread to
    // end; beyond it the thread ends on its own once the plug-in lets its
    // pass go.
    unsigned int discoveryStopWait = 5000;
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

    // --- the NetworkManager plug-in

    // The D-Bus worker's tick: it runs the queued requests at least this
    // often (a request also wakes it at once).
    unsigned int workerTick = 1000;
    // How long a request waits for a worker still opening its bus
    // connection and its signal proxies.
    unsigned int workerStartWait = 60000;
    // A D-Bus method call's own limit.
    unsigned int callTimeout = 25000;
    // The version check's questions to the bus.
    unsigned int versionProbeTimeout = 2000;
    // Between attempts to open the bus again after it dropped us.
    unsigned int reconnectPause = 500;
    // The settings service's "NewConnection" for a connection just added.
    unsigned int registrationWait = 20000;
    // From the activation request until NetworkManager reports progress.
    unsigned int associationWait = 100000;
    // Status readings while NetworkManager has not reported progress yet.
    unsigned int initPoll = 500;
    // Status readings and limited-connectivity tests while connected, and
    // status readings while waiting for the disconnection.
    unsigned int watchPoll = 1000;
    // The longest wait for NetworkManager to report the disconnection.
    unsigned int disconnectionWait = 30000;

    static Delays Get();
    static void Set(const Delays& delays);
    // A gateway's Delay in milliseconds as this table waits it.
    static unsigned int GatewayDelay(unsigned int ms);
};

} // namespace Wifi
