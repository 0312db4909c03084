// The single-instance guard on POSIX: a lock file named after the instance
// name (PathManager) in the user's run-time folder, holding the owner's
// process id in decimal followed by a NUL, mode 0600, under a fcntl write
// lock for as long as the owner keeps it open.
//
// The file may sit in a folder every user can write to, so it is created
// exclusively without following links, and an entry that belongs to
// another user never counts as a running instance (and is never touched).
//
// Runs on the thread that creates and destroys it; no lock of its own.
// Between processes, the exclusive create decides which of two instances
// starting together owns the file.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/system/SingleApplicationInstance.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT PosixSingleApplicationInstance : public SingleApplicationInstance
{
public:
    // Checks with the default lock file (run-time folder + instance name).
    PosixSingleApplicationInstance();
    // Checks with the lock file at `path`.
    explicit PosixSingleApplicationInstance(const TString<wchar_t>& path);
    virtual ~PosixSingleApplicationInstance();

    virtual void RemoveSingleApplicationInstance();

    // The default lock file path.
    static TString<wchar_t> GetDefaultLockFilePath();

    const TString<wchar_t>& GetLockFilePath() const { return m_strLockFilePath; }
    bool OwnsLockFile() const { return m_nDescriptor != -1; }

    // Sets (true) or releases (false) the write lock on the whole file
    // without waiting; true when the system call succeeds.
    bool LockFile(bool lock);
    // Writes the recorded process id and a NUL at offset 0 and syncs; with
    // a non-empty path, first makes the mode 0600.
    bool PrepareFile(const TString<char>& path);
    // Creates, locks and fills a new lock file. False when the path exists
    // or another process holds the lock.
    bool CreateLockFile(const TString<char>& path);
    // Validates an existing lock file; replaces it when its owner is gone.
    // True when another instance runs or the replacement now belongs to
    // this one.
    bool CheckLockFile(const TString<char>& path);
    // Process `pid` is alive and runs this program's executable file.
    bool IsSameProcessRunning(int pid);

private:
    void Check(const TString<wchar_t>& path);

    int m_nDescriptor;
    int m_nProcessId;
    TString<wchar_t> m_strLockFilePath;
    // The lock file belongs to another user: not a sign of a running
    // instance.
    bool m_bForeignLock;
};

} // namespace Toolkit
