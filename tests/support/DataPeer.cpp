/*
 * Gives the scripted modem one end of a socket pair and lets the test read and write the other.
 * Index 0 is the modem's end and index 1 the test's; -1 marks an end that is not open.
 */
#include "support/DataPeer.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kxtest {

DataPeer::DataPeer(ScriptedModem& modem) : m_Modem(modem)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_Fds) != 0) {
        ADD_FAILURE() << "no socket pair for the modem's data peer: " << std::strerror(errno);
        m_Fds[0] = m_Fds[1] = -1;
        return;
    }
    m_Modem.SetDataPeer(m_Fds[0]);
}

DataPeer::~DataPeer()
{
    if (m_Fds[0] < 0)
        return;
    // The modem lets go first, so it never uses a descriptor number that has been closed and
    // perhaps given out again.
    m_Modem.SetDataPeer(-1);
    ::close(m_Fds[0]);
    Close();
}

std::string DataPeer::ReadUntil(const std::string& expected, std::chrono::milliseconds deadline)
{
    // One fixed end time for the whole call: partial reads and interrupted polls do not extend it.
    const auto end = std::chrono::steady_clock::now() + Patient(deadline);
    std::string got;
    while (got.find(expected) == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{m_Fds[1], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buf[256];
        const ssize_t n = ::read(m_Fds[1], buf, sizeof buf);
        if (n <= 0)
            break;   // the modem let go: nothing more comes
        got.append(buf, static_cast<size_t>(n));
    }
    return got;
}

ssize_t DataPeer::Write(const std::string& bytes)
{
    return ::write(m_Fds[1], bytes.data(), bytes.size());
}

void DataPeer::Close()
{
    if (m_Fds[1] >= 0)
        ::close(m_Fds[1]);
    // Makes a second Close harmless, such as the destructor's after the test's own.
    m_Fds[1] = -1;
}

} // namespace kxtest
