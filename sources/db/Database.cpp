#include "db/Database.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DB {

const unsigned int Database::c_uBusyTimeoutMs = 30000;

namespace {

// The engine creates files with the process umask applied to 0644; our
// files hold the user's settings, profiles and keys, so a missing file is
// made first, private to its owner. The engine gives its journal the
// database file's mode. True when the file was made here.
bool CreatePrivateFile(const TString<char>& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// What stands at `path`, seen without following a link.
bool IsSymbolicLink(const TString<char>& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A file an older version or a copy left readable by others loses group
// and other access. False when it cannot be reached or changed.
bool TightenMode(const TString<char>& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && (st.st_mode & 077) != 0)
        ok = ::fchmod(fd, st.st_mode & 0700) == 0;
    ::close(fd);
    return ok;
}

} // namespace

Database::Database(const TString<wchar_t>& path, OpenMode mode)
    : m_Path(path), m_Mode(mode), m_pHandle(nullptr)
{
    const TString<char> utf8Path = Toolkit::UTF8::ToUTF8(path);
    int flags = SQLITE_OPEN_FULLMUTEX;
    bool created = false;
    if (mode == ReadOnly) {
        flags |= SQLITE_OPEN_READONLY;
    } else {
        // A link at a private store's name would send the user's passwords
        // and keys wherever it points: refused, the target left untouched.
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
        if (!utf8Path.empty() && IsSymbolicLink(utf8Path)) {
            m_OpenError = "the path is a symbolic link";
            KX_LOG_ERROR("Refused to open database " << path << " : " << m_OpenError);
            return;
        }
        if (!utf8Path.empty())
            created = CreatePrivateFile(utf8Path);
    }

    sqlite3* handle = nullptr;
    int rc = utf8Path.empty() ? SQLITE_CANTOPEN : sqlite3_open_v2(utf8Path.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        m_OpenError = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close(handle);
        // A failed open leaves nothing behind: the empty file made above
        // would later pass for a database.
        if (created)
            ::unlink(utf8Path.c_str());
        KX_LOG_WARNING("Unable to open database " << path << " : " << m_OpenError);
        return;
    }
    if (mode == ReadWrite && !created && !TightenMode(utf8Path))
        KX_LOG_WARNING("Unable to make database " << path << " private to its owner");
    sqlite3_busy_timeout(handle, static_cast<int>(c_uBusyTimeoutMs));
    m_pHandle = handle;
}

Database::~Database()
{
    // Every request holds the database, so no statement is left here.
    if (m_pHandle)
        sqlite3_close(m_pHandle);
}

bool Database::IsReadOnly() const
{
    return m_Mode == ReadOnly || (m_pHandle && sqlite3_db_readonly(m_pHandle, "main") == 1);
}

long long Database::GetLastInsertId() const
{
    return m_pHandle ? static_cast<long long>(sqlite3_last_insert_rowid(m_pHandle)) : 0;
}

int Database::GetChanges() const
{
    return m_pHandle ? sqlite3_changes(m_pHandle) : 0;
}

void Database::GetErrorMessage(TString<char>& message) const
{
    message = m_pHandle ? TString<char>(sqlite3_errmsg(m_pHandle)) : m_OpenError;
}

void Database::GetErrorMessage(TString<wchar_t>& message) const
{
    TString<char> narrow;
    GetErrorMessage(narrow);
    message = Toolkit::UTF8::ToUNICODE(narrow);
}

bool Database::IsInTransaction() const
{
    return m_pHandle && sqlite3_get_autocommit(m_pHandle) == 0;
}

} // namespace DB
