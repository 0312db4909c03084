/*
 * Tests the connection check against sockets on the loopback interface, so no outside network is
 * needed. LocalListener supplies a port that is either listening or, once closed, refuses
 * connections, and the check is run from the main thread and from a worker.
 */
#include "toolkit/system/Network.h"

#include "support/WxInit.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A listening TCP socket on 127.0.0.1 (port chosen by the system).
class LocalListener
{
public:
    // The zeroed address asks for port 0, which makes the system choose a free one at bind;
    // getsockname then reads the choice back in network byte order. Listening is a separate step,
    // so a test can take a port without accepting connections.
    LocalListener()
    {
        m_nFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_nFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        getsockname(m_nFd, reinterpret_cast<sockaddr*>(&address), &size);
        m_uPort = ntohs(address.sin_port);
    }
    ~LocalListener() { Close(); }
    void Listen() { listen(m_nFd, 4); }
    void Close()
    {
        if (m_nFd >= 0)
            close(m_nFd);
        // Marks the descriptor as gone, so the destructor does not close it again after an
        // explicit Close; the number could belong to another file by then.
        m_nFd = -1;
    }
    unsigned short Port() const { return m_uPort; }

private:
    int m_nFd = -1;
    unsigned short m_uPort = 0;
};

TEST(NetworkTest, ConnectsToAListeningHost)
{
    kxtest::WxScope wx;
    LocalListener listener;
    listener.Listen();
    EXPECT_TRUE(Toolkit::Network::QuickTestNetwork(10, L"127.0.0.1", listener.Port()));
}

TEST(NetworkTest, RefusedPortIsFalseAtOnce)
{
    kxtest::WxScope wx;
    // Never listens. It is bound only to learn a free port number and closed before the test
    // connects to it.
    LocalListener unused;
    const unsigned short port = unused.Port();
    unused.Close();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Toolkit::Network::QuickTestNetwork(30, L"127.0.0.1", port));
    EXPECT_LT(kxtest::ElapsedMs(start), 20000) << "a refusal does not wait for the time-out";
}

TEST(NetworkTest, WorksFromAWorkerThread)
{
    kxtest::WxScope wx;
    LocalListener listener;
    listener.Listen();
    // Sockets are set up on the main thread first, as a running program has.
    EXPECT_TRUE(Toolkit::Network::QuickTestNetwork(10, L"127.0.0.1", listener.Port()));
    bool connected = false;
    // connected is a plain bool, which is enough because it is read only after the join.
    std::thread worker([&] { connected = Toolkit::Network::QuickTestNetwork(10, L"127.0.0.1", listener.Port()); });
    worker.join();
    EXPECT_TRUE(connected);
}

} // namespace
