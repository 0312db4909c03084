// Database: one connection to an SQLite file. Held through a smart pointer
// and shared with the requests made on it; the file closes when the last
// holder and the last request are gone.
//
// One connection is used by one thread at a time. Separate connections to
// one file may be used from separate threads: a busy time-out makes a
// writer wait for the other connections' locks instead of failing at once.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

struct sqlite3;

namespace DB {

class KX_EXPORT Database
{
public:
    enum OpenMode
    {
        // Reads and writes; a missing file is created, readable by its
        // owner only, when its folder is writable; an existing file loses
        // group and other access; a symbolic link at the path is refused.
        ReadWrite,
        // Reads only; never creates or changes the file.
        ReadOnly
    };

    explicit Database(const TString<wchar_t>& path, OpenMode mode = ReadWrite);
    ~Database();

    // False: the file could not be opened and the object is unusable.
    bool IsOpened() const { return m_pHandle != nullptr; }
    // Opened read-only, or the file allows only reading.
    bool IsReadOnly() const;
    const TString<wchar_t>& GetPath() const { return m_Path; }

    // Row identifier of the last successful insert on this connection; 0
    // before any.
    long long GetLastInsertId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE on this connection.
    int GetChanges() const;

    // Why the file could not be opened, else the engine's text of the last
    // error on this connection.
    void GetErrorMessage(TString<char>& message) const;
    void GetErrorMessage(TString<wchar_t>& message) const;

    // True while an explicit transaction is open on this connection.
    bool IsInTransaction() const;

    // How long a statement waits for another connection's lock before it
    // fails with the busy code.
    static const unsigned int c_uBusyTimeoutMs;

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

private:
    friend class Request;
    friend class Transaction;

    // The engine's connection; null when not opened.
    sqlite3* GetHandle() const { return m_pHandle; }

    TString<wchar_t> m_Path;
    OpenMode m_Mode;
    sqlite3* m_pHandle;
    TString<char> m_OpenError;
};

typedef Toolkit::smart_ptr<Database, Toolkit::smart_ptr_policy> DatabasePtr;

} // namespace DB
