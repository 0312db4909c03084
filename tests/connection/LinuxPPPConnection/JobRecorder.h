// The connection job's side of a dial-up run in tests: the stored status,
// the reports (recorded when they change), the cancel request, and a
// listener that may answer "stop".
#pragma once

#include "connection/LinuxPPPConnection/DialupSession.h"

#include "support/Recorder.h"

#include <atomic>
#include <vector>

namespace kxtest {

using Connection::ConnectionStatus;
using Connection::DialupSession;

// The job's side: stored status (the last one reported, 1 before any),
// the reports, recorded when they change, a cancel request and a listener
// that may answer "cancel".
class JobRecorder : public Recorder<ConnectionStatus>
{
public:
    DialupSession::Hooks Hooks()
    {
        DialupSession::Hooks h;
        h.report = [this](ConnectionStatus s) { return Report(s); };
        h.cancelRequested = [this] { return cancel.load(); };
        h.storedStatus = [this] { return Last(1); };
        h.cause = [this](Connection::ConnectionCause c) { causeTold = c; };
        return h;
    }

    bool Report(ConnectionStatus s)
    {
        if (s != 0)
            AddChange(s);
        if (cancelOnReport != 0 && s == cancelOnReport)
            cancel = true;
        if (listenerStopsAfterDisconnecting)
            return Has(7);
        return cancel.load();
    }

    std::vector<ConnectionStatus> Reported() const { return All(); }

    std::atomic<bool> cancel{false};
    // The cause the run told before its end; 0 when none.
    std::atomic<Connection::ConnectionCause> causeTold{0};
    // Reports answer "stop" only once 7 was reported, whatever the cancel
    // request: the loop then ends on a 7 that came from the cancel.
    bool listenerStopsAfterDisconnecting = false;
    // The stop requested as this status is reported: the run sees the
    // request at its next report, before any cancel call.
    ConnectionStatus cancelOnReport = 0;
};

} // namespace kxtest
