#include "connection/WaitProcess.h"

#include <cerrno>
#include <sys/wait.h>

namespace Connection {

WaitProcess::WaitProcess(int pid, bool reap) : m_iPid(pid), m_bReap(reap) {}

WaitProcess::~WaitProcess()
{
    Wait();
}

int WaitProcess::DoWork()
{
    // A signal may interrupt the wait before the child ends.
    if (m_bReap) {
        while (::waitpid(m_iPid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return 0;
    }
    siginfo_t info;
    while (::waitid(P_PID, static_cast<id_t>(m_iPid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    return 0;
}

} // namespace Connection
