/*
 * Opens, commits and rolls back a transaction by running plain SQL on the connection. The
 * constructor decides whether this object owns the transaction; only an owner sends COMMIT, or
 * ROLLBACK from its destructor.
 */
#include "db/Transaction.h"

#include "toolkit/core/ILogger.h"

#include <sqlite3.h>

namespace DB {

namespace {

bool Run(sqlite3* handle, const char* sql)
{
    char* error = nullptr;
    int rc = sqlite3_exec(handle, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        KX_LOG_WARNING("\"" << sql << "\" failed : " << (error ? error : sqlite3_errstr(rc)));
        sqlite3_free(error);
        return false;
    }
    return true;
}

} // namespace

Transaction::Transaction(DatabasePtr database)
    : m_Database(database), m_bOwner(false), m_bValid(false), m_bDone(false)
{
    if (!m_Database || !m_Database->IsOpened())
        return;
    if (m_Database->IsInTransaction()) {
        m_bValid = true;
        return;
    }
    // A read-only connection needs no write lock; a deferred transaction
    // still gives its reads one consistent view.
    m_bValid = Run(m_Database->GetHandle(), m_Database->IsReadOnly() ? "BEGIN DEFERRED;" : "BEGIN IMMEDIATE;");
    m_bOwner = m_bValid;
}

Transaction::~Transaction()
{
    // The engine rolls back by itself on some errors, such as a full disk; a ROLLBACK would then
    // fail.
    if (m_bOwner && !m_bDone && m_Database->IsInTransaction())
        Run(m_Database->GetHandle(), "ROLLBACK;");
}

bool Transaction::Commit()
{
    if (!m_bValid)
        return false;
    if (!m_bOwner)
        return true;
    if (m_bDone)
        return true;
    // A failed COMMIT leaves m_bDone clear, so it can be tried again or the destructor rolls back.
    m_bDone = Run(m_Database->GetHandle(), "COMMIT;");
    return m_bDone;
}

} // namespace DB
