// The modem's side of the statistics facade: ModemStatistic presents one
// record of the connection library (a live one while a connection runs, or
// a stored one), and ModemStatisticsManagerStub answers the facade's
// queries from the connection library's statistics store. In the modem
// statistics a network is a connection profile: names are profile names.
//
// A record's changing values are read under the record's own lock; the
// stub keeps nothing and may be used from any thread.
#pragma once

#include "voravezivazo/NetworkStatistic.h"
#include "connection/ConnectionStatistic.h"

namespace VoravEzivazo {

class ModemStatistic : public NetworkStatistic
{
public:
    ModemStatistic(const TString<wchar_t>& key, Connection::ConnectionStatisticPtr statistic);

    // The profile's name, not the network key.
    const TString<wchar_t>& GetNetworkName() const override;
    // The start as it was when this record was made.
    const Toolkit::DateTime& GetDate() const override;
    unsigned long long GetDuration() const override;
    unsigned long long GetReceivedBytes() const override;
    unsigned long long GetEmittedBytes() const override;
    unsigned long long GetVolume() const override;
    unsigned long long GetReceptionSpeed() const override;
    unsigned long long GetEmittionSpeed() const override;
    unsigned long long GetReceptionSpeedMax() const override;
    unsigned long long GetEmittionSpeedMax() const override;
    bool IsRoaming() const override;

private:
    Connection::ConnectionStatisticPtr m_statistic;
    Toolkit::DateTime m_date;
};

class ModemStatisticsManagerStub : public NetworkStatisticsManagerStub
{
public:
    NetworkTechnology GetTechnology() const override { return TechnologyModem; }
    void GetNetworks(StatisticNetworkList& networks) const override;
    void GetDateRange(DateTimePtr& first, DateTimePtr& last) const override;
    void GetStatistics(NetworkStatisticList& statistics, const TString<wchar_t>& name) const override;
    void GetStatistics(NetworkStatisticList& statistics, const TString<wchar_t>& name, const Toolkit::DateTime& from,
                       const Toolkit::DateTime& to) const override;
    void GetStatistics(NetworkStatisticList& statistics) const override;
    void GetStatistics(NetworkStatisticList& statistics, const Toolkit::DateTime& from,
                       const Toolkit::DateTime& to) const override;
    void GetStatistic(NetworkStatisticPtr& total, const Toolkit::DateTime& from,
                      const Toolkit::DateTime& to) const override;

private:
    // Appends one record per connection record, with an empty key.
    void TransformStats(NetworkStatisticList& out, const Connection::ConnectionStatisticList& records) const;
};

} // namespace VoravEzivazo
