// The connection job's side of a dial-up run in tests: the stored status,
// the reports (recorded when they change), the cancel request, and a
// listener that may answer "stop".
#pragma once

#include "connection/LinuxPPPConnection/DialupSession.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace kxtest {

using Connection::ConnectionStatus;
using Connection::DialupSession;

// The job's side: stored status, reports, cancel request and a listener
// that may answer "cancel".
class JobRecorder
{
public:
    DialupSession::Hooks Hooks()
    {
        DialupSession::Hooks h;
        h.report = [this](ConnectionStatus s) { return Report(s); };
        h.cancelRequested = [this] { return cancel.load(); };
        h.storedStatus = [this] {
            std::lock_guard<std::mutex> l(m_Lock);
            return m_Stored;
        };
        return h;
    }

    bool Report(ConnectionStatus s)
    {
        {
            std::lock_guard<std::mutex> l(m_Lock);
            if (s != 0) {
                if (m_Reported.empty() || m_Reported.back() != s)
                    m_Reported.push_back(s);
                m_Stored = s;
            }
        }
        if (listenerStopsAfterDisconnecting)
            return Has(7);
        return cancel.load();
    }

    std::vector<ConnectionStatus> Reported()
    {
        std::lock_guard<std::mutex> l(m_Lock);
        return m_Reported;
    }
    bool Has(ConnectionStatus s)
    {
        std::lock_guard<std::mutex> l(m_Lock);
        return std::find(m_Reported.begin(), m_Reported.end(), s) != m_Reported.end();
    }

    std::atomic<bool> cancel{false};
    // Reports answer "stop" only once 7 was reported, whatever the cancel
    // request: the loop then ends on a 7 that came from the cancel.
    bool listenerStopsAfterDisconnecting = false;

private:
    std::mutex m_Lock;
    ConnectionStatus m_Stored = 1;
    std::vector<ConnectionStatus> m_Reported;
};

} // namespace kxtest
