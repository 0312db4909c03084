/*
 * Checks how a Request binds values, steps through rows, reads columns back and reports failures,
 * on a fresh SQLite file for each test. Values go in with `<<` in parameter order, Execute makes
 * one step and returns c_iRow, c_iDone or an error code, and `>>` reads the columns of the current
 * row from left to right. Binding again after a run, or in the middle of one, starts the request
 * over. What was stored is mostly checked with the outside tool, so that a mistake made alike in
 * writing and reading would still show.
 */
#include "db/Database.h"
#include "db/Request.h"
#include "toolkit/core/UTF8.h"

#include "support/LogCapture.h"
#include "support/SqliteCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

using DB::DataField;
using DB::Database;
using DB::DatabasePtr;
using DB::Request;
using DB::StringField;
using kxtest::SqliteQuery;

namespace {

// The framework builds a new fixture object for each test, so no test sees another's rows and ids
// can start from 1 each time.
class RequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Path = m_Dir.File("r.db");
        m_Db = DatabasePtr(new Database(m_Dir.WFile("r.db")));
        // A fatal failure in SetUp keeps the test body from running on a database that is not
        // there.
        ASSERT_TRUE(m_Db->IsOpened());
        // Column v has no declared type on purpose of the checks: SQLite then stores a value in
        // the class it was bound with. With a text or integer type it could convert the value, and
        // typeof would no longer tell how it was bound.
        Run("create table t (id integer primary key, v);");
    }

    int Run(const char* sql)
    {
        Request request(m_Db, sql);
        return request.Execute();
    }

    // typeof and quote of the stored value of row `id`, as the tool sees it.
    std::string Stored(int id)
    {
        // quote gives the value as an SQL literal, so text comes in single quotes with inner
        // quotes doubled and a null as NULL. The text 'a' yields "text 'a'" and a newline; a
        // missing row yields no such line.
        return SqliteQuery(m_Path, "select typeof(v) || ' ' || quote(v) from t where id = " + std::to_string(id) + ";");
    }

    // Members are destroyed in reverse order, so the fixture's database pointer goes before the
    // folder object. Keep m_Dir first.
    kxtest::TempDir m_Dir;
    std::string m_Path;
    DatabasePtr m_Db;
};

// Each value is bound into its own row, checked from outside, then read back
// through the same field type.
TEST_F(RequestTest, ValuesOfEveryFieldTypeRoundTrip)
{
    Request insert(m_Db, "insert into t(id, v) values(?, ?);");
    Request select(m_Db, "select v from t where id = ?;");
    int id = 0;

    // The field type is deduced, so `back` is read through the very type that was bound. An ASSERT
    // in here leaves only the lambda: the remaining values are still checked, each under its own
    // id.
    auto check = [&](auto field, const std::string& stored) {
        ++id;
        SCOPED_TRACE(stored);
        insert << DataField<int>(id) << field;
        ASSERT_EQ(Request::c_iDone, insert.Execute());
        EXPECT_EQ(stored + "\n", Stored(id));
        decltype(field) back;
        select << DataField<int>(id);
        ASSERT_EQ(Request::c_iRow, select.Execute());
        select >> back;
        EXPECT_TRUE(back.HasValue());
        EXPECT_EQ(field.GetValue(), back.GetValue());
        // The second step shows that the id matched a single row, and it finishes the query before
        // the next value is inserted.
        EXPECT_EQ(Request::c_iDone, select.Execute());
    };

    check(DataField<int>(0), "integer 0");
    check(DataField<int>(INT_MIN), "integer -2147483648");
    check(DataField<int>(INT_MAX), "integer 2147483647");
    // Above INT_MAX, so it must be bound as a 64-bit integer; in 32 signed bits it would be stored
    // as -1.
    check(DataField<unsigned int>(UINT_MAX), "integer 4294967295");
    check(DataField<long long>(LLONG_MIN), "integer -9223372036854775808");
    check(DataField<unsigned long long>(1234567890123456789ULL), "integer 1234567890123456789");
    // Above the engine's signed range: kept as its two's-complement image.
    check(DataField<unsigned long long>(ULLONG_MAX), "integer -1");
    check(DataField<bool>(true), "integer 1");
    check(DataField<bool>(false), "integer 0");
    check(DataField<TString<char> >(TString<char>("plain")), "text 'plain'");
    // An empty string is a value and stays text; only a field without value becomes null.
    check(StringField(TString<char>("")), "text ''");
    check(StringField(TString<char>("\xC3\xA9t\xC3\xA9")), "text '\xC3\xA9t\xC3\xA9'");
    // Quotes are data, never SQL.
    check(StringField(TString<char>("x'); drop table t; --")), "text 'x''); drop table t; --'");
    // The table is still there and still the only one, so the quoted text above was stored and not
    // run.
    EXPECT_EQ("t\n", SqliteQuery(m_Path, "select name from sqlite_master;"));
}

TEST_F(RequestTest, WideTextIsStoredAsUtf8)
{
    // The characters take one, two, three and four bytes in UTF-8, the last one lying outside the
    // 16-bit range.
    const TString<wchar_t> wide(L"Gr\u00fc\u00dfe \u20ac \U0001F600");
    Request insert(m_Db, "insert into t(id, v) values(1, ?);");
    insert << StringField(wide);
    ASSERT_EQ(Request::c_iDone, insert.Execute());
    // The literal is split before the "e" because a hex escape takes all hex digits that follow:
    // "\x9Fe" would be read as one escape.
    EXPECT_EQ("text 'Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80'\n", Stored(1));

    Request select(m_Db, "select v from t where id = 1;");
    ASSERT_EQ(Request::c_iRow, select.Execute());
    StringField back;
    select >> back;
    EXPECT_EQ(wide, back.GetUValue());

    StringField set;
    // Setting the wide text also marks the field as having a value and fills the UTF-8 side.
    set.SetUValue(L"\u00e9");
    EXPECT_TRUE(set.HasValue());
    EXPECT_EQ("\xC3\xA9", set.GetValue());
}

TEST_F(RequestTest, FieldsWithoutValueBindNullAndNullReadsAsNoValue)
{
    Request insert(m_Db, "insert into t(id, v) values(?, ?);");
    insert << DataField<int>(1) << DataField<int>();
    ASSERT_EQ(Request::c_iDone, insert.Execute());
    insert << DataField<int>(2) << StringField();
    ASSERT_EQ(Request::c_iDone, insert.Execute());
    EXPECT_EQ("null NULL\n", Stored(1));
    EXPECT_EQ("null NULL\n", Stored(2));

    // The column is repeated four times so that one row serves four field types, each `>>` taking
    // the next column.
    Request select(m_Db, "select v, v, v, v from t where id = 1;");
    ASSERT_EQ(Request::c_iRow, select.Execute());
    // The fields start with values so that reading a null has to clear them: 5 must become 0, true
    // false and "stale" empty, not just lose the HasValue mark.
    DataField<int> i(5);
    DataField<unsigned long long> u(5);
    DataField<bool> b(true);
    StringField s(TString<char>("stale"));
    select >> i >> u >> b >> s;
    EXPECT_FALSE(i.HasValue());
    EXPECT_EQ(0, i.GetValue());
    EXPECT_FALSE(u.HasValue());
    EXPECT_FALSE(b.HasValue());
    EXPECT_FALSE(b.GetValue());
    EXPECT_FALSE(s.HasValue());
    EXPECT_EQ("", s.GetValue());
    EXPECT_EQ(L"", s.GetUValue());
}

TEST_F(RequestTest, ReadingWithoutARowOrPastTheLastColumnGivesNoValue)
{
    Request select(m_Db, "select 42;");
    DataField<int> before(7);
    select >> before; // not run yet
    EXPECT_FALSE(before.HasValue());

    ASSERT_EQ(Request::c_iRow, select.Execute());
    DataField<int> first, second(9);
    // The row has one column, so the second read finds none and clears the 9 without disturbing
    // the first field.
    select >> first >> second;
    EXPECT_EQ(42, first.GetValue());
    EXPECT_FALSE(second.HasValue());

    // The step past the last row leaves no current row, so the 42 can no longer be read.
    ASSERT_EQ(Request::c_iDone, select.Execute());
    DataField<int> after(3);
    select >> after;
    EXPECT_FALSE(after.HasValue());
}

// A kept request: re-bound after each run without a reset, stepped through
// its rows, run anew after it finished.
TEST_F(RequestTest, KeptRequestRunsAgainWithNewParameters)
{
    Request insert(m_Db, "insert into t(id, v) values(?, ?);");
    for (int n = 1; n <= 3; ++n) {
        insert << DataField<int>(n) << DataField<int>(n * 10);
        ASSERT_EQ(Request::c_iDone, insert.Execute()) << n;
    }
    EXPECT_EQ("1|10\n2|20\n3|30\n", SqliteQuery(m_Path, "select id, v from t order by id;"));

    Request select(m_Db, "select v from t where id >= ? order by id;");
    select << DataField<int>(2);
    std::vector<int> seen;
    int rc;
    // rc is kept outside the loop so that the check below can tell a normal end from an error,
    // which would also stop the loop. Ids 2 and 3 match, giving 20 and 30.
    while ((rc = select.Execute()) == Request::c_iRow) {
        DataField<int> v;
        select >> v;
        seen.push_back(v.GetValue());
    }
    EXPECT_EQ(Request::c_iDone, rc);
    // The extra parentheses keep the macro from splitting the braces at the comma.
    EXPECT_EQ((std::vector<int>{20, 30}), seen);

    // Finished: the next Execute runs it anew with the same values.
    ASSERT_EQ(Request::c_iRow, select.Execute());
    // Re-bound in the middle of a run: starts over from the new values.
    select << DataField<int>(3);
    ASSERT_EQ(Request::c_iRow, select.Execute());
    DataField<int> v;
    select >> v;
    EXPECT_EQ(30, v.GetValue());
    // With 3 bound, only the row of id 3 matches, so the run ends after it.
    EXPECT_EQ(Request::c_iDone, select.Execute());

    Request count(m_Db, "select count(*) from t;");
    ASSERT_EQ(Request::c_iRow, count.Execute());
    // Gives up the run while it stands on its only row; the next Execute returns that row again
    // and not c_iDone.
    count.Reset();
    ASSERT_EQ(Request::c_iRow, count.Execute());
    DataField<int> n;
    count >> n;
    EXPECT_EQ(3, n.GetValue());
}

TEST_F(RequestTest, FailuresAreReportedByCodeAndMessage)
{
    struct Case
    {
        const char* name;
        const char* sql;
        // How many values are bound before the run; it may exceed the number of parameters in the
        // statement.
        int bound;
        // The plain numbers are SQLite's result codes: 1 is a general error, 21 misuse and 25 an
        // index out of range.
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"missing table", "select * from missing;", 0, 1, "no such table: missing"},
        {"syntax error", "selec 1;", 0, 1, "syntax error"},
        {"empty statement", "", 0, 21, "empty statement"},
        {"key broken", "insert into t(id, v) values(1, 'again');", 0, Request::c_iConstraint, "UNIQUE constraint failed"},
        {"more values than parameters", "insert into t(id, v) values(?, 'x');", 2, 25, "more values bound"},
    };
    // This row takes id 1, which is what makes the "key broken" case collide.
    ASSERT_EQ(Request::c_iDone, Run("insert into t(id, v) values(1, 'first');"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Request request(m_Db, c.sql);
        // In the last case 100 fits the single parameter and 101 has no place. Like a failed
        // prepare, this is reported by Execute, and the row with id 100 is not inserted.
        for (int i = 0; i < c.bound; ++i)
            request << DataField<int>(100 + i);
        EXPECT_EQ(c.code, request.Execute());
        TString<char> narrow;
        TString<wchar_t> wide;
        request.GetErrorMessage(narrow);
        request.GetErrorMessage(wide);
        EXPECT_NE(std::string::npos, narrow.find(c.message)) << narrow;
        EXPECT_EQ(Toolkit::UTF8::ToUNICODE(narrow), wide);
    }
    // Nothing of the failed statements reached the file.
    EXPECT_EQ("1|first\n", SqliteQuery(m_Path, "select id, v from t;"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to prepare \"select * from missing;\" : no such table: missing"));
}

// Date-times are local ISO text, so stored dates sort and compare as the
// text bounds that callers bind.
TEST_F(RequestTest, DateTimesAreStoredAsLocalIsoTextInTimeOrder)
{
    // The ids are deliberately not in time order, which is 2, 1, 3. The single-digit month checks
    // the padding: as text, "2010-3-5" would sort after "2010-10-1".
    const Toolkit::DateTime dates[] = {
        Toolkit::DateTime(2010, 3, 5, 4, 7, 9),
        Toolkit::DateTime(2009, 12, 31, 23, 59, 59),
        Toolkit::DateTime(2010, 10, 1, 0, 0, 0),
    };
    Request insert(m_Db, "insert into t(id, v) values(?, ?);");
    for (int i = 0; i < 3; ++i) {
        insert << DataField<int>(i + 1) << DataField<Toolkit::DateTime>(dates[i]);
        ASSERT_EQ(Request::c_iDone, insert.Execute());
    }
    EXPECT_EQ("text '2010-03-05 04:07:09'\n", Stored(1));
    EXPECT_EQ("2\n1\n3\n", SqliteQuery(m_Path, "select id from t order by v;"));

    TString<char> from, to;
    // Of the three dates only the March one lies between these bounds: December 2009 sorts before
    // them and October 2010 after.
    Toolkit::DateTime(2010, 1, 1, 0, 0, 0).GetIsoString(from, false);
    Toolkit::DateTime(2010, 6, 30, 0, 0, 0).GetIsoString(to, false);
    Request range(m_Db, "select v from t where v >= ? and v <= ?;");
    range << StringField(from) << StringField(to);
    ASSERT_EQ(Request::c_iRow, range.Execute());
    DataField<Toolkit::DateTime> back;
    range >> back;
    EXPECT_TRUE(back.HasValue());
    EXPECT_TRUE(back.GetValue() == dates[0]);
    EXPECT_EQ(Request::c_iDone, range.Execute());

    // Matching a stored date by equality with a bound date-time.
    Request remove(m_Db, "delete from t where v = ?;");
    // Equality works because a bound date-time is written in the same text form as the stored one.
    remove << DataField<Toolkit::DateTime>(dates[1]);
    ASSERT_EQ(Request::c_iDone, remove.Execute());
    EXPECT_EQ("1\n3\n", SqliteQuery(m_Path, "select id from t order by id;"));
}

TEST_F(RequestTest, InvalidDateTimesBindNullAndOtherTextReadsAsNoValue)
{
    Request insert(m_Db, "insert into t(id, v) values(?, ?);");
    // There is no month 13, so the date-time is invalid and goes in as null, not as malformed
    // text.
    insert << DataField<int>(1) << DataField<Toolkit::DateTime>(Toolkit::DateTime(2010, 13, 1, 0, 0, 0));
    ASSERT_EQ(Request::c_iDone, insert.Execute());
    EXPECT_EQ("null NULL\n", Stored(1));

    // Written by the outside tool, since the field type would not produce them: a word, a bare
    // number, and text of the right shape for a day that does not exist.
    SqliteQuery(m_Path, "insert into t(id, v) values (2, 'yesterday'), (3, 1700000000), (4, '2010-02-30 00:00:00');");
    Request select(m_Db, "select v from t where id = ?;");
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        select << DataField<int>(id);
        ASSERT_EQ(Request::c_iRow, select.Execute());
        // Starts from a valid date, so HasValue turns false only if the read clears it. Row 1
        // covers the null stored above.
        DataField<Toolkit::DateTime> field(Toolkit::DateTime(2000, 1, 1, 0, 0, 0));
        select >> field;
        EXPECT_FALSE(field.HasValue());
    }
}

TEST_F(RequestTest, RequestKeepsItsDatabaseOpen)
{
    Request insert(m_Db, "insert into t(id, v) values(9, 'late');");
    // The request was prepared before this and now holds the last reference; without it the
    // connection would close here and the insert would fail.
    m_Db = nullptr;
    EXPECT_EQ(Request::c_iDone, insert.Execute());
    EXPECT_EQ("text 'late'\n", Stored(9));
}

} // namespace
