// Delays: the waits of the NetworkManager plug-in in one table, so that
// tests run the same code paths fast; the program keeps the values below.
// Read at each wait, from any thread; set by a test's set-up.
#pragma once

namespace LinuxNMWifi {

struct Delays
{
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
};

// The argument of the toolkit's waits that means "no time limit".
const unsigned int c_uWaitForever = 0xFFFFFFFF;

} // namespace LinuxNMWifi
