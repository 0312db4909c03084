/*
 * Checks how connection statistics are stored in a SQLite file and read back. The tests write
 * through SQLStatisticsAdapter, or through ConnectionStatisticsManager where its log lines matter,
 * and then look at the result in two ways: by the adapter's own queries, and by SQL run directly
 * on the file. Stat() builds the records, Fill() registers a fixed set of six, and Rows() and
 * Dates() turn results into text that is easy to compare. The fixture supplies the user folder in
 * which the adapter finds its file, so several adapters made in one test share one table. Return
 * codes are compared as numbers, with 0 for success.
 */
#include "connection/ConnectionStatisticsManager.h"
#include "connection/SQLStatisticsAdapter.h"
#include "toolkit/core/UTF8.h"

#include "support/ConnectionTestSupport.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"
#include "support/SqliteCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using Connection::ConnectionStatistic;
using Connection::ConnectionStatisticList;
using Connection::ConnectionStatisticPtr;
using Connection::ConnectionStatisticsManager;
using Connection::SQLStatisticsAdapter;
using kxtest::SqliteQuery;
using Toolkit::DateTime;

namespace {

// Builds a record from its start time, with defaults for what a test does not care about. The
// values without a parameter are fixed: 600 bytes out, top speeds of 900 in and 90 out, active
// durations of 50000 in and 40000 out. Durations are in milliseconds, so the default 60000 is one
// minute. Expected rows and sums below are worked out from these numbers, and changing one breaks
// them.
ConnectionStatisticPtr Stat(const DateTime& start, unsigned long long device = 100, unsigned long long imsi = 200,
                            const std::wstring& profile = L"Home", bool user = true, bool roaming = false,
                            unsigned long long duration = 60000, unsigned long long bytesIn = 6000,
                            const std::wstring& deviceName = L"Modem")
{
    return ConnectionStatisticPtr(new ConnectionStatistic(device, deviceName, imsi, profile, user,
                                                          Devices::NetworkTypeWcdma, roaming, duration, bytesIn, 600,
                                                          900, 90, start, 50000, 40000));
}

// Reduces a list to its start times and keeps the order of the list, so that one comparison checks
// both which rows came back and how they were sorted.
std::vector<std::string> Dates(const ConnectionStatisticList& list)
{
    std::vector<std::string> dates;
    for (const ConnectionStatisticPtr& s : list) {
        TString<char> text;
        s->GetStartDateTime().GetIsoString(text);
        dates.push_back(text);
    }
    return dates;
}

// GoogleTest makes a new fixture for each test, so the rows of one test are not seen by the next.
class StatisticsStoreTest : public ::testing::Test
{
protected:
    // The adapter is given no path. The first test checks that the path it picks for itself is
    // this one, and the others rely on that when they read or replace the file.
    std::string File() { return m_Folders.UserFile("statistics.kxf"); }
    // Reads the table without the adapter, so a mistake in the adapter's reading cannot hide one
    // in its writing. The columns are pasted into the SQL as they are, which is why Date carries
    // its own quotes. Rows come oldest first, fields are separated by a bar and each row ends with
    // a newline.
    std::string Rows(const std::string& columns = "\"Date\", Imei, Duration, BytesIn, BytesOut, ActiveDurationIn")
    {
        return SqliteQuery(File(), "select " + columns + " from ConnectionStatistics order by \"Date\";");
    }
    // Six rows: two devices, two SIMs, two profiles, over three days.
    void Fill(SQLStatisticsAdapter& store)
    {
        // ASSERT_EQ returns from the function it stands in, so a failure here leaves Fill() but
        // not the test that called it. Arguments left out take the defaults of Stat(): this first
        // row is device 100, SIM 200, user profile Home, not roaming.
        ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 1, 10, 0, 0))));
        ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 1, 12, 0, 0), 101, 201, L"Work", false)));
        ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 2, 9, 0, 0), 100, 200, L"Home", true, true)));
        ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 2, 18, 0, 0), 101, 200, L"Work", true)));
        ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 3, 8, 0, 0), 100, 201)));
        ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 3, 20, 0, 0), 101, 201, L"Work", false)));
    }

    // Declared in the fixture, so the folders exist before a test body makes its adapter and
    // outlast it.
    kxtest::ConnectionFolders m_Folders;
};

// A new user's screens read the statistics before any connection wrote
// one: the store makes its table as it is made, and the reads find no row
// without a word in the log.
TEST_F(StatisticsStoreTest, TheStoreMakesItsTableAtOnceInAPrivateFile)
{
    // The fixture's own setup may have logged something, so the log is emptied before the adapter
    // is made. The checks for warnings and errors below then cover the constructor and the two
    // reads.
    kxtest::Log().Clear();
    SQLStatisticsAdapter store;
    EXPECT_EQ(Toolkit::UTF8::ToUNICODE(File()), store.GetDatabasePath());
    EXPECT_EQ("ConnectionStatistics\n", SqliteQuery(File(), "select tbl_name from sqlite_master where type='table';"));
    // Starts as null. A period without rows must still give an object, with zeros in it, and not a
    // null pointer.
    Connection::ConnectionStatisticPtr sum;
    EXPECT_EQ(0u, store.GetStatistic(sum, DateTime(2011, 3, 1, 0, 0, 0), DateTime(2011, 3, 31, 0, 0, 0)));
    ASSERT_TRUE(sum);
    EXPECT_EQ(0u, sum->GetDuration());
    ConnectionStatisticList list;
    EXPECT_EQ(0u, store.GetStatistics(list));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(kxtest::Log().LinesAt(Toolkit::LogWarning).empty()) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());
    EXPECT_TRUE(kxtest::Log().LinesAt(Toolkit::LogError).empty()) << Toolkit::UTF8::ToUTF8(kxtest::Log().Text());

    ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 1, 10, 0, 0))));
    // The fields follow the order of the table: date, device number and name, SIM, profile, user
    // flag, network type, duration, bytes in and out, top speeds in and out, roaming flag, active
    // durations in and out. Flags are stored as 1 or 0, and 2049 is the stored form of
    // NetworkTypeWcdma.
    EXPECT_EQ("2011-03-01 10:00:00|100|Modem|200|Home|1|2049|60000|6000|600|900|90|0|50000|40000\n",
              SqliteQuery(File(), "select * from ConnectionStatistics;"));
    EXPECT_EQ(0600, kxtest::FileMode(File()));
}

// A file an older version or a copy left readable by others is made the
// owner's alone before the first statistic goes in; a symbolic link at the
// store's name is refused and logged, and its target left as it was.
TEST_F(StatisticsStoreTest, TheStoreIsMadePrivateAndALinkAtItsNameIsRefused)
{
    // An empty file counts as a new database for SQLite, so the adapter can still make its table
    // in it. The mode is set by chmod because the one given at creation depends on the umask of
    // the process.
    kxtest::WriteFile(File(), "");
    ASSERT_EQ(0, ::chmod(File().c_str(), 0644));
    {
        // The block ends the adapter's life before the file is unlinked and replaced by a link
        // further down.
        SQLStatisticsAdapter store;
        ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 1, 10, 0, 0))));
    }
    EXPECT_EQ(0600, kxtest::FileMode(File()));

    kxtest::TempDir elsewhere;
    const std::string target = elsewhere.File("shared");
    kxtest::WriteFile(target, "someone else's file");
    ASSERT_EQ(0, ::chmod(target.c_str(), 0644));
    // symlink() fails if the name is taken, so the file of the first half has to go first.
    ASSERT_EQ(0, ::unlink(File().c_str()));
    ASSERT_EQ(0, ::symlink(target.c_str(), File().c_str()));
    kxtest::Log().Clear();
    // The manager is made after the link is in place, so it meets the link from its start. The
    // scope installs it as the instance that the static StoreStatistic() uses.
    kxtest::SingletonScope<ConnectionStatisticsManager> scope(ConnectionStatisticsManager::Create());
    EXPECT_EQ(0x10000000u, ConnectionStatisticsManager::StoreStatistic(*Stat(DateTime(2011, 3, 2, 10, 0, 0))));
    EXPECT_TRUE(kxtest::Log().Contains(L"symbolic link"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to store the statistic"));
    // Both the content and the mode are compared. A chmod on the store's path would follow the
    // link and turn the target's 0644 into 0600, even if no statistic were written.
    EXPECT_EQ("someone else's file", kxtest::ReadFile(target));
    EXPECT_EQ(0644, kxtest::FileMode(target));
}

// One hour from 23:30 is cut at midnight into two rows of 1800000 ms. Bytes are shared by time,
// and the odd byte goes to the second row: 7777 becomes 3888 and 3889, which add up to 7777 again,
// while 600 becomes 300 and 300. The second row starts at 00:00:00 of the next day.
// ActiveDurationIn is expected as 0 in both rows, not as a share of the 50000 passed in.
TEST_F(StatisticsStoreTest, AConnectionPastMidnightIsStoredAsTwoRows)
{
    SQLStatisticsAdapter store;
    ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 1, 23, 30, 0), 100, 200, L"Home", true, false,
                                                  3600000, 7777)));
    EXPECT_EQ("2011-03-01 23:30:00|100|1800000|3888|300|0\n2011-03-02 00:00:00|100|1800000|3889|300|0\n", Rows());
}

// Date and device number form the key of a row, so the same record cannot go in twice. The second
// attempt returns 0x10000000 and leaves the first row alone.
TEST_F(StatisticsStoreTest, RegisteringTwiceFailsAndTheModuleSaysSo)
{
    SQLStatisticsAdapter store;
    ConnectionStatisticPtr s = Stat(DateTime(2011, 3, 1, 10, 0, 0));
    ASSERT_EQ(0u, store.RegisterStatistic(*s));
    EXPECT_EQ(0x10000000u, store.RegisterStatistic(*s));
    EXPECT_EQ("1\n", SqliteQuery(File(), "select count(*) from ConnectionStatistics;"));

    // The same failure through the manager, which passes the adapter's code on to its caller and
    // also logs it with the start time and device, so the lost statistic can be identified from
    // the log.
    kxtest::SingletonScope<ConnectionStatisticsManager> scope(ConnectionStatisticsManager::Create());
    kxtest::Log().Clear();
    EXPECT_EQ(0x10000000u, ConnectionStatisticsManager::StoreStatistic(*s));
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to store the statistic of 2011-03-01 10:00:00 (device 100) : 0x10000000"));
    EXPECT_EQ(L'0', kxtest::Log().Lines().back()[0]);
}

TEST_F(StatisticsStoreTest, ADamagedOrMissingStoreIsLoggedAndTheFileKept)
{
    kxtest::Log().Clear();
    {
        // The scope installs a manager, and the next line empties the smart pointer while the
        // pointer to it stays set. StoreStatistic() must notice the empty one, log it and return
        // an error. The block ends this state before a real manager is installed.
        kxtest::SingletonScope<ConnectionStatisticsManager> none(ConnectionStatisticsManager::Create());
        *ConnectionStatisticsManager::s_pInstance = Connection::ConnectionStatisticsManagerPtr();
        EXPECT_EQ(0x10000000u, ConnectionStatisticsManager::StoreStatistic(*Stat(DateTime(2011, 3, 1, 10, 0, 0))));
    }
    EXPECT_TRUE(kxtest::Log().Contains(L"No statistics store"));

    // A block of the letter q has no SQLite header, so the file cannot be read as a database.
    const std::string garbage(4096, 'q');
    kxtest::WriteFile(File(), garbage);
    kxtest::SingletonScope<ConnectionStatisticsManager> scope(ConnectionStatisticsManager::Create());
    EXPECT_EQ(0x10000000u, ConnectionStatisticsManager::StoreStatistic(*Stat(DateTime(2011, 3, 1, 10, 0, 0))));
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to store the statistic"));
    ConnectionStatisticList list;
    // Through the manager, reading a damaged store gives success and an empty list, while storing
    // into it reports an error.
    EXPECT_EQ(0u, (*scope).GetStatistics(list));
    EXPECT_TRUE(list.empty());
    // Byte for byte the same: the damaged file is neither deleted nor replaced by a new database.
    EXPECT_EQ(garbage, kxtest::ReadFile(File()));
}

// The table made here lacks the two active duration columns. Making the adapter adds them and
// fills them from the row's Duration, so the old row gets 120000 in both. The row must survive
// with its other values, and new rows must fit beside it.
TEST_F(StatisticsStoreTest, AnOldTableGetsTheActiveDurationsOfItsRows)
{
    kxtest::RunSql(File(),
                   "CREATE TABLE ConnectionStatistics ( \"Date\" datetime NOT NULL, Imei text NOT NULL, Device text "
                   "NOT NULL, Imsi text NOT NULL, Profile text NOT NULL, User boolean NOT NULL, Type integer NOT NULL, "
                   "Duration integer NOT NULL, BytesIn integer NOT NULL, BytesOut integer NOT NULL, SpeedInMax integer "
                   "NOT NULL, SpeedOutMax integer NOT NULL, Roaming boolean NOT NULL, PRIMARY KEY (\"Date\", Imei) );"
                   "INSERT INTO ConnectionStatistics VALUES ('2010-01-01 10:00:00', '7', 'Old', '8', 'P', 1, 513, "
                   "120000, 10, 20, 5, 6, 0);");
    SQLStatisticsAdapter store;
    EXPECT_EQ("120000|120000\n", Rows("ActiveDurationIn, ActiveDurationOut"));
    ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 1, 10, 0, 0))));
    ConnectionStatisticList list;
    ASSERT_EQ(0u, store.GetStatistics(list));
    ASSERT_EQ(2u, list.size());
    // The whole list is sorted oldest first, so the row of 2010 is at index 0 and the new one at
    // index 1.
    EXPECT_EQ(120000u, list[0]->GetActiveDurationOut());
    EXPECT_EQ(7u, list[0]->GetDeviceId());
    EXPECT_EQ(50000u, list[1]->GetActiveDurationIn());

    // A current table is left as it is.
    const std::string before = SqliteQuery(File(), "select sql from sqlite_master;") + Rows("*");
    SQLStatisticsAdapter again;
    EXPECT_EQ(before, SqliteQuery(File(), "select sql from sqlite_master;") + Rows("*"));
}

// Runs the GetStatistics() overloads on the six rows of Fill(). The list without a filter is
// sorted oldest first, the filtered ones newest first.
TEST_F(StatisticsStoreTest, QueriesFilterAndOrderTheRows)
{
    SQLStatisticsAdapter store;
    Fill(store);
    // The list starts with a dummy entry: a count of 6 and not 7 shows that results replace what
    // the list held. The same list is then reused for each query.
    ConnectionStatisticList list{Stat(DateTime())};
    ASSERT_EQ(0u, store.GetStatistics(list));
    EXPECT_EQ(6u, list.size());
    EXPECT_EQ("2011-03-01 10:00:00", Dates(list).front());

    // A number alone selects by device. With a bool after it, as in the next query, it selects by
    // SIM: 200 was used on devices 100 and 101, and rows of both come back.
    ASSERT_EQ(0u, store.GetStatistics(list, 101ULL));
    EXPECT_EQ((std::vector<std::string>{"2011-03-03 20:00:00", "2011-03-02 18:00:00", "2011-03-01 12:00:00"}),
              Dates(list));
    ASSERT_EQ(0u, store.GetStatistics(list, 200ULL, true));
    EXPECT_EQ((std::vector<std::string>{"2011-03-02 18:00:00", "2011-03-02 09:00:00", "2011-03-01 10:00:00"}),
              Dates(list));
    ASSERT_EQ(0u, store.GetStatistics(list, DateTime(2011, 3, 2, 0, 0, 0), DateTime(2011, 3, 2, 23, 59, 59)));
    EXPECT_EQ((std::vector<std::string>{"2011-03-02 18:00:00", "2011-03-02 09:00:00"}), Dates(list));
    ASSERT_EQ(0u, store.GetStatistics(list, 100ULL, DateTime(2011, 3, 2, 0, 0, 0), DateTime(2011, 3, 3, 23, 0, 0)));
    EXPECT_EQ((std::vector<std::string>{"2011-03-03 08:00:00", "2011-03-02 09:00:00"}), Dates(list));
    // A ProfileKey matches name and user flag together, so the Work row of 2 March, which has the
    // flag set, is left out. The name alone, in the next query, finds all three Work rows.
    ASSERT_EQ(0u, store.GetStatistics(list, ConnectionStatisticsManager::ProfileKey(L"Work", false)));
    EXPECT_EQ((std::vector<std::string>{"2011-03-03 20:00:00", "2011-03-01 12:00:00"}), Dates(list));
    ASSERT_EQ(0u, store.GetStatistics(list, TString<wchar_t>(L"Work")));
    EXPECT_EQ(3u, list.size());
    // The first bound is exactly the start time of the row of 2 March 09:00, which is still found.
    ASSERT_EQ(0u, store.GetStatistics(list, TString<wchar_t>(L"Home"), DateTime(2011, 3, 2, 9, 0, 0),
                                      DateTime(2011, 3, 3, 9, 0, 0)));
    EXPECT_EQ((std::vector<std::string>{"2011-03-03 08:00:00", "2011-03-02 09:00:00"}), Dates(list));

    // A read row carries every stored value.
    const ConnectionStatistic& row = *list[1];
    EXPECT_EQ(100u, row.GetDeviceId());
    EXPECT_EQ(L"Modem", row.GetDeviceName());
    EXPECT_EQ(200u, row.GetImsi());
    EXPECT_TRUE(row.IsRoaming());
    EXPECT_TRUE(row.IsUserProfile());
    EXPECT_EQ(Devices::NetworkTypeWcdma, row.GetNetworkType());
    // The current speed is not stored but worked out from bytes and duration: 6000 bytes in 60
    // seconds is 100 per second.
    EXPECT_EQ(100u, row.GetCurrentSpeedIn());
    EXPECT_EQ(900u, row.GetMaxSpeedIn());
    EXPECT_EQ(40000u, row.GetActiveDurationOut());
}

// Without a profile, a range whose end is not after its start is refused with 0x10000001, and the
// list is emptied. With a profile name both bounds belong to the range: from 09:00:00 to 09:00:00
// finds the row that starts in that second, and a reversed range succeeds with no rows.
TEST_F(StatisticsStoreTest, AnEmptyRangeIsRefusedExceptByProfile)
{
    SQLStatisticsAdapter store;
    Fill(store);
    const DateTime at(2011, 3, 2, 9, 0, 0);
    ConnectionStatisticList list{Stat(DateTime())};
    EXPECT_EQ(0x10000001u, store.GetStatistics(list, at, at));
    EXPECT_TRUE(list.empty());
    // The refused query above emptied the list, so it gets an entry again. Without it, the next
    // check for an empty list would prove nothing.
    list.push_back(Stat(DateTime()));
    EXPECT_EQ(0x10000001u, store.GetStatistics(list, 100ULL, DateTime(2011, 3, 3, 0, 0, 0), at));
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(0u, store.GetStatistics(list, TString<wchar_t>(L"Home"), at, at));
    EXPECT_EQ((std::vector<std::string>{"2011-03-02 09:00:00"}), Dates(list));
    ASSERT_EQ(0u, store.GetStatistics(list, TString<wchar_t>(L"Home"), DateTime(2011, 3, 3, 0, 0, 0), at));
    EXPECT_TRUE(list.empty());
}

TEST_F(StatisticsStoreTest, SumsOfAPeriod)
{
    SQLStatisticsAdapter store;
    // Starts with a filled record, to show that the result replaces it even when no row lies in
    // the period.
    ConnectionStatisticPtr sum(Stat(DateTime()));
    // The table is not empty here, but its one row lies outside the period of 2012. A sum over
    // nothing gives zeros in all three fields checked.
    ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2010, 3, 1, 10, 0, 0))));
    ASSERT_EQ(0u, store.GetStatistic(sum, DateTime(2012, 1, 1, 0, 0, 0), DateTime(2012, 2, 1, 0, 0, 0)));
    ASSERT_TRUE(sum);
    EXPECT_EQ(0u, sum->GetDuration());
    EXPECT_EQ(0u, sum->GetBytesIn());
    EXPECT_EQ(0u, sum->GetMaxSpeedOut());

    Fill(store);
    // Four rows of Fill() lie on 1 and 2 March: 4 x 60000 ms, 4 x 6000 bytes in and 4 x 600 bytes
    // out. The top speed is the highest of them, 900, and not a sum. The current speed comes from
    // the totals: 24000 bytes in 240 seconds is 100. A sum belongs to no single device, so its
    // device number is 0.
    ASSERT_EQ(0u, store.GetStatistic(sum, DateTime(2011, 3, 1, 0, 0, 0), DateTime(2011, 3, 2, 23, 59, 59)));
    EXPECT_EQ(240000u, sum->GetDuration());
    EXPECT_EQ(24000u, sum->GetBytesIn());
    EXPECT_EQ(2400u, sum->GetBytesOut());
    EXPECT_EQ(900u, sum->GetMaxSpeedIn());
    EXPECT_EQ(100u, sum->GetCurrentSpeedIn());
    EXPECT_EQ(0u, sum->GetDeviceId());

    // One SIM, not roaming: 1 March 10:00 and 2 March 18:00.
    ASSERT_EQ(0u, store.GetStatistic(sum, 200ULL, DateTime(2011, 3, 1, 0, 0, 0), DateTime(2011, 3, 3, 23, 59, 59),
                                     false));
    EXPECT_EQ(12000u, sum->GetBytesIn());
    // The flag splits the rows of a SIM and does not widen the search: true gives the one roaming
    // row of 2 March 09:00, not all three.
    ASSERT_EQ(0u, store.GetStatistic(sum, 200ULL, DateTime(2011, 3, 1, 0, 0, 0), DateTime(2011, 3, 3, 23, 59, 59),
                                     true));
    EXPECT_EQ(6000u, sum->GetBytesIn());
}

TEST_F(StatisticsStoreTest, RangeProfilesDevicesAndDeletions)
{
    SQLStatisticsAdapter store;
    // Both pointers start set, so the checks below show that a table without rows resets them as
    // well as returning an error.
    ConnectionStatisticsManager::DateTimePtr first(new DateTime()), last(new DateTime());
    EXPECT_EQ(0x10000000u, store.GetDateRange(first, last));
    EXPECT_FALSE(first);
    EXPECT_FALSE(last);

    Fill(store);
    // Device 100 now appears under two names, which matters for the device map below.
    ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 4, 8, 0, 0), 100, 300, L"Home", true, false, 60000,
                                                  6000, L"Modem renamed")));
    ASSERT_EQ(0u, store.GetDateRange(first, last));
    EXPECT_TRUE(*first == DateTime(2011, 3, 1, 10, 0, 0));
    EXPECT_TRUE(*last == DateTime(2011, 3, 4, 8, 0, 0));

    ConnectionStatisticsManager::ProfileKeyList profiles;
    ASSERT_EQ(0u, store.GetProfiles(profiles));
    // The order in which profiles come back is not part of what is tested, so they are sorted
    // before comparing. A profile counts once per pair of name and user flag: Work appears twice.
    std::sort(profiles.begin(), profiles.end());
    EXPECT_EQ((ConnectionStatisticsManager::ProfileKeyList{{L"Home", true}, {L"Work", false}, {L"Work", true}}),
              profiles);

    // The map is keyed by device number. The old entry 1 must be gone, and device 100 gets one
    // entry although its rows carry two names; either name is accepted.
    ConnectionStatisticsManager::DeviceMap devices{{1, L"old"}};
    ASSERT_EQ(0u, store.GetDevices(devices));
    ASSERT_EQ(2u, devices.size());
    EXPECT_TRUE(devices[100] == L"Modem" || devices[100] == L"Modem renamed");
    EXPECT_EQ(L"Modem", devices[101]);

    // Every row of a SIM, on every device; none matching is no failure.
    ASSERT_EQ(0u, store.DeleteStatistics(200ULL));
    EXPECT_EQ("4\n", SqliteQuery(File(), "select count(*) from ConnectionStatistics;"));
    ASSERT_EQ(0u, store.DeleteStatistics(999ULL));

    ConnectionStatisticList list;
    ASSERT_EQ(0u, store.GetStatistics(list, 101ULL));
    // Deleting by list removes exactly the rows that were read: the two left for device 101. Both
    // rows of device 100 stay.
    ASSERT_EQ(0u, store.DeleteStatistics(list));
    EXPECT_EQ("2011-03-03 08:00:00|100\n2011-03-04 08:00:00|100\n", Rows("\"Date\", Imei"));
}

TEST_F(StatisticsStoreTest, RowsThatAreNotNumbersReadAsZero)
{
    SQLStatisticsAdapter store;
    ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 1, 10, 0, 0))));
    // Put in by plain SQL, because the adapter takes device and SIM as numbers and could not write
    // such text itself.
    kxtest::RunSql(File(), "INSERT INTO ConnectionStatistics VALUES ('2011-03-02 10:00:00', 'IMEI?', 'X', 'none', "
                           "'', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);");
    ConnectionStatisticList list;
    ASSERT_EQ(0u, store.GetStatistics(list));
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(0u, list[1]->GetDeviceId());
    EXPECT_EQ(0u, list[1]->GetImsi());
    // The rows of a SIM stored without a profile name.
    ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 3, 10, 0, 0), 100, 200, L"")));
    // With false, the bool after the SIM selects rows whose profile name is empty. It is not the
    // user flag, which is true in the row found. The Home row has the same SIM but a name, and the
    // row put in by SQL has no name but another SIM, so both stay out.
    ASSERT_EQ(0u, store.GetStatistics(list, 200ULL, false));
    EXPECT_EQ((std::vector<std::string>{"2011-03-03 10:00:00"}), Dates(list));
}

} // namespace

namespace {

// The folder is removed after the adapter was made, so the failure has to be met by the single
// operations and not by the constructor. Storing returns 0x10000000, while reading and deleting
// return 0x1000001. That code has one zero fewer than the 0x10000001 of an empty range; the two
// are easily confused.
TEST_F(StatisticsStoreTest, AFileThatCannotBeOpenedIsReportedByEveryOperation)
{
    SQLStatisticsAdapter store;
    ASSERT_EQ(0, std::remove(File().c_str()));
    // Removing the file alone would not be enough, since SQLite can create a missing file but not
    // a missing folder. rmdir() needs an empty folder, so the file goes first.
    ASSERT_EQ(0, ::rmdir(m_Folders.User().c_str()));
    EXPECT_EQ(0x10000000u, store.RegisterStatistic(*Stat(DateTime(2011, 3, 1, 10, 0, 0))));
    ConnectionStatisticList list{Stat(DateTime())};
    EXPECT_EQ(0x1000001u, store.GetStatistics(list));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(0x1000001u, store.GetStatistics(list, TString<wchar_t>(L"Home")));
    ConnectionStatisticPtr sum(Stat(DateTime()));
    EXPECT_EQ(0x1000001u, store.GetStatistic(sum, DateTime(2011, 3, 1, 0, 0, 0), DateTime(2011, 4, 1, 0, 0, 0)));
    // Null, unlike the zero sum of a period without rows: a caller can tell a failed query from an
    // idle period.
    EXPECT_FALSE(sum);
    ConnectionStatisticsManager::DeviceMap devices{{1, L"old"}};
    EXPECT_EQ(0x1000001u, store.GetDevices(devices));
    EXPECT_TRUE(devices.empty());
    EXPECT_EQ(0x1000001u, store.DeleteStatistics(200ULL));
    EXPECT_FALSE(kxtest::PathExists(File()));
}

} // namespace

namespace {

// Two threads store 20 records each, with the same start times, through adapters of their own. The
// device number, 0 or 1, keeps the keys apart. With the row stored beforehand the table must end
// with 1 + 2 x 20 = 41 rows, so no record may be lost because the other thread is writing.
TEST_F(StatisticsStoreTest, ConnectionsEndingTogetherOnTwoThreadsAreAllStored)
{
    SQLStatisticsAdapter store;
    ASSERT_EQ(0u, store.RegisterStatistic(*Stat(DateTime(2010, 1, 1, 0, 0, 0))));
    // Starts at 1 so that a slot which was not written fails the comparison with zeros. The size
    // is fixed before the threads start: they write to separate elements, device x 20 + i, for
    // example 25 for device 1 and i = 5, and need no lock.
    std::vector<uint32_t> results(40, 1);
    std::vector<std::thread> threads;
    for (unsigned long long device = 0; device < 2; ++device)
        threads.emplace_back([&, device] {
            // The device is captured by value because the loop variable changes while the thread
            // runs. The other captures are references, which hold because both threads are joined
            // before the test ends.
            SQLStatisticsAdapter own;
            for (unsigned int i = 0; i < 20; ++i)
                results[device * 20 + i] = own.RegisterStatistic(*Stat(DateTime(2011, 3, 1, 10, i, 0), device));
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(std::vector<uint32_t>(40, 0), results);
    EXPECT_EQ("41\n", SqliteQuery(File(), "select count(*) from ConnectionStatistics;"));
}

} // namespace
