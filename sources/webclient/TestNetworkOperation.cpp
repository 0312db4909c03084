#include "webclient/TestNetworkOperation.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/system/Network.h"

#include <algorithm>
#include <exception>

namespace WebClient {

TestNetworkOperation::TestNetworkOperation(unsigned int retries, unsigned int retryDelayMs)
    : Toolkit::BackgroundOperation(0), m_uRetries(retries), m_uRetryDelayMs(retryDelayMs),
      m_strHost(Toolkit::Network::c_strTestHost), m_uPort(80), m_evtCancel(false, false)
{
}

TestNetworkOperation::~TestNetworkOperation() {}

void TestNetworkOperation::AddListener(INetworkTestEvent* listener)
{
    if (listener == nullptr)
        return;
    Toolkit::MutexLocker lock(m_mtxListeners);
    if (std::find(m_vecListeners.begin(), m_vecListeners.end(), listener) == m_vecListeners.end())
        m_vecListeners.push_back(listener);
}

void TestNetworkOperation::RemoveListener(INetworkTestEvent* listener)
{
    Toolkit::MutexLocker lock(m_mtxListeners);
    m_vecListeners.erase(std::remove(m_vecListeners.begin(), m_vecListeners.end(), listener), m_vecListeners.end());
}

void TestNetworkOperation::SetTarget(const TString<wchar_t>& host, unsigned short port)
{
    Toolkit::MutexLocker lock(m_mtxTarget);
    if (!host.empty())
        m_strHost = host;
    m_uPort = port;
}

bool TestNetworkOperation::SetTarget(const TString<wchar_t>& address)
{
    // "host", "host:port"; an IPv6 address in brackets, "[::1]:8080".
    std::wstring host = address;
    unsigned long port = 80;
    size_t colon = address.rfind(L':');
    const size_t bracket = address.rfind(L']');
    if (colon != std::wstring::npos && (bracket == std::wstring::npos || colon > bracket)) {
        const std::wstring digits = address.substr(colon + 1);
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of(L"0123456789") != std::wstring::npos)
            return false;
        port = std::stoul(digits);
        host = address.substr(0, colon);
    }
    if (host.size() > 2 && host.front() == L'[' && host.back() == L']')
        host = host.substr(1, host.size() - 2);
    if (host.empty() || port == 0 || port > 65535)
        return false;
    for (wchar_t c : host)
        if (c <= L' ' || c == 0x7f)
            return false;
    SetTarget(host, static_cast<unsigned short>(port));
    return true;
}

TString<wchar_t> TestNetworkOperation::GetHost() const
{
    Toolkit::MutexLocker lock(m_mtxTarget);
    return m_strHost;
}

unsigned short TestNetworkOperation::GetPort() const
{
    Toolkit::MutexLocker lock(m_mtxTarget);
    return m_uPort;
}

void TestNetworkOperation::Cancel()
{
    m_evtCancel.Signal();
}

bool TestNetworkOperation::TryOnce()
{
    TString<wchar_t> host;
    unsigned short port;
    {
        Toolkit::MutexLocker lock(m_mtxTarget);
        host = m_strHost;
        port = m_uPort;
    }
    return Toolkit::Network::QuickTestNetwork(Network::c_nConnectTimeout, host, port);
}

void TestNetworkOperation::DoOperation()
{
    m_evtCancel.Reset();
    bool available = false;
    try {
        available = TryOnce();
        for (unsigned int retry = 0; !available && retry < m_uRetries; ++retry) {
            // The pause is a bounded wait that Cancel cuts short.
            if (m_evtCancel.Wait(m_uRetryDelayMs))
                break;
            available = TryOnce();
        }
    } catch (const std::exception& e) {
        KX_LOG_WARNING("Network test failed: " << e.what());
        available = false;
    }
    KX_LOG_AS(Toolkit::LogInfo, "TestNetworkOperation",
              "Network test of " << GetHost() << ":" << GetPort() << (available ? ": reachable." : ": not reachable."));
    Notify(available);
}

void TestNetworkOperation::Notify(bool available)
{
    Toolkit::MutexLocker lock(m_mtxListeners);
    // A copy: a listener may remove itself (the lock is recursive).
    const std::vector<INetworkTestEvent*> listeners = m_vecListeners;
    for (INetworkTestEvent* listener : listeners) {
        if (std::find(m_vecListeners.begin(), m_vecListeners.end(), listener) == m_vecListeners.end())
            continue;
        Toolkit::Guarded("a network test listener", [&] { listener->OnNetworkTestEnded(available); });
    }
}

} // namespace WebClient
