/*
 * Opens SQLite files in a temporary folder through the wrapper and checks what a connection does
 * to them: creation, file mode, refusals, read-only use, row ids, transactions and locking between
 * two connections. Tests act through OpenDb and Exec, or a Request of their own, and then often
 * look at the file from outside with SqliteQuery, FileMode or ReadFile, so the wrapper is not its
 * own witness. The database object is reference counted, so a connection lasts until its last
 * pointer is gone, those held by requests included. The final test covers the exception type alone
 * and touches no file.
 */
#include "db/Database.h"
#include "db/DatabaseException.h"
#include "db/Request.h"
#include "db/Transaction.h"

#include "support/LogCapture.h"
#include "support/SqliteCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <thread>
#include <vector>

using DB::DataField;
using DB::Database;
using DB::DatabasePtr;
using DB::Request;
using DB::StringField;
using kxtest::FileMode;
using kxtest::PathExists;
using kxtest::SqliteQuery;

namespace {

// A failed open still gives a usable object, not a null pointer or an exception, so callers must
// ask IsOpened before they rely on it.
DatabasePtr OpenDb(const std::wstring& path, Database::OpenMode mode = Database::ReadWrite)
{
    return DatabasePtr(new Database(path, mode));
}

// Runs the statement one step and returns that step's code: c_iDone for a statement without rows,
// an SQLite error code on failure. The request dies on return, so it does not keep the database
// open afterwards.
int Exec(DatabasePtr db, const char* sql)
{
    Request request(db, sql);
    return request.Execute();
}

TEST(DatabaseTest, MissingFileIsCreatedPrivateToItsOwner)
{
    kxtest::TempDir dir;
    DatabasePtr db = OpenDb(dir.WFile("new.db"));
    ASSERT_TRUE(db->IsOpened());
    EXPECT_FALSE(db->IsReadOnly());
    EXPECT_EQ(0600, FileMode(dir.File("new.db")));
    ASSERT_EQ(Request::c_iDone, Exec(db, "create table t (a integer);"));
    ASSERT_EQ(Request::c_iDone, Exec(db, "insert into t values (1);"));
    // Exec's requests are gone, so this drops the last reference and closes the connection before
    // the outside tool checks the file.
    db = nullptr;
    EXPECT_EQ("ok\n", SqliteQuery(dir.File("new.db"), "pragma integrity_check;"));
    EXPECT_EQ("1\n", SqliteQuery(dir.File("new.db"), "select a from t;"));
    EXPECT_EQ(0600, FileMode(dir.File("new.db")));
}

// A store written by the user (profiles with passwords, Wi-Fi keys) never
// follows a link planted at its name, and a copy left readable by others
// is made private on the next open.
TEST(DatabaseTest, ReadWriteRefusesALinkAndTightensALooserMode)
{
    kxtest::TempDir dir;
    const std::string target = dir.File("target.db");
    ASSERT_EQ("", SqliteQuery(target, "create table t (a integer);"));
    // Sets the mode explicitly so that the umask plays no part. The same 0644 is expected after
    // the refused open, which shows that the target was not touched through the link.
    ASSERT_EQ(0, chmod(target.c_str(), 0644));
    ASSERT_EQ(0, symlink(target.c_str(), dir.File("link.db").c_str()));

    DatabasePtr linked = OpenDb(dir.WFile("link.db"));
    EXPECT_FALSE(linked->IsOpened());
    EXPECT_TRUE(kxtest::Log().Contains(L"symbolic link"));
    Request insert(linked, "insert into t values (1);");
    EXPECT_NE(Request::c_iDone, insert.Execute());
    EXPECT_EQ(0644, FileMode(target));
    EXPECT_EQ("0\n", SqliteQuery(target, "select count(*) from t;"));

    // Read-only opens of shipped data may still go through a link.
    EXPECT_TRUE(OpenDb(dir.WFile("link.db"), Database::ReadOnly)->IsOpened());

    // The same file under its real name is accepted, and its mode goes from 0644 to 0600. The
    // string is widened char by char, which keeps the path intact as long as it is ASCII.
    DatabasePtr direct = OpenDb(TString<wchar_t>(std::wstring(target.begin(), target.end())));
    ASSERT_TRUE(direct->IsOpened());
    EXPECT_EQ(0600, FileMode(target));
}

TEST(DatabaseTest, UnusablePathsAreNotOpenedAndSayWhy)
{
    kxtest::TempDir dir;
    struct Case
    {
        const char* name;
        std::wstring path;
        Database::OpenMode mode;
    };
    const Case cases[] = {
        {"missing folder", dir.WFile("no/such/folder/x.db"), Database::ReadWrite},
        {"missing file, read-only", dir.WFile("absent.db"), Database::ReadOnly},
        {"empty path", L"", Database::ReadWrite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatabasePtr db = OpenDb(c.path, c.mode);
        EXPECT_FALSE(db->IsOpened());
        TString<char> message;
        db->GetErrorMessage(message);
        EXPECT_FALSE(message.empty());
        // Without a connection the id reads as 0, the same as before any insert.
        EXPECT_EQ(0, db->GetLastInsertId());
        // Requests on it fail instead of crashing.
        Request request(db, "select 1;");
        EXPECT_NE(Request::c_iRow, request.Execute());
    }
    // A read-write open creates a missing file but not its missing folders, and a read-only open
    // creates nothing.
    EXPECT_FALSE(PathExists(dir.File("no")));
    EXPECT_FALSE(PathExists(dir.File("absent.db")));
}

// The engine takes paths up to 512 bytes; a longer one the system accepts
// still fails to open, and the file made for it does not stay behind
// where it would later pass for a database.
TEST(DatabaseTest, FailedOpenLeavesNoFileBehind)
{
    kxtest::TempDir dir;
    std::string folder = dir.Path();
    // Each pass adds 101 characters, so the folder ends between 600 and 700: from a start of 20,
    // six passes give 626. That is over the engine's 512, while each single name stays short
    // enough for mkdir.
    while (folder.size() < 600) {
        folder += "/" + std::string(100, 'd');
        ASSERT_EQ(0, mkdir(folder.c_str(), 0700)) << folder;
    }
    const std::string path = folder + "/long.db";
    DatabasePtr db = OpenDb(TString<wchar_t>(std::wstring(path.begin(), path.end())));
    EXPECT_FALSE(db->IsOpened());
    EXPECT_FALSE(PathExists(path));
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to open database"));
}

TEST(DatabaseTest, ReadOnlyOpenReadsButNeverWrites)
{
    kxtest::TempDir dir;
    const std::string path = dir.File("ro.db");
    SqliteQuery(path, "create table t (a integer); insert into t values (7);");
    // The bytes are taken before the read-only open, so that the comparison at the end catches any
    // change, not just a new row.
    const std::string before = kxtest::ReadFile(path);

    DatabasePtr db = OpenDb(dir.WFile("ro.db"), Database::ReadOnly);
    ASSERT_TRUE(db->IsOpened());
    EXPECT_TRUE(db->IsReadOnly());
    Request select(db, "select a from t;");
    ASSERT_EQ(Request::c_iRow, select.Execute());
    DataField<int> a;
    select >> a;
    EXPECT_EQ(7, a.GetValue());

    Request insert(db, "insert into t values (8);");
    const int rc = insert.Execute();
    EXPECT_NE(Request::c_iDone, rc);
    EXPECT_EQ(8, rc); // read-only
    // The two requests above still hold the database, so this drops only the test's own pointer
    // and the file is compared with the connection still there.
    db = nullptr;
    EXPECT_EQ(before, kxtest::ReadFile(path));
    // A journal left beside the file would mean that a write had been started.
    EXPECT_FALSE(PathExists(path + "-journal"));
}

TEST(DatabaseTest, FileThatIsNotADatabaseFailsCleanlyAndIsLeftAlone)
{
    kxtest::TempDir dir;
    const std::string path = dir.File("garbage.db");
    // The content must not be empty: SQLite takes a zero-length file for a new database. 3000
    // bytes are enough for it to read a full header and reject it.
    const std::string garbage(3000, 'x');
    kxtest::WriteFile(path, garbage);

    // Whether the open succeeds is not asserted, because SQLite reads the header on first access
    // and not at open. The error is expected from the request.
    DatabasePtr db = OpenDb(dir.WFile("garbage.db"));
    Request request(db, "select count(*) from sqlite_master;");
    const int rc = request.Execute();
    EXPECT_EQ(26, rc); // not a database
    TString<char> message;
    request.GetErrorMessage(message);
    EXPECT_NE(std::string::npos, message.find("not a database")) << message;
    db = nullptr;
    EXPECT_EQ(garbage, kxtest::ReadFile(path));
    EXPECT_TRUE(kxtest::Log().Contains(L"file is not a database"));
}

TEST(DatabaseTest, LastInsertIdIsTheFull64BitRowId)
{
    kxtest::TempDir dir;
    DatabasePtr db = OpenDb(dir.WFile("ids.db"));
    ASSERT_EQ(Request::c_iDone, Exec(db, "create table t (id integer primary key, v text);"));
    EXPECT_EQ(0, db->GetLastInsertId());
    ASSERT_EQ(Request::c_iDone, Exec(db, "insert into t(v) values ('a');"));
    EXPECT_EQ(1, db->GetLastInsertId());
    // The id does not fit in 32 bits: cut to that size, 5000000000 would come back as 705032704.
    ASSERT_EQ(Request::c_iDone, Exec(db, "insert into t(id, v) values (5000000000, 'b');"));
    EXPECT_EQ(5000000000LL, db->GetLastInsertId());
    // A failed insert leaves it as it was.
    EXPECT_EQ(Request::c_iConstraint, Exec(db, "insert into t(id, v) values (1, 'c');"));
    EXPECT_EQ(5000000000LL, db->GetLastInsertId());
}

TEST(DatabaseTest, TransactionCommitsRollsBackAndNests)
{
    kxtest::TempDir dir;
    DatabasePtr db = OpenDb(dir.WFile("tx.db"));
    ASSERT_EQ(Request::c_iDone, Exec(db, "create table t (a integer);"));
    {
        DB::Transaction outer(db);
        ASSERT_TRUE(outer.IsValid());
        EXPECT_TRUE(db->IsInTransaction());
        Exec(db, "insert into t values (1);");
        {
            DB::Transaction inner(db);
            ASSERT_TRUE(inner.IsValid());
            Exec(db, "insert into t values (2);");
            EXPECT_TRUE(inner.Commit()); // joined: the outer one decides
        }
        // The end of the inner transaction, even after its Commit, leaves the outer one open.
        EXPECT_TRUE(db->IsInTransaction());
        // Not committed: rolled back here.
    }
    // The outer transaction went out of scope without Commit, so both rows are gone, the one from
    // the committed inner block included.
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ("0\n", SqliteQuery(dir.File("tx.db"), "select count(*) from t;"));
    {
        DB::Transaction tx(db);
        Exec(db, "insert into t values (3);");
        EXPECT_TRUE(tx.Commit());
    }
    // A lone 3 also shows that rows 1 and 2 did not come back with the later commit.
    EXPECT_EQ("3\n", SqliteQuery(dir.File("tx.db"), "select group_concat(a) from t;"));

    // On a database that did not open, a transaction is invalid and its Commit reports false.
    DatabasePtr closed = OpenDb(dir.WFile("missing/x.db"));
    DB::Transaction none(closed);
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.Commit());
}

// Two connections on one file, each writing from its own thread: the busy
// time-out makes each wait for the other's lock, so every row arrives.
TEST(DatabaseTest, TwoConnectionsWritingFromTwoThreadsLoseNothing)
{
    kxtest::TempDir dir;
    const std::wstring path = dir.WFile("shared.db");
    {
        // The table is made on a connection that closes with this block, so the threads start with
        // no other connection on the file.
        DatabasePtr db = OpenDb(path);
        ASSERT_EQ(Request::c_iDone, Exec(db, "create table t (writer integer, n integer);"));
    }
    const int perThread = 300;
    std::atomic<int> failures(0);
    // The lambda captures locals by reference, which holds because both threads are joined before
    // the test returns. Each thread opens its own connection; only the failure counter is shared,
    // hence the atomic.
    auto writer = [&](int id) {
        DatabasePtr db = OpenDb(path);
        Request insert(db, "insert into t values (?, ?);");
        Request count(db, "select count(*) from t where writer = ?;");
        for (int n = 0; n < perThread; ++n) {
            insert << DataField<int>(id) << DataField<int>(n);
            if (insert.Execute() != Request::c_iDone)
                ++failures;
            // Reads in between keep the two connections' locks interleaved.
            count << DataField<int>(id);
            if (count.Execute() != Request::c_iRow)
                ++failures;
            // The query still stands on its row and so holds a read lock. Without the reset that
            // lock would last into the next insert and could block the other connection's commit
            // beyond the time-out.
            count.Reset();
        }
    };
    std::thread a(writer, 1), b(writer, 2);
    a.join();
    b.join();
    EXPECT_EQ(0, failures.load());
    // Counting distinct n means that a row written twice could not hide a lost one: each writer
    // must show all 300 values.
    EXPECT_EQ("1|300\n2|300\n", SqliteQuery(dir.File("shared.db"), "select writer, count(distinct n) from t group by writer;"));
}

TEST(DatabaseExceptionTest, ThrownAsASmartPointerWithItsMessageAndSource)
{
    try {
        DB::DatabaseException::Throw("Find : devicesParameters.db can not be accessed");
        // Reached only if Throw comes back, which would otherwise let the test pass without a
        // single check.
        FAIL() << "Throw returned";
    } catch (const DB::DatabaseException::Ptr& e) {
        ASSERT_FALSE(e.IsNull());
        EXPECT_EQ("Find : devicesParameters.db can not be accessed", e->m_Message);
        EXPECT_STREQ(e->m_Message.c_str(), e->what());
        EXPECT_EQ("sources/db/Database.Exceptions", e->m_File);
        EXPECT_EQ("Throw", e->m_Function);
        // Only a positive line number is asked for, so moving the throwing code does not break the
        // test.
        EXPECT_GT(e->m_Line.ToInt32(), 0);
    }
}

} // namespace
