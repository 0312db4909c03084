#include "voravezivazo/NetworkStatisticsManager.h"

#include <algorithm>

namespace VoravEzivazo {

Toolkit::smart_ptr<NetworkStatisticsManager, Toolkit::smart_ptr_policy>* NetworkStatisticsManager::s_pInstance =
    nullptr;

NetworkStatisticsManager::NetworkStatisticsManager() : m_mutex(false) {}

NetworkStatisticsManager::~NetworkStatisticsManager() {}

template <class F>
void NetworkStatisticsManager::ForSelected(NetworkTechnology technology, F f) const
{
    if (technology != 0) {
        StubMap::const_iterator it = m_stubs.find(technology);
        if (it != m_stubs.end())
            f(*it->second);
        return;
    }
    for (const auto& entry : m_stubs)
        f(*entry.second);
}

void NetworkStatisticsManager::Register(NetworkStatisticsManagerStubPtr stub)
{
    if (!stub)
        return;
    Toolkit::MutexLocker lock(m_mutex);
    m_stubs[stub->GetTechnology()] = stub;
}

void NetworkStatisticsManager::Unregister(NetworkStatisticsManagerStubPtr stub)
{
    if (!stub)
        return;
    Toolkit::MutexLocker lock(m_mutex);
    m_stubs.erase(stub->GetTechnology());
}

void NetworkStatisticsManager::GetNetworks(StatisticNetworkList& networks, NetworkTechnology technology) const
{
    Toolkit::MutexLocker lock(m_mutex);
    networks.clear();
    ForSelected(technology, [&](const NetworkStatisticsManagerStub& stub) { stub.GetNetworks(networks); });
}

void NetworkStatisticsManager::GetDateRange(DateTimePtr& first, DateTimePtr& last, NetworkTechnology technology) const
{
    first = DateTimePtr();
    last = DateTimePtr();
    Toolkit::MutexLocker lock(m_mutex);
    ForSelected(technology, [&](const NetworkStatisticsManagerStub& stub) {
        DateTimePtr from, to;
        stub.GetDateRange(from, to);
        if (from && (!first || *from < *first))
            first = from;
        if (to && (!last || *last < *to))
            last = to;
    });
}

void NetworkStatisticsManager::GetStatistics(NetworkStatisticList& statistics, const TString<wchar_t>& name,
                                             NetworkTechnology technology) const
{
    Toolkit::MutexLocker lock(m_mutex);
    statistics.clear();
    ForSelected(technology, [&](const NetworkStatisticsManagerStub& stub) { stub.GetStatistics(statistics, name); });
}

void NetworkStatisticsManager::GetStatistics(NetworkStatisticList& statistics, const TString<wchar_t>& name,
                                             const Toolkit::DateTime& from, const Toolkit::DateTime& to,
                                             NetworkTechnology technology) const
{
    Toolkit::MutexLocker lock(m_mutex);
    statistics.clear();
    ForSelected(technology,
                [&](const NetworkStatisticsManagerStub& stub) { stub.GetStatistics(statistics, name, from, to); });
}

void NetworkStatisticsManager::GetStatistics(NetworkStatisticList& statistics, NetworkTechnology technology) const
{
    Toolkit::MutexLocker lock(m_mutex);
    statistics.clear();
    ForSelected(technology, [&](const NetworkStatisticsManagerStub& stub) { stub.GetStatistics(statistics); });
}

void NetworkStatisticsManager::GetStatistics(NetworkStatisticList& statistics, const Toolkit::DateTime& from,
                                             const Toolkit::DateTime& to, NetworkTechnology technology) const
{
    Toolkit::MutexLocker lock(m_mutex);
    statistics.clear();
    ForSelected(technology,
                [&](const NetworkStatisticsManagerStub& stub) { stub.GetStatistics(statistics, from, to); });
}

void NetworkStatisticsManager::GetStatistic(StatisticsSummaryPtr& summary, const Toolkit::DateTime& from,
                                            const Toolkit::DateTime& to, NetworkTechnology technology) const
{
    summary = StatisticsSummaryPtr();
    Toolkit::MutexLocker lock(m_mutex);
    ForSelected(technology, [&](const NetworkStatisticsManagerStub& stub) {
        NetworkStatisticPtr total;
        stub.GetStatistic(total, from, to);
        if (!total)
            return;
        const StatisticsSummary part(*total);
        if (!summary) {
            summary = StatisticsSummaryPtr(new StatisticsSummary(part));
            return;
        }
        summary->m_duration += part.m_duration;
        summary->m_receivedBytes += part.m_receivedBytes;
        summary->m_emittedBytes += part.m_emittedBytes;
        summary->m_receptionSpeed += part.m_receptionSpeed;
        summary->m_emittionSpeed += part.m_emittionSpeed;
        // The highest speed of two technologies is the higher one: the
        // connections did not run side by side at their peaks.
        summary->m_receptionSpeedMax = std::max(summary->m_receptionSpeedMax, part.m_receptionSpeedMax);
        summary->m_emittionSpeedMax = std::max(summary->m_emittionSpeedMax, part.m_emittionSpeedMax);
    });
}

} // namespace VoravEzivazo
