#include "voravezivazo/modem/ModemStatistic.h"

#include "connection/ConnectionStatisticsManager.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/PluginObject.h"

namespace VoravEzivazo {

namespace {

// Keeps this plug-in's library loaded under what it hands out.
const char c_ModemStatisticAnchor = 0;

NetworkStatisticPtr Record(Connection::ConnectionStatisticPtr record)
{
    return Toolkit::KeepingLibrary(NetworkStatisticPtr(new ModemStatistic(TString<wchar_t>(), record)), &c_ModemStatisticAnchor);
}

Connection::ConnectionStatisticsManagerPtr Store()
{
    return Toolkit::Instance<Connection::ConnectionStatisticsManager>();
}

} // namespace

ModemStatistic::ModemStatistic(const TString<wchar_t>& key, Connection::ConnectionStatisticPtr statistic)
    : NetworkStatistic(key), m_statistic(statistic), m_date(statistic->GetStartDateTime())
{
}

const TString<wchar_t>& ModemStatistic::GetNetworkName() const
{
    return m_statistic->GetProfileName();
}

const Toolkit::DateTime& ModemStatistic::GetDate() const
{
    return m_date;
}

unsigned long long ModemStatistic::GetDuration() const
{
    return m_statistic->GetDuration();
}

unsigned long long ModemStatistic::GetReceivedBytes() const
{
    return m_statistic->GetBytesIn();
}

unsigned long long ModemStatistic::GetEmittedBytes() const
{
    return m_statistic->GetBytesOut();
}

unsigned long long ModemStatistic::GetVolume() const
{
    return m_statistic->GetVolume();
}

unsigned long long ModemStatistic::GetReceptionSpeed() const
{
    return m_statistic->GetCurrentSpeedIn();
}

unsigned long long ModemStatistic::GetEmittionSpeed() const
{
    return m_statistic->GetCurrentSpeedOut();
}

unsigned long long ModemStatistic::GetReceptionSpeedMax() const
{
    return m_statistic->GetMaxSpeedIn();
}

unsigned long long ModemStatistic::GetEmittionSpeedMax() const
{
    return m_statistic->GetMaxSpeedOut();
}

bool ModemStatistic::IsRoaming() const
{
    return m_statistic->IsRoaming();
}

void ModemStatisticsManagerStub::TransformStats(NetworkStatisticList& out,
                                               const Connection::ConnectionStatisticList& records) const
{
    for (const Connection::ConnectionStatisticPtr& record : records)
        if (record)
            out.push_back(Record(record));
}

void ModemStatisticsManagerStub::GetNetworks(StatisticNetworkList& networks) const
{
    Connection::ConnectionStatisticsManager::ProfileKeyList profiles;
    if (auto store = Store())
        store->GetProfiles(profiles);
    for (const auto& profile : profiles)
        networks.push_back(std::make_pair(profile.first, TechnologyModem));
}

void ModemStatisticsManagerStub::GetDateRange(DateTimePtr& first, DateTimePtr& last) const
{
    if (auto store = Store())
        store->GetDateRange(first, last);
}

void ModemStatisticsManagerStub::GetStatistics(NetworkStatisticList& statistics, const TString<wchar_t>& name) const
{
    Connection::ConnectionStatisticList records;
    if (auto store = Store())
        store->GetStatistics(records, name);
    TransformStats(statistics, records);
}

void ModemStatisticsManagerStub::GetStatistics(NetworkStatisticList& statistics, const TString<wchar_t>& name,
                                               const Toolkit::DateTime& from, const Toolkit::DateTime& to) const
{
    Connection::ConnectionStatisticList records;
    if (auto store = Store())
        store->GetStatistics(records, name, from, to);
    TransformStats(statistics, records);
}

void ModemStatisticsManagerStub::GetStatistics(NetworkStatisticList& statistics) const
{
    Connection::ConnectionStatisticList records;
    if (auto store = Store())
        store->GetStatistics(records);
    TransformStats(statistics, records);
}

void ModemStatisticsManagerStub::GetStatistics(NetworkStatisticList& statistics, const Toolkit::DateTime& from,
                                               const Toolkit::DateTime& to) const
{
    Connection::ConnectionStatisticList records;
    if (auto store = Store())
        store->GetStatistics(records, from, to);
    TransformStats(statistics, records);
}

void ModemStatisticsManagerStub::GetStatistic(NetworkStatisticPtr& total, const Toolkit::DateTime& from,
                                              const Toolkit::DateTime& to) const
{
    Connection::ConnectionStatisticPtr record;
    if (auto store = Store())
        store->GetStatistic(record, from, to);
    total = record ? Record(record) : NetworkStatisticPtr();
}

} // namespace VoravEzivazo
