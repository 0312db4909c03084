// The statistics facade: one provider per technology, queries for one
// technology or for all, the merged date range and summary.
#include "VoravTestSupport.h"

#include <gtest/gtest.h>

using namespace VoravEzivazo;
using namespace kxvoravtest;

namespace {

NetworkStatisticsManagerStubPtr Stub(NetworkTechnology technology, const std::wstring& name,
                                     unsigned long long base = 1, bool empty = false)
{
    return NetworkStatisticsManagerStubPtr(new TestStatisticsStub(technology, name, base, empty));
}

std::vector<std::string> Names(const NetworkStatisticList& records)
{
    std::vector<std::string> names;
    for (const NetworkStatisticPtr& r : records)
        names.push_back(Narrow(r->GetNetworkName()));
    return names;
}

} // namespace

TEST(StatisticsFacadeTest, OneProviderPerTechnology)
{
    NetworkStatisticsManager manager;
    manager.Register(NetworkStatisticsManagerStubPtr());
    manager.Register(Stub(TechnologyWifi, L"first"));
    manager.Register(Stub(TechnologyWifi, L"later"));
    StatisticNetworkList networks;
    manager.GetNetworks(networks, 0);
    ASSERT_EQ(1u, networks.size());
    EXPECT_EQ(L"later", networks.front().first);

    manager.Unregister(Stub(TechnologyWifi, L"another object"));
    manager.GetNetworks(networks, 0);
    EXPECT_TRUE(networks.empty());
}

TEST(StatisticsFacadeTest, AllTechnologiesModemFirst)
{
    NetworkStatisticsManager manager;
    manager.Register(Stub(TechnologyWifi, L"wifi"));
    manager.Register(Stub(TechnologyModem, L"modem"));
    NetworkStatisticList records{NetworkStatisticPtr(new TestStatistic(L"", L"old", 0))};
    manager.GetStatistics(records, 0);
    EXPECT_EQ((std::vector<std::string>{"modem", "wifi"}), Names(records));
    manager.GetStatistics(records, L"x", TechnologyWifi);
    EXPECT_EQ((std::vector<std::string>{"wifi"}), Names(records));
    Toolkit::DateTime from(2026, 1, 1, 0, 0, 0), to(2026, 12, 31, 0, 0, 0);
    manager.GetStatistics(records, from, to, TechnologyModem);
    EXPECT_EQ((std::vector<std::string>{"modem"}), Names(records));
    manager.GetStatistics(records, L"x", from, to, 0x04000000);
    EXPECT_TRUE(records.empty()) << "no provider of that technology";
}

TEST(StatisticsFacadeTest, SummaryOverTechnologies)
{
    Toolkit::DateTime from(2026, 1, 1, 0, 0, 0), to(2026, 12, 31, 0, 0, 0);
    NetworkStatisticsManager manager;
    StatisticsSummaryPtr summary(new StatisticsSummary);
    manager.GetStatistic(summary, from, to, TechnologyWifi);
    EXPECT_FALSE(summary) << "no Wi-Fi provider";

    manager.Register(Stub(TechnologyModem, L"modem", 100, true));
    manager.Register(Stub(TechnologyWifi, L"wifi", 1000));
    manager.GetStatistic(summary, from, to, 0);
    ASSERT_TRUE(summary);
    EXPECT_EQ(1000u, summary->m_duration) << "only the Wi-Fi provider has data";
    EXPECT_EQ(1006u, summary->m_emittionSpeedMax);

    manager.Register(Stub(TechnologyModem, L"modem", 100));
    manager.GetStatistic(summary, from, to, 0);
    ASSERT_TRUE(summary);
    EXPECT_EQ(1100u, summary->m_duration);
    EXPECT_EQ(1102u, summary->m_receivedBytes);
    EXPECT_EQ(1104u, summary->m_emittedBytes);
    EXPECT_EQ(1106u, summary->m_receptionSpeed);
    EXPECT_EQ(1108u, summary->m_emittionSpeed);
    // The highest speed over two technologies is the higher one, not a sum.
    EXPECT_EQ(1005u, summary->m_receptionSpeedMax);
    EXPECT_EQ(1006u, summary->m_emittionSpeedMax);

    const StatisticsSummary zero;
    EXPECT_EQ(0u, zero.m_duration + zero.m_receivedBytes + zero.m_emittedBytes + zero.m_receptionSpeed +
                      zero.m_emittionSpeed + zero.m_receptionSpeedMax + zero.m_emittionSpeedMax);
}

TEST(StatisticsFacadeTest, DateRangeOverTechnologiesSpansEveryRecord)
{
    NetworkStatisticsManager manager;
    manager.Register(Stub(TechnologyModem, L"modem"));
    manager.Register(Stub(TechnologyWifi, L"wifi"));
    DateTimePtr first, last;
    manager.GetDateRange(first, last, 0);
    ASSERT_TRUE(first && last);
    EXPECT_EQ(2u, first->GetMonth()) << "the earliest first date: 1 February";
    EXPECT_EQ(5u, last->GetMonth()) << "the latest last date: 1 May";
    manager.GetDateRange(first, last, TechnologyModem);
    ASSERT_TRUE(first && last);
    EXPECT_EQ(3u, first->GetMonth());
    EXPECT_EQ(20u, last->GetDay());
    manager.GetDateRange(first, last, 0x04000000);
    EXPECT_FALSE(first || last);
}

// The manager registers every monitor's provider while it runs.
TEST(StatisticsFacadeTest, ProvidersComeAndGoWithTheMonitors)
{
    VoravEnvironment env({Plugins::ModemMonitor, Plugins::WifiMonitor, Plugins::Strategy});
    StatisticNetworkList networks;
    env.Statistics().GetNetworks(networks, 0);
    EXPECT_TRUE(networks.empty());
    ASSERT_TRUE(env.Manager().Start());
    env.Statistics().GetNetworks(networks, 0);
    ASSERT_EQ(2u, networks.size());
    EXPECT_EQ(TechnologyModem, networks.front().second);
    env.Manager().Stop();
    env.Statistics().GetNetworks(networks, 0);
    EXPECT_TRUE(networks.empty());
}
