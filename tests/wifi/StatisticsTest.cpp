// The Wi-Fi statistics: a live record measured on the test's clock, the
// midnight split, and the store on a real SQLite file looked at with the
// sqlite3 tool.
#include "wifi/ConnectionStatistic.h"
#include "wifi/ConnectionStatisticsManager.h"
#include "wifi/SQLStatisticsAdapter.h"

#include "support/ProgramFoldersScope.h"
#include "support/SingletonScope.h"
#include "support/SqliteCli.h"
#include "support/TempDir.h"
#include "support/WorkingFolderScope.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

using Toolkit::DateTime;
using Wifi::ConnectionStatistic;
using Wifi::ConnectionStatisticList;
using Wifi::ConnectionStatisticPtr;
using Wifi::ConnectionStatisticsManager;
using Wifi::MacAddr;

// Checks a connection record in three stages: speeds and totals worked out while a test clock
// moves, the cut at midnight, and the rows the SQLite adapter writes and reads back. One helper
// builds the finished rows, so a test names just what it varies. The store tests share a fixture
// with its own program folders and adapter. They register rows first, then compare query results
// or sqlite3 output, and they expect exact return codes, 0 being success.
const MacAddr c_Ap(0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E);

// The peak speeds are fixed at 5000 in and 700 out, whatever the bytes and duration, so a test can
// tell a stored peak from a computed average.
ConnectionStatisticPtr StatisticsRow(const std::wstring& ssid, const DateTime& date, unsigned long long duration,
                           unsigned long long in = 1000, unsigned long long out = 100, const MacAddr& ap = c_Ap)
{
    return ConnectionStatisticPtr(new ConnectionStatistic(ssid, ap, duration, in, out, 5000, 700, date));
}

TEST(WifiStatisticTest, MeasuredOnTheClock)
{
    kxtest::TestClock clock;
    ConnectionStatistic live(L"Net", c_Ap, 0, 0, 0, 0, 0, DateTime());
    live.BeginMonitoring();
    EXPECT_EQ(clock.Now(), live.GetBeginTick());
    clock.Advance(300);
    live.Update(3000, 300);   // below 500 ms: the speeds wait
    EXPECT_EQ(0u, live.GetSpeedIn());
    EXPECT_EQ(3000u, live.GetBytesIn());
    EXPECT_EQ(300u, live.GetDuration());
    clock.Advance(200);
    // The byte counts are running totals. The short update before did not move the start of the
    // measurement, so this one covers 5000 bytes in 500 ms: 10000 per second.
    live.Update(5000, 500);
    EXPECT_EQ(10000u, live.GetSpeedIn());
    EXPECT_EQ(1000u, live.GetSpeedOut());
    clock.Advance(1500);
    // Measured from the update at 500 ms: 1000 more bytes in 1500 ms give 666.6, cut to 666. The
    // slower figure must not lower the peak.
    live.Update(6000, 500);
    EXPECT_EQ(666u, live.GetSpeedIn());
    EXPECT_EQ(10000u, live.GetSpeedInMax());
    EXPECT_EQ(6500u, live.GetVolume());
    // Ending replaces the last interval's speed with that of the whole connection, 6000 bytes in
    // 2000 ms.
    live.EndMonitoring();
    EXPECT_EQ(2000u, live.GetDuration());
    EXPECT_EQ(3000u, live.GetSpeedIn());   // the average
    EXPECT_EQ(10000u, live.GetSpeedInMax());

    // Ended before the clock moved: no time, no speed.
    ConnectionStatistic instant(L"Net", c_Ap, 0, 0, 0, 0, 0, DateTime());
    instant.BeginMonitoring();
    instant.Update(100, 100);
    instant.EndMonitoring();
    EXPECT_EQ(0u, instant.GetDuration());
    EXPECT_EQ(0u, instant.GetSpeedIn());

    // A stored row shows its averages.
    EXPECT_EQ(500u, StatisticsRow(L"Net", DateTime(), 2000)->GetSpeedIn());
}

TEST(WifiStatisticTest, ConnectionsPastMidnightAreCutOnce)
{
    ConnectionStatisticList pieces;
    // Midnight comes 3600 s after the start. Shared by time, 1001 bytes give the first piece
    // 500.46, rounded down to 500, and the second takes the remaining 501, so no byte is lost. The
    // odd 500 ms shows up in neither duration.
    ConnectionStatisticsManager::SplitStatistics(*StatisticsRow(L"Net", DateTime(2026, 5, 31, 23, 0, 0), 7200500, 1001, 3),
                                                 pieces);
    ASSERT_EQ(2u, pieces.size());
    EXPECT_EQ(3600000u, pieces[0]->GetDuration());
    EXPECT_EQ(500u, pieces[0]->GetBytesIn());
    EXPECT_EQ(1u, pieces[0]->GetBytesOut());
    EXPECT_EQ(3600000u, pieces[1]->GetDuration());
    EXPECT_EQ(501u, pieces[1]->GetBytesIn());
    EXPECT_EQ(2u, pieces[1]->GetBytesOut());
    EXPECT_TRUE(pieces[1]->GetDate() == DateTime(2026, 6, 1, 0, 0, 0));
    EXPECT_EQ(5000u, pieces[1]->GetSpeedInMax());
    EXPECT_EQ(L"Net", std::wstring(pieces[1]->GetSSID()));
    EXPECT_EQ(c_Ap, pieces[1]->GetMacAddress());

    // Ending exactly at midnight is no crossing. The list still held two pieces, so the call
    // clears it, and an empty list is how an uncut row is reported.
    ConnectionStatisticsManager::SplitStatistics(*StatisticsRow(L"Net", DateTime(2026, 5, 31, 0, 0, 0), 86400000), pieces);
    EXPECT_TRUE(pieces.empty());
    // Thirty hours from 20:00 leave 4 for the first day and 26 for the second piece, which is not
    // cut again at the next midnight.
    ConnectionStatisticsManager::SplitStatistics(*StatisticsRow(L"Net", DateTime(2026, 5, 31, 20, 0, 0), 108000000), pieces);
    ASSERT_EQ(2u, pieces.size());
    EXPECT_EQ(93600000u, pieces[1]->GetDuration());
}

// Keep m_Folders declared ahead of m_Store: members are built in that order and destroyed in
// reverse, so the adapter lives entirely within the life of the test's folders.
class StatisticsStoreTest : public ::testing::Test
{
protected:
    StatisticsStoreTest() : m_Store(new Wifi::SQLStatisticsAdapter()) {}
    std::string File() const { return m_Folders.UserFile("wstatistics.kxf"); }

    kxtest::ProgramFoldersScope m_Folders;
    std::unique_ptr<Wifi::SQLStatisticsAdapter> m_Store;
};

TEST_F(StatisticsStoreTest, RowsAsStored)
{
    EXPECT_FALSE(kxtest::PathExists(File()));
    ASSERT_EQ(0u, m_Store->RegisterStatistic(*StatisticsRow(L"Caf\u00e9", DateTime(2026, 3, 1, 10, 0, 0), 60000)));
    // This row passes midnight, so one call writes two rows, each with half the time and half the
    // bytes.
    ASSERT_EQ(0u, m_Store->RegisterStatistic(*StatisticsRow(L"Home", DateTime(2026, 3, 2, 23, 0, 0), 7200000, 2000, 200,
                                                  MacAddr(1, 2, 3, 4, 5, 6))));
    EXPECT_EQ(0600, kxtest::FileMode(File()));
    EXPECT_EQ("2026-03-01 10:00:00|Caf\xc3\xa9|00.1a.2b.3c.4d.5e|60000|1000|100|5000|700\n"
              "2026-03-02 23:00:00|Home|01.02.03.04.05.06|3600000|1000|100|5000|700\n"
              "2026-03-03 00:00:00|Home|01.02.03.04.05.06|3600000|1000|100|5000|700\n",
              kxtest::SqliteQuery(File(), "select * from ConnectionStatistics order by \"Date\""));
    // The same connection again clashes with its key.
    EXPECT_EQ(0x10000000u, m_Store->RegisterStatistic(*StatisticsRow(L"Caf\u00e9", DateTime(2026, 3, 1, 10, 0, 0), 1)));
}

TEST_F(StatisticsStoreTest, Queries)
{
    ASSERT_EQ(0u, m_Store->RegisterStatistic(*StatisticsRow(L"A", DateTime(2026, 3, 1, 10, 0, 0), 1000)));
    ASSERT_EQ(0u, m_Store->RegisterStatistic(*StatisticsRow(L"B", DateTime(2026, 3, 2, 10, 0, 0), 2000)));
    ASSERT_EQ(0u, m_Store->RegisterStatistic(*StatisticsRow(L"A", DateTime(2026, 3, 3, 10, 0, 0), 3000)));
    ASSERT_EQ(0u, m_Store->RegisterStatistic(*StatisticsRow(L"C", DateTime(2026, 3, 4, 10, 0, 0), 4000, 1, 1,
                                                  MacAddr(9, 9, 9, 9, 9, 9))));
    ConnectionStatisticList rows;
    // Durations here are 1 to 4 whole seconds, so each row becomes one digit and the text shows
    // both which rows came back and in what order.
    auto durations = [&] {
        std::string text;
        for (const ConnectionStatisticPtr& r : rows)
            text += std::to_string(r->GetDuration() / 1000);
        return text;
    };
    EXPECT_EQ(0u, m_Store->GetStatistics(rows));
    EXPECT_EQ("1234", durations());
    // The filtered queries return the newest row first, while the unfiltered one above starts with
    // the oldest.
    EXPECT_EQ(0u, m_Store->GetStatistics(rows, TString<wchar_t>(L"A")));
    EXPECT_EQ("31", durations());
    EXPECT_EQ(0u, m_Store->GetStatistics(rows, c_Ap));
    EXPECT_EQ("321", durations());
    EXPECT_EQ(0u, m_Store->GetStatistics(rows, DateTime(2026, 3, 2, 0, 0, 0), DateTime(2026, 3, 3, 23, 0, 0)));
    EXPECT_EQ("32", durations());
    EXPECT_EQ(0u, m_Store->GetStatistics(rows, TString<wchar_t>(L"A"), DateTime(2026, 3, 2, 0, 0, 0),
                                         DateTime(2026, 3, 9, 0, 0, 0)));
    EXPECT_EQ("3", durations());
    // Equal bounds are refused with a code of their own, and the rows of the previous query are
    // cleared.
    EXPECT_EQ(0x10000001u, m_Store->GetStatistics(rows, DateTime(2026, 3, 3, 0, 0, 0), DateTime(2026, 3, 3, 0, 0, 0)));
    EXPECT_TRUE(rows.empty());

    ConnectionStatisticPtr total;
    // Time and bytes are summed over three rows, but the peak is the largest one, 5000, not 15000.
    // The average comes from the sums: 3000 bytes in 6 s.
    EXPECT_EQ(0u, m_Store->GetStatistic(total, DateTime(2026, 3, 1, 0, 0, 0), DateTime(2026, 3, 3, 23, 0, 0)));
    ASSERT_TRUE(total);
    EXPECT_EQ(6000u, total->GetDuration());
    EXPECT_EQ(3000u, total->GetBytesIn());
    EXPECT_EQ(5000u, total->GetSpeedInMax());
    EXPECT_EQ(500u, total->GetSpeedIn());
    // Once the table exists, a range without rows succeeds with a total of zeros instead of a null
    // pointer.
    EXPECT_EQ(0u, m_Store->GetStatistic(total, DateTime(2020, 1, 1, 0, 0, 0), DateTime(2020, 1, 2, 0, 0, 0)));
    ASSERT_TRUE(total);
    EXPECT_EQ(0u, total->GetDuration());

    ConnectionStatisticsManager::DateTimePtr first, last;
    EXPECT_EQ(0u, m_Store->GetDateRange(first, last));
    ASSERT_TRUE(first && last);
    EXPECT_TRUE(*first == DateTime(2026, 3, 1, 10, 0, 0));
    EXPECT_TRUE(*last == DateTime(2026, 3, 4, 10, 0, 0));

    ConnectionStatisticsManager::NetworkMap networks;
    EXPECT_EQ(0u, m_Store->GetNetworks(networks));
    // A and B share an access point, so the map keyed by address has two entries, while the list
    // of names has three.
    ASSERT_EQ(2u, networks.size());
    EXPECT_EQ(L"A", std::wstring(networks[c_Ap]));   // the first SSID read for it
    ConnectionStatisticsManager::NetworkList names;
    EXPECT_EQ(0u, m_Store->GetNetworks(names));
    EXPECT_EQ(3u, names.size());

    m_Store->GetStatistics(rows, TString<wchar_t>(L"A"));
    EXPECT_EQ(0u, m_Store->DeleteStatistics(rows));
    EXPECT_EQ("B\nC\n", kxtest::SqliteQuery(File(), "select Network from ConnectionStatistics order by Network"));
}

TEST_F(StatisticsStoreTest, BeforeTheFirstStatisticThereIsNoTable)
{
    ConnectionStatisticList rows;
    // Listing treats a missing table as no rows, whereas the total and the date range return an
    // error and leave their pointers null.
    EXPECT_EQ(0u, m_Store->GetStatistics(rows));
    EXPECT_TRUE(rows.empty());
    ConnectionStatisticPtr total;
    EXPECT_EQ(0x10000000u, m_Store->GetStatistic(total, DateTime(2020, 1, 1, 0, 0, 0), DateTime(2030, 1, 1, 0, 0, 0)));
    EXPECT_FALSE(total);
    ConnectionStatisticsManager::DateTimePtr first, last;
    EXPECT_EQ(0x10000000u, m_Store->GetDateRange(first, last));
    EXPECT_FALSE(first);
    // An empty table: NULL bounds.
    ASSERT_EQ(0u, m_Store->RegisterStatistic(*StatisticsRow(L"A", DateTime(2026, 3, 1, 10, 0, 0), 1000)));
    m_Store->GetStatistics(rows);
    m_Store->DeleteStatistics(rows);
    EXPECT_EQ(0x10000000u, m_Store->GetDateRange(first, last));
    EXPECT_FALSE(first || last);
}

TEST_F(StatisticsStoreTest, AMacAddressTextThatIsNoAddressReadsAsZero)
{
    ASSERT_EQ(0u, m_Store->RegisterStatistic(*StatisticsRow(L"A", DateTime(2026, 3, 1, 10, 0, 0), 1000)));
    // The text is changed behind the adapter's back. The row must still be returned, with an
    // invalid address.
    kxtest::SqliteQuery(File(), "update ConnectionStatistics set MacAddr='garbage'");
    ConnectionStatisticList rows;
    m_Store->GetStatistics(rows);
    ASSERT_EQ(1u, rows.size());
    EXPECT_FALSE(rows[0]->GetMacAddress().IsValid());
}

TEST(StatisticsStoreWithoutFoldersTest, NothingIsCreatedAnywhere)
{
    // The test enters a working folder of its own, so a file created under a relative path would
    // appear in the listing at the end.
    kxtest::WorkingFolderScope workingFolder;
    ASSERT_TRUE(workingFolder.Entered());
    kxtest::SingletonScope<Toolkit::PathManager> noFolders(nullptr);
    Wifi::SQLStatisticsAdapter store;
    EXPECT_EQ(0x10000000u, store.RegisterStatistic(*StatisticsRow(L"A", DateTime(), 1000)));
    ConnectionStatisticList rows;
    EXPECT_EQ(0x01000001u, store.GetStatistics(rows));
    EXPECT_EQ("", workingFolder.Listing());
}

} // namespace
