/*
 * Checks two contracts the connection code relies on: how status numbers map to an end's stage and
 * finality, and how WaitProcess follows a child process. The process tests fork a child that lives
 * until its pipe closes, so each test chooses the moment it ends, then look for its pid to learn
 * whether it was reaped.
 */
#include "connection/ConnectionTypes.h"
#include "connection/internal/WaitProcess.h"
#include "toolkit/core/SmartPtr.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <thread>
#include <unistd.h>

using Connection::WaitProcess;

namespace {

TEST(ConnectionStatusTest, AnUnrequestedEndTellsTheStageItFailedIn)
{
    const std::pair<Connection::ConnectionStatus, Connection::ConnectionStatus> cases[] = {
        {2, 11}, {3, 12}, {5, 13}, {6, 10}, {1, 10}, {7, 10}, {8, 10}, {12, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, Connection::StatusOfUnrequestedEnd(c.first)) << c.first;
    // Among 0 to 17, 8 and everything from 10 up are final; 9 is not.
    for (Connection::ConnectionStatus s = 0; s <= 17; ++s)
        EXPECT_EQ(s == 8 || s >= 10, Connection::IsFinalStatus(s)) << s;
}

// A child that ends when its pipe is closed.
class Child
{
public:
    Child()
    {
        int fds[2];
        EXPECT_EQ(0, ::pipe(fds));
        m_Pid = ::fork();
        if (m_Pid == 0) {
            char c;
            ::close(fds[1]);
            // The read returns 0 once no write end is open, hence the child closes its own copy
            // first; only an interrupted read is repeated.
            while (::read(fds[0], &c, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(fds[0]);
        m_Write = fds[1];
    }
    ~Child() { End(); }
    void End()
    {
        if (m_Write >= 0)
            ::close(m_Write);
        // Lets the destructor call End again after a test did, without closing a reused
        // descriptor.
        m_Write = -1;
    }
    int Pid() const { return m_Pid; }

private:
    int m_Pid;
    int m_Write;
};

bool Reaped(int pid)
{
    // An ended but unreaped child still accepts signal 0, so ESRCH means it was reaped, not merely
    // that it ended.
    return ::kill(pid, 0) == -1 && errno == ESRCH;
}

TEST(WaitProcessTest, RunsUntilTheChildEnds)
{
    Child child;
    ASSERT_GT(child.Pid(), 0);
    Toolkit::smart_ptr<WaitProcess> waiter(new WaitProcess(child.Pid()));
    ASSERT_TRUE(waiter->Run());
    EXPECT_TRUE(waiter->IsRunning());
    EXPECT_FALSE(Reaped(child.Pid()));
    child.End();
    EXPECT_TRUE(kxtest::WaitFor([&] { return !waiter->IsRunning(); }));
    EXPECT_TRUE(Reaped(child.Pid()));
}

TEST(WaitProcessTest, ReleasingItWaitsForTheChild)
{
    Child child;
    ASSERT_GT(child.Pid(), 0);
    Toolkit::smart_ptr<WaitProcess> waiter(new WaitProcess(child.Pid()));
    ASSERT_TRUE(waiter->Run());
    bool reapedWhenReleased = false;
    std::thread releaser([&] {
        // Drops the only reference, so the waiter is destroyed here; the pid is checked straight
        // afterwards, with no polling.
        waiter = nullptr;
        reapedWhenReleased = Reaped(child.Pid());
    });
    child.End();
    releaser.join();
    EXPECT_TRUE(reapedWhenReleased);
}

TEST(WaitProcessTest, NoSuchChildEndsAtOnce)
{
    // A process is never its own child, so there is nothing to wait for.
    WaitProcess waiter(::getpid());
    ASSERT_TRUE(waiter.Run());
    EXPECT_TRUE(kxtest::WaitFor([&] { return !waiter.IsRunning(); }));
}

} // namespace
