#include "voravezivazo/wifi/WifiStatistic.h"

#include "wifi/ConnectionStatisticsManager.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/PluginObject.h"

namespace VoravEzivazo {

namespace {

// Keeps this plug-in's library loaded under what it hands out.
const char c_WifiStatisticAnchor = 0;

NetworkStatisticPtr Record(Wifi::ConnectionStatisticPtr record)
{
    return Toolkit::KeepingLibrary(NetworkStatisticPtr(new WifiStatistic(TString<wchar_t>(), record)), &c_WifiStatisticAnchor);
}

Wifi::ConnectionStatisticsManagerPtr Store()
{
    return Toolkit::Instance<Wifi::ConnectionStatisticsManager>();
}

} // namespace

WifiStatistic::WifiStatistic(const TString<wchar_t>& key, Wifi::ConnectionStatisticPtr statistic)
    : NetworkStatistic(key), m_statistic(statistic), m_date(statistic->GetDate())
{
}

const TString<wchar_t>& WifiStatistic::GetNetworkName() const
{
    return m_statistic->GetSSID();
}

const Toolkit::DateTime& WifiStatistic::GetDate() const
{
    return m_date;
}

unsigned long long WifiStatistic::GetDuration() const
{
    return m_statistic->GetDuration();
}

unsigned long long WifiStatistic::GetReceivedBytes() const
{
    return m_statistic->GetBytesIn();
}

unsigned long long WifiStatistic::GetEmittedBytes() const
{
    return m_statistic->GetBytesOut();
}

unsigned long long WifiStatistic::GetVolume() const
{
    return m_statistic->GetVolume();
}

unsigned long long WifiStatistic::GetReceptionSpeed() const
{
    return m_statistic->GetSpeedIn();
}

unsigned long long WifiStatistic::GetEmittionSpeed() const
{
    return m_statistic->GetSpeedOut();
}

unsigned long long WifiStatistic::GetReceptionSpeedMax() const
{
    return m_statistic->GetSpeedInMax();
}

unsigned long long WifiStatistic::GetEmittionSpeedMax() const
{
    return m_statistic->GetSpeedOutMax();
}

void WifiStatisticsManagerStub::TransformStats(NetworkStatisticList& out,
                                              const Wifi::ConnectionStatisticList& records) const
{
    for (const Wifi::ConnectionStatisticPtr& record : records)
        if (record)
            out.push_back(Record(record));
}

void WifiStatisticsManagerStub::GetNetworks(StatisticNetworkList& networks) const
{
    Wifi::ConnectionStatisticsManager::NetworkMap seen;
    if (auto store = Store())
        store->GetNetworks(seen);
    for (const auto& entry : seen)
        networks.push_back(std::make_pair(entry.second, TechnologyWifi));
}

void WifiStatisticsManagerStub::GetDateRange(DateTimePtr& first, DateTimePtr& last) const
{
    if (auto store = Store())
        store->GetDateRange(first, last);
}

void WifiStatisticsManagerStub::GetStatistics(NetworkStatisticList& statistics, const TString<wchar_t>& name) const
{
    Wifi::ConnectionStatisticList records;
    if (auto store = Store())
        store->GetStatistics(records, name);
    TransformStats(statistics, records);
}

void WifiStatisticsManagerStub::GetStatistics(NetworkStatisticList& statistics, const TString<wchar_t>& name,
                                              const Toolkit::DateTime& from, const Toolkit::DateTime& to) const
{
    Wifi::ConnectionStatisticList records;
    if (auto store = Store())
        store->GetStatistics(records, name, from, to);
    TransformStats(statistics, records);
}

void WifiStatisticsManagerStub::GetStatistics(NetworkStatisticList& statistics) const
{
    Wifi::ConnectionStatisticList records;
    if (auto store = Store())
        store->GetStatistics(records);
    TransformStats(statistics, records);
}

void WifiStatisticsManagerStub::GetStatistics(NetworkStatisticList& statistics, const Toolkit::DateTime& from,
                                              const Toolkit::DateTime& to) const
{
    Wifi::ConnectionStatisticList records;
    if (auto store = Store())
        store->GetStatistics(records, from, to);
    TransformStats(statistics, records);
}

void WifiStatisticsManagerStub::GetStatistic(NetworkStatisticPtr& total, const Toolkit::DateTime& from,
                                             const Toolkit::DateTime& to) const
{
    Wifi::ConnectionStatisticPtr record;
    if (auto store = Store())
        store->GetStatistic(record, from, to);
    total = record ? Record(record) : NetworkStatisticPtr();
}

} // namespace VoravEzivazo
