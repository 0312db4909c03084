// RestartManagment: the program restarting itself (after a language
// change). The old instance creates a named semaphore and an empty marker
// file and starts the new instance with its own arguments plus "-restart";
// the new instance waits until the old one, closing, has removed the
// semaphore's name. Only whether the name exists matters: nobody waits on
// or posts the semaphore.
//
// Semaphore and marker are per user and per restart folder, created
// exclusively with mode 0600; a name or marker of another user is never
// taken for this user's restart. The marker lives in the user's private
// run-time folder when the desktop provides one.
//
// All operations run on the GUI thread of their process. The singleton
// (s_pInstance) is created and dropped by the toolkit's module.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <semaphore.h>
#include <vector>

namespace Toolkit {

class KX_EXPORT RestartManagment
{
public:
    RestartManagment();
    virtual ~RestartManagment();

    // The name part (no folder, no extension) of s_strExecutableFilename.
    static TString<wchar_t> GetAppName();
    // TMPDIR, else TMP, else TEMP, else "/tmp" (unset or empty ones skipped).
    static TString<wchar_t> GetTempDir();
    // Folder, separator, application name, login name, ".restart"; the
    // folder is the user's private run-time folder when there is one, else
    // GetTempDir().
    static TString<wchar_t> GetLockFileName();
    // The semaphore's name for this user and restart folder.
    static TString<char> GetSemaphoreName();
    // The new instance's arguments: `argv` after the program path without
    // empty ones, "-restart" and "-culture" with its value (letter case
    // ignored), then "-restart". Each argument stays whole.
    static std::vector<TString<wchar_t>> BuildRestartArguments(int argc, const wchar_t** argv);

    // A marker file of this user exists.
    bool IsLocked();
    // Deletes this user's marker file when it exists.
    void RemoveLock();
    // Creates the semaphore and the marker and starts the new instance.
    // False (and nothing left behind) when a restart is already in progress
    // or the new instance could not be started.
    bool ActivateRestartProcess(int argc, const wchar_t** argv);
    // Waits, testing every 500 ms, until the old instance has removed the
    // semaphore's name. False on an unexpected error, on a name of another
    // user, or when `timeoutMs` passed first: a name left by an instance
    // that died is then removed so that later restarts work.
    bool WaitingForPreviousProcessFinish(unsigned int timeoutMs = c_uWaitLimit);
    // Removes the semaphore's name and closes the held semaphore; true.
    bool RestartProcessFinish();

    static const TString<wchar_t> c_strUniqueIdentifer;
    static TString<wchar_t> s_strExecutableFilename;
    // The longest wait for the previous instance.
    static const unsigned int c_uWaitLimit = 60000;
    static smart_ptr<RestartManagment, smart_ptr_policy>* s_pInstance;

    RestartManagment(const RestartManagment&) = delete;
    RestartManagment& operator=(const RestartManagment&) = delete;

private:
    // Exclusive create; SEM_FAILED with errno set when it fails.
    static sem_t* CreateSemaphore();
    // The existing semaphore of this name belongs to another user.
    static bool IsForeignSemaphore();
    void CloseSemaphore();

    sem_t* m_pSemaphore;
};

} // namespace Toolkit
