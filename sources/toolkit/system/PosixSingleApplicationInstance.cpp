#include "toolkit/system/PosixSingleApplicationInstance.h"

#include "toolkit/core/Instance.h"
#include "toolkit/system/Directory.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/internal/PrivateFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Toolkit {

namespace {

const size_t c_uMaxPidBytes = 256;

// The target of a /proc link; empty when it cannot be read.
TString<char> ReadLink(const TString<char>& link)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = readlink(link.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return TString<char>();
        if (static_cast<size_t>(n) < buffer.size())
            return TString<char>(buffer.data(), static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

// A decimal number at the start of `text`, as sscanf's "%d" reads it.
bool ParsePid(const char* text, int& pid)
{
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    pid = static_cast<int>(value);
    return true;
}

TString<wchar_t> FolderOf(const TString<wchar_t>& path)
{
    const size_t pos = path.rfind(L'/');
    if (pos == TString<wchar_t>::npos)
        return TString<wchar_t>(L".");
    return pos == 0 ? TString<wchar_t>(L"/") : path.substr(0, pos);
}

} // namespace

TString<wchar_t> PosixSingleApplicationInstance::GetDefaultLockFilePath()
{
    smart_ptr<PathManager, smart_ptr_policy> paths = Toolkit::Instance<PathManager>();
    if (!paths)
        return TString<wchar_t>();
    TString<wchar_t> path;
    PathManager::AppendPath(path, paths->GetUserTempDir(), paths->m_strInstanceName);
    return path;
}

PosixSingleApplicationInstance::PosixSingleApplicationInstance()
    : m_nDescriptor(-1), m_nProcessId(0), m_bForeignLock(false)
{
    Check(GetDefaultLockFilePath());
}

PosixSingleApplicationInstance::PosixSingleApplicationInstance(const TString<wchar_t>& path)
    : m_nDescriptor(-1), m_nProcessId(0), m_bForeignLock(false)
{
    Check(path);
}

PosixSingleApplicationInstance::~PosixSingleApplicationInstance()
{
    RemoveSingleApplicationInstance();
}

void PosixSingleApplicationInstance::Check(const TString<wchar_t>& path)
{
    m_strLockFilePath = path;
    const TString<char> file = UTF8::ToUTF8(path);

    // A temporary folder this user cannot use for files is taken as a sign
    // that the check cannot work here; the program then runs regardless.
    bool overrule = false;
    struct stat st;
    if (stat(UTF8::ToUTF8(FolderOf(path)).c_str(), &st) == 0 && (st.st_mode & 0600) != 0600)
        overrule = true;

    if (!CreateLockFile(file) && !CheckLockFile(file))
        KX_LOG_ERROR("Unable to check lock file");

    if (overrule || m_bForeignLock)
        m_bAlreadyRunning = false;
    else
        m_bAlreadyRunning = m_nProcessId != static_cast<int>(getpid());
}

bool PosixSingleApplicationInstance::LockFile(bool lock)
{
    struct flock fl = {};
    fl.l_type = lock ? F_WRLCK : F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    fl.l_pid = getpid();
    return fcntl(m_nDescriptor, F_SETLK, &fl) != -1;
}

bool PosixSingleApplicationInstance::PrepareFile(const TString<char>& path)
{
    if (m_nDescriptor == -1)
        return false;
    if (!path.empty() && fchmod(m_nDescriptor, 0600) != 0)
        return false;
    const TString<char> text(m_nProcessId);
    if (lseek(m_nDescriptor, 0, SEEK_SET) != 0)
        return false;
    if (!detail::WriteAll(m_nDescriptor, text.c_str(), text.size() + 1))
        return false;
    fsync(m_nDescriptor);
    return true;
}

bool PosixSingleApplicationInstance::CreateLockFile(const TString<char>& path)
{
    m_nDescriptor = detail::CreatePrivateFile(path);
    if (m_nDescriptor == -1)
        return false;
    if (LockFile(true)) {
        m_nProcessId = static_cast<int>(getpid());
        if (!PrepareFile(path))
            KX_LOG_ERROR("Unable to prepare lock file");
        return true;
    }
    const int error = errno;
    close(m_nDescriptor);
    m_nDescriptor = -1;
    if (error != EACCES && error != EAGAIN) {
        KX_LOG_ERROR("Failed to lock lock file");
        unlink(path.c_str());
    }
    return false;
}

bool PosixSingleApplicationInstance::CheckLockFile(const TString<char>& path)
{
    struct stat st;
    const detail::EntryState state = detail::InspectEntry(path, &st);
    if (state == detail::EntryState::Missing || state == detail::EntryState::Unknown) {
        KX_LOG_ERROR("Stat error");
        return false;
    }
    if (state == detail::EntryState::Foreign) {
        m_bForeignLock = true;
        KX_LOG_ERROR("Invalid stat data, lock file of another user ignored: " << path);
        return false;
    }
    if (state != detail::EntryState::OwnFile || (st.st_mode & 07777) != 0600) {
        KX_LOG_ERROR("Invalid stat data");
        return false;
    }

    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd == -1)
        return false;
    struct stat opened;
    if (fstat(fd, &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) {
        close(fd);
        KX_LOG_ERROR("Invalid stat data");
        return false;
    }
    char buffer[c_uMaxPidBytes + 1];
    ssize_t n;
    do {
        n = read(fd, buffer, c_uMaxPidBytes);
    } while (n < 0 && errno == EINTR);
    close(fd);
    m_nDescriptor = -1;
    if (n < 0) {
        KX_LOG_ERROR("Unable to read pid");
        return false;
    }
    buffer[n] = '\0';
    int pid = 0;
    if (!ParsePid(buffer, pid)) {
        KX_LOG_ERROR("invalid lock file");
        return false;
    }
    m_nProcessId = pid;
    if (IsSameProcessRunning(pid))
        return true;

    m_nProcessId = 0;
    unlink(path.c_str());
    CreateLockFile(path);
    return m_nProcessId != 0;
}

bool PosixSingleApplicationInstance::IsSameProcessRunning(int pid)
{
    if (pid <= 0 || pid == static_cast<int>(getpid()))
        return false;
    if (kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    // The running executable as the kernel names it, extension included, so
    // that a program file such as "tool.bin" is recognised as itself.
    const TString<char> own = ReadLink("/proc/self/exe");
    const TString<char> other = ReadLink("/proc/" + TString<char>(pid) + "/exe");
    if (own.empty() || other.empty())
        return false;
    return other.compareNoCase(own) == 0;
}

void PosixSingleApplicationInstance::RemoveSingleApplicationInstance()
{
    if (m_nDescriptor == -1)
        return;
    m_nProcessId = 0;
    PrepareFile(TString<char>());
    LockFile(false);
    close(m_nDescriptor);
    m_nDescriptor = -1;
    Directory::RemoveFile(m_strLockFilePath);
}

} // namespace Toolkit
