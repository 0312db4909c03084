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
    m_Modem.SetDataPeer(-1);
    ::close(m_Fds[0]);
    Close();
}

std::string DataPeer::ReadUntil(const std::string& expected, std::chrono::milliseconds deadline)
{
    std::string got;
    WaitFor([&] {
        pollfd p{m_Fds[1], POLLIN, 0};
        char buf[256];
        if (::poll(&p, 1, 50) > 0) {
            const ssize_t n = ::read(m_Fds[1], buf, sizeof buf);
            if (n > 0)
                got.append(buf, static_cast<size_t>(n));
        }
        return got.find(expected) != std::string::npos;
    }, deadline);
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
    m_Fds[1] = -1;
}

} // namespace kxtest
