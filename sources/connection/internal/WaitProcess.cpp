#include "connection/internal/WaitProcess.h"

#include <cerrno>
#include <sys/wait.h>

namespace Connection {

WaitProcess::WaitProcess(int pid) : m_iPid(pid) {}

WaitProcess::~WaitProcess()
{
    Wait();
}

int WaitProcess::DoWork()
{
    // A signal may interrupt the wait before the child ends.
    while (::waitpid(m_iPid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return 0;
}

} // namespace Connection
