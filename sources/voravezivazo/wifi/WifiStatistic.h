// The Wi-Fi side of the statistics facade: WifiStatistic presents one
// record of the Wi-Fi library (the live one while a connection runs, or a
// stored one), and WifiStatisticsManagerStub answers the facade's queries
// from the Wi-Fi statistics store. Names are SSIDs.
//
// A record's changing values are read under the record's own lock; the
// stub keeps nothing and may be used from any thread.
#pragma once

#include "voravezivazo/NetworkStatistic.h"
#include "wifi/ConnectionStatistic.h"

namespace VoravEzivazo {

class WifiStatistic : public NetworkStatistic
{
public:
    WifiStatistic(const TString<wchar_t>& key, Wifi::ConnectionStatisticPtr statistic);

    // The record's SSID, not the network key.
    const TString<wchar_t>& GetNetworkName() const override;
    // The begin as it was when this record was made.
    const Toolkit::DateTime& GetDate() const override;
    unsigned long long GetDuration() const override;
    unsigned long long GetReceivedBytes() const override;
    unsigned long long GetEmittedBytes() const override;
    unsigned long long GetVolume() const override;
    unsigned long long GetReceptionSpeed() const override;
    unsigned long long GetEmittionSpeed() const override;
    unsigned long long GetReceptionSpeedMax() const override;
    unsigned long long GetEmittionSpeedMax() const override;
    // Wi-Fi is never roaming.
    bool IsRoaming() const override { return false; }

private:
    Wifi::ConnectionStatisticPtr m_statistic;
    Toolkit::DateTime m_date;
};

class WifiStatisticsManagerStub : public NetworkStatisticsManagerStub
{
public:
    NetworkTechnology GetTechnology() const override { return TechnologyWifi; }
    // One pair per access point seen, in address order.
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
    // Appends one record per Wi-Fi record, with an empty key.
    void TransformStats(NetworkStatisticList& out, const Wifi::ConnectionStatisticList& records) const;
};

} // namespace VoravEzivazo
