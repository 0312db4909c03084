/*
 * Hands over from a running instance to its successor through the existence of a semaphore name.
 * ActivateRestartProcess takes the name, makes the marker file and starts the new process;
 * RestartProcessFinish in the old process gives the name up. In the new process,
 * WaitingForPreviousProcessFinish keeps trying to create the same name and goes on once that
 * succeeds. Both processes must therefore compute the same name, which depends on the user id and
 * the folder from LockFolder. The marker is separate: IsLocked and RemoveLock deal with it, and
 * the wait never looks at it.
 */
#include "toolkit/system/RestartManagment.h"

#include "toolkit/system/Directory.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/system/SystemInfo.h"
#include "toolkit/core/Thread.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/internal/PrivateFiles.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Toolkit {

smart_ptr<RestartManagment, smart_ptr_policy>* RestartManagment::s_pInstance = nullptr;
const TString<wchar_t> RestartManagment::c_strUniqueIdentifer(L"{5C60024E-2FB9-44ea-BE97-DFCF181B1805}");
// Empty until set. The marker's name is built from it, so it has to be set before the marker is
// used, and to the same file name in both instances for them to agree on the marker.
TString<wchar_t> RestartManagment::s_strExecutableFilename;

namespace {

const unsigned int c_uPollMs = 500;
// Where glibc keeps named semaphores, as "sem." followed by the name.
const char* const c_szSemaphoreFolder = "/dev/shm/sem.";

TString<wchar_t> Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? UTF8::ToUNICODE(TString<char>(value)) : TString<wchar_t>();
}

// Feeds both the marker's path and the semaphore's hash, so a different run-time or temporary
// folder in the environment leads to a different restart identity.
TString<wchar_t> LockFolder()
{
    const TString<wchar_t> runtime = detail::GetUserRuntimeDir();
    return runtime.empty() ? RestartManagment::GetTempDir() : runtime;
}

TString<wchar_t> PathSeparator()
{
    return TString<wchar_t>(1, static_cast<wchar_t>(wxFileName::GetPathSeparators()[0].GetValue()));
}

TString<char> Hex64(uint64_t value)
{
    static const char digits[] = "0123456789abcdef";
    TString<char> text(16, '0');
    // Fills from the right, four bits per digit, and keeps leading zeros: 0x2F gives fourteen
    // zeros followed by "2f".
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<size_t>(i)] = digits[value & 0xF];
    return text;
}

} // namespace

RestartManagment::RestartManagment() : m_pSemaphore(nullptr) {}

// Closes only this process's handle. The name outlives it until sem_unlink, so a waiting instance
// is released by RestartProcessFinish and not by destruction.
RestartManagment::~RestartManagment()
{
    CloseSemaphore();
}

TString<wchar_t> RestartManagment::GetAppName()
{
    wxString name;
    wxFileName::SplitPath(wxString(s_strExecutableFilename.c_str()), nullptr, &name, nullptr, wxPATH_NATIVE);
    return TString<wchar_t>(name.ToStdWstring());
}

TString<wchar_t> RestartManagment::GetTempDir()
{
    static const char* const names[] = {"TMPDIR", "TMP", "TEMP"};
    for (const char* name : names) {
        const TString<wchar_t> value = Env(name);
        if (!value.empty())
            return value;
    }
    return TString<wchar_t>(L"/tmp");
}

TString<wchar_t> RestartManagment::GetLockFileName()
{
    // Application and login name are joined without a separator: "editor" and "user1" give
    // "editoruser1.restart".
    return LockFolder() + PathSeparator() + GetAppName() + TString<wchar_t>(wxGetUserId().ToStdWstring()) +
           TString<wchar_t>(L".restart");
}

TString<char> RestartManagment::GetSemaphoreName()
{
    // One restart at a time per user and restart folder: the folder's
    // FNV-1a hash keeps the name short and free of slashes.
    const TString<char> folder = UTF8::ToUTF8(LockFolder());
    uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : folder) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return UTF8::ToUTF8(c_strUniqueIdentifer) + "." + TString<char>(static_cast<unsigned int>(geteuid())) + "." +
           Hex64(hash);
}

std::vector<TString<wchar_t>> RestartManagment::BuildRestartArguments(int argc, const wchar_t** argv)
{
    static const TString<wchar_t> restart(L"-restart");
    static const TString<wchar_t> culture(L"-culture");
    std::vector<TString<wchar_t>> arguments;
    // Starts at 1 to skip the program path. For example, app -culture de -RESTART a.txt becomes
    // a.txt -restart, so repeated restarts do not pile up switches.
    for (int i = 1; i < argc; ++i) {
        const TString<wchar_t> argument(argv[i]);
        if (argument.empty() || argument.compareNoCase(restart) == 0)
            continue;
        if (argument.compareNoCase(culture) == 0) {
            // Together with the loop's own step this skips the value as well; a "-culture" at the
            // very end just ends the loop.
            ++i;
            continue;
        }
        arguments.push_back(argument);
    }
    arguments.push_back(restart);
    return arguments;
}

sem_t* RestartManagment::CreateSemaphore()
{
    // O_EXCL makes testing and taking the name one step: of two processes trying at once, one gets
    // the semaphore and the other EEXIST.
    return sem_open(GetSemaphoreName().c_str(), O_CREAT | O_EXCL, 0600, 10);
}

bool RestartManagment::IsForeignSemaphore()
{
    struct stat st;
    const TString<char> path = TString<char>(c_szSemaphoreFolder) + GetSemaphoreName();
    // When lstat fails, for instance because the name has just been removed, the answer is false
    // and the caller treats the name as not foreign.
    return lstat(path.c_str(), &st) == 0 && st.st_uid != geteuid();
}

void RestartManagment::CloseSemaphore()
{
    if (m_pSemaphore) {
        sem_close(m_pSemaphore);
        m_pSemaphore = nullptr;
    }
}

bool RestartManagment::IsLocked()
{
    return detail::InspectEntry(UTF8::ToUTF8(GetLockFileName())) == detail::EntryState::OwnFile;
}

void RestartManagment::RemoveLock()
{
    if (!IsLocked())
        return;
    const TString<wchar_t> path = GetLockFileName();
    KX_LOG_INFO("Remove lock file: " << path);
    Directory::RemoveFile(path);
}

bool RestartManagment::ActivateRestartProcess(int argc, const wchar_t** argv)
{
    KX_LOG_INFO(">>> ActivateRestartProcess()");
    // The name is taken before the new process starts; otherwise that process could find it free
    // and go on while this one still runs.
    sem_t* semaphore = CreateSemaphore();
    if (semaphore == SEM_FAILED) {
        // Saved at once, since the lstat in IsForeignSemaphore can overwrite errno before it is
        // logged.
        const int error = errno;
        if (error == EEXIST && IsForeignSemaphore())
            KX_LOG_ERROR("Restart semaphore " << GetSemaphoreName() << " belongs to another user");
        KX_LOG_INFO("<<< ActivateRestartProcess() Failed. Errno=" << error);
        return false;
    }
    CloseSemaphore();
    m_pSemaphore = semaphore;

    // The running file itself, extension and all.
    const TString<wchar_t> executable(wxStandardPaths::Get().GetExecutablePath().ToStdWstring());

    const TString<wchar_t> marker = GetLockFileName();
    const TString<char> markerPath = UTF8::ToUTF8(marker);
    bool markerCreated = false;
    // A marker that cannot be made does not stop the restart; the semaphore alone holds the new
    // instance back.
    const int fd = detail::CreatePrivateFile(markerPath);
    if (fd != -1) {
        close(fd);
        markerCreated = true;
    } else if (detail::InspectEntry(markerPath) == detail::EntryState::Foreign) {
        KX_LOG_ERROR("Restart marker " << marker << " belongs to another user");
    }

    const std::vector<TString<wchar_t>> arguments = BuildRestartArguments(argc, argv);
    // The joined line serves the log only. The process receives the vector, so an argument with
    // spaces is not split.
    TString<wchar_t> line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i)
            line += L' ';
        line += arguments[i];
    }
    KX_LOG_INFO("<<< ActivateRestartProcess(" << executable << " " << line << ")");

    const bool result = SystemInfo::StartProcess(executable, arguments, false) > 0;
    if (!result) {
        // Nobody is going to wait: leave no restart behind.
        if (markerCreated)
            unlink(markerPath.c_str());
        sem_unlink(GetSemaphoreName().c_str());
        CloseSemaphore();
    }
    KX_LOG_INFO("<<< ActivateRestartProcess()=" << (result ? 1 : 0));
    return result;
}

bool RestartManagment::WaitingForPreviousProcessFinish(unsigned int timeoutMs)
{
    KX_LOG_INFO(">>> WaitingForPreviousProcessFinish()");
    const auto start = std::chrono::steady_clock::now();
    sem_t* semaphore = SEM_FAILED;
    for (;;) {
        // Sleeping first means that even a free name is noticed only after 500 ms, and that a
        // timeout of 0 still allows one try.
        Thread::Sleep(c_uPollMs);
        semaphore = CreateSemaphore();
        if (semaphore != SEM_FAILED)
            break;
        const int error = errno;
        KX_LOG_INFO("WaitingForPreviousProcessFinish...Errno:" << error);
        if (error == EEXIST && IsForeignSemaphore()) {
            KX_LOG_ERROR("Restart semaphore " << GetSemaphoreName() << " belongs to another user");
            return false;
        }
        // These three errors lead to another try; any other one ends the wait at once.
        if (error != EEXIST && error != EACCES && error != EINTR) {
            KX_LOG_INFO("WaitingForPreviousProcessFinish Failed!. Errno:" << error);
            return false;
        }
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        if (timeoutMs != c_uWaitForever && elapsed >= static_cast<long long>(timeoutMs)) {
            // The previous instance has not let go in time; it most likely
            // died holding the name, which would block every later restart.
            KX_LOG_ERROR("WaitingForPreviousProcessFinish gave up after " << elapsed
                                                                           << " ms, removing the stale semaphore");
            // Only EEXIST shows that the name is there to be removed. The call still returns
            // false, and it is a later restart that finds the name free.
            if (error == EEXIST)
                sem_unlink(GetSemaphoreName().c_str());
            return false;
        }
    }
    // The successful try has itself created the name, so it must be removed again or the next
    // restart would fail with EEXIST.
    sem_unlink(GetSemaphoreName().c_str());
    sem_close(semaphore);
    KX_LOG_INFO("<<< WaitingForPreviousProcessFinish()");
    return true;
}

bool RestartManagment::RestartProcessFinish()
{
    KX_LOG_INFO(">>> RestartProcessFinish()");
    // This is the step that lets the waiting instance go on; closing the handle alone would leave
    // the name in place.
    sem_unlink(GetSemaphoreName().c_str());
    CloseSemaphore();
    KX_LOG_INFO("<<< RestartProcessFinish()=" << 1);
    return true;
}

} // namespace Toolkit
