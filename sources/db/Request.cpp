/*
 * Prepares one statement, binds values to it, steps it and reads its columns, with one running
 * index for << and another for >>. Failures while preparing or binding are stored, not raised, so
 * a chain of << runs through and Execute returns the stored code. Execute decides whether there is
 * a row to read; without one, >> clears its field. m_bRan makes the next << after a run begin a
 * new set of parameters.
 */
#include "db/Request.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

#include <sqlite3.h>

namespace DB {

Request::Request(DatabasePtr database, const TString<char>& sql)
    : m_Database(database),
      m_Sql(sql),
      m_pStatement(nullptr),
      m_iPrepareResult(SQLITE_OK),
      m_iBindResult(SQLITE_OK),
      m_iNextParameter(1),
      m_iNextColumn(0),
      m_bRan(false),
      m_bHasRow(false)
{
    sqlite3* handle = m_Database ? m_Database->GetHandle() : nullptr;
    if (!handle) {
        m_iPrepareResult = SQLITE_CANTOPEN;
        m_Error = "database is not open";
        return;
    }
    // The length includes the terminating NUL so the engine need not copy.
    int rc = sqlite3_prepare_v2(handle, m_Sql.c_str(), static_cast<int>(m_Sql.size() + 1), &m_pStatement, nullptr);
    // Blank or comment-only SQL gives SQLITE_OK with no statement; it is recorded as a misuse so
    // that Execute has a failure to return.
    if (rc != SQLITE_OK || !m_pStatement) {
        m_iPrepareResult = rc != SQLITE_OK ? (rc & 0xFF) : SQLITE_MISUSE;
        m_Error = rc != SQLITE_OK ? sqlite3_errmsg(handle) : "empty statement";
        sqlite3_finalize(m_pStatement);
        m_pStatement = nullptr;
        KX_LOG_WARNING("Unable to prepare \"" << m_Sql << "\" : " << m_Error);
    }
}

Request::~Request()
{
    // This runs before m_Database is released, so the statement is finalized while its connection
    // is still open; null is a no-op.
    sqlite3_finalize(m_pStatement);
}

int Request::NextParameter()
{
    if (!m_pStatement)
        return 0;
    // The index is also 1 after Reset, so binding then starts a clean set too. Binding three
    // values, running, then binding one leaves parameters 2 and 3 NULL. The engine refuses binds
    // on a statement in mid-run, hence the reset first.
    if (m_bRan || m_iNextParameter == 1) {
        // A new set of parameters: nothing of the previous set may linger.
        sqlite3_reset(m_pStatement);
        sqlite3_clear_bindings(m_pStatement);
        m_iNextParameter = 1;
        m_iBindResult = SQLITE_OK;
        m_bRan = false;
        m_bHasRow = false;
    }
    return m_iNextParameter++;
}

// Receives each bind result, success included, and keeps just the first failure, so m_Error names
// the original cause.
void Request::BindFailed(int rc)
{
    if (rc == SQLITE_OK || m_iBindResult != SQLITE_OK)
        return;
    m_iBindResult = rc & 0xFF;
    if (rc == SQLITE_RANGE)
        m_Error = "more values bound than the statement has parameters";
    else
        m_Error = sqlite3_errstr(rc);
}

Request& Request::operator<<(const DataField<int>& field)
{
    if (int i = NextParameter())
        BindFailed(field.HasValue() ? sqlite3_bind_int(m_pStatement, i, field.GetValue()) : sqlite3_bind_null(m_pStatement, i));
    return *this;
}

Request& Request::operator<<(const DataField<unsigned int>& field)
{
    // Bound as 64 bits because 4294967295 would turn into -1 in a signed 32-bit bind.
    if (int i = NextParameter())
        BindFailed(field.HasValue() ? sqlite3_bind_int64(m_pStatement, i, static_cast<sqlite3_int64>(field.GetValue()))
                                    : sqlite3_bind_null(m_pStatement, i));
    return *this;
}

Request& Request::operator<<(const DataField<long long>& field)
{
    if (int i = NextParameter())
        BindFailed(field.HasValue() ? sqlite3_bind_int64(m_pStatement, i, static_cast<sqlite3_int64>(field.GetValue()))
                                    : sqlite3_bind_null(m_pStatement, i));
    return *this;
}

// The engine's integers are signed 64-bit: values above the signed range are
// stored as their two's-complement image and read back unchanged.
Request& Request::operator<<(const DataField<unsigned long long>& field)
{
    // 18446744073709551615 is stored as -1, so SQL comparisons and ordering see values from
    // 9223372036854775808 up as negative.
    if (int i = NextParameter())
        BindFailed(field.HasValue() ? sqlite3_bind_int64(m_pStatement, i, static_cast<sqlite3_int64>(field.GetValue()))
                                    : sqlite3_bind_null(m_pStatement, i));
    return *this;
}

Request& Request::operator<<(const DataField<bool>& field)
{
    if (int i = NextParameter())
        BindFailed(field.HasValue() ? sqlite3_bind_int(m_pStatement, i, field.GetValue() ? 1 : 0)
                                    : sqlite3_bind_null(m_pStatement, i));
    return *this;
}

Request& Request::operator<<(const DataField<TString<char> >& field)
{
    if (int i = NextParameter()) {
        const TString<char>& text = field.GetValue();
        // SQLITE_TRANSIENT makes the engine copy the bytes now, as the field may be a temporary
        // that is gone before Execute.
        BindFailed(field.HasValue() ? sqlite3_bind_text(m_pStatement, i, text.data(), static_cast<int>(text.size()),
                                                        SQLITE_TRANSIENT)
                                    : sqlite3_bind_null(m_pStatement, i));
    }
    return *this;
}

Request& Request::operator<<(const DataField<Toolkit::DateTime>& field)
{
    if (int i = NextParameter()) {
        if (!field.HasValue() || !field.GetValue().IsValid()) {
            BindFailed(sqlite3_bind_null(m_pStatement, i));
        } else {
            TString<char> text;
            field.GetValue().GetIsoString(text, false);
            BindFailed(sqlite3_bind_text(m_pStatement, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        }
    }
    return *this;
}

void Request::Fail(int rc, const char* message)
{
    m_Error = message ? message : "";
    if (rc != SQLITE_CONSTRAINT)
        KX_LOG_WARNING("\"" << m_Sql << "\" failed : " << m_Error);
}

int Request::Execute()
{
    // Reading restarts at the first column for each step, and the previous row stops being
    // readable even if this step fails.
    m_iNextColumn = 0;
    m_bHasRow = false;
    if (!m_pStatement)
        return m_iPrepareResult;
    if (m_iBindResult != SQLITE_OK) {
        // Stepping with a value missing would run the statement on NULL.
        m_bRan = true;
        return m_iBindResult;
    }
    m_bRan = true;
    int rc = sqlite3_step(m_pStatement);
    if (rc == SQLITE_ROW) {
        m_bHasRow = true;
        return rc;
    }
    if (rc == SQLITE_DONE)
        return rc;
    // The low byte of an engine code is its primary code: 2067, a broken unique constraint,
    // becomes 2067 - 8 * 256 = 19, which callers can compare with c_iConstraint.
    rc &= 0xFF;
    Fail(rc, sqlite3_errmsg(m_Database->GetHandle()));
    // Leaves the statement ready to run anew and releases what it held.
    sqlite3_reset(m_pStatement);
    return rc;
}

int Request::NextColumn()
{
    // m_bHasRow is tested first: it is true only after a step on a prepared statement, so the
    // engine is not asked about a null one.
    if (!m_bHasRow || m_iNextColumn >= sqlite3_column_count(m_pStatement))
        return -1;
    return m_iNextColumn++;
}

namespace {

template <class T>
void ReadInteger(sqlite3_stmt* statement, int column, DataField<T>& field)
{
    // A column of -1 must be caught before the engine is asked for its type. The cast undoes the
    // binding: a stored -1 read as unsigned long long gives 18446744073709551615.
    if (column < 0 || sqlite3_column_type(statement, column) == SQLITE_NULL)
        field.Clear();
    else
        field.SetValue(static_cast<T>(sqlite3_column_int64(statement, column)));
}

} // namespace

Request& Request::operator>>(DataField<int>& field)
{
    int column = NextColumn();
    if (column < 0 || sqlite3_column_type(m_pStatement, column) == SQLITE_NULL)
        field.Clear();
    else
        field.SetValue(sqlite3_column_int(m_pStatement, column));
    return *this;
}

Request& Request::operator>>(DataField<unsigned int>& field)
{
    ReadInteger(m_pStatement, NextColumn(), field);
    return *this;
}

Request& Request::operator>>(DataField<long long>& field)
{
    ReadInteger(m_pStatement, NextColumn(), field);
    return *this;
}

Request& Request::operator>>(DataField<unsigned long long>& field)
{
    ReadInteger(m_pStatement, NextColumn(), field);
    return *this;
}

Request& Request::operator>>(DataField<bool>& field)
{
    int column = NextColumn();
    if (column < 0 || sqlite3_column_type(m_pStatement, column) == SQLITE_NULL)
        field.Clear();
    else
        field.SetValue(sqlite3_column_int64(m_pStatement, column) != 0);
    return *this;
}

Request& Request::operator>>(DataField<TString<char> >& field)
{
    int column = NextColumn();
    if (column < 0 || sqlite3_column_type(m_pStatement, column) == SQLITE_NULL) {
        field.Clear();
        return *this;
    }
    // The text pointer first, then its length, as the engine asks.
    const unsigned char* text = sqlite3_column_text(m_pStatement, column);
    int length = sqlite3_column_bytes(m_pStatement, column);
    // Text of length zero is still a value: the field ends up empty but set, unlike NULL, which
    // clears it.
    if (!text || length <= 0)
        field.SetValue(TString<char>());
    else
        field.SetValue(TString<char>(reinterpret_cast<const char*>(text), static_cast<size_t>(length)));
    return *this;
}

Request& Request::operator>>(DataField<Toolkit::DateTime>& field)
{
    // Reads through the text operator, so the column is consumed even when its text does not
    // parse.
    StringField text;
    *this >> text;
    Toolkit::DateTime value;
    if (text.HasValue() && value.ParseIsoString(text.GetValue()))
        field.SetValue(value);
    else
        field.Clear();
    return *this;
}

// The bindings stay, so Execute repeats the run with the same values, while the first << discards
// them all. A stored bind failure also stays until then.
void Request::Reset()
{
    if (m_pStatement)
        sqlite3_reset(m_pStatement);
    m_iNextParameter = 1;
    m_iNextColumn = 0;
    m_bRan = false;
    m_bHasRow = false;
}

void Request::GetErrorMessage(TString<char>& message) const
{
    message = m_Error;
}

void Request::GetErrorMessage(TString<wchar_t>& message) const
{
    message = Toolkit::UTF8::ToUNICODE(m_Error);
}

} // namespace DB
