#include "connection/LinuxPPPConnection/DialupProcesses.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Connection {
namespace detail {

namespace {

int OpenPidFd(int pid)
{
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
        return static_cast<int>(fd);
    }
#else
    (void)pid;
#endif
    return -1;
}

} // namespace

bool ParseProcessStat(const std::string& line, ProcessEntry& entry)
{
    const size_t open = line.find('(');
    const size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    char* end = nullptr;
    // Ids past an int would turn negative, and a negative id stands for a
    // process group.
    const long pid = std::strtol(line.c_str(), &end, 10);
    if (pid <= 0 || pid > INT_MAX || end != line.c_str() + open - 1)
        return false;
    // Fields 3 (state) and 4 (ppid), then 22 (start time), after the name.
    const char* p = line.c_str() + close + 1;
    char state = 0;
    int used = 0;
    if (std::sscanf(p, " %c%n", &state, &used) != 1)
        return false;
    p += used;
    const long ppid = std::strtol(p, &end, 10);
    if (end == p || ppid < INT_MIN || ppid > INT_MAX)
        return false;
    p = end;
    for (int field = 5; field < 22; ++field) {
        while (*p == ' ')
            ++p;
        if (!*p)
            return false;
        while (*p && *p != ' ')
            ++p;
    }
    while (*p == ' ')
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    entry.pid = static_cast<int>(pid);
    entry.ppid = static_cast<int>(ppid);
    entry.state = state;
    entry.start = std::strtoull(p, nullptr, 10);
    entry.name.assign(line, open + 1, close - open - 1);
    return true;
}

bool ReadProcessEntry(int pid, ProcessEntry& entry)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[1024];
    // A process that ends between the open and the read gives an error: it
    // is gone, which is an answer too.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return n > 0 && ParseProcessStat(std::string(buffer, static_cast<size_t>(n)), entry) && entry.pid == pid;
}

std::vector<ProcessEntry> ReadProcessTable()
{
    std::vector<ProcessEntry> table;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return table;
    while (dirent* e = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        ProcessEntry entry;
        if (pid > 0 && end && *end == '\0' && ReadProcessEntry(static_cast<int>(pid), entry))
            table.push_back(entry);
    }
    ::closedir(proc);
    return table;
}

std::vector<int> DescendantsIn(const std::vector<ProcessEntry>& table, int pid)
{
    std::vector<int> found;
    std::vector<int> parents{pid};
    // A table read while it changed may hold a loop: no process is taken
    // twice, and no more levels than processes.
    for (size_t level = 0; level < table.size() && !parents.empty(); ++level) {
        std::vector<int> next;
        for (const ProcessEntry& e : table) {
            bool seen = e.pid == pid;
            for (int f : found)
                seen = seen || f == e.pid;
            for (int parent : parents)
                if (!seen && e.ppid == parent)
                    next.push_back(e.pid);
        }
        found.insert(found.end(), next.begin(), next.end());
        parents.swap(next);
    }
    return found;
}

int ProgramBelowSudoIn(const std::vector<ProcessEntry>& table, int pid)
{
    std::vector<int> parents{pid};
    // sudo, perhaps its monitor, then the program: a few levels at most.
    for (int level = 0; level < 4 && !parents.empty(); ++level) {
        std::vector<int> next;
        for (const ProcessEntry& e : table) {
            for (int parent : parents) {
                if (e.ppid != parent || e.pid == pid)
                    continue;
                if (e.name != "sudo")
                    return e.pid;
                next.push_back(e.pid);
            }
        }
        parents.swap(next);
    }
    return 0;
}

bool ProcessHandle::Open(int pid)
{
    Close();
    if (pid <= 0)
        return false;
    m_nFd = OpenPidFd(pid);
    if (m_nFd < 0) {
        ProcessEntry entry;
        if (!ReadProcessEntry(pid, entry))
            return false;
        m_uStart = entry.start;
    }
    m_nPid = pid;
    return true;
}

void ProcessHandle::Close()
{
    if (m_nFd >= 0)
        ::close(m_nFd);
    m_nFd = -1;
    m_nPid = 0;
    m_uStart = 0;
}

bool ProcessHandle::Ended() const
{
    if (m_nPid <= 0)
        return true;
    if (m_nFd >= 0) {
        pollfd p{m_nFd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
    ProcessEntry entry;
    return !ReadProcessEntry(m_nPid, entry) || entry.start != m_uStart || entry.state == 'Z' ||
           entry.state == 'X';
}

} // namespace detail
} // namespace Connection
