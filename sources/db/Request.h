// Request: one SQL statement prepared on a shared database, run as often as
// needed. Parameters are bound in order with <<, the statement is stepped
// with Execute, and the columns of the current row are read in order with
// >>. Values only ever reach the engine as bound parameters.
//
// Execute gives the engine's step result: 100 while a row is ready, 101 when
// the statement has finished; anything else is a failure (a statement that
// could not be prepared fails here, not at construction).
//
// A request that has given a row keeps a read lock on the file until it is
// stepped to its end, reset, re-bound or destroyed; holders that keep a
// request between calls reset it once they have their row.
//
// A date-time is stored as the text "YYYY-MM-DD HH:MM:SS" in local time, to
// the second, so that text order is time order and range bounds can be
// bound as the same text.
//
// One thread at a time, like its database.
#pragma once

#include "db/DataField.h"
#include "db/Database.h"
#include "db/StringField.h"
#include "toolkit/core/Export.h"
#include "toolkit/data/DateTime.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

struct sqlite3_stmt;

namespace DB {

class KX_EXPORT Request
{
public:
    static constexpr int c_iRow = 100;
    static constexpr int c_iDone = 101;
    // The failure of an insert that breaks a key or another constraint.
    static constexpr int c_iConstraint = 19;

    Request(DatabasePtr database, const TString<char>& sql);
    ~Request();

    // Binds the next parameter, from the first; a field without value binds
    // NULL. The first << after the statement has run starts a new set of
    // parameters.
    Request& operator<<(const DataField<int>& field);
    Request& operator<<(const DataField<unsigned int>& field);
    Request& operator<<(const DataField<long long>& field);
    Request& operator<<(const DataField<unsigned long long>& field);
    Request& operator<<(const DataField<bool>& field);
    Request& operator<<(const DataField<TString<char> >& field);
    // An invalid date-time binds NULL.
    Request& operator<<(const DataField<Toolkit::DateTime>& field);

    // One step. A statement that has finished or failed runs anew.
    int Execute();

    // Reads the next column of the current row, from the first. A NULL
    // column, or no row or column to read, leaves the field without value.
    Request& operator>>(DataField<int>& field);
    Request& operator>>(DataField<unsigned int>& field);
    Request& operator>>(DataField<long long>& field);
    Request& operator>>(DataField<unsigned long long>& field);
    Request& operator>>(DataField<bool>& field);
    Request& operator>>(DataField<TString<char> >& field);
    // A column that is not a date-time text leaves the field without value.
    Request& operator>>(DataField<Toolkit::DateTime>& field);

    // Back to the start; the bound values are kept for the next run.
    void Reset();

    // The engine's text of the last failure of this request.
    void GetErrorMessage(TString<char>& message) const;
    void GetErrorMessage(TString<wchar_t>& message) const;

    const TString<char>& GetSql() const { return m_Sql; }

    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

private:
    // Index of the parameter to bind next (from 1), or 0 when the bind
    // failed; starts a new set first when the statement has run.
    int NextParameter();
    void BindFailed(int rc);
    // Index of the column to read next, or -1 when there is none.
    int NextColumn();
    void Fail(int rc, const char* message);

    DatabasePtr m_Database;
    TString<char> m_Sql;
    sqlite3_stmt* m_pStatement;
    int m_iPrepareResult;
    int m_iBindResult;
    int m_iNextParameter;
    int m_iNextColumn;
    bool m_bRan;
    bool m_bHasRow;
    TString<char> m_Error;
};

typedef Toolkit::smart_ptr<Request, Toolkit::smart_ptr_policy> RequestPtr;

} // namespace DB
