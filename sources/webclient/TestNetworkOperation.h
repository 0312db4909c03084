// WebClient::TestNetworkOperation: whether the Internet can be reached, as
// a unit of background work that may be queued on the thread pool again
// and again. A run tries a TCP connection to the test host
// (Toolkit::Network::QuickTestNetwork), retries a bounded number of times
// with a pause between tries, and tells every listener the outcome once.
//
// Threads: DoOperation on a pool worker; the listener calls and the target
// from any thread. The listener list is guarded by one lock that the
// notification holds: once RemoveListener has returned, that listener is
// not being called and will not be. Listeners are not owned.
#pragma once

#include "webclient/INetworkTestEvent.h"
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace WebClient {

namespace Network {
// Further tries after a failed one, and the pause before each.
constexpr unsigned int c_uMaxRetry = 2;
constexpr unsigned int c_uRetryDelay = 500;
// The bound of one connection try, in seconds.
constexpr int c_nConnectTimeout = 5;
} // namespace Network

class KX_EXPORT TestNetworkOperation : public Toolkit::BackgroundOperation
{
public:
    // `retries` further tries after the first, `retryDelayMs` apart.
    TestNetworkOperation(unsigned int retries, unsigned int retryDelayMs);
    ~TestNetworkOperation() override;

    // Appends the listener unless it is there already.
    void AddListener(INetworkTestEvent* listener);
    void RemoveListener(INetworkTestEvent* listener);

    // The host and port tried; Toolkit::Network's test host on port 80
    // until set. An empty host keeps the current one.
    void SetTarget(const TString<wchar_t>& host, unsigned short port);
    // "host" or "host:port" (port 1-65535); false, and the target kept,
    // for anything else.
    bool SetTarget(const TString<wchar_t>& address);
    TString<wchar_t> GetHost() const;
    unsigned short GetPort() const;

    // Cuts the pause of a run under way short; the run then ends failed.
    void Cancel();

    void DoOperation() override;

private:
    bool TryOnce();
    void Notify(bool available);

    const unsigned int m_uRetries;
    const unsigned int m_uRetryDelayMs;
    mutable Toolkit::Mutex m_mtxTarget;
    TString<wchar_t> m_strHost;
    unsigned short m_uPort;
    Toolkit::Mutex m_mtxListeners;
    std::vector<INetworkTestEvent*> m_vecListeners;
    Toolkit::EventObject m_evtCancel;
};

} // namespace WebClient
